// Qt's standard dialogs behind WindowUi.
#include "app/window_ui.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <array>

#include "app/qt_text.h"

namespace zalvar::app {

namespace {
// ColorA..ColorP, as blue-green-red numbers.
constexpr std::array<int32_t, 16> kCustomColours = {
    0x808000, 0x00FF, 0xFFFF00, 0xFF0000, 0xF0FBFF, 0xFF00FF, 0x808080, 0x8000,
    0xFF00,   0x0080, 0x800000, 0x8080,   0x800080, 0x00FF,   0xC0C0C0, 0xF0CAA6};
}  // namespace

// Backs WindowUi with Qt's static colour, font and message dialogs, and with one save dialog
// shared by both export paths. Each asking method returns std::nullopt when the user cancels, so a
// caller changes its state only on an answer. SetCustomColours loads the sixteen-entry table into
// the colour dialog's custom slots after FromBgr converts each blue-green-red number. The slots
// belong to QColorDialog itself, so every colour dialog opened afterwards offers them.
void SetCustomColours() {
  for (int i = 0; i < static_cast<int>(kCustomColours.size()); ++i)
    QColorDialog::setCustomColor(i, FromBgr(kCustomColours[i]));
}

std::optional<QColor> QtWindowUi::AskColour(QWidget* parent, const QColor& start) {
  const QColor chosen = QColorDialog::getColor(start, parent);
  // QColorDialog returns an invalid colour on cancel, which is how a cancel is told apart from a
  // choice.
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}

std::optional<QFont> QtWindowUi::AskFont(QWidget* parent, const QFont& start) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, start, parent);
  // The ok flag, not the font, tells a cancel apart, since getFont returns a font either way.
  if (!ok) return std::nullopt;
  return chosen;
}

void QtWindowUi::Inform(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QGuiApplication::applicationDisplayName(), text);
}

namespace {
std::optional<QString> AskExportPath(QWidget* parent, const QString& title,
                                     const std::filesystem::path& suggested, const QString& filter,
                                     const QString& suffix) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({filter});
  // The suffix is added only to a typed name without one: "report" becomes "report.pdf", but
  // "report.pdf" stays as typed.
  dialog.setDefaultSuffix(suffix);
  // The suggested path is split: its folder opens the dialog and its file name is preselected.
  dialog.setDirectory(Q(suggested.parent_path().string()));
  dialog.selectFile(Q(suggested.filename().string()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}
}  // namespace

std::optional<QString> QtWindowUi::AskPdfPath(QWidget* parent, const QString& title,
                                              const std::filesystem::path& suggested) {
  return AskExportPath(parent, title, suggested, QStringLiteral("PDF (*.pdf)"),
                       QStringLiteral("pdf"));
}

std::optional<QString> QtWindowUi::AskJpegPath(QWidget* parent, const QString& title,
                                               const std::filesystem::path& suggested) {
  return AskExportPath(parent, title, suggested, QStringLiteral("JPEG (*.jpg *.jpeg)"),
                       QStringLiteral("jpg"));
}

}  // namespace zalvar::app
