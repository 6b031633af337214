// zalvar-calc's report options: the clipboard text of a case byte for byte, the PDF
// report, the kindred database maintenance, and the combinations it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "calc_runner.h"

namespace zalvar::testing {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "zalvar-calc-report-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string PdfText(const fs::path& pdf) {
  std::string text;
  if (FILE* pipe = popen(("pdftotext '" + pdf.string() + "' - 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

TEST(CalcReport, ClipboardTextIsByteExact) {
  const CalcRun run =
      RunCalc({"--clipboard-text", "--sex", "female", "husband=1", "full-sister=2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string stars(43, '*');
  const std::string starCells =
      stars + "\t" + stars + "\t" + stars + "\t" + stars + "\t" + stars + "\t" + stars;
  EXPECT_EQ(run.out,
            "Zalvar GRD\t\t\r\n"
            " م\tالاسم\tالقرابة\tالعدد\tالنسبة\tالتصحيح\tالنسبة%\tالحصة النهائية\r\n"
            "1*\t \t   زوج \t1\tنصف\t3/7\t42.857\t2142.857\r\n"
            "*\tXXXXXXXXXXXXXXXXXXXXXX\tشقيقتان فأكثر\t2\tثلثان_ورد\t \t \t \r\n"
            "2\t \t   شقيقة \t \t \t2/7\t28.571\t1428.571\r\n"
            "3\t \t   شقيقة \t \t \t2/7\t28.571\t1428.571\r\n"
            "-\tالمجموع#\t \t3\t \t \t100\t5000\r\n"
            "-\tملاحظات#\t*** المذهب الحنفي ***\t \tللصنف كاملاً\tلكل شخص\tلكل شخص\tلكل شخص\r\n"
            "-\t#عَوْل6>7 َ\t" +
                starCells + "\r\n");
}

TEST(CalcReport, PdfHoldsTheCaseAndTheUsualOutputStillFollows) {
  TempDir dir;
  const fs::path pdf = dir.path / "case.pdf";
  const CalcRun run =
      RunCalc({"--pdf", pdf.string(), "--csv", "--lang", "en", "son=1", "daughter=3"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("# Sum"), std::string::npos);
  const std::string text = PdfText(pdf);
  for (const char* expected : {"2000.000", "1000.000", "daughter", "Page 1 of 1", "END"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST(CalcReport, PdfThatCannotBeWrittenIsAnError) {
  TempDir dir;
  const fs::path pdf = dir.path / "missing" / "case.pdf";
  const CalcRun run = RunCalc({"--pdf", pdf.string(), "son=1"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(pdf.string()), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fs::exists(pdf));
}

TEST(CalcReport, MaintainDataCreatesThenRebuilds) {
  TempDir dir;
  const fs::path db = dir.path / "Data" / "sqlite";
  CalcRun run = RunCalc({"--home", dir.path.string(), "--maintain-data"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Created the kindred database " + db.string() + "\n");
  EXPECT_TRUE(fs::exists(db));
  run = RunCalc({"--home=" + dir.path.string(), "--maintain-data"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Rebuilt the kindred database " + db.string() + "\n");
}

TEST(CalcReport, MaintainDataLeavesADamagedFileAndFails) {
  TempDir dir;
  fs::create_directories(dir.path / "Data");
  const fs::path db = dir.path / "Data" / "sqlite";
  std::ofstream(db) << "not a database";
  const CalcRun run = RunCalc({"--home", dir.path.string(), "--maintain-data"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(db.string()), std::string::npos) << run.err;
  std::ifstream in(db);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "not a database");
}

struct Refused {
  const char* name;
  std::vector<std::string> args;
};
void PrintTo(const Refused& r, std::ostream* os) {
  *os << r.name;
}

class CalcReportRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(CalcReportRefuses, WithUsageError) {
  const CalcRun run = RunCalc(GetParam().args);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err, "");
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Options, CalcReportRefuses,
                         ::testing::Values(Refused{"MaintenanceWithACase",
                                                   {"--home", "/tmp", "--maintain-data", "son=1"}},
                                           Refused{"PdfInBatch", {"--batch", "--pdf", "x.pdf"}},
                                           Refused{"PdfWithoutFile", {"son=1", "--pdf"}}));

TEST(CalcReport, BatchLinesCannotAskForAPdf) {
  const CalcRun run = RunCalc({"--batch"}, "--pdf x.pdf son=1\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("\"error\":\"--pdf cannot be used on a batch line\""), std::string::npos)
      << run.out;
  EXPECT_FALSE(std::filesystem::exists("x.pdf"));
}

}  // namespace
}  // namespace zalvar::testing
