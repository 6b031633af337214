// The main window: draws the case model in the heir panel, the result grid, the
// status bar and the notes area, and forwards every user action to the model, its
// dialogs and the case commands. Start-up, the about panel, the options, the views
// and the language switch are window work kept here; the case logic is not.
#pragma once

#include <QMainWindow>
#include <QScrollArea>
#include <QSplitter>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/about_panel.h"
#include "app/compare_window.h"
#include "app/absent_note.h"
#include "app/books_panel_view.h"
#include "app/deductions_window.h"
#include "app/descendants_window.h"
#include "app/grandfathers_window.h"
#include "app/grandmothers_window.h"
#include "app/heir_panel.h"
#include "app/help_window.h"
#include "app/info_form.h"
#include "app/main_commands.h"
#include "app/main_toolbar.h"
#include "app/nephews_window.h"
#include "app/opt_form.h"
#include "app/result_grid.h"
#include "app/rhm_form.h"
#include "app/status_panels.h"
#include "app/uncles_window.h"
#include "app/window_ui.h"
#include "dialogs/dialog_set.h"
#include "files/case_session.h"
#include "files/options.h"
#include "kindred/kindred_db.h"
#include "kindred/kindred_file.h"
#include "reports/report_template.h"

namespace zalvar::app {

// The main window's normal (not maximised) place on a screen whose free area is
// `available`: about 1180 x 760, never larger than the area with room for a window
// frame, centred in it.
QRect NormalWindowGeometry(const QRect& available);
// The smallest size the window may be given on that screen.
QSize MinimumWindowSize(const QRect& available);

class TZalvarForm;

// The main window as the command line asks for it: `zalvar [--home DIR] [FILE.TRK]`.
// The program folder is DIR or the default one; a case file named there is opened
// once the about panel is confirmed.
std::unique_ptr<TZalvarForm> MakeMainWindow(int argc, const char* const* argv, SessionUi& sessionUi,
                                            WindowUi& windowUi);

class TZalvarForm : public QMainWindow {
  Q_OBJECT
 public:
  TZalvarForm(std::filesystem::path programFolder, SessionUi& sessionUi, WindowUi& windowUi,
              QWidget* parent = nullptr);
  ~TZalvarForm() override;

  CaseModel& model() { return model_; }
  MainView& mainView() { return mainView_; }
  DialogSet& dialogs() { return dialogs_; }
  Options& options() { return options_; }
  CaseSession& session() { return session_; }
  const std::filesystem::path& programFolder() const { return programFolder_; }
  KindredDb* database() { return db_ ? &*db_ : nullptr; }

  MainCommands& commands() { return *commands_; }
  MainToolBar* toolBar() const { return toolBar_; }
  HeirPanel* heirPanel() const { return heirPanel_; }
  QScrollArea* heirArea() const { return heirArea_; }
  ResultGrid* resultGrid() const { return grid_; }
  AbsentNote* absentNote() const { return absentNote_; }
  StatusPanels* statusPanels() const { return status_; }
  // The books panel's text area, which shows the case notes after every refresh.
  QTextEdit* notesArea() const { return books_->textArea(); }
  BooksPanelView* booksPanel() const { return books_; }
  HelpWindow* helpWindow() const { return help_.get(); }
  const std::filesystem::path& shippedData() const { return shippedData_; }
  // Where the shipped topics and the guide are looked for (tests give their own).
  void SetShippedData(const std::filesystem::path& folder);
  AboutPanel* aboutPanel() const { return about_; }
  TOptForm* optForm() const { return opt_; }
  TInfoForm* infoForm() const { return info_; }
  DescendantsWindow* descendantsWindow() const { return descendantsWindow_; }
  GrandfathersWindow* grandfathersWindow() const { return grandfathersWindow_; }
  GrandmothersWindow* grandmothersWindow() const { return grandmothersWindow_; }
  NephewsWindow* nephewsWindow() const { return nephewsWindow_; }
  UnclesWindow* unclesWindow() const { return unclesWindow_; }
  DeductionsWindow* deductionsWindow() const { return deductionsWindow_; }
  TRhmForm* rhmForm() const { return rhm_.get(); }
  bool AboutShowing() const { return aboutShowing_; }
  QColor absentColour() const { return absentColour_; }
  QSize inputSize() const { return inputSize_; }

  // ---- start-up -------------------------------------------------------------------
  void ShowAbout();
  void HolOkClick();
  // A case file to open when the start-up is done (named on the command line); it
  // takes the place of the last case.
  void SetStartFile(std::string path) { startFile_ = std::move(path); }

  // ---- commands -----------------------------------------------------------------
  void WarthaShowClick();
  void OneColMClick();
  void TrkaShowClick();
  void AllZeroBtnClick();
  void ArEnClick();
  void MthCBChange(int madhhab);
  void RhmBtnClick();
  // The kindred window closed: an empty main case in the school it hands back.
  void RhmFormClosed(int school);
  void FontMClick();
  void BKMClick();
  void BooksMClick();
  // View > compare the schools: the current case in the four schools side by side.
  void CompareMClick();
  CompareWindow* compareWindow() const { return compare_; }
  // F1 and the help command: the guide at the section of the place in focus.
  void HelpMClick();
  void ShowHelp(int context);
  void NewMClick();
  void OpenMClick();
  void SaveMClick();
  void SaveAsMClick();
  // Ctrl+X: closes the window, asking about unsaved changes in any case.
  void ExitMClick();
  void CopyGridClick();
  void PrintMClick();
  void PrevMClick();
  void PdfClick();
  // The deductions dialog, starting from the case's deductions while they give its
  // estate, else from the estate as the gross estate.
  void DeductMClick();

  // Lays the heir panel out for the view; outside the heirs view the grid is
  // recomputed too.
  void SortSE();
  // Everything drawn again from the model.
  void Redraw();
  // The normal size and place on the window's screen; a window manager's maximise
  // and restore return to it, and without one it is where the window opens.
  void PlaceOnScreen();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildWindow();
  void BuildDialogWindows();
  void ConnectPanel();
  void ConnectCommands();
  void ConnectOptions();
  void ConnectDialogWindow(DetailWindow* window);
  void SetAboutMode(bool showing);
  void FirstTime();
  void OpenDatabase();
  void ApplyOptionsToWindow();
  void TakeWindowOptions();
  void ApplyWindowLanguage();
  void EnterRememberedView();
  void ApplyView();
  void ArrangePanel();
  void RecomputeGrid();
  void SyncDialogWindows();
  void FitGridOnce();
  void CloseDialogWindows();
  void SetBackground(const QColor& colour);
  void SetInputSize(const QSize& size);
  void ShowBooks(bool shown);
  // The case notes replace the books panel's text when the model offered them since
  // they were last shown there.
  void ShowCaseNotesInBooks(bool always = false);
  bool PrepareReport();
  // The name proposed for exports of the report.
  std::string ExportStem() const;
  // Runs a user's action and reports its failure in the window (status line and a
  // message); what the action did stays, as a case read from a file does.
  void Act(const std::function<void()>& handler);
  // The same for an action on the case: when it fails, the case and its dialogs
  // return to what they were before it.
  void ActOrUndo(const std::function<void()>& handler);
  // Runs the handler and gives its failure text, empty when it succeeded: an
  // exception, or a failure the model kept in lastError.
  std::string Attempt(const std::function<void()>& handler, bool undoOnFailure);
  void ReportFailure(const std::string& text);
  void EstateEdited(const QString& text);
  void EstateFinished();
  // The deductions dialog's OK: the deductions and their net as the estate, or the
  // case as it was and the reason.
  std::string TakeDeductions(const Deductions& deductions);
  void CountEdited(int input, int value);
  void CheckToggled(int input, bool checked);
  void InputEntered(int input);

  std::filesystem::path programFolder_;
  SessionUi& sessionUi_;
  WindowUi& windowUi_;
  CaseModel model_;
  MainView mainView_{model_};
  DialogSet dialogs_;
  Options options_;
  CaseSession session_;
  std::optional<KindredDb> db_;
  ReportTemplate report_;

  MainCommands* commands_ = nullptr;
  MainToolBar* toolBar_ = nullptr;
  QSplitter* booksSplitter_ = nullptr;
  QSplitter* panelSplitter_ = nullptr;
  QScrollArea* heirArea_ = nullptr;
  HeirPanel* heirPanel_ = nullptr;
  QWidget* resultPanel_ = nullptr;
  ResultGrid* grid_ = nullptr;
  AbsentNote* absentNote_ = nullptr;
  BooksPanelView* books_ = nullptr;
  std::unique_ptr<HelpWindow> help_;
  CompareWindow* compare_ = nullptr;  // a child of the window, made on first use
  std::filesystem::path shippedData_;
  uint64_t notesShown_ = 0;
  StatusPanels* status_ = nullptr;
  AboutPanel* about_ = nullptr;
  GrandmothersWindow* grandmothersWindow_ = nullptr;
  DescendantsWindow* descendantsWindow_ = nullptr;
  NephewsWindow* nephewsWindow_ = nullptr;
  UnclesWindow* unclesWindow_ = nullptr;
  GrandfathersWindow* grandfathersWindow_ = nullptr;
  DeductionsWindow* deductionsWindow_ = nullptr;
  TOptForm* opt_ = nullptr;
  TInfoForm* info_ = nullptr;
  std::unique_ptr<TRhmForm> rhm_;
  std::unique_ptr<KindredFileReader> kindredReader_;

  std::optional<std::string> startFile_;
  bool aboutShowing_ = false;
  bool booksShown_ = true;
  QColor absentColour_;
  QSize inputSize_{45, 20};
  int heirPanelWidth_ = kMaxHeirPanelWidth;
  bool redrawing_ = false;
  bool exitCommand_ = false;
  // A first start has no stored column widths worth keeping: the grid fits its
  // columns to the first result it shows.
  bool fitGridColumns_ = false;
};

}  // namespace zalvar::app
