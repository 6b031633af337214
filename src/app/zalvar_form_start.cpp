// Start-up of the main window: the about panel, the first-time work behind its
// confirmation, the options going to and from the window, and the closing sequence.
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "app/qt_text.h"
#include "app/screen_font.h"
#include "app/zalvar_form.h"
#include "files/program_folder.h"

namespace zalvar::app {

namespace {
// Room for the frame a window manager draws around the window.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 48;
}  // namespace

std::unique_ptr<TZalvarForm> MakeMainWindow(int argc, const char* const* argv, SessionUi& sessionUi,
                                            WindowUi& windowUi) {
  const auto folder =
      ResolveProgramFolder(ExecutablePath(argc > 0 ? argv[0] : "zalvar"), HomeOption(argc, argv));
  auto form = std::make_unique<TZalvarForm>(folder, sessionUi, windowUi);
  if (auto file = CaseFileArgument(argc, argv)) form->SetStartFile(std::move(*file));
  return form;
}

QRect NormalWindowGeometry(const QRect& available) {
  const QSize size(std::max(std::min(1180, available.width() - kFrameWidth), 1),
                   std::max(std::min(760, available.height() - kFrameHeight), 1));
  QRect r(QPoint(0, 0), size);
  r.moveCenter(available.center());
  return r;
}

QSize MinimumWindowSize(const QRect& available) {
  return QSize(std::max(std::min(760, available.width() - kFrameWidth), 1),
               std::max(std::min(520, available.height() - kFrameHeight), 1));
}

void TZalvarForm::PlaceOnScreen() {
  const QScreen* s = screen();
  if (!s) return;
  const QRect available = s->availableGeometry();
  setMinimumSize(MinimumWindowSize(available));
  setGeometry(NormalWindowGeometry(available));
}

void TZalvarForm::ShowAbout() {
  SetAboutMode(true);
  about_->adjustSize();
  about_->move(200, 30);
  about_->show();
  about_->raise();
  about_->okButton()->setFocus();
}

void TZalvarForm::SetAboutMode(bool showing) {
  aboutShowing_ = showing;
  mainView_.SetHeirPanelVisible(!showing && mainView_.View() != ViewMode::EstateView);
  heirArea_->setVisible(!showing && mainView_.View() != ViewMode::EstateView);
  resultPanel_->setVisible(!showing && mainView_.View() != ViewMode::HeirsView);
  status_->setVisible(!showing);
  toolBar_->setVisible(!showing);
  // Without the menu bar its commands must not answer their shortcuts either.
  menuBar()->setVisible(!showing);
  for (QAction* a : menuBar()->actions()) a->setEnabled(!showing);
  for (QAction* a : commands_->findChildren<QAction*>()) a->setEnabled(!showing);
}

void TZalvarForm::HolOkClick() {
  const bool firstStart = mainView_.StartPending();
  if (firstStart) FirstTime();
  mainView_.SetStartPending(false);
  ShowBooks(booksShown_);
  // The last case is loaded at start only: the about panel shown again later must
  // not replace the case on screen without a question.
  const bool loadLastCase = options_.LastCase && firstStart && !startFile_;
  if (!loadLastCase) EnterRememberedView();
  about_->hide();
  SetAboutMode(false);
  // A last case the program cannot compute opens all the same, with a message.
  std::string failure;
  if (loadLastCase) {
    failure = Attempt([&] { session_.LoadLastCase(); }, false);
    const std::string refresh = Attempt([&] { model_.AllShow(); }, false);
    if (failure.empty()) failure = refresh;
    EnterRememberedView();
  }
  const std::string school = Attempt(
      [&] {
        model_.ChangeMth(model_.School());
        RecomputeGrid();
      },
      false);
  if (failure.empty()) failure = school;
  if (failure.empty() && !model_.EstateTyped().Ok())
    failure = EstateProblemText(model_.EstateTyped().Reading(), model_.EstateTyped().Typed(),
                                model_.Arabic());
  ApplyView();
  Redraw();
  // The start guide stays until the case first changes.
  if (firstStart) books_->ShowStartText();
  if (!failure.empty()) ReportFailure(failure);
  if (startFile_) {
    // A file that cannot be read is said by the open itself; the program stays up
    // with the case it has.
    const std::string file = *startFile_;
    startFile_.reset();
    Act([&] { session_.OpenTerka(file); });
    ApplyView();
    Redraw();
    if (rhm_->isVisible()) return;
  }
  // The keyboard starts on the first input, ready to enter the case.
  if (heirArea_->isVisible()) heirPanel_->input(ebn)->setFocus(Qt::OtherFocusReason);
}

void TZalvarForm::OpenDatabase() {
  try {
    db_ = KindredDb::Open(programFolder_);
  } catch (const std::exception& e) {
    db_.reset();
    windowUi_.Inform(this, Q(e.what()));
  }
}

void TZalvarForm::FirstTime() {
  // A folder that cannot be written is said once; the database and the options file
  // would otherwise each report it again.
  const auto folderProblem = PrepareProgramFolders(programFolder_);
  if (folderProblem)
    windowUi_.Inform(this, Q(*folderProblem));
  else
    OpenDatabase();
  dialogs_.Prepare();
  options_.booksShown = true;
  const LoadOptionsResult loaded =
      LoadOptions(PathIn(programFolder_, ProgramPath::OptionsFile), options_, [this] {
        if (!db_) return;
        try {
          db_->DataMaintain();
        } catch (const std::exception& e) {
          windowUi_.Inform(this, Q(e.what()));
        }
      });
  if (!loaded.error.empty() && !folderProblem) windowUi_.Inform(this, Q(loaded.error));
  // Widths still at their defaults were never fitted (the grid may not have been
  // shown before the last exit): the grid fits them to the first result it shows.
  const auto& widths = options_.resultColumnWidths;
  fitGridColumns_ = loaded.fileWasMissing ||
                    std::all_of(widths.begin(), widths.end(), [](int32_t w) { return w == 64; }) ||
                    std::any_of(widths.begin(), widths.end(), [](int32_t w) { return w < 10; });
  ApplyOptionsToModel(options_, model_, mainView_);
  ApplyWindowLanguage();
  ApplyOptionsToWindow();
  model_.ApplyMadhhab(options_.madhhab);
  AllZeroBtnClick();
  model_.TrkChanged(false);
  SortSE();
}

void TZalvarForm::ApplyOptionsToWindow() {
  QFont font = ScreenFont(options_.mainFont);
  setFont(font);
  // The stored font colour is the text colour of the whole window.
  QPalette text = palette();
  text.setColor(QPalette::WindowText, FromBgr(options_.mainFont.colour));
  setPalette(text);
  QPalette panelText = heirPanel_->palette();
  panelText.setColor(QPalette::WindowText, FromBgr(options_.mainFont.colour));
  heirPanel_->setPalette(panelText);
  SetBackground(FromBgr(options_.backgroundColour));
  absentColour_ = FromBgr(options_.AbsentColour);
  opt_->SetAbsentColour(absentColour_);
  SetInputSize(QSize(options_.inputWidth, options_.inputHeight));
  heirPanelWidth_ = std::clamp(options_.heirPanelWidth, kMinHeirPanelWidth, kMaxHeirPanelWidth);
  grid_->SetColumnWidths(options_.resultColumnWidths);
  books_->SetBackground(FromBgr(options_.bookTextColour));
  booksShown_ = options_.booksShown;
  booksSplitter_->setSizes({std::max(height() - options_.booksHeight, 100), options_.booksHeight});
  opt_->SetSaveAsk(options_.SaveAsk);
  opt_->SetLastCase(options_.LastCase);
  opt_->SetDecimals(model_.Decimals());
  opt_->SetSampleFont(heirPanel_->input(ab)->font());
  toolBar_->madhhabBox()->setCurrentIndex(options_.madhhab);
}

void TZalvarForm::TakeWindowOptions() {
  options_.inputWidth = inputSize_.width();
  options_.inputHeight = inputSize_.height();
  if (mainView_.View() != ViewMode::HeirsView && heirArea_->isVisible())
    heirPanelWidth_ = heirArea_->width();
  options_.heirPanelWidth = heirPanelWidth_;
  const auto widths = grid_->ColumnWidths();
  for (size_t c = 0; c < widths.size(); ++c) options_.resultColumnWidths[c] = widths[c];
  options_.booksShown = booksShown_;
  if (booksShown_ && books_->height() > 0) options_.booksHeight = std::max(books_->height(), 50);
  options_.AbsentColour = ToBgr(absentColour_);
}

void TZalvarForm::ConnectOptions() {
  connect(opt_, &TOptForm::maintainClicked, this, [this] {
    try {
      if (db_) {
        db_->DataMaintain();
        if (!db_->MissingTables().empty()) db_->RecreateInputTables();
        return;
      }
      // A database that could not be opened: a damaged one is moved aside and built
      // anew, so the program repairs it itself.
      DataMaintenanceResult result;
      db_ = KindredDb::MaintainData(programFolder_, result);
      if (!result.damagedKeptAs.empty())
        windowUi_.Inform(
            opt_,
            Q(model_.Arabic() ? "حُفظت قاعدة بيانات ذوي الأرحام التالفة باسم " +
                                    result.damagedKeptAs.string() + " وبُنيت قاعدة جديدة."
                              : "The damaged kindred database was kept as " +
                                    result.damagedKeptAs.string() + "; a new one was built."));
    } catch (const std::exception& e) {
      db_.reset();
      windowUi_.Inform(opt_, Q(e.what()));
    }
  });
  connect(opt_, &TOptForm::saveAskChanged, this, [this](bool on) { options_.SaveAsk = on; });
  connect(opt_, &TOptForm::lastCaseChanged, this, [this](bool on) { options_.LastCase = on; });
  connect(opt_, &TOptForm::decimalsChanged, this, [this](int decimals) {
    model_.SetDecimals(decimals);
    options_.DecimalDigits = decimals;
    if (mainView_.View() != ViewMode::HeirsView && !aboutShowing_)
      ActOrUndo([&] { RecomputeGrid(); });
  });
  connect(opt_, &TOptForm::sampleSizeChanged, this, [this](const QSize& size) {
    opt_->SetSampleFont(heirPanel_->input(ab)->font());
    SetInputSize(size);
    SortSE();
    Redraw();
  });
  connect(opt_, &TOptForm::absentColourWanted, this, [this] {
    const auto chosen = windowUi_.AskColour(opt_, absentColour_);
    if (!chosen) return;
    absentColour_ = *chosen;
    options_.AbsentColour = ToBgr(*chosen);
    opt_->SetAbsentColour(*chosen);
    ActOrUndo([&] { model_.AllShow(); });
  });
}

void TZalvarForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  SetCustomColours();
  if (mainView_.StartPending()) {
    heirPanel_->kindredButton()->setVisible(true);
    heirPanel_->overlay(BytAlmal)->setVisible(true);
    model_.TrkChanged(false);
  }
}

void TZalvarForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!aboutShowing_) ArrangePanel();
}

void TZalvarForm::closeEvent(QCloseEvent* event) {
  TakeWindowOptions();
  // The user's notes are saved whatever the answer to the closing question; a
  // failure is shown and closing goes on as the user asked.
  books_->SaveAtClose();
  if (session_.FormClose(exitCommand_)) {
    CloseDialogWindows();
    opt_->close();
    info_->close();
    event->accept();
  } else {
    event->ignore();
    ApplyView();
    Redraw();
  }
}

}  // namespace zalvar::app
