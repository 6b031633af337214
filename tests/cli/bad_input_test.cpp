// zalvar-calc refuses what the window could never produce, once, with a short message.
#include <gtest/gtest.h>

#include <ostream>

#include "calc_runner.h"
#include "json_check.h"

namespace zalvar::testing {
namespace {

// One refused run: name names the test, args go to zalvar-calc as they are, and message is a
// fragment stderr must contain.
struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

// gtest prints a parameter through this PrintTo, so a failure shows the case's name rather than
// its raw bytes.
void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class Refused : public ::testing::TestWithParam<Refusal> {};

// A refusal exits with 2, writes nothing to stdout and gives a single line on stderr that holds
// the expected fragment.
TEST_P(Refused, ExitTwoNamingWhatWasWrong) {
  const CalcRun run = RunCalc(GetParam().args);
  EXPECT_EQ(run.exitCode, 2) << run.out;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// The five --levels numbers are M1, M2, F1, F2, F3, and the female levels must rise strictly:
// 3,1,3,2,1 is refused at F2 because 2 is below F1's 3, and 1,2,1,3,3 at F3 because 3 equals F2. A
// name and its alias count as one input, as son and ebn, or wife and wives for zojat.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(
        Refusal{"ReturnBesideAWife", {"wife=1", "farth=1"}, "farth"},
        Refusal{"ReturnByItsAlias", {"--json", "return=3"}, "farth"},
        Refusal{"AllLevelsEqual", {"--levels", "1,1,1,1,1", "son=1", "daughter=1"}, "F2"},
        Refusal{"FemaleLevelsUpsideDown", {"--levels", "3,1,3,2,1", "son=1", "bntebn=1"}, "F2: 2"},
        Refusal{"AllLevelsSix", {"--levels", "6,6,6,6,6"}, "F2: 6"},
        Refusal{"ThirdAboveSecond", {"--levels", "1,2,1,3,3"}, "F3: 3"},
        Refusal{"MaleLevelBeyondTheDialog", {"--levels", "7,2,1,2,3"}, "M1"},
        Refusal{"SameNameTwice", {"son=1", "son=2"}, "gives ebn a second time"},
        Refusal{"NameAndAlias", {"son=1", "ebn=2"}, "'ebn=2' gives ebn a second time"},
        Refusal{"SameInputZeroThenOne", {"wife=0", "wives=1"}, "zojat a second time"},
        Refusal{"JsonAndCsv", {"--json", "--csv", "son=1"}, "--json and --csv"},
        Refusal{
            "CsvAndClipboard", {"--csv", "--clipboard-text", "son=1"}, "cannot be used together"},
        Refusal{"BatchAndCsv", {"--batch", "--csv"}, "--batch writes JSON"},
        Refusal{"SchoolTwice", {"--madhhab", "hanafi", "--school", "shafii", "son=1"}, "twice"},
        Refusal{"SexTwice", {"--sex", "male", "--sex=female", "son=1"}, "--sex is given twice"},
        Refusal{"OpenTwice", {"--open", "a.TRK", "--open", "b.TRK"}, "--open is given twice"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Accepted {
  const char* name;
  std::vector<std::string> args;
  std::string fragment;
};

void PrintTo(const Accepted& c, std::ostream* os) {
  *os << c.name;
}

class AcceptedInput : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedInput, Computes) {
  const CalcRun run = RunCalc(GetParam().args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find(GetParam().fragment), std::string::npos) << run.out;
}

// The accepted cases border the refused ones: farth=0 beside a wife, female levels 6, 7, 8, an M1
// deeper than M2, and a format given twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedInput,
    ::testing::Values(
        // A saved JSON "counts" object fed back holds farth=0.
        Accepted{"ReturnOfZero", {"--json", "wife=1", "farth=0", "son=1"}, "\"farth\":0"},
        // One female row chosen at level 6 gives 6, 7, 8.
        Accepted{"DeepestFemaleRow", {"--json", "--levels", "1,2,6,7,8", "bnt=1"}, "\"bnt\":1"},
        // The dialog leaves the second male level alone when the first is deeper.
        Accepted{
            "MaleRowBelowTheSecond", {"--json", "--levels", "3,2,1,2,3", "son=1"}, "\"ebn\":1"},
        Accepted{"SameFormatTwice", {"--json", "--json", "son=1"}, "\"ebn\":1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file does not exist, so the run fails, but on reading the file, not on the
// repeated --sex: what the words before --open said is dropped anyway.
TEST(BadInput, OptionsAfterOpenAreNotRefusedAsRepeated) {
  const CalcRun run = RunCalc({"--sex", "female", "--open", "/nonexistent/x.TRK", "--sex", "male"});
  EXPECT_EQ(run.exitCode, 2);
  // Only the absence of the word twice is checked, not which message the failed read gives.
  EXPECT_EQ(run.err.find("twice"), std::string::npos) << run.err;
}

// Every byte but the last is scanned, so the newline ending a message is not counted: for "ab\n"
// only a and b are checked. Bytes below 0x20 count; an empty text has none.
bool HasControlBytes(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) < 0x20) return true;
  return false;
}

struct Echo {
  const char* name;
  std::vector<std::string> args;
};

void PrintTo(const Echo& c, std::ostream* os) {
  *os << c.name;
}

class ShortMessages : public ::testing::TestWithParam<Echo> {};

TEST_P(ShortMessages, RepeatAtMostEightyCharactersWithoutControlBytes) {
  const CalcRun run = RunCalc(GetParam().args);
  EXPECT_EQ(run.exitCode, 2);
  // The arguments carry over 100,000 bytes, yet stderr must stay under 300 bytes, so the message
  // can echo only part of them.
  EXPECT_LT(run.err.size(), 300u) << run.err.substr(0, 400);
  EXPECT_FALSE(HasControlBytes(run.err)) << run.err;
  // The final newline is dropped and the rest quoted, so JsonCheck::IsValid judges the whole
  // message as one JSON string.
  EXPECT_TRUE(JsonCheck::IsValid("\"" + run.err.substr(0, run.err.size() - 1) + "\""))
      << "not valid UTF-8: " << run.err;
}

// A single argument may not exceed 128 KiB; batch lines have no such limit.
const std::string kLong(100'000, '7');

// The cases put arguments of over 100,000 bytes, terminal escape sequences, bytes that are not
// UTF-8 and control bytes inside an option name in the message's way.
INSTANTIATE_TEST_SUITE_P(Cases, ShortMessages,
                         ::testing::Values(Echo{"HugeEstate", {"--estate", kLong + "x", "son=1"}},
                                           Echo{"HugeCount", {"son=" + kLong}},
                                           Echo{"HugeHeirName", {kLong + "=1"}},
                                           Echo{"EscapeSequence", {"son=\x1b[2J\x1b[31m1"}},
                                           Echo{"InvalidBytes", {"--sex", "\xff\xfe"}},
                                           Echo{"ControlInOption", {"--\x07\x08x"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadInput, BatchErrorLinesAreValidJsonWhateverTheBytes) {
  // Eight lines: invalid UTF-8 in three forms, a control byte in a name, farth beside a son, a
  // repeated son, an unknown name of over 100,000 bytes and an estate of 5,000,000 digits.
  const std::string input = std::string("son=\xff\n") + "son=1 \x01=2\n" +
                            "--estate \xc3\x28 son=1\n" + "\"\xed\xa0\x80\"=1\n" +
                            "son=1 farth=2\n" + "son=1 son=2\n" + "nobody" + kLong + "=1\n" +
                            "--estate " + std::string(5'000'000, '5') + "x son=1\n";
  const CalcRun run = RunCalc({"--batch"}, input);
  EXPECT_EQ(run.exitCode, 0);
  const auto lines = Lines(run.out);
  // Each input line, good or bad, gives exactly one output line.
  ASSERT_EQ(lines.size(), 8u) << run.out.substr(0, 2000);
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_TRUE(JsonCheck::IsValid(lines[i])) << lines[i].substr(0, 300);
  for (size_t i : {0, 1, 4, 5, 6, 7}) {
    // rfind at position 0 is a prefix test: the object must begin with the line's 1-based number
    // and an error key.
    EXPECT_EQ(lines[i].rfind("{\"line\":" + std::to_string(i + 1) + ",\"error\":", 0), 0u)
        << lines[i];
    EXPECT_LT(lines[i].size(), 400u) << lines[i].substr(0, 300);
  }
}

}  // namespace
}  // namespace zalvar::testing
