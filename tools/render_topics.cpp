// Not a test: draws topic files as the books panel's text area shows them, to look at.
//   render_topics OUT_PREFIX FILE...
// writes OUT_PREFIX<file name>.png (blanks in the name become '-') for each file.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/rich_text_qt.h"
#include "files/rich_text.h"
#include "files/text_file.h"

int main(int argc, char** argv) {
  // The application object comes before the argument check because QTextDocument needs it for
  // fonts and layout.
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: render_topics OUT_PREFIX FILE...\n");
    return 2;
  }
  constexpr int kWidth = 900;
  constexpr int kMaxHeight = 2400;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path file = argv[i];
    // Reads up to 8 << 20 = 8,388,608 bytes; a failed read stops the run with 1 and skips every
    // later file.
    const auto bytes = zalvar::ReadFileBytes(file, size_t{8} << 20);
    if (!bytes) {
      std::fprintf(stderr, "missing %s\n", argv[i]);
      return 1;
    }
    QTextDocument document;
    // Direction and alignment are set as defaults before the text is filled, so paragraphs that
    // carry none take right-to-left and right alignment.
    QTextOption option = document.defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignRight);
    document.setDefaultTextOption(option);
    // The width is fixed first so that the height read below is measured with lines wrapped at 900
    // pixels.
    document.setTextWidth(kWidth);
    zalvar::app::FillTextDocument(document, zalvar::ReadRichOrPlainText(*bytes));
    // One pixel is added to the laid-out height and the total is capped: a 3000-pixel document is
    // cut at 2400.
    const int height = std::min(kMaxHeight, static_cast<int>(document.size().height()) + 1);
    QImage image(kWidth, height, QImage::Format_RGB32);
    image.fill(QColor(255, 255, 200));
    QPainter painter(&image);
    document.drawContents(&painter, QRectF(0, 0, kWidth, height));
    painter.end();
    std::string name = file.filename().string();
    for (char& c : name) {
      if (c == ' ') c = '-';
    }
    // The prefix is joined with no separator: prefix "out/" and file "a b.rtf" give
    // "out/a-b.rtf.png".
    const QString out = QString::fromLocal8Bit(argv[1]) + QString::fromStdString(name) + ".png";
    if (!image.save(out)) return 1;
    std::printf("%s\n", out.toLocal8Bit().constData());
  }
  return 0;
}
