// The main window: its parts, the drawing of the model and the forwarding of the
// user's actions on the heir panel and the toolbar.
#include "app/zalvar_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/app_setup.h"
#include "app/case_snapshot.h"
#include "app/qt_text.h"
#include "app/session_ui_qt.h"
#include "engine/messages.h"
#include "files/program_folder.h"
#include "files/shipped_data.h"
#include "files/shown_text.h"

namespace zalvar::app {

// Builds and runs the main window around one case: the model, its view state and the dialog models
// live here and are passed by reference to the session, the grid and the detail windows. Each user
// action runs through Act or ActOrUndo. These take a snapshot, run the handler, turn an exception
// or the model's last error into a failure text, restore the snapshot if asked, then redraw and
// report. Redraw pushes the model into every part of the window. The kindred case has its own
// top-level window, which takes the main window's place while it is shown.
TZalvarForm::TZalvarForm(std::filesystem::path programFolder, SessionUi& sessionUi,
                         WindowUi& windowUi, QWidget* parent)
    : QMainWindow(parent),
      programFolder_(std::move(programFolder)),
      sessionUi_(sessionUi),
      windowUi_(windowUi),
      dialogs_(model_),
      session_(model_, mainView_, dialogs_, options_, sessionUi_, programFolder_),
      shippedData_(
          ShippedDataFolder(S(QCoreApplication::applicationFilePath()), ZALVAR_SOURCE_DATA)),
      absentColour_(FromBgr(options_.AbsentColour)) {
  setObjectName(QStringLiteral("ZalvarForm"));
  setWindowTitle(Q(session_.Caption()));
  mainView_.SetStartPending(true);
  dialogs_.SetMarkerWriter([this] { RewriteGrandmothersMarker(programFolder_); });
  // The session closes the database only through this hook, which releases db_.
  session_.closeDatabase = [this] { db_.reset(); };
  session_.casesFolder = DefaultCasesFolder();

  BuildWindow();
  BuildDialogWindows();
  opt_ = new TOptForm(this);
  deductionsWindow_ = new DeductionsWindow(this);
  // The deductions window hands its values to TakeDeductions and gets back the failure text, which
  // is empty when they were taken.
  deductionsWindow_->SetTake([this](const Deductions& d) { return TakeDeductions(d); });
  info_ = new TInfoForm(this);
  // A window of its own: it stays on screen while the main window is hidden.
  rhm_ = std::make_unique<TRhmForm>();
  rhm_->onClosed = [this](int school) { RhmFormClosed(school); };
  // A case file of the kindred layout opened from this window goes to the kindred window.
  kindredReader_ = std::make_unique<KindredFileReader>(rhm_->kase());
  kindredReader_->openWindow = [this] {
    // Skipped while the main window is hidden, which is the state while the kindred window has
    // taken its place.
    if (isVisible()) RhmBtnClick();
  };
  // A main case read in its place: the question about its changes was asked already.
  kindredReader_->closeWindow = [this] {
    if (rhm_->isVisible()) rhm_->CloseWithoutQuestion();
  };
  kindredReader_->loaded = [this](const std::string& caption) {
    rhm_->SetCaption(caption);
    rhm_->Redraw();
  };
  kindredReader_->windowShown = [this] { return rhm_->isVisible(); };
  kindredReader_->saved = [this](const std::string& caption) { rhm_->SetCaption(caption); };
  kindredReader_->renewed = [this] {
    rhm_->SetCaption({});
    rhm_->Redraw();
  };
  // The kindred window's file buttons are the main window's commands, which act on
  // the kindred case while it is shown; so are their shortcuts.
  rhm_->onNew = [this] { NewMClick(); };
  rhm_->onSave = [this] { SaveAsMClick(); };
  rhm_->onOpen = [this] { OpenMClick(); };
  rhm_->onHelp = [this](int context) { ShowHelp(context); };
  help_ = std::make_unique<HelpWindow>(programFolder_, shippedData_);
  rhm_->onLanguage = [this] { ArEnClick(); };
  rhm_->mayClose = [this] {
    // The window closes only on true. If KindredFormClose throws, Act reports the failure, may
    // keeps its initial true, and the window still closes.
    bool may = true;
    Act([&] { may = session_.KindredFormClose(); });
    return may;
  };
  rhm_->SetServices(&windowUi_, programFolder_, [this] { return database(); });
  session_.SetKindredReader(kindredReader_.get());
  ConnectPanel();
  ConnectCommands();
  for (const char* name : {"NewM", "OpenM", "SaveM", "SaveAsM"})
    rhm_->addAction(commands_->action(name));
  ConnectOptions();
  // The whole window runs right-to-left; parts that must not mirror set their own direction.
  setLayoutDirection(Qt::RightToLeft);
  SetBackground(FromBgr(options_.backgroundColour));
  SetInputSize(inputSize_);
  PlaceOnScreen();
  // Failures caught at application level reach the status line and a message box, then the window
  // redraws; the destructor removes this handler first.
  GuardedApplication::SetFailureHandler([this](const QString& text) {
    ReportFailure(S(text));
    Redraw();
  });
  ShowAbout();
}

TZalvarForm::~TZalvarForm() {
  // Unhooked first, so a failure during teardown does not call back into a window being destroyed.
  GuardedApplication::SetFailureHandler(nullptr);
  // The session forgets the kindred reader before that reader is destroyed with the members.
  session_.SetKindredReader(nullptr);
  rhm_.reset();
  help_.reset();
  // The child widgets draw the case model and its dialogs: they go first, while
  // the members they refer to still exist.
  hide();
  // findChildren returns its own list, so deleting each child does not disturb the walk.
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
  // Neither splitter lets a pane collapse to nothing; the books panel also keeps at least 50
  // pixels.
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
  absentNote_ = new AbsentNote(resultPanel_);
  resultLayout->addWidget(grid_, 1);
  auto* noteLine = new QHBoxLayout;
  noteLine->addWidget(absentNote_, 1);
  noteLine->addWidget(absentNote_->expandButton(), 0, Qt::AlignTop);
  resultLayout->addLayout(noteLine);
  panelSplitter_->addWidget(heirArea_);
  panelSplitter_->addWidget(resultPanel_);
  // Extra width goes to the result panel and extra height to the heir and result panes, so the
  // heir panel and the books panel keep their sizes.
  panelSplitter_->setStretchFactor(1, 1);

  books_ =
      new BooksPanelView(TopicFolders(programFolder_, shippedData_), windowUi_, booksSplitter_);
  books_->setMinimumHeight(50);
  booksSplitter_->addWidget(panelSplitter_);
  booksSplitter_->addWidget(books_);
  booksSplitter_->setStretchFactor(0, 1);
  setCentralWidget(booksSplitter_);

  about_ = new AboutPanel(this);
  connect(about_, &AboutPanel::confirmed, this, &TZalvarForm::HolOkClick);
}

void TZalvarForm::BuildDialogWindows() {
  // In the order the program creates its windows.
  grandmothersWindow_ = new GrandmothersWindow(dialogs_.grandmothers, model_, this);
  descendantsWindow_ = new DescendantsWindow(dialogs_.descendants, this);
  nephewsWindow_ = new NephewsWindow(dialogs_.nephews, this);
  unclesWindow_ = new UnclesWindow(dialogs_.uncles, this);
  grandfathersWindow_ = new GrandfathersWindow(dialogs_.grandfathers, this);
  for (DetailWindow* w :
       {static_cast<DetailWindow*>(grandmothersWindow_),
        static_cast<DetailWindow*>(descendantsWindow_), static_cast<DetailWindow*>(nephewsWindow_),
        static_cast<DetailWindow*>(unclesWindow_),
        static_cast<DetailWindow*>(grandfathersWindow_)}) {
    // Each window gets its texts once and is wired to the case before it can be shown.
    w->ApplyLanguage(true);
    ConnectDialogWindow(w);
  }
}

void TZalvarForm::ConnectDialogWindow(DetailWindow* window) {
  // A detail window's answers run through ActOrUndo, so a failing answer leaves the case as it was
  // before the click.
  window->SetGuard([this](const std::function<void()>& answer) { ActOrUndo(answer); });
  connect(window, &DetailWindow::changed, this, [this] {
    Redraw();
    // A dialog applies its choice itself; what its refresh met is shown here.
    if (!model_.LastError().empty()) {
      const std::string failure = model_.LastError();
      // Cleared before reporting, so a later action's Attempt does not report the same error
      // again.
      model_.ClearLastError();
      ReportFailure(failure);
    }
  });
}

void TZalvarForm::ConnectPanel() {
  connect(heirPanel_, &HeirPanel::countEdited, this, &TZalvarForm::CountEdited);
  connect(heirPanel_, &HeirPanel::checkToggled, this, &TZalvarForm::CheckToggled);
  connect(heirPanel_, &HeirPanel::inputEntered, this, &TZalvarForm::InputEntered);
  connect(heirPanel_, &HeirPanel::inputClicked, this,
          [this](int input) { ActOrUndo([&] { dialogs_.InputClick(input); }); });
  connect(heirPanel_, &HeirPanel::grandfatherReleased, this,
          [this] { ActOrUndo([&] { dialogs_.jdChkMouseUp(); }); });
  connect(heirPanel_, &HeirPanel::kindredClicked, this, &TZalvarForm::RhmBtnClick);
  connect(heirPanel_, &HeirPanel::siblingsBoxToggled, this, [this](bool on) {
    // Acts only while the window is visible, so a toggle on a hidden window changes nothing in the
    // case.
    if (isVisible()) ActOrUndo([&] { model_.SetSiblingsBox(on); });
  });

  connect(toolBar_, &MainToolBar::madhhabChosen, this, &TZalvarForm::MthCBChange);
  connect(toolBar_, &MainToolBar::allZeroClicked, this, &TZalvarForm::AllZeroBtnClick);
  connect(toolBar_, &MainToolBar::estateEdited, this, &TZalvarForm::EstateEdited);
  connect(toolBar_, &MainToolBar::estateFinished, this, &TZalvarForm::EstateFinished);
  connect(toolBar_, &MainToolBar::nameEdited, this,
          [this](const QString& text) { model_.SetDeceasedName(S(text)); });
  connect(toolBar_, &MainToolBar::sexChosen, this,
          [this](int sex) { ActOrUndo([&] { model_.SetSex(sex); }); });
  connect(toolBar_, &MainToolBar::languageClicked, this, &TZalvarForm::ArEnClick);
  connect(toolBar_, &MainToolBar::infoClicked, info_, &TInfoForm::ShowInFront);
  connect(grid_, &ResultGrid::nameTyped, this, [this] { ShowCaseNotesInBooks(); });
  connect(books_, &BooksPanelView::backgroundChosen, this,
          [this](const QColor& colour) { options_.bookTextColour = ToBgr(colour); });
  connect(panelSplitter_, &QSplitter::splitterMoved, this, [this] {
    // The width is remembered only outside the heirs view.
    if (mainView_.View() != ViewMode::HeirsView) heirPanelWidth_ = heirArea_->width();
  });
}

// Returns the failure text, which is empty on success. The snapshot is taken before the handler,
// so a restore puts back the model, the view and the dialogs together. An exception's text wins
// over the model's last error. The last error is cleared afterwards either way, so it is never
// returned twice. For example, a handler that only sets a last error returns that error, and with
// undoOnFailure the case goes back to before.
std::string TZalvarForm::Attempt(const std::function<void()>& handler, bool undoOnFailure) {
  const CaseSnapshot before(model_, mainView_, dialogs_);
  model_.ClearLastError();
  std::string failure;
  try {
    handler();
  } catch (const std::exception& e) {
    failure = FailureText(e, model_.Arabic());
  } catch (...) {
    failure = model_.Arabic() ? "خطأ غير معروف" : "unknown error";
  }
  if (failure.empty()) failure = model_.LastError();
  model_.ClearLastError();
  if (!failure.empty() && undoOnFailure) before.Restore(model_, mainView_, dialogs_);
  return failure;
}

void TZalvarForm::Act(const std::function<void()>& handler) {
  // Act keeps whatever the handler changed even when it failed; ActOrUndo below restores the
  // snapshot.
  const std::string failure = Attempt(handler, false);
  Redraw();
  if (!failure.empty()) ReportFailure(failure);
}

void TZalvarForm::ActOrUndo(const std::function<void()>& handler) {
  const std::string failure = Attempt(handler, true);
  Redraw();
  if (!failure.empty()) ReportFailure(failure);
}

void TZalvarForm::ReportFailure(const std::string& text) {
  // A failure goes both to the status line and to a modal message.
  model_.SetStatusLine(text);
  status_->Draw(model_.StatusPanels(), model_.Arabic());
  windowUi_.Inform(this, Q(text));
}

void TZalvarForm::EstateEdited(const QString& text) {
  const std::string typed = S(text);
  const EstateReading reading = ReadEstate(typed);
  if (!reading.Ok()) {
    // The user may be in the middle of typing: the text stays in the field, the
    // status line says what is wrong, and no amount of the estate before is shown.
    const std::string problem = EstateProblemText(reading, typed, model_.Arabic());
    toolBar_->SetEstateRefused(Q(problem));
    grid_->table()->SetAmountsHidden(true);
    model_.SetStatusLine(problem);
    status_->Draw(model_.StatusPanels(), model_.Arabic());
    return;
  }
  // A valid reading first clears the refused mark and shows the amounts again. The grid is
  // recomputed only while the result is shown.
  toolBar_->SetEstateRefused({});
  grid_->table()->SetAmountsHidden(false);
  ActOrUndo([&] {
    model_.SetEstateText(typed);
    if (mainView_.ShowsResult()) model_.FindTrk();
  });
}

void TZalvarForm::DeductMClick() {
  Deductions start;
  // Starts from the deductions in force, or else from the typed estate as the gross amount, or
  // else from empty deductions when the estate text does not read.
  if (DeductionsInForce(model_.EstateDeductions(), model_.EstateTyped()))
    start = model_.EstateDeductions();
  else if (model_.EstateTyped().Ok())
    start.gross = model_.EstateTyped().Typed();
  deductionsWindow_->Open(start, model_.Arabic());
}

std::string TZalvarForm::TakeDeductions(const Deductions& d) {
  const std::string failure = Attempt(
      [&] {
        const DeductionResult r = Deduct(d);
        // Thrown before anything is set; Attempt turns it into the returned text.
        if (!r.Ok()) throw std::runtime_error(DeductionProblemText(r, d, model_.Arabic()));
        // The net goes into the estate field as if typed there.
        model_.SetDeductions(d);
        model_.SetEstateText(ExactText(r.net));
        model_.TrkChanged(true);
        if (mainView_.ShowsResult()) model_.FindTrk();
      },
      true);
  // The field is no longer refused in either outcome: the net replaced the estate, or the snapshot
  // restored the earlier one.
  toolBar_->SetEstateRefused({});
  grid_->table()->SetAmountsHidden(false);
  Redraw();
  // No message box here: the failure goes to the status line and is returned to the deductions
  // window.
  if (!failure.empty()) {
    model_.SetStatusLine(failure);
    status_->Draw(model_.StatusPanels(), model_.Arabic());
  }
  return failure;
}

void TZalvarForm::EstateFinished() {
  // Acts only when typing left the field refused; a valid estate was applied while it was typed.
  if (!toolBar_->EstateRefused()) return;
  const std::string typed = S(toolBar_->estateEdit()->text());
  const std::string problem = EstateProblemText(ReadEstate(typed), typed, model_.Arabic());
  // The estate computed last stays, and the field shows it again.
  toolBar_->SetEstateRefused({});
  grid_->table()->SetAmountsHidden(false);
  Redraw();
  ReportFailure(problem);
}

void TZalvarForm::CountEdited(int input, int value) {
  // Counts set by Redraw's own drawing also emit countEdited; the redrawing_ flag keeps them from
  // reaching the model.
  if (redrawing_) return;
  ActOrUndo([&] { model_.SetCount(input, value); });
}

void TZalvarForm::CheckToggled(int input, bool checked) {
  ActOrUndo([&] {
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
        // These inputs are single checkboxes, stored as a count of 0 or 1.
        model_.SetCount(input, checked ? 1 : 0);
        break;
      default:  // the kindred box has no action of its own
        break;
    }
  });
}

void TZalvarForm::InputEntered(int input) {
  // Only the grandfather and spouse inputs have an explanation to show.
  if (input != jd && input != zoj) return;
  // An explanation of the input, not a note of the case: moving the focus through
  // the panel changes nothing in the case.
  model_.SetStatusLine(model_.msg(input == jd ? kMsgTrueGrandfather : kMsgSpouseTwoWays));
  status_->Draw(model_.StatusPanels(), model_.Arabic());
}

void TZalvarForm::RhmBtnClick() {
  // Zeroes both spouse counts and sets the rahm count to 1 before handing the school, sex,
  // language and typed estate to the kindred window.
  ActOrUndo([&] {
    model_.SetCount(zojat, 0);
    model_.SetCount(zoj, 0);
    model_.SetCount(rahm, 1);
  });
  rhm_->OpenFrom(model_.School(), model_.Sex() == 0, model_.Arabic(), model_.EstateTyped().Typed());
  // The main case is emptied: the file it came from is not the kindred case's.
  session_.ClearCaseFile();
  kindredReader_->MarkUnmodified();
  // The kindred window takes the main window's place on the screen.
  const bool maximized = isMaximized();
  // A maximized window is not copied by geometry; the kindred window is maximized itself.
  if (!maximized) rhm_->setGeometry(geometry());
  hide();
  maximized ? rhm_->showMaximized() : rhm_->show();
}

void TZalvarForm::RhmFormClosed(int school) {
  // The main window comes back emptied, in the school the kindred window reports.
  session_.ClearCaseFile();
  show();
  AllZeroBtnClick();
  MthCBChange(school);
  Redraw();
}

void TZalvarForm::MthCBChange(int madhhab) {
  ActOrUndo([&] {
    model_.ChangeMth(madhhab);
    // RecomputeGrid turns a failure into the model's last error, and Attempt reads it, so the
    // school change is undone when the grid cannot be computed.
    RecomputeGrid();
  });
}

void TZalvarForm::AllZeroBtnClick() {
  ActOrUndo([&] {
    // The current view is the remembered one, as the case commands enter it.
    if (isVisible()) mainView_.EnterRememberedView();
    model_.AllZeroBtnClick();
  });
  // The window shows the view the reset entered: panel, grid and view buttons.
  if (isVisible()) ApplyView();
}

// Errors become the model's last error instead of propagating, so callers read them through
// LastError.
void TZalvarForm::RecomputeGrid() {
  try {
    model_.FindTrk();
  } catch (const std::exception& e) {
    model_.SetLastError(FailureText(e, model_.Arabic()));
  }
}

void TZalvarForm::Redraw() {
  // Set for the whole redraw, so signals raised by the widgets being drawn are ignored; see
  // CountEdited.
  redrawing_ = true;
  heirPanel_->Draw(model_, absentColour_);
  if (mainView_.View() != ViewMode::HeirsView) ArrangePanel();
  grid_->Reload();
  FitGridOnce();
  absentNote_->SetNote(Q(model_.AbsentText()));
  status_->Draw(model_.StatusPanels(), model_.Arabic());
  ShowCaseNotesInBooks();
  toolBar_->Draw(model_);
  setWindowTitle(Q(ShownText(session_.Caption(), model_.Arabic())));
  SyncDialogWindows();
  // A comparison the model can no longer fill closes its window instead of reporting a failure.
  if (compare_ && compare_->isVisible()) {
    try {
      compare_->Fill(model_);
    } catch (const std::exception&) {
      compare_->close();
    }
  }
  redrawing_ = false;
}

void TZalvarForm::ShowCaseNotesInBooks(bool always) {
  // Skipped when the offered notes are unchanged since they were last shown, unless always is
  // passed.
  if (!always && model_.NotesOffered() == notesShown_) return;
  notesShown_ = model_.NotesOffered();
  std::vector<std::string> lines;
  lines.reserve(model_.Notes().size());
  for (const auto& line : model_.Notes()) lines.push_back(ShownText(line, model_.Arabic()));
  books_->ShowCaseNotes(lines);
}

void TZalvarForm::SetShippedData(const std::filesystem::path& folder) {
  shippedData_ = folder;
  books_->model().SetTopicFolders(TopicFolders(programFolder_, shippedData_));
  help_->SetShippedData(shippedData_);
}

void TZalvarForm::HelpMClick() {
  const QWidget* focus = QApplication::focusWidget();
  // Help opens at the grid's topic when the focus is on the grid or any widget inside it;
  // otherwise it opens at the main window's topic.
  const bool inGrid = focus && (focus == grid_ || grid_->isAncestorOf(focus));
  ShowHelp(inGrid ? kHelpResultGrid : kHelpMainWindow);
}

void TZalvarForm::ShowHelp(int context) {
  help_->ShowContext(context, model_.Arabic());
}

void TZalvarForm::FitGridOnce() {
  // Columns are fitted once only: the first time the grid is visible with more than four table
  // rows. After that the widths stay as they are.
  if (!fitGridColumns_ || !grid_->isVisibleTo(this) || model_.Table().size() <= 4) return;
  grid_->FitColumns();
  fitGridColumns_ = false;
}

void TZalvarForm::SyncDialogWindows() {
  for (DetailWindow* w :
       {static_cast<DetailWindow*>(grandmothersWindow_),
        static_cast<DetailWindow*>(descendantsWindow_), static_cast<DetailWindow*>(nephewsWindow_),
        static_cast<DetailWindow*>(unclesWindow_),
        static_cast<DetailWindow*>(grandfathersWindow_)}) {
    // The model decides which detail windows are open. An open one is redrawn and brought up, and
    // a closed one hides its window.
    if (w->ModelOpen()) {
      w->Draw();
      if (!w->isVisible()) w->ShowInFront();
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
