// A batch on several threads writes the bytes a batch on one thread writes, both
// streams, in line order, whatever the size of the blocks the lines are handed out
// in; and lines that save and open case files see them as one thread would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc_runner.h"
#include "cli/batch.h"

namespace zalvar::cli {
namespace {

using testing::RunCalc;
using testing::TempDir;
using namespace std::string_literals;

struct Streams {
  std::string out, err;
  bool operator==(const Streams&) const = default;
};

Streams Batch(const std::vector<std::string>& args, const std::string& input, int jobs,
              size_t blockLines) {
  const Invocation inv = ParseArguments(args);
  std::istringstream in(input);
  std::ostringstream out, err;
  EXPECT_EQ(RunBatch(inv, jobs, in, out, err, blockLines), 0);
  return {out.str(), err.str()};
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

const std::string kEveryday =
    "son=2 daughter=1 wife=1\n"
    "grandfather=1 full-brother=2 sister=1 --madhhab maliki\n"
    "--jd-level 3 mother=1 husband=1 --sex female\n"
    "--grandmothers 1.1,2.3 son=1 --madhhab shafii\n"
    "--descendants M=2:1,F=1:2 wife=2\n"
    "--uncle-row 5 --uncle-count 3 wife=1\n"
    "--gross 90000 --funeral 1000 --debts 500 --bequest 9000 son=1 daughter=1\n"
    "--estate ٥٬٠٠٠ son=1 daughter=1 --decimals 5\n"
    "husband=1 --sex female mother=1 maternal-sibling=2 --madhhab shafii\n";

struct Input {
  const char* name;
  std::string text;  // {} is a folder of the test's own
};

void PrintTo(const Input& c, std::ostream* os) {
  *os << c.name;
}

// The lines of each input are handed out one, two, five and the usual number at a
// time, so that blocks end everywhere: before, after and between the lines that run
// alone.
const std::vector<Input> kInputs = {
    {"Everyday", kEveryday + kEveryday + kEveryday},
    {"Errors",
     "son=1\n\n   \nunicorn=1\nson=1 --frobnicate\nson=1 \"wife=1\n--batch son=1\n"
     "--jobs 2 son=1\nson=1 son=2\ndaughter=1\n"},
    {"EnglishLines",
     "--lang en wife=1 daughter=1\n--lang en --madhhab hanbali mother=1 "
     "grandfather=1 jda=1\n" +
         kEveryday},
    {"LastLineWithoutNewline", kEveryday + "mother=1 father=1"},
    {"CarriageReturnsAndNulBytes",
     "son=1 daughter=1\r\nwife=1\r\n\r\nson=1\0daughter=1\nmother=1 \0\n"s + kEveryday},
    {"SaveThenOpen", kEveryday + "son=3 wife=1 --save {}/a.TRK\n--open {}/a.TRK\n" + kEveryday +
                         "daughter=1 mother=1 --save {}/a.TRK\n--open {}/a.TRK daughter=2\n"
                         "--open {}/missing.TRK\n" +
                         kEveryday + "--open={}/a.TRK\n"},
    {"SaveInQuotes",
     "son=1 --save {}/b.TRK\n" + kEveryday + "wife=1 \"--sa\"ve {}/b.TRK\n--op\"en\" {}/b.TRK\n"},
    {"MessagesOnOpen", kEveryday + "--open {}/cut.TRK\n" + kEveryday + "--open {}/cut.TRK son=1\n"},
};

// A case file cut short in `folder`: opening it warns on stderr.
void WriteCutCaseFile(const std::string& folder) {
  Batch({"--batch"}, "son=1 daughter=2 wife=1 --save " + folder + "/whole.TRK\n", 1, 1);
  const std::string whole = testing::ReadAll(folder + "/whole.TRK");
  ASSERT_GT(whole.size(), 40u);
  std::ofstream(folder + "/cut.TRK", std::ios::binary) << whole.substr(0, whole.size() / 2);
}

class BatchOnThreads : public ::testing::TestWithParam<Input> {};

TEST_P(BatchOnThreads, WritesWhatOneThreadWrites) {
  TempDir dir;
  const std::string folder = dir.path.string();
  WriteCutCaseFile(folder);

  const std::string input = Replace(GetParam().text, "{}", folder);
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--batch", "--json"}, {"--batch", "--json=compact", "--lang", "en"}}) {
    // Every run starts from the same files.
    const auto fresh = [&] {
      for (const char* f : {"/a.TRK", "/b.TRK"}) std::filesystem::remove(folder + f);
    };
    fresh();
    const Streams one = Batch(args, input, 1, kBatchBlockLines);
    for (const size_t block : {size_t{1}, size_t{2}, size_t{5}, kBatchBlockLines}) {
      fresh();
      const Streams three = Batch(args, input, 3, block);
      EXPECT_EQ(three.out, one.out) << args[1] << ", blocks of " << block;
      EXPECT_EQ(three.err, one.err) << args[1] << ", blocks of " << block;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, BatchOnThreads, ::testing::ValuesIn(kInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// The inputs above must reach what they are there for, or the comparison proves little.
TEST(BatchOnThreadsInputs, ReachWhatTheyTest) {
  TempDir dir;
  const std::string folder = dir.path.string();
  WriteCutCaseFile(folder);
  const auto lines = [&](const char* name) {
    for (const auto& c : kInputs)
      if (std::string(c.name) == name) return Replace(c.text, "{}", folder);
    return std::string();
  };
  // Each open sees the save just before it: the sons of the first, the mother and the
  // daughter and no son of the second (kinds 2, 11 and 3).
  const Streams saved = Batch({"--batch", "--json=compact"}, lines("SaveThenOpen"), 3, 2);
  const std::vector<std::string> objects = testing::Lines(saved.out);
  ASSERT_EQ(objects.size(), 3 * 9 + 6u);
  EXPECT_EQ(testing::HeirField(objects[10], 2, "count"), "3") << objects[10];
  EXPECT_EQ(testing::HeirField(objects[21], 2, "count"), "") << objects[21];
  EXPECT_EQ(testing::HeirField(objects[21], 11, "count"), "1") << objects[21];
  EXPECT_NE(objects[22].find("\"error\""), std::string::npos) << objects[22];
  EXPECT_EQ(testing::HeirField(objects[32], 3, "count"), "1") << objects[32];
  EXPECT_EQ(saved.err, "");

  const Streams warned = Batch({"--batch", "--json"}, lines("MessagesOnOpen"), 3, 2);
  EXPECT_EQ(warned.err.rfind("zalvar-calc: line 10: ", 0), 0u) << warned.err;
  EXPECT_NE(warned.err.find("zalvar-calc: line 20: "), std::string::npos) << warned.err;

  const Streams quoted = Batch({"--batch", "--json=compact"}, lines("SaveInQuotes"), 3, 1);
  EXPECT_TRUE(std::filesystem::exists(folder + "/b.TRK"));
  EXPECT_EQ(quoted.out.find("\"error\""), std::string::npos) << quoted.out;
}

// A case file named for the whole run is saved by every line: the one left is the last
// line's, as on one thread, however the lines are handed out.
TEST(BatchOnThreadsInputs, RunWideSaveLeavesTheLastLinesCase) {
  TempDir dir;
  const std::string file = dir.path.string() + "/whole.TRK";
  std::string input;
  for (int k = 0; k < 40; ++k) input += kEveryday;
  input += "daughter=3 mother=1 father=1\n";
  Batch({"--batch", "--json=compact", "--save", file}, input, 1, kBatchBlockLines);
  const std::string one = testing::ReadAll(file);
  ASSERT_FALSE(one.empty());
  for (const size_t block : {size_t{1}, size_t{7}}) {
    std::filesystem::remove(file);
    Batch({"--batch", "--json=compact", "--save", file}, input, 3, block);
    EXPECT_EQ(testing::ReadAll(file), one) << "blocks of " << block;
  }
}

TEST(LineTouchesFiles, AnyMentionOfOpenOrSaveEvenInQuotes) {
  struct Case {
    const char* line;
    bool touches;
  };
  for (const auto& c : std::vector<Case>{{"son=1 daughter=1", false},
                                         {"son=1 --save x.TRK", true},
                                         {"--open=x.TRK wife=1", true},
                                         {"son=1 \"--sa\"ve x", true},
                                         {"son=1 \"--op\"\"en\" x", true},
                                         {"son=1 \"--lang\" en", false},
                                         {"wife=1 --opening", true}})
    EXPECT_EQ(LineTouchesFiles(c.line), c.touches) << c.line;
}

// The program itself: the same bytes on one thread, on two and on the default number,
// over enough lines for several blocks.
TEST(BatchJobsOption, SameOutputOnAnyNumberOfThreads) {
  std::string input;
  for (int k = 0; k < 300; ++k) input += kEveryday;
  input += "unicorn=1\n";
  const testing::CalcRun one = RunCalc({"--batch", "--json", "--jobs", "1"}, input);
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_EQ(testing::Lines(one.out).size(), 300u * 9 + 1);
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--batch", "--json", "--jobs", "2"},
                                             {"--jobs=3", "--batch", "--json"},
                                             {"--batch", "--json"}}) {
    const testing::CalcRun run = RunCalc(args, input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, one.out) << args[0] << args[1];
    EXPECT_EQ(run.err, one.err);
  }
}

TEST(BatchJobsOption, RefusedWhereItCannotApply) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  for (const auto& c : std::vector<Case>{
           {{"--batch", "--jobs", "0"}, "zalvar-calc: --jobs: 0 is outside 1..64\n"},
           {{"--batch", "--jobs", "65"}, "zalvar-calc: --jobs: 65 is outside 1..64\n"},
           {{"--batch", "--jobs=all"}, "zalvar-calc: --jobs: 'all' is not a whole number\n"},
           {{"--batch", "--jobs"}, "zalvar-calc: --jobs needs a value\n"},
           {{"--batch", "--jobs", "2", "--jobs=2"}, "zalvar-calc: --jobs is given twice\n"},
           {{"--jobs", "2", "son=1"}, "zalvar-calc: --jobs needs --batch\n"}}) {
    const testing::CalcRun run = RunCalc(c.args, "son=1\n");
    EXPECT_EQ(run.exitCode, 2) << c.args.back();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
  // On a batch line it is the line's error, as every option of the whole run.
  const testing::CalcRun line = RunCalc({"--batch", "--jobs", "2"}, "son=1 --jobs 3\n");
  EXPECT_EQ(line.exitCode, 0);
  EXPECT_EQ(line.out, "{\"line\":1,\"error\":\"--jobs cannot be used on a batch line\"}\n");
}

}  // namespace
}  // namespace zalvar::cli
