// Message boxes and file dialogs of the case commands.
#include "app/session_ui_qt.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include "app/qt_text.h"

namespace zalvar::app {

// Implements the case commands' questions with Qt. Yes/No/Cancel questions go through one
// message-box helper that maps the pressed button to an Answer. Open and save paths come from a
// QFileDialog built on the stack with the case-file filters, whose first entry is the case-file
// filter. FollowCaseFileFilter compares the chosen filter with that first entry to decide whether
// a typed name gets the case extension. Every box and dialog is parented to parent_, which
// SetParent may change between calls, and a cancelled one gives Cancel or std::nullopt.
QStringList CaseFileFilters() {
  return {QStringLiteral("ملفات تركة الأشخاص *.TRK (*.TRK *.trk)"),
          QStringLiteral("كل الملفات *.* (*)")};
}

std::filesystem::path DefaultCasesFolder() {
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Falls back to the home folder when Qt reports no documents location, so the cases folder still
  // has a parent folder.
  if (documents.isEmpty()) documents = QDir::homePath();
  return std::filesystem::path(S(documents)) / "Zalvar cases";
}

SessionUi::Answer QtSessionUi::AskYesNoCancel(QMessageBox::Icon icon, const QString& caption,
                                              const QString& text,
                                              QMessageBox::StandardButton byDefault) {
  QMessageBox box(icon, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  parent_);
  box.setDefaultButton(byDefault);
  // Any result other than Yes or No counts as Cancel, so closing the box never answers Yes or No.
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

SessionUi::Answer QtSessionUi::AskReplaceFile(const std::string& text) {
  // Replacing another case must be chosen, never reached by pressing Enter.
  return AskYesNoCancel(QMessageBox::Question, QStringLiteral("زلفار"), Q(text), QMessageBox::No);
}

void FollowCaseFileFilter(QFileDialog& dialog) {
  // Clears the suffix for every filter but the first. For example, under the all-files filter a
  // typed "case" stays "case" instead of becoming "case.TRK".
  auto follow = [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(filter == CaseFileFilters().first()
                                ? QString::fromLatin1(kCaseFileSuffix)
                                : QString());
  };
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
  // The signal fires only when the user changes the filter, so the suffix for the filter shown at
  // opening is set here by hand.
  follow(dialog.selectedNameFilter());
}

SessionUi::Answer QtSessionUi::AskSaveChanges(const std::string& text, const std::string& caption) {
  // Yes is the default here, so Enter saves the changes, unlike the replace question, whose
  // default is No.
  return AskYesNoCancel(QMessageBox::Warning, Q(caption), Q(text), QMessageBox::Yes);
}

std::optional<std::string> QtSessionUi::AskOpenPath(const std::string& startFolder) {
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(CaseFileFilters());
  dialog.setDefaultSuffix(QString::fromLatin1(kCaseFileSuffix));
  dialog.setDirectory(Q(startFolder));
  // The emptiness check keeps first() from being called on an empty list.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return S(dialog.selectedFiles().first());
}

std::optional<std::string> QtSessionUi::AskSavePath(const std::string& startFolder,
                                                    const std::string& suggestedName) {
  QFileDialog dialog(parent_);
  // A new name must be accepted: this is how a case reaches a new file.
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(CaseFileFilters());
  // Runs after setNameFilters, so the filter it reads at once is already one of the case-file
  // filters.
  FollowCaseFileFilter(dialog);
  dialog.setDirectory(Q(startFolder));
  dialog.selectFile(Q(suggestedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return S(dialog.selectedFiles().first());
}

void QtSessionUi::ShowMessage(const std::string& text) {
  QMessageBox::information(parent_, QStringLiteral("زلفار"), Q(text));
}

}  // namespace zalvar::app
