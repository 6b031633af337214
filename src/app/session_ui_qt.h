// The questions of the case commands answered through Qt's message boxes and file
// dialogs.
#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>
#include <filesystem>

#include "app/window_ui.h"
#include "files/case_session.h"

namespace zalvar::app {

// The filter list of both case-file dialogs and the extension a new name receives.
QStringList CaseFileFilters();
// "Zalvar cases" in the user's documents folder: where cases go until the user
// opens or saves one elsewhere.
std::filesystem::path DefaultCasesFolder();
// The save dialog adds ".TRK" only while its "*.TRK" filter is chosen.
void FollowCaseFileFilter(QFileDialog& dialog);
inline constexpr const char* kCaseFileSuffix = "TRK";

class QtSessionUi : public SessionUi {
 public:
  explicit QtSessionUi(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  Answer AskSaveChanges(const std::string& text, const std::string& caption) override;
  Answer AskReplaceFile(const std::string& text) override;
  std::optional<std::string> AskOpenPath(const std::string& startFolder) override;
  std::optional<std::string> AskSavePath(const std::string& startFolder,
                                         const std::string& suggestedName) override;
  void ShowMessage(const std::string& text) override;

 private:
  Answer AskYesNoCancel(QMessageBox::Icon icon, const QString& caption, const QString& text,
                        QMessageBox::StandardButton byDefault);
  QWidget* parent_;
};

}  // namespace zalvar::app
