// The file, print and copy commands of the main window and the wiring of the
// menu commands to their handlers.
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/qt_text.h"
#include "app/report_preview.h"
#include "app/zalvar_form.h"
#include "reports/clipboard_text.h"
#include "reports/report_export.h"
#include "reports/report_preparation.h"

namespace zalvar::app {

// Each name is the object name of a menu action held by commands_; its triggered signal goes to a
// member handler that takes no arguments. ExitM and Opt2M are connected after the loop, and Opt2M
// needs a lambda because opening the options window is not a member of this class.
void TZalvarForm::ConnectCommands() {
  const std::pair<const char*, void (TZalvarForm::*)()> handlers[] = {
      {"NewM", &TZalvarForm::NewMClick},
      {"OpenM", &TZalvarForm::OpenMClick},
      {"SaveM", &TZalvarForm::SaveMClick},
      {"SaveAsM", &TZalvarForm::SaveAsMClick},
      {"DeductM", &TZalvarForm::DeductMClick},
      {"pdf1", &TZalvarForm::PdfClick},
      {"PrintM", &TZalvarForm::PrintMClick},
      {"PrevM", &TZalvarForm::PrevMClick},
      {"N2", &TZalvarForm::CopyGridClick},
      {"WarthaShow", &TZalvarForm::WarthaShowClick},
      {"OneColM", &TZalvarForm::OneColMClick},
      {"TrkaShow", &TZalvarForm::TrkaShowClick},
      {"BooksM", &TZalvarForm::BooksMClick},
      {"CompareM", &TZalvarForm::CompareMClick},
      {"FontM", &TZalvarForm::FontMClick},
      {"BKM", &TZalvarForm::BKMClick},
      {"ChgLngM", &TZalvarForm::ArEnClick},
      {"HelpM", &TZalvarForm::HelpMClick},
      {"AboutM", &TZalvarForm::ShowAbout},
  };
  for (const auto& [name, handler] : handlers)
    connect(commands_->action(name), &QAction::triggered, this, handler);
  connect(commands_->action("ExitM"), &QAction::triggered, this, &TZalvarForm::ExitMClick);
  connect(commands_->action("Opt2M"), &QAction::triggered, this, [this] { opt_->ShowWindow(); });
}

// The view is applied after Act even when the session command failed, so whatever the command
// already changed is drawn.
void TZalvarForm::NewMClick() {
  Act([&] { session_.NewMClick(); });
  ApplyView();
}

void TZalvarForm::OpenMClick() {
  Act([&] { session_.OpenMClick(); });
  ApplyView();
}

void TZalvarForm::SaveMClick() {
  Act([&] { session_.SaveMClick(); });
  ApplyView();
}

void TZalvarForm::SaveAsMClick() {
  Act([&] { session_.SaveAsMClick(); });
  ApplyView();
}

// closeEvent runs during close() and hands exitCommand_ to session_.FormClose, so only Ctrl+X
// closes with the flag set. The flag is cleared again so a later close from the title bar arrives
// without it.
void TZalvarForm::ExitMClick() {
  exitCommand_ = true;
  close();
  exitCommand_ = false;
}

void TZalvarForm::CopyGridClick() {
  QGuiApplication::clipboard()->setText(Q(GridClipboardText(model_.Table())));
}

// Printing, preview and PDF export all start here. The window switches to the estate view, the
// case is readied for print with the database when one is open, and everything is redrawn. The
// view stays switched even when the case cannot be printed.
bool TZalvarForm::PrepareReport() {
  mainView_.SetView(ViewMode::EstateView);
  ApplyView();
  const ReportPreparation prepared = RepairForPrint(model_, report_, db_ ? &*db_ : nullptr);
  Redraw();
  if (!prepared.Printable()) {
    windowUi_.Inform(this, Q(prepared.computeError));
    return false;
  }
  return true;
}

void TZalvarForm::PrintMClick() {
  if (!PrepareReport()) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  // Nothing is painted when the print dialog is cancelled.
  if (dialog.exec() == QDialog::Accepted) PaintReport(report_, printer);
}

void TZalvarForm::PrevMClick() {
  if (!PrepareReport()) return;
  ReportPreview preview(report_, windowUi_, programFolder_, ExportStem(), model_.Arabic(), this);
  preview.exec();
}

std::string TZalvarForm::ExportStem() const {
  const std::string& caption = session_.Caption();
  // An untitled case gives an empty caption, so the stem is built from the deceased's name alone.
  return ReportFileStem(model_.DeceasedName(), caption == kUntitledCaption ? "" : caption);
}

void TZalvarForm::CompareMClick() {
  // The comparison computes copies of the case; whatever fails there is told and
  // the case stays as it is.
  try {
    // The comparison window is made on first use as a child of this window and is reused after
    // that.
    if (!compare_) compare_ = new CompareWindow(windowUi_, programFolder_, this);
    compare_->Show(model_);
  } catch (const std::exception& e) {
    windowUi_.Inform(this, Q(FailureText(e, model_.Arabic())));
  }
}

void TZalvarForm::PdfClick() {
  if (!PrepareReport()) return;
  // The current time in the locale's short format goes to PdfBeginExport, which builds the prompt
  // text. The proposed file sits in the program folder and is named by ExportStem.
  const QString stamp = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  const PdfExportName name = PdfBeginExport(S(stamp));
  const auto chosen =
      windowUi_.AskPdfPath(this, Q(name.message), programFolder_ / (ExportStem() + ".pdf"));
  if (!chosen) return;
  QString error;
  // A failed export reports the error text that ExportReportPdf filled in.
  if (!ExportReportPdf(report_, *chosen, &error)) windowUi_.Inform(this, error);
}

}  // namespace zalvar::app
