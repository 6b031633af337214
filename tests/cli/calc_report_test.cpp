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

// Extracts a PDF's text by running pdftotext through a shell pipe, with '-' sending the text to
// stdout and the tool's stderr discarded; the path is put in single quotes for the shell. If the
// pipe cannot be opened the result is empty, which then fails every search that uses it.
std::string PdfText(const fs::path& pdf) {
  std::string text;
  if (FILE* pipe = popen(("pdftotext '" + pdf.string() + "' - 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    // Reads 4096-byte chunks until fread returns 0 at the end of the output, appending exactly n
    // bytes each time.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// The clipboard text is compared whole, so tab-separated cells, CRLF line ends and padded labels
// must all match. With the estate of 5000, the husband's 3/7 is 42.857 percent and 2142.857, and
// each full sister's 2/7 is 28.571 percent and 1428.571; the sum row closes at 100 and 5000.
TEST(CalcReport, ClipboardTextIsByteExact) {
  const CalcRun run =
      RunCalc({"--clipboard-text", "--sex", "female", "husband=1", "full-sister=2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The last row ends in six cells of 43 asterisks each, joined by tabs.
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

// --pdf writes the report while the --csv output still goes to stdout; son=1 daughter=3 on 5000
// gives the son 2/5 = 2000.000 and each daughter 1/5 = 1000.000, which the English PDF text must
// contain along with its page footer.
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

// The PDF's folder does not exist, so writing fails: exit 2, the error names the path, stdout
// stays empty and no file appears.
TEST(CalcReport, PdfThatCannotBeWrittenIsAnError) {
  TempDir dir;
  const fs::path pdf = dir.path / "missing" / "case.pdf";
  const CalcRun run = RunCalc({"--pdf", pdf.string(), "son=1"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(pdf.string()), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fs::exists(pdf));
}

// The first run under --home creates Data/sqlite; the second, given as --home=PATH to cover that
// spelling too, finds the file and rebuilds it.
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

// A file at the database path that is not a database is renamed aside with a .damaged suffix, its
// bytes kept, and a new database is built in its place.
TEST(CalcReport, MaintainDataKeepsADamagedFileAsideAndBuildsANewOne) {
  TempDir dir;
  fs::create_directories(dir.path / "Data");
  const fs::path db = dir.path / "Data" / "sqlite";
  std::ofstream(db) << "not a database";
  const CalcRun run = RunCalc({"--home", dir.path.string(), "--maintain-data"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("sqlite.damaged"), std::string::npos) << run.out;
  std::ifstream in(db.string() + ".damaged");
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "not a database");
  // The new database is whole: the next maintenance only rebuilds its tables.
  const CalcRun again = RunCalc({"--home", dir.path.string(), "--maintain-data"});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, "Rebuilt the kindred database " + db.string() + "\n");
}

// Starts every run at once and waits for all; each run's exit code and stderr.
std::vector<CalcRun> RunAtOnce(const std::vector<std::vector<std::string>>& runs,
                               const fs::path& scratch) {
  // Every child is spawned before any is waited for, so the runs overlap; each reads /dev/null as
  // stdin and writes to out<k> and err<k> in scratch. A failed spawn leaves pid -1, so that result
  // keeps CalcRun's exitCode of -1.
  std::vector<pid_t> pids;
  std::vector<CalcRun> results(runs.size());
  for (size_t k = 0; k < runs.size(); ++k) {
    const std::string out = (scratch / ("out" + std::to_string(k))).string();
    const std::string err = (scratch / ("err" + std::to_string(k))).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all{ZALVAR_CALC};
    all.insert(all.end(), runs[k].begin(), runs[k].end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // Children inherit the test's own environment unchanged through environ.
    if (posix_spawn(&pid, ZALVAR_CALC, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    pids.push_back(pid);
  }
  // Waiting goes in spawn order and each child's files are read only after its wait, so they hold
  // all it wrote; a child that did not exit normally also keeps exitCode -1.
  for (size_t k = 0; k < runs.size(); ++k) {
    int status = 0;
    if (pids[k] > 0 && waitpid(pids[k], &status, 0) == pids[k] && WIFEXITED(status))
      results[k].exitCode = WEXITSTATUS(status);
    results[k].out = ReadAll((scratch / ("out" + std::to_string(k))).string());
    results[k].err = ReadAll((scratch / ("err" + std::to_string(k))).string());
  }
  return results;
}

// Twenty runs at once on one folder, first on a folder without a database (each may
// find it missing), then on the database they made: every run succeeds, exactly one
// first run reports that it created the database, and the database is whole.
TEST(CalcReport, TwentyMaintenanceRunsAtOnceAllSucceed) {
  // Two rounds, each with fresh folders; within a round, the first batch of runs starts with no
  // database and the second finds the one the first batch made.
  constexpr int kRuns = 20;
  for (int round = 0; round < 2; ++round) {
    TempDir dir, scratch;
    const fs::path db = dir.path / "Data" / "sqlite";
    const std::vector<std::vector<std::string>> runs(
        kRuns, {"--home", dir.path.string(), "--maintain-data"});
    for (const bool first : {true, false}) {
      int created = 0;
      for (const CalcRun& run : RunAtOnce(runs, scratch.path)) {
        EXPECT_EQ(run.exitCode, 0) << "round " << round << ": " << run.err;
        EXPECT_EQ(run.err, "");
        // A run counts as the creator when its stdout starts with "Created".
        created += run.out.rfind("Created", 0) == 0 ? 1 : 0;
      }
      EXPECT_EQ(created, first ? 1 : 0) << "round " << round;
      // Nothing left beside the database: no temporary or half-built file.
      for (const auto& entry : fs::directory_iterator(db.parent_path()))
        EXPECT_EQ(entry.path(), db) << "round " << round;
    }
    // One more run afterwards must only rebuild, showing the database left by the concurrent runs
    // is whole.
    const CalcRun check = RunCalc({"--home", dir.path.string(), "--maintain-data"});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(check.out, "Rebuilt the kindred database " + db.string() + "\n");
  }
}

struct Refused {
  const char* name;
  std::vector<std::string> args;
};
void PrintTo(const Refused& r, std::ostream* os) {
  *os << r.name;
}

class CalcReportRefuses : public ::testing::TestWithParam<Refused> {};

// Only the exit code, a non-empty stderr and an empty stdout are checked; the message text is not.
TEST_P(CalcReportRefuses, WithUsageError) {
  const CalcRun run = RunCalc(GetParam().args);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err, "");
  EXPECT_EQ(run.out, "");
}

// Maintenance together with a case, --pdf with --batch, and --pdf with no file name after it are
// each expected to be refused as usage errors.
INSTANTIATE_TEST_SUITE_P(Options, CalcReportRefuses,
                         ::testing::Values(Refused{"MaintenanceWithACase",
                                                   {"--home", "/tmp", "--maintain-data", "son=1"}},
                                           Refused{"PdfInBatch", {"--batch", "--pdf", "x.pdf"}},
                                           Refused{"PdfWithoutFile", {"son=1", "--pdf"}}));

// A batch line asking for --pdf gets an error object while the run exits 0; x.pdf is relative, so
// it is looked for in the test's working folder, which the child inherits.
TEST(CalcReport, BatchLinesCannotAskForAPdf) {
  const CalcRun run = RunCalc({"--batch"}, "--pdf x.pdf son=1\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("\"error\":\"--pdf cannot be used on a batch line\""), std::string::npos)
      << run.out;
  EXPECT_FALSE(std::filesystem::exists("x.pdf"));
}

}  // namespace
}  // namespace zalvar::testing
