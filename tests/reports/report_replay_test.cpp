// Paint engines that record text and lay it out again when they replay it (the print
// preview's) must show the report as a printer does.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include "report_fixture.h"
#include "reports/report_layout.h"

namespace zalvar::testing {
namespace {
using zalvar::testing::PrintTo;

constexpr double kDpi = 150;

QImage Blank() {
  QImage image(qRound(kPageWidthMm / 25.4 * kDpi), qRound(kPageHeightMm / 25.4 * kDpi),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

void ToPage(QPainter& painter) {
  const double pxPerMm = kDpi / 25.4;
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  painter.translate(kPageMarginMm * pxPerMm, kPageMarginMm * pxPerMm);
  painter.scale(pxPerMm / kUnitsPerMm, pxPerMm / kUnitsPerMm);
}

// Share of pixels whose grey differs clearly between two pictures of a page, seen at a
// quarter of the size so that edges drawn a pixel apart do not count and glyphs in
// another place do.
double Difference(const QImage& a, const QImage& b) {
  const QImage small = a.scaled(a.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage other = b.scaled(b.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  long differ = 0;
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x)
      differ += std::abs(qGray(small.pixel(x, y)) - qGray(other.pixel(x, y))) > 48;
  return double(differ) / (small.width() * small.height());
}

TEST(RecordedReport, ReplaysAsItPrints) {
  const PreparedReport prepared({"--sex", "female", "husband=1", "full-sister=2"}, "O'Neil");
  const ReportLayout layout(prepared.report);

  QImage direct = Blank();
  {
    QPainter painter(&direct);
    ToPage(painter);
    layout.PaintPage(painter, 0);
  }
  QPicture picture;
  {
    QPainter recorder(&picture);
    layout.PaintPage(recorder, 0);
  }
  QImage replayed = Blank();
  {
    QPainter painter(&replayed);
    ToPage(painter);
    painter.drawPicture(0, 0, picture);
  }
  {}
  // Replayed text that is laid out again differs by about 0.8%; edges alone by 0.2%.
  EXPECT_LT(Difference(direct, replayed), 0.004);
}

}  // namespace
}  // namespace zalvar::testing
