// The views of the main window, the panel layout, the language switch and the
// window-wide font, colour and books commands.
#include <QGuiApplication>
#include <QWindow>

#include "app/app_setup.h"
#include "app/dialog_language.h"
#include "app/qt_text.h"
#include "app/screen_font.h"
#include "app/zalvar_form.h"
#include "files/language.h"

namespace zalvar::app {

void TZalvarForm::WarthaShowClick() {
  ActOrUndo([&] { mainView_.SetView(ViewMode::HeirsView); });
  ApplyView();
}

void TZalvarForm::OneColMClick() {
  ActOrUndo([&] { mainView_.SetView(ViewMode::HeirsAndEstateView); });
  ApplyView();
}

void TZalvarForm::TrkaShowClick() {
  ActOrUndo([&] { mainView_.SetView(ViewMode::EstateView); });
  ApplyView();
}

void TZalvarForm::EnterRememberedView() {
  mainView_.EnterRememberedView();
  ApplyView();
}

void TZalvarForm::ApplyView() {
  if (aboutShowing_) return;
  const ViewMode view = mainView_.View();
  const bool heirs = view != ViewMode::EstateView;
  const bool grid = view != ViewMode::HeirsView;
  heirArea_->setVisible(heirs);
  resultPanel_->setVisible(grid);
  toolBar_->allZeroButton()->setVisible(true);
  commands_->CheckView(view);
  if (heirs && grid) {
    heirArea_->setMinimumWidth(kMinHeirPanelWidth);
    heirArea_->setMaximumWidth(kMaxHeirPanelWidth);
    panelSplitter_->setSizes({heirPanelWidth_, std::max(width() - heirPanelWidth_, 100)});
  } else {
    heirArea_->setMinimumWidth(0);
    heirArea_->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  ArrangePanel();
  grid_->Reload();
  FitGridOnce();
}

void TZalvarForm::ArrangePanel() {
  HeirLayoutInput in;
  in.view = mainView_.View();
  in.window = size();
  in.statusBarHeight = status_->sizeHint().height();
  in.inputSize = inputSize_;
  in.labelHeight = heirPanel_->label(ebn)->fontMetrics().height() + 2;
  in.rhmBeforeTreasury = model_.Rules().RhmBeforeTreasury;
  for (int i = 1; i <= kInputCount; ++i) in.visible[static_cast<size_t>(i)] = model_.Visible(i);
  heirPanel_->Arrange(LayOutHeirs(in), mainView_.View());
}

void TZalvarForm::SortSE() {
  ArrangePanel();
  toolBar_->SetInputWidth(inputSize_.width());
  if (mainView_.ShowsResult()) RecomputeGrid();
  grid_->Reload();
}

void TZalvarForm::SetInputSize(const QSize& size) {
  inputSize_ = size;
  heirPanel_->SetInputSize(size);
  opt_->SetSampleSize(size);
  toolBar_->SetInputWidth(size.width());
}

void TZalvarForm::SetBackground(const QColor& colour) {
  // The whole window, not only the heir panel.
  QPalette window = palette();
  window.setColor(QPalette::Window, colour);
  setPalette(window);
  QPalette p = heirPanel_->palette();
  p.setColor(QPalette::Window, colour);
  heirPanel_->setPalette(p);
  QPalette area = heirArea_->palette();
  area.setColor(QPalette::Window, colour);
  heirArea_->setPalette(area);
  options_.backgroundColour = ToBgr(colour);
}

void TZalvarForm::ArEnClick() {
  // A topic shown stays; case notes shown come back in the other language.
  const bool caseNotesShown = books_->model().AreaHoldsCaseNotes();
  EnterRememberedView();
  model_.SetLanguage(!model_.Arabic());
  // Open dialogs close first: what they remember for Cancel is in the old language.
  CloseDialogWindows();
  Lang1(model_);
  ApplyWindowLanguage();
  model_.ChangeMth(model_.School());
  dialogs_.grandfathers.FormShow();
  dialogs_.grandfathers.FormClose();
  // The texts of the grid change length with the language.
  fitGridColumns_ = true;
  ApplyView();
  notesShown_ = model_.NotesOffered();
  if (caseNotesShown) ShowCaseNotesInBooks(true);
  Redraw();
  rhm_->SetLanguage(model_.Arabic());
}

void TZalvarForm::ApplyWindowLanguage() {
  const bool arabic = model_.Arabic();
  ApplyDialogLanguage(dialogs_, arabic);
  const Qt::LayoutDirection direction = arabic ? Qt::RightToLeft : Qt::LeftToRight;
  // Qt lays text out in the application's direction, whatever the widget's.
  QGuiApplication::setLayoutDirection(direction);
  SetQtLanguage(arabic);
  QGuiApplication::setApplicationDisplayName(arabic ? QStringLiteral("زلفار")
                                                    : QStringLiteral("Zalvar"));
  // The system shows a window's title with the program's name after it, taken when
  // the title is set: a title that reads the same in both languages (a file's name)
  // would keep the name in the language before.
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle()) w->setTitle(w->title());
  setLayoutDirection(direction);
  commands_->ApplyLanguage(arabic, booksShown_);
  toolBar_->ApplyLanguage(arabic, model_.School());
  heirPanel_->ApplyLanguage(arabic);
  heirPanel_->setLayoutDirection(direction);
  books_->ApplyLanguage(arabic);
  grid_->setLayoutDirection(direction);
  absentNote_->setLayoutDirection(direction);
  absentNote_->ApplyLanguage(arabic);
  opt_->ApplyLanguage(arabic);
  info_->ApplyLanguage(arabic);
  about_->ApplyLanguage(arabic);
  deductionsWindow_->ApplyLanguage(arabic);
  for (DetailWindow* w :
       {static_cast<DetailWindow*>(grandmothersWindow_),
        static_cast<DetailWindow*>(descendantsWindow_), static_cast<DetailWindow*>(nephewsWindow_),
        static_cast<DetailWindow*>(unclesWindow_), static_cast<DetailWindow*>(grandfathersWindow_)})
    w->ApplyLanguage(arabic);
}

void TZalvarForm::FontMClick() {
  const auto chosen = windowUi_.AskFont(this, font());
  if (!chosen) return;
  setFont(*chosen);
  options_.mainFont = StoredFont(*chosen, options_.mainFont.colour);
  opt_->SetSampleFont(*chosen);
  SortSE();
  Redraw();
}

void TZalvarForm::BKMClick() {
  const auto chosen = windowUi_.AskColour(this, FromBgr(options_.backgroundColour));
  if (chosen) SetBackground(*chosen);
}

void TZalvarForm::BooksMClick() {
  ShowBooks(!booksShown_);
}

void TZalvarForm::ShowBooks(bool shown) {
  booksShown_ = shown;
  books_->setVisible(shown);
  commands_->ShowBooksState(model_.Arabic(), shown);
}

}  // namespace zalvar::app
