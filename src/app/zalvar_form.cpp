// The main window: its parts, the drawing of the model and the forwarding of the
// user's actions on the heir panel and the toolbar.
#include "app/zalvar_form.h"

#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/session_ui_qt.h"
#include "files/program_folder.h"

namespace zalvar::app {

namespace {
// What the kindred button says until the kindred window exists.
constexpr BiText kKindredNotReady = {"نافذة ذوي الأرحام غير متوفرة بعد",
                                     "The kindred window is not available yet"};
}  // namespace

TZalvarForm::TZalvarForm(std::filesystem::path programFolder, SessionUi& sessionUi,
                         WindowUi& windowUi, QWidget* parent)
    : QMainWindow(parent),
      programFolder_(std::move(programFolder)),
      sessionUi_(sessionUi),
      windowUi_(windowUi),
      dialogs_(model_),
      session_(model_, dialogs_, options_, sessionUi_, programFolder_),
      absentColour_(FromBgr(options_.AbsentColour)) {
  setObjectName(QStringLiteral("ZalvarForm"));
  setWindowTitle(Q(session_.Caption()));
  model_.StartPending = true;
  dialogs_.SetMarkerWriter([this] { RewriteGrandmothersMarker(programFolder_); });
  session_.closeDatabase = [this] { db_.reset(); };
  session_.casesFolder = DefaultCasesFolder();

  BuildWindow();
  BuildDialogWindows();
  opt_ = new TOptForm(this);
  info_ = new TInfoForm(this);
  ConnectPanel();
  ConnectCommands();
  ConnectOptions();
  setLayoutDirection(Qt::RightToLeft);
  SetBackground(FromBgr(options_.backgroundColour));
  SetInputSize(inputSize_);
  ShowAbout();
}

TZalvarForm::~TZalvarForm() {
  // The child widgets draw the case model and its dialogs: they go first, while
  // the members they refer to still exist.
  hide();
  const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) delete child;
}

void TZalvarForm::BuildWindow() {
  commands_ = new MainCommands(this);
  setMenuBar(commands_->TakeMenuBar());
  toolBar_ = new MainToolBar(*commands_, this);
  addToolBar(Qt::TopToolBarArea, toolBar_);
  status_ = new StatusPanels(this);
  setStatusBar(status_);

  booksSplitter_ = new QSplitter(Qt::Vertical, this);
  booksSplitter_->setObjectName(QStringLiteral("BooksSplitter"));
  booksSplitter_->setChildrenCollapsible(false);
  panelSplitter_ = new QSplitter(Qt::Horizontal, booksSplitter_);
  panelSplitter_->setObjectName(QStringLiteral("PanelSplitter"));
  panelSplitter_->setChildrenCollapsible(false);
  // The heir panel keeps to the left edge in both languages.
  panelSplitter_->setLayoutDirection(Qt::LeftToRight);

  heirArea_ = new QScrollArea(panelSplitter_);
  heirArea_->setObjectName(QStringLiteral("HeirArea"));
  heirArea_->setFrameShape(QFrame::NoFrame);
  heirArea_->setWidgetResizable(true);
  heirPanel_ = new HeirPanel;
  heirPanel_->setAutoFillBackground(true);
  heirArea_->setWidget(heirPanel_);

  // The result panel: the grid and, under it, the relatives entered as absent.
  resultPanel_ = new QWidget(panelSplitter_);
  resultPanel_->setObjectName(QStringLiteral("ResultPanel"));
  auto* resultLayout = new QVBoxLayout(resultPanel_);
  resultLayout->setContentsMargins(0, 0, 0, 0);
  grid_ = new ResultGrid(model_, resultPanel_);
  absentNote_ = new QLabel(resultPanel_);
  absentNote_->setObjectName(QStringLiteral("AbsentNote"));
  absentNote_->setWordWrap(true);
  absentNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  resultLayout->addWidget(grid_, 1);
  resultLayout->addWidget(absentNote_);
  panelSplitter_->addWidget(heirArea_);
  panelSplitter_->addWidget(resultPanel_);
  panelSplitter_->setStretchFactor(1, 1);

  notes_ = new NotesArea(booksSplitter_);
  notes_->setMinimumHeight(50);
  booksSplitter_->addWidget(panelSplitter_);
  booksSplitter_->addWidget(notes_);
  booksSplitter_->setStretchFactor(0, 1);
  setCentralWidget(booksSplitter_);

  about_ = new AboutPanel(this);
  connect(about_, &AboutPanel::confirmed, this, &TZalvarForm::HolOkClick);
}

void TZalvarForm::BuildDialogWindows() {
  // In the order the program creates its windows.
  grandmothersWindow_ = new GrandmothersWindow(dialogs_.grandmothers, this);
  descendantsWindow_ = new DescendantsWindow(dialogs_.descendants, this);
  nephewsWindow_ = new NephewsWindow(dialogs_.nephews, this);
  unclesWindow_ = new UnclesWindow(dialogs_.uncles, this);
  grandfathersWindow_ = new GrandfathersWindow(dialogs_.grandfathers, this);
  for (DetailWindow* w :
       {static_cast<DetailWindow*>(grandmothersWindow_),
        static_cast<DetailWindow*>(descendantsWindow_), static_cast<DetailWindow*>(nephewsWindow_),
        static_cast<DetailWindow*>(unclesWindow_),
        static_cast<DetailWindow*>(grandfathersWindow_)}) {
    w->ApplyLanguage(true);
    ConnectDialogWindow(w);
  }
}

void TZalvarForm::ConnectDialogWindow(DetailWindow* window) {
  connect(window, &DetailWindow::changed, this, &TZalvarForm::Redraw);
}

void TZalvarForm::ConnectPanel() {
  connect(heirPanel_, &HeirPanel::countEdited, this, &TZalvarForm::CountEdited);
  connect(heirPanel_, &HeirPanel::checkToggled, this, &TZalvarForm::CheckToggled);
  connect(heirPanel_, &HeirPanel::inputEntered, this, &TZalvarForm::InputEntered);
  connect(heirPanel_, &HeirPanel::inputClicked, this,
          [this](int input) { Act([&] { dialogs_.InputClick(input); }); });
  connect(heirPanel_, &HeirPanel::grandfatherReleased, this,
          [this] { Act([&] { dialogs_.jdChkMouseUp(); }); });
  connect(heirPanel_, &HeirPanel::kindredClicked, this, &TZalvarForm::RhmBtnClick);
  connect(heirPanel_, &HeirPanel::siblingsBoxToggled, this, [this](bool on) {
    if (isVisible()) Act([&] { model_.SetSiblingsBox(on); });
  });

  connect(toolBar_, &MainToolBar::madhhabChosen, this, &TZalvarForm::MthCBChange);
  connect(toolBar_, &MainToolBar::allZeroClicked, this, &TZalvarForm::AllZeroBtnClick);
  connect(toolBar_, &MainToolBar::estateEdited, this,
          [this](const QString& text) { model_.EstateText = S(text); });
  connect(toolBar_, &MainToolBar::nameEdited, this,
          [this](const QString& text) { model_.deceasedName = S(text); });
  connect(toolBar_, &MainToolBar::sexChosen, this,
          [this](int sex) { Act([&] { model_.SetSex(sex); }); });
  connect(toolBar_, &MainToolBar::languageClicked, this, &TZalvarForm::ArEnClick);
  connect(toolBar_, &MainToolBar::infoClicked, info_, &TInfoForm::ShowInFront);
  connect(grid_, &ResultGrid::nameTyped, this, [this] { notes_->ShowNotes(model_.DotMemo); });
  connect(panelSplitter_, &QSplitter::splitterMoved, this, [this] {
    if (model_.view != ViewMode::HeirsView) heirPanelWidth_ = heirArea_->width();
  });
}

void TZalvarForm::Act(const std::function<void()>& handler) {
  handler();
  Redraw();
}

void TZalvarForm::CountEdited(int input, int value) {
  if (redrawing_) return;
  Act([&] { model_.SetCount(input, value); });
}

void TZalvarForm::CheckToggled(int input, bool checked) {
  Act([&] {
    switch (input) {
      case ab:
        dialogs_.abChk(checked);
        break;
      case om:
        dialogs_.OmChk(checked);
        break;
      case zoj:
      case BytAlmal:
      case moslem:
        model_.SetCount(input, checked ? 1 : 0);
        break;
      default:  // the kindred box has no action of its own
        break;
    }
  });
}

void TZalvarForm::InputEntered(int input) {
  if (input != jd && input != zoj) return;
  // An explanation of the input, not a note of the case: moving the focus through
  // the panel changes nothing in the case.
  model_.statusPanels[2] = model_.msg(input == jd ? 23 : 24);
  status_->Draw(model_.statusPanels);
}

void TZalvarForm::RhmBtnClick() {
  Act([&] {
    model_.SetCount(zojat, 0);
    model_.SetCount(zoj, 0);
    model_.SetCount(rahm, 1);
  });
  windowUi_.Inform(this, Q(kKindredNotReady.In(model_.Language)));
}

void TZalvarForm::MthCBChange(int madhhab) {
  Act([&] {
    model_.ChangeMth(madhhab);
    RecomputeGrid();
  });
}

void TZalvarForm::AllZeroBtnClick() {
  Act([&] {
    // The current view is the remembered one, as the case commands enter it.
    if (isVisible())
      model_.SetView(model_.HeirsLayout ? ViewMode::HeirsView : ViewMode::HeirsAndEstateView);
    model_.AllZeroBtnClick();
  });
}

void TZalvarForm::RecomputeGrid() {
  try {
    model_.FindTrk(false);
  } catch (const std::exception& e) {
    model_.lastError = e.what();
  }
}

void TZalvarForm::Redraw() {
  redrawing_ = true;
  heirPanel_->Draw(model_, absentColour_);
  if (model_.view != ViewMode::HeirsView) ArrangePanel();
  grid_->Reload();
  FitGridOnce();
  if (absentNote_->text() != Q(model_.absentText)) absentNote_->setText(Q(model_.absentText));
  status_->Draw(model_.statusPanels);
  notes_->ShowNotes(model_.DotMemo);
  toolBar_->Draw(model_);
  setWindowTitle(Q(session_.Caption()));
  SyncDialogWindows();
  redrawing_ = false;
}

void TZalvarForm::FitGridOnce() {
  if (!fitGridColumns_ || !grid_->isVisibleTo(this) || model_.ResTd.size() <= 4) return;
  grid_->FitColumns();
  fitGridColumns_ = false;
}

void TZalvarForm::SyncDialogWindows() {
  for (DetailWindow* w :
       {static_cast<DetailWindow*>(grandmothersWindow_),
        static_cast<DetailWindow*>(descendantsWindow_), static_cast<DetailWindow*>(nephewsWindow_),
        static_cast<DetailWindow*>(unclesWindow_),
        static_cast<DetailWindow*>(grandfathersWindow_)}) {
    if (w->ModelOpen()) {
      w->Draw();
      if (!w->isVisible()) {
        w->adjustSize();
        w->show();
        w->raise();
      }
    } else if (w->isVisible()) {
      w->hide();
    }
  }
}

void TZalvarForm::CloseDialogWindows() {
  for (DetailWindow* w :
       {static_cast<DetailWindow*>(grandmothersWindow_),
        static_cast<DetailWindow*>(descendantsWindow_), static_cast<DetailWindow*>(nephewsWindow_),
        static_cast<DetailWindow*>(unclesWindow_), static_cast<DetailWindow*>(grandfathersWindow_)})
    if (w->ModelOpen()) w->close();
}

}  // namespace zalvar::app
