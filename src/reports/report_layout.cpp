// Pagination and painting of the result report.
#include "reports/report_layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace zalvar {

namespace {
constexpr double kUnitsPerCm = 10 * kUnitsPerMm;
constexpr double kUnitsPerPx = 25.4 / 96 * kUnitsPerMm;  // template pixels are 1/96 inch
// Inner margins of a text object, as the template's objects keep them.
constexpr double kGapX = 2 * kUnitsPerPx;
constexpr double kGapY = 1 * kUnitsPerPx;
constexpr double kRuleWidth = 0.2 * kUnitsPerMm;
// A text too wide for its cell is drawn smaller, down to this share of its size, and
// beyond that cut at the cell's edges. Rows of asterisks and X's are made to be cut
// and shrink less.
constexpr double kMinShrink = 0.4;
constexpr double kMinShrinkFiller = 0.6;
// Column headers stay readable: they shrink less and are cut rather than made tiny.
constexpr double kMinShrinkHeader = 0.8;
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kEmblemColour(0x1B, 0x5E, 0x20);

double Cm(double cm) {
  return cm * kUnitsPerCm;
}
double FontUnits(double px) {
  return px * kUnitsPerPx;
}
double TableWidth() {
  return kPrintableWidthMm * kUnitsPerMm;
}

bool IsArabic(char16_t u) {
  return (u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) ||
         (u >= 0x08A0 && u <= 0x08FF) || (u >= 0xFB50 && u <= 0xFDFF) ||
         (u >= 0xFE70 && u <= 0xFEFF);
}

// Arabic is set in Noto Sans Arabic UI and everything else in DejaVu Sans: Qt does not
// pick an Arabic face by itself, and the text of both stays extractable from a PDF,
// ligatures included (Noto Naskh Arabic UI loses its lam-alef there). Each face is the
// other's fallback.
QFont ReportFont(bool arabic, double units, bool bold) {
  QFont font;
  const QString arabicFace = QStringLiteral("Noto Sans Arabic UI");
  const QString dejavu = QStringLiteral("DejaVu Sans");
  font.setFamilies(arabic ? QStringList{arabicFace, dejavu} : QStringList{dejavu, arabicFace});
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(units))));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// Runs of Arabic and of other letters; blanks, digits and signs go with the letter
// before them (or after them, at the start), so "portion," keeps a Latin comma and
// ": " inside Arabic stays Arabic.
QList<QTextLayout::FormatRange> ScriptRuns(const QString& text, double units, bool bold) {
  std::vector<int> script(static_cast<size_t>(text.size()), -1);  // 1 Arabic, 0 other
  int last = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (IsArabic(ch.unicode()))
      last = 1;
    else if (ch.isLetter())
      last = 0;
    script[static_cast<size_t>(i)] = last;
  }
  int next = 0;
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    int& s = script[static_cast<size_t>(i)];
    if (s < 0)
      s = next;
    else
      next = s;
  }
  QList<QTextLayout::FormatRange> runs;
  for (qsizetype i = 0; i < text.size();) {
    qsizetype j = i;
    while (j < text.size() && script[static_cast<size_t>(j)] == script[static_cast<size_t>(i)]) ++j;
    QTextLayout::FormatRange run;
    run.start = static_cast<int>(i);
    run.length = static_cast<int>(j - i);
    run.format.setFont(ReportFont(script[static_cast<size_t>(i)] == 1, units, bold));
    runs.push_back(run);
    i = j;
  }
  return runs;
}

Qt::LayoutDirection Direction(TextDirection d) {
  switch (d) {
    case TextDirection::LeftToRight:
      return Qt::LeftToRight;
    case TextDirection::RightToLeft:
      return Qt::RightToLeft;
    case TextDirection::Auto:
      break;
  }
  return Qt::LayoutDirectionAuto;
}

// Absolute alignment: Qt would otherwise swap left and right for right-to-left text.
Qt::Alignment Alignment(TextAlign a) {
  switch (a) {
    case TextAlign::Left:
      return Qt::AlignLeft | Qt::AlignAbsolute;
    case TextAlign::Right:
      return Qt::AlignRight | Qt::AlignAbsolute;
    case TextAlign::Center:
      break;
  }
  return Qt::AlignHCenter;
}

// Lines end with CR, LF, or either pair.
QStringList Paragraphs(const QString& text) {
  QStringList out;
  QString current;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch == u'\r' || ch == u'\n') {
      const QChar partner = ch == u'\r' ? u'\n' : u'\r';
      if (i + 1 < text.size() && text[i + 1] == partner) ++i;
      out.push_back(current);
      current.clear();
    } else {
      current += ch;
    }
  }
  out.push_back(current);
  return out;
}

// Engines that record text and lay it out again when they replay it (the print
// preview's) lose the order of mixed right-to-left texts; they get the glyphs'
// outlines instead. Printers and PDF files get real text.
bool ReplaysText(QPainter& painter) {
  return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Picture;
}

void FillGlyphOutlines(QPainter& painter, const QList<QGlyphRun>& runs, const QPointF& origin) {
  QPainterPath path;
  for (const QGlyphRun& run : runs) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
      path.addPath(font.pathForGlyph(glyphs[i]).translated(origin + positions[i]));
  }
  painter.fillPath(path, painter.pen().color());
}

// A paragraph laid out in the report's fonts; lines of `width`, or one line when
// `width` is 0.
std::unique_ptr<QTextLayout> LayOut(const QString& text, double units, bool bold,
                                    TextDirection direction, TextAlign align, double width) {
  bool arabic = false;
  for (QChar ch : text) arabic = arabic || IsArabic(ch.unicode());
  auto layout = std::make_unique<QTextLayout>(text, ReportFont(arabic, units, bold));
  QTextOption option(Alignment(align));
  option.setTextDirection(Direction(direction));
  option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->setFormats(ScriptRuns(text, units, bold));
  layout->setCacheEnabled(true);
  layout->beginLayout();
  double y = 0;
  while (true) {
    QTextLine line = layout->createLine();
    if (!line.isValid()) break;
    if (width > 0)
      line.setLineWidth(width);
    else
      line.setNumColumns(static_cast<int>(text.size()));
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout->endLayout();
  return layout;
}

bool IsFiller(const QString& text) {
  for (QChar ch : text)
    if (ch != u'*' && ch != u'X') return false;
  return true;
}

// One line of text in a cell; drawn smaller when it is too wide, and cut at the
// cell's edges when even that is not enough.
void DrawCell(QPainter& painter, const QRectF& cell, const QString& text, double fontPx, bool bold,
              TextDirection direction, TextAlign align, double minShrink = kMinShrink) {
  if (text.isEmpty()) return;
  const QRectF inner = cell.adjusted(kGapX, 0, -kGapX, 0);
  double units = FontUnits(fontPx);
  auto layout = LayOut(text, units, bold, direction, align, 0);
  double width = layout->lineAt(0).naturalTextWidth();
  if (width > inner.width()) {
    const double scale =
        std::max(IsFiller(text) ? std::max(kMinShrinkFiller, minShrink) : minShrink,
                 inner.width() / width);
    units *= scale;
    layout = LayOut(text, units, bold, direction, align, 0);
    width = layout->lineAt(0).naturalTextWidth();
  }
  const bool cut = width > inner.width() + 1;
  const QTextLine line = layout->lineAt(0);
  // Alignment by hand: a single unwrapped line has no width to align within.
  double x = inner.left();
  if (align == TextAlign::Right)
    x = inner.right() - width;
  else if (align == TextAlign::Center && !cut)
    x = inner.left() + (inner.width() - width) / 2;
  const double y = inner.top() + (inner.height() - line.height()) / 2;
  painter.save();
  if (cut) painter.setClipRect(cell, Qt::IntersectClip);
  const QPointF origin(x - line.x(), y - line.y());
  if (ReplaysText(painter))
    FillGlyphOutlines(painter, layout->glyphRuns(), origin);
  else
    layout->draw(&painter, origin);
  painter.restore();
}

void PaintEmblem(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF c = box.center();
  const double r = std::min(box.width(), box.height()) / 2 * 0.92;
  QPen pen(kEmblemColour);
  pen.setWidthF(r * 0.05);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(c, r, r);
  // An eight-pointed star: two squares, one turned by 45 degrees.
  const double s = r * 0.8;
  for (int square = 0; square < 2; ++square) {
    QPolygonF poly;
    for (int k = 0; k < 4; ++k) {
      const double a = (square * 45 + 90 * k) * M_PI / 180;
      poly << QPointF(c.x() + s * std::cos(a), c.y() + s * std::sin(a));
    }
    painter.setBrush(QColor(kEmblemColour.red(), kEmblemColour.green(), kEmblemColour.blue(), 48));
    painter.drawPolygon(poly);
  }
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(c, r * 0.32, r * 0.32);
  painter.restore();
}
}  // namespace

// A text object that wraps at its width and grows with its text, kept as laid-out
// lines so that a long text can continue on the next page.
class WrappedText {
 public:
  WrappedText(const QString& text, const ObjectDefinition& d, TextDirection direction,
              TextAlign align) {
    const double width = Cm(d.widthCm) - 2 * kGapX;
    for (const QString& paragraph : Paragraphs(text)) {
      auto layout = LayOut(paragraph, FontUnits(d.fontPx), d.bold, direction, align, width);
      for (int n = 0; n < layout->lineCount(); ++n)
        lines_.push_back({static_cast<int>(layouts_.size()), n});
      layouts_.push_back(std::move(layout));
    }
  }

  int LineCount() const { return static_cast<int>(lines_.size()); }
  double LineHeight(int i) const { return Line(i).height(); }
  double Height(int from, int count) const {
    double h = 0;
    for (int i = from; i < from + count; ++i) h += LineHeight(i);
    return h;
  }
  // Draws lines from..from+count-1 with the first line's top at `top`.
  void Draw(QPainter& painter, double left, double top, int from, int count) const {
    painter.save();
    painter.setPen(Qt::black);
    const bool outlines = ReplaysText(painter);
    for (int i = from; i < from + count; ++i) {
      const QTextLine line = Line(i);
      const QPointF origin(left, top - line.y());
      if (outlines)
        FillGlyphOutlines(painter, line.glyphRuns(), origin);
      else
        line.draw(&painter, origin);
      top += line.height();
    }
    painter.restore();
  }

 private:
  QTextLine Line(int i) const { return layouts_[lines_[i].layout]->lineAt(lines_[i].line); }
  struct LineRef {
    int layout, line;
  };
  std::vector<std::unique_ptr<QTextLayout>> layouts_;
  std::vector<LineRef> lines_;
};

QString PageCounterText(const QString& pattern, int page, int pageCount) {
  QString text = pattern;
  text.replace(QStringLiteral("[PAGE#]"), QString::number(page));
  text.replace(QStringLiteral("[TOTALPAGES#]"), QString::number(pageCount));
  return text;
}

ReportLayout::ReportLayout(const ReportTemplate& report, double pageHeightMm) : report_(report) {
  const ReportObject& title = report.Object(report_object::kTitle);
  title_ = std::make_unique<WrappedText>(QString::fromStdString(title.text), *title.definition,
                                         title.direction, title.align);
  const ReportObject& notes = report.Object(report_object::kNotes);
  notes_ = std::make_unique<WrappedText>(QString::fromStdString(notes.text), *notes.definition,
                                         notes.direction, notes.align);
  // The header grows when the title needs more room than the template gives it.
  const ObjectDefinition& t = *title.definition;
  const ObjectDefinition& counter = *report.Object(report_object::kPageCounter).definition;
  const double titleBottom =
      Cm(t.topCm) + std::max(Cm(t.heightCm), title_->Height(0, title_->LineCount()) + 2 * kGapY);
  pageHeaderHeight_ =
      std::max(Cm(Band(ReportBand::PageHeader).heightCm), titleBottom + Cm(counter.heightCm));
  notesBandMinHeight_ = Cm(Band(ReportBand::Summary).heightCm);
  pageHeight_ = pageHeightMm * kUnitsPerMm;
  Paginate();
}

ReportLayout::~ReportLayout() = default;

void ReportLayout::Paginate() {
  const double titleH = Cm(Band(ReportBand::Title).heightCm);
  const double headerH = Cm(Band(ReportBand::ColumnHeader).heightCm);
  const double rowH = Cm(Band(ReportBand::Detail).heightCm);
  const double limit = pageHeight_ - Cm(Band(ReportBand::PageFooter).heightCm);
  const int rows = static_cast<int>(report_.rows.size());

  pages_.clear();
  Page page;
  page.title = true;
  double y = titleH + pageHeaderHeight_;
  bool fresh = true;  // nothing but the page's own bands on it yet
  int next = 0;
  auto newPage = [&] {
    pages_.push_back(page);
    page = Page();
    page.firstRow = next;
    y = pageHeaderHeight_;
    fresh = true;
  };

  // The column header stands above the records on every page that holds some, and
  // alone when there are none.
  while (true) {
    const double needed = headerH + (next < rows ? rowH : 0);
    if (!fresh && y + needed > limit) newPage();
    page.columnHeader = true;
    page.firstRow = next;
    y += headerH;
    fresh = false;
    while (next < rows && (y + rowH <= limit || page.rowCount == 0)) {
      ++page.rowCount;
      ++next;
      y += rowH;
    }
    if (next >= rows) break;
    newPage();
  }

  // The notes follow the last record; when they do not fit they move to the next
  // page, and when no page holds them they are carried over line by line.
  const int lines = notes_->LineCount();
  const double whole = std::max(notesBandMinHeight_, notes_->Height(0, lines) + 2 * kGapY);
  if (y + whole > limit && pageHeaderHeight_ + whole <= limit) newPage();
  int line = 0;
  page.notesTop = y;
  while (true) {
    double room = limit - y - 2 * kGapY;
    while (line < lines &&
           (notes_->LineHeight(line) <= room || (fresh && page.noteLineCount == 0))) {
      room -= notes_->LineHeight(line);
      ++page.noteLineCount;
      ++line;
    }
    if (line >= lines) break;
    newPage();
    page.notesTop = y;
    page.firstNoteLine = line;
  }
  pages_.push_back(page);
}

double ReportLayout::ColumnLeft(const ObjectDefinition& d) const {
  const double left = Cm(d.leftCm);
  return report_.columnsRightToLeft ? TableWidth() - left - Cm(d.widthCm) : left;
}

void ReportLayout::PaintColumnRules(QPainter& painter, double top, double bottom) const {
  std::vector<double> xs;
  const ObjectDefinition& first = *report_.Object(report_object::FieldMemo(0)).definition;
  const ObjectDefinition& last = *report_.Object(report_object::FieldMemo(7)).definition;
  xs.push_back(Cm(first.leftCm));
  for (int c = 0; c < 7; ++c) {
    const ObjectDefinition& a = *report_.Object(report_object::FieldMemo(c)).definition;
    const ObjectDefinition& b = *report_.Object(report_object::FieldMemo(c + 1)).definition;
    xs.push_back((Cm(a.leftCm + a.widthCm) + Cm(b.leftCm)) / 2);
  }
  xs.push_back(Cm(last.leftCm + last.widthCm));
  QPen pen(Qt::black);
  pen.setWidthF(kRuleWidth);
  painter.save();
  painter.setPen(pen);
  for (double x : xs) {
    const double px = report_.columnsRightToLeft ? TableWidth() - x : x;
    painter.drawLine(QPointF(px, top), QPointF(px, bottom));
  }
  painter.restore();
}

namespace {
// The table's span on the page, from its outer rules.
std::pair<double, double> TableSpan(const ReportTemplate& report) {
  const ObjectDefinition& first = *report.Object(report_object::FieldMemo(0)).definition;
  const ObjectDefinition& last = *report.Object(report_object::FieldMemo(7)).definition;
  double a = Cm(first.leftCm), b = Cm(last.leftCm + last.widthCm);
  if (report.columnsRightToLeft) {
    a = TableWidth() - a;
    b = TableWidth() - b;
  }
  return {std::min(a, b), std::max(a, b)};
}

void HorizontalRule(QPainter& painter, const ReportTemplate& report, double y) {
  const auto [left, right] = TableSpan(report);
  QPen pen(Qt::black);
  pen.setWidthF(kRuleWidth);
  painter.save();
  painter.setPen(pen);
  painter.drawLine(QPointF(left, y), QPointF(right, y));
  painter.restore();
}
}  // namespace

void ReportLayout::PaintColumnHeader(QPainter& painter, double y) const {
  const double h = Cm(Band(ReportBand::ColumnHeader).heightCm);
  const auto [left, right] = TableSpan(report_);
  painter.fillRect(QRectF(left, y, right - left, h), kSilver);
  for (int c = 0; c < 8; ++c) {
    const ReportObject& o = report_.Object(report_object::HeaderMemo(c));
    if (!o.visible) continue;
    const ObjectDefinition& d = *o.definition;
    DrawCell(painter, QRectF(ColumnLeft(d), y, Cm(d.widthCm), h), QString::fromStdString(o.text),
             d.fontPx, d.bold, o.direction, o.align, kMinShrinkHeader);
  }
  HorizontalRule(painter, report_, y);
  HorizontalRule(painter, report_, y + h);
}

void ReportLayout::PaintRow(QPainter& painter, const RepResultRow& row, double y) const {
  const double h = Cm(Band(ReportBand::Detail).heightCm);
  for (int c = 0; c < 8; ++c) {
    const ReportObject& o = report_.Object(report_object::FieldMemo(c));
    const ObjectDefinition& d = *o.definition;
    const QRectF cell(ColumnLeft(d), y, Cm(d.widthCm), h);
    if (d.inverse) painter.fillRect(cell, Qt::black);
    if (!o.visible) continue;
    painter.save();
    painter.setPen(d.inverse ? Qt::white : Qt::black);
    DrawCell(painter, cell, QString::fromStdString(row[c]), d.fontPx, d.bold, o.direction, o.align);
    painter.restore();
  }
  HorizontalRule(painter, report_, y + h);
}

double ReportLayout::PaintPageHeader(QPainter& painter, int index, double y) const {
  const ReportObject& emblem = report_.Object(report_object::kEmblem);
  if (emblem.visible) {
    const ObjectDefinition& d = *emblem.definition;
    PaintEmblem(painter, QRectF(Cm(d.leftCm), y + Cm(d.topCm), Cm(d.widthCm), Cm(d.heightCm)));
  }
  const ReportObject& title = report_.Object(report_object::kTitle);
  if (title.visible) {
    const ObjectDefinition& d = *title.definition;
    title_->Draw(painter, Cm(d.leftCm) + kGapX, y + Cm(d.topCm) + kGapY, 0, title_->LineCount());
  }
  const ReportObject& counter = report_.Object(report_object::kPageCounter);
  if (counter.visible) {
    const ObjectDefinition& d = *counter.definition;
    const double h = Cm(d.heightCm);
    const QString text =
        PageCounterText(QString::fromStdString(counter.text), index + 1, PageCount());
    DrawCell(painter, QRectF(Cm(d.leftCm), y + pageHeaderHeight_ - h, Cm(d.widthCm), h), text,
             d.fontPx, d.bold, counter.direction, counter.align);
  }
  return y + pageHeaderHeight_;
}

void ReportLayout::PaintPage(QPainter& painter, int index) const {
  const Page& page = pages_.at(index);
  painter.save();
  painter.setPen(Qt::black);
  double y = 0;
  if (page.title) {
    const ReportObject& basmala = report_.Object(report_object::kBasmala);
    const ObjectDefinition& d = *basmala.definition;
    if (basmala.visible)
      DrawCell(painter, QRectF(Cm(d.leftCm), y + Cm(d.topCm), Cm(d.widthCm), Cm(d.heightCm)),
               QString::fromStdString(basmala.text), d.fontPx, d.bold, basmala.direction,
               basmala.align);
    y += Cm(Band(ReportBand::Title).heightCm);
  }
  y = PaintPageHeader(painter, index, y);
  if (page.columnHeader) {
    const double top = y;
    PaintColumnHeader(painter, y);
    y += Cm(Band(ReportBand::ColumnHeader).heightCm);
    for (int r = page.firstRow; r < page.firstRow + page.rowCount; ++r) {
      PaintRow(painter, report_.rows[r], y);
      y += Cm(Band(ReportBand::Detail).heightCm);
    }
    PaintColumnRules(painter, top, y);
  }
  const ReportObject& notes = report_.Object(report_object::kNotes);
  if (page.noteLineCount > 0 && notes.visible) {
    const ObjectDefinition& d = *notes.definition;
    notes_->Draw(painter, Cm(d.leftCm) + kGapX, page.notesTop + kGapY, page.firstNoteLine,
                 page.noteLineCount);
  }
  const ReportObject& continued = report_.Object(report_object::kContinued);
  if (index + 1 < PageCount() && continued.visible) {
    const ObjectDefinition& d = *continued.definition;
    const double h = Cm(Band(ReportBand::PageFooter).heightCm);
    DrawCell(painter, QRectF(Cm(d.leftCm), pageHeight_ - h, Cm(d.widthCm), h),
             QString::fromStdString(continued.text), d.fontPx, d.bold, continued.direction,
             continued.align);
  }
  painter.restore();
}

}  // namespace zalvar
