// Cases computed as zalvar-calc computes them, reports prepared from them, and the
// poppler tools that read the PDF files back: the words with their positions, and the
// text normalised so that Arabic presentation forms compare equal to plain letters.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/request.h"
#include "cli/run.h"
#include "reports/report_export.h"
#include "reports/report_preparation.h"

namespace zalvar::testing {

inline CaseModel ComputedCase(const std::vector<std::string>& args) {
  CaseModel model;
  cli::RunCase(cli::ParseArguments(args).request, model);
  return model;
}

struct PreparedReport {
  CaseModel model;
  ReportTemplate report;
  explicit PreparedReport(const std::vector<std::string>& args, const std::string& name = "")
      : model(ComputedCase(args)) {
    model.SetDeceasedName(name);
    EXPECT_TRUE(RepairForPrint(model, report).Printable());
  }
};

struct ToolRun {
  int exitCode = -1;
  QByteArray out;
};

// Runs a poppler tool; a missing tool fails the test with its package's name.
inline ToolRun RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  ToolRun run;
  if (!process.waitForStarted() || !process.waitForFinished(60000)) {
    ADD_FAILURE() << program.toStdString() << " could not be run (package poppler-utils)";
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput();
  return run;
}

// NFKC (presentation forms become letters), without direction marks and blanks.
inline QString Normalised(const QString& text) {
  QString out;
  for (QChar ch : text.normalized(QString::NormalizationForm_KC)) {
    const char16_t u = ch.unicode();
    const bool mark =
        (u >= 0x202A && u <= 0x202E) || u == 0x200E || u == 0x200F || (u >= 0x2066 && u <= 0x2069);
    if (!mark && !ch.isSpace()) out += ch;
  }
  return out;
}
inline QString Normalised(const std::string& text) {
  return Normalised(QString::fromStdString(text));
}

// Runs of Arabic, of Latin letters and digits, and single signs: the pieces a text that
// mixes both directions keeps when it comes out in visual order.
inline QStringList ScriptPieces(const QString& text) {
  QStringList pieces;
  int kind = -1;
  for (QChar ch : text) {
    const int k = ch.unicode() >= 0x0600 && ch.unicode() <= 0x06FF ? 0
                  : ch.isLetterOrNumber()                          ? 1
                                                                   : 2;
    if (k != kind || k == 2) pieces.push_back(QString());
    pieces.back() += ch;
    kind = k;
  }
  return pieces;
}

// Table rows print as their name in test output.
template <class Row>
requires requires(const Row& r) {
  std::string_view(r.name);
}
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

inline std::vector<QString> PageTexts(const QString& pdf) {
  const ToolRun run = RunTool("pdftotext", {pdf, "-"});
  EXPECT_EQ(run.exitCode, 0);
  std::vector<QString> pages;
  for (const QString& page : QString::fromUtf8(run.out).split(QChar(u'\f')))
    pages.push_back(Normalised(page));
  if (!pages.empty() && pages.back().isEmpty()) pages.pop_back();
  return pages;
}

struct PdfWord {
  int page = 0;                                   // from 0
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top-left
  QString text;                                   // normalised
  double X() const { return (xMin + xMax) / 2; }
  double Y() const { return (yMin + yMax) / 2; }
};

inline std::vector<PdfWord> PdfWords(const QString& pdf) {
  const ToolRun run = RunTool("pdftotext", {"-bbox", pdf, "-"});
  EXPECT_EQ(run.exitCode, 0);
  static const QRegularExpression kWord(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  int page = -1;
  for (const QString& line : QString::fromUtf8(run.out).split(QChar(u'\n'))) {
    if (line.contains(QStringLiteral("<page "))) ++page;
    const auto m = kWord.match(line);
    if (!m.hasMatch()) continue;
    QString text = m.captured(5);
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
    text.replace("&amp;", "&");
    words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(),
                     m.captured(3).toDouble(), m.captured(4).toDouble(), Normalised(text)});
  }
  return words;
}

// A distance on the page, in points, from the page's left edge; `cm` is measured from
// the printable area's left edge as the template measures.
inline double PagePoints(double cm) {
  return (kPageMarginMm + cm * 10) * 72 / 25.4;
}

inline QString WritePdf(const QTemporaryDir& dir, const ReportTemplate& report,
                        const QString& name = "report.pdf") {
  const QString file = dir.filePath(name);
  QString error;
  EXPECT_TRUE(ExportReportPdf(report, file, &error)) << error.toStdString();
  return file;
}

inline int PdfPageCount(const QString& pdf) {
  const ToolRun run = RunTool("pdfinfo", {pdf});
  const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(run.out));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace zalvar::testing
