// Start-up of the main window: the about panel, the first-time work behind its
// confirmation, the options going to and from the window, and the closing sequence.
#include <QCloseEvent>
#include <QMenuBar>

#include "app/qt_text.h"
#include "app/screen_font.h"
#include "app/zalvar_form.h"
#include "files/program_folder.h"

namespace zalvar::app {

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
  model_.HeirPanelVisible = !showing && model_.view != ViewMode::EstateView;
  heirArea_->setVisible(!showing && model_.view != ViewMode::EstateView);
  resultPanel_->setVisible(!showing && model_.view != ViewMode::HeirsView);
  status_->setVisible(!showing);
  toolBar_->setVisible(!showing);
  // Without the menu bar its commands must not answer their shortcuts either.
  menuBar()->setVisible(!showing);
  for (QAction* a : menuBar()->actions()) a->setEnabled(!showing);
  for (QAction* a : commands_->findChildren<QAction*>()) a->setEnabled(!showing);
}

void TZalvarForm::HolOkClick() {
  const bool firstStart = model_.StartPending;
  if (firstStart) FirstTime();
  model_.StartPending = false;
  ShowBooks(booksShown_);
  // The last case is loaded at start only: the about panel shown again later must
  // not replace the case on screen without a question.
  const bool loadLastCase = options_.LastCase && firstStart;
  if (!loadLastCase) EnterRememberedView();
  about_->hide();
  SetAboutMode(false);
  if (loadLastCase) {
    session_.LoadLastCase();
    try {
      model_.AllShow();
    } catch (const std::exception& e) {
      model_.lastError = e.what();
    }
    EnterRememberedView();
  }
  MthCBChange(model_.madhhab);
  ApplyView();
  Redraw();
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
  try {
    EnsureProgramFolders(programFolder_);
  } catch (const std::exception& e) {
    windowUi_.Inform(this, Q(e.what()));
  }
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
  if (!loaded.error.empty()) windowUi_.Inform(this, Q(loaded.error));
  fitGridColumns_ = loaded.fileWasMissing;
  ApplyOptionsToModel(options_, model_);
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
  QPalette text = heirPanel_->palette();
  text.setColor(QPalette::WindowText, FromBgr(options_.mainFont.colour));
  heirPanel_->setPalette(text);
  SetBackground(FromBgr(options_.backgroundColour));
  absentColour_ = FromBgr(options_.AbsentColour);
  opt_->SetAbsentColour(absentColour_);
  SetInputSize(QSize(options_.inputWidth, options_.inputHeight));
  heirPanelWidth_ = std::clamp(options_.heirPanelWidth, kMinHeirPanelWidth, kMaxHeirPanelWidth);
  grid_->SetColumnWidths(options_.resultColumnWidths);
  notes_->SetBackground(FromBgr(options_.bookTextColour));
  booksShown_ = options_.booksShown;
  booksSplitter_->setSizes({std::max(height() - options_.booksHeight, 100), options_.booksHeight});
  opt_->SetSaveAsk(options_.SaveAsk);
  opt_->SetLastCase(options_.LastCase);
  opt_->SetDecimals(model_.DecimalDigits);
  opt_->SetSampleFont(heirPanel_->input(ab)->font());
  toolBar_->madhhabBox()->setCurrentIndex(options_.madhhab);
}

void TZalvarForm::TakeWindowOptions() {
  options_.inputWidth = inputSize_.width();
  options_.inputHeight = inputSize_.height();
  if (model_.view != ViewMode::HeirsView && heirArea_->isVisible())
    heirPanelWidth_ = heirArea_->width();
  options_.heirPanelWidth = heirPanelWidth_;
  const auto widths = grid_->ColumnWidths();
  for (size_t c = 0; c < widths.size(); ++c) options_.resultColumnWidths[c] = widths[c];
  options_.booksShown = booksShown_;
  if (booksShown_ && notes_->height() > 0) options_.booksHeight = notes_->height();
  options_.AbsentColour = ToBgr(absentColour_);
}

void TZalvarForm::ConnectOptions() {
  connect(opt_, &TOptForm::maintainClicked, this, [this] {
    if (!db_) OpenDatabase();
    if (!db_) return;
    try {
      db_->DataMaintain();
    } catch (const std::exception& e) {
      windowUi_.Inform(opt_, Q(e.what()));
    }
  });
  connect(opt_, &TOptForm::saveAskChanged, this, [this](bool on) { options_.SaveAsk = on; });
  connect(opt_, &TOptForm::lastCaseChanged, this, [this](bool on) { options_.LastCase = on; });
  connect(opt_, &TOptForm::decimalsChanged, this, [this](int decimals) {
    model_.DecimalDigits = decimals;
    options_.DecimalDigits = decimals;
    if (model_.view != ViewMode::HeirsView && !aboutShowing_) Act([&] { RecomputeGrid(); });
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
    Act([&] { model_.AllShow(); });
  });
}

void TZalvarForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  SetCustomColours();
  if (model_.StartPending) {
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
