/*
 * Shows the current case's division under the four schools in a read-only table, with notes below
 * it. Fill computes a ComparisonSheet from the case and keeps it in sheet_; the table and the
 * notes are then drawn from that sheet. Print, print preview, PDF export and copy all work from
 * sheet_, so they give what Fill last computed even if the case has since changed. Show runs Fill
 * and then brings the window to the front.
 */
#include "app/compare_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/window_ui.h"
#include "reports/clipboard_text.h"

namespace zalvar::app {

namespace {
const Pair kTitle{"مقارنة المذاهب الأربعة", "The four schools compared"};
const Pair kPrint{"طباعة", "Print"};
const Pair kPreview{"عرض الطباعة", "Print Preview"};
const Pair kPdf{"pdf", "PDF"};
const Pair kCopy{"نسخ", "Copy"};
const Pair kClose{"إغلاق", "Close"};
const Pair kPdfTitle{"حفظ المقارنة بصيغة pdf", "Save the comparison as PDF"};
// Text colour of the rows marked as differing between the schools.
const QColor kDifferenceColour(170, 0, 0);
}  // namespace

// The table is read-only, without row headers, selection or focus. The notes box is capped at 80
// pixels so the table keeps most of the height.
CompareWindow::CompareWindow(WindowUi& ui, std::filesystem::path folder, QWidget* parent)
    : QDialog(parent),
      ui_(ui),
      folder_(std::move(folder)),
      grid_(new QTableWidget(this)),
      notes_(new QPlainTextEdit(this)),
      print_(new QPushButton(this)),
      preview_(new QPushButton(this)),
      pdf_(new QPushButton(this)),
      copy_(new QPushButton(this)),
      close_(new QPushButton(this)) {
  setObjectName(QStringLiteral("CompareWindow"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setFocusPolicy(Qt::NoFocus);
  notes_->setReadOnly(true);
  notes_->setMaximumHeight(80);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {print_, preview_, pdf_, copy_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addWidget(notes_);
  layout->addLayout(buttons);
  connect(print_, &QPushButton::clicked, this, &CompareWindow::PrintClick);
  connect(preview_, &QPushButton::clicked, this, &CompareWindow::PreviewClick);
  connect(pdf_, &QPushButton::clicked, this, &CompareWindow::PdfClick);
  connect(copy_, &QPushButton::clicked, this, &CompareWindow::CopyClick);
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
  resize(900, 420);
}

void CompareWindow::Show(const CaseModel& kase) {
  Fill(kase);
  show();
  raise();
  activateWindow();
}

// The first row of sheet_.grid is the header and the rest are table rows, so the grid must hold at
// least the header row. For a grid of 4 rows, rows 1 to 3 fill table rows 0 to 2.
void CompareWindow::Fill(const CaseModel& kase) {
  const bool arabic = kase.Arabic();
  const SchoolComparison comparison = CompareSchools(kase);
  sheet_.arabic = arabic;
  sheet_.grid = ComparisonGrid(comparison, arabic);
  sheet_.notes = ComparisonNotes(comparison, arabic);
  sheet_.title = S(kTitle.In(arabic));
  // The deceased's name is added to the title only when it is not empty.
  if (!kase.DeceasedName().empty()) sheet_.title += " - " + kase.DeceasedName();

  setWindowTitle(kTitle.In(arabic));
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  print_->setText(kPrint.In(arabic));
  preview_->setText(kPreview.In(arabic));
  pdf_->setText(kPdf.In(arabic));
  copy_->setText(kCopy.In(arabic));
  close_->setText(kClose.In(arabic));

  const auto& g = sheet_.grid;
  const int columns = static_cast<int>(g.front().size());
  // clear drops the old items and headers before the new size is set.
  grid_->clear();
  grid_->setColumnCount(columns);
  grid_->setRowCount(static_cast<int>(g.size()) - 1);
  QStringList headers;
  for (const auto& h : g.front()) headers << Q(h);
  grid_->setHorizontalHeaderLabels(headers);
  // The schools share the width evenly; the mark and the heir take what they need.
  for (int c = 0; c < columns; ++c)
    grid_->horizontalHeader()->setSectionResizeMode(
        c, c < 2 ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
  for (size_t r = 1; r < g.size(); ++r) {
    // A row whose first column is not empty is marked: it is drawn bold in kDifferenceColour. The
    // last row is bold too, whether marked or not.
    const bool marked = !g[r][0].empty();
    const bool last = r + 1 == g.size();
    for (int c = 0; c < columns; ++c) {
      auto* item = new QTableWidgetItem(Q(g[r][static_cast<size_t>(c)]));
      item->setTextAlignment(Qt::AlignCenter);
      if (marked || last) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
      }
      if (marked) item->setForeground(kDifferenceColour);
      grid_->setItem(static_cast<int>(r) - 1, c, item);
    }
  }
  QString notes;
  // Each note is followed by a newline; trimmed removes the last one. The box is hidden when there
  // are no notes.
  for (const auto& n : sheet_.notes) notes += Q(n) + QLatin1Char('\n');
  notes_->setPlainText(notes.trimmed());
  notes_->setVisible(!sheet_.notes.empty());
}

void CompareWindow::PrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  // A zero result from PaintComparison is taken as a failure to draw. A cancelled dialog prints
  // nothing and reports nothing.
  if (dialog.exec() == QDialog::Accepted && PaintComparison(sheet_, printer) == 0)
    ui_.Inform(this, QStringLiteral("The comparison could not be drawn"));
}

void CompareWindow::PreviewClick() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, this);
  // The preview takes the window's direction. paintRequested redraws sheet_ each time the preview
  // needs its pages.
  preview.setLayoutDirection(layoutDirection());
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* p) { PaintComparison(sheet_, *p); });
  preview.exec();
}

void CompareWindow::PdfClick() {
  // Proposes compare.pdf in folder_. A cancelled path chooser does nothing; a failed export shows
  // the error text that ExportComparisonPdf filled in.
  const auto chosen = ui_.AskPdfPath(this, kPdfTitle.In(sheet_.arabic), folder_ / "compare.pdf");
  if (!chosen) return;
  QString error;
  if (!ExportComparisonPdf(sheet_, *chosen, &error)) ui_.Inform(this, error);
}

void CompareWindow::CopyClick() {
  // Only the grid is copied; the notes are not.
  QGuiApplication::clipboard()->setText(Q(GridClipboardText(sheet_.grid)));
}

}  // namespace zalvar::app
