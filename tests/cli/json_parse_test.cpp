// The JSON that zalvar-calc writes (--json and every line of --batch) read back by
// a real JSON parser: structure, types and values, with names and errors that
// carry quotes, backslashes, control characters and bytes that are no UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "calc_runner.h"
#include "engine/case_model.h"
#include "files/case_file.h"
#include "files/text_file.h"

namespace zalvar::testing {
namespace {

using nlohmann::json;

// On a parse error this records a non-fatal failure with the text and returns a null json. The
// test goes on, and the shape check that follows reports the case as not an object.
json Parse(const std::string& text) {
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    ADD_FAILURE() << e.what() << "\n" << text;
    return json();
  }
}

// The shape every computed case has, whatever its heirs.
void ExpectCaseShape(const json& c) {
  // at() throws when a key is absent, which gtest reports as a test failure. A failed ASSERT here
  // leaves only this helper, not the calling test.
  ASSERT_TRUE(c.is_object()) << c.dump();
  for (const char* key : {"madhhab", "special_case", "base"})
    EXPECT_TRUE(c.at(key).is_number_integer()) << key;
  for (const char* key : {"madhhab_name", "sex", "estate", "special_case_name", "label", "absent"})
    EXPECT_TRUE(c.at(key).is_string()) << key;
  for (const auto& h : c.at("heirs")) {
    EXPECT_TRUE(h.at("kind").is_number_integer());
    EXPECT_TRUE(h.at("count").is_number_integer());
    for (const char* key : {"name", "word", "person", "percent", "amount"})
      EXPECT_TRUE(h.at(key).is_string()) << key;
  }
  for (const auto& row : c.at("table")) {
    ASSERT_TRUE(row.is_array());
    // Every table row has eight string cells; the sum row's estate in column 7 relies on that
    // width.
    EXPECT_EQ(row.size(), 8u);
    for (const auto& cell : row) EXPECT_TRUE(cell.is_string());
  }
  EXPECT_TRUE(c.at("residuaries").is_array());
  EXPECT_TRUE(c.at("notes").is_array());
  EXPECT_TRUE(c.at("withdrawn").is_array());
  // counts holds one entry per input, zero or not, so its size equals kInputCount.
  EXPECT_EQ(c.at("counts").size(), static_cast<size_t>(kInputCount));
}

// The heir object of a kind.
json Heir(const json& c, int kind) {
  // Returns a null json when no heir has the kind.
  for (const auto& h : c.at("heirs"))
    if (h.at("kind") == kind) return h;
  return json();
}

// One --json run: its arguments, the expected estate text and base, the amount of one person of
// some heir kinds, and some input counts by their JSON key.
struct JsonCase {
  const char* name;
  std::vector<std::string> args;
  const char* estate;
  int base;
  std::vector<std::pair<int, std::string>> amounts;  // kind, amount of one person
  std::vector<std::pair<const char*, int>> counts;
};

class CalcJson : public ::testing::TestWithParam<JsonCase> {};

TEST_P(CalcJson, ParsesWithItsValues) {
  const auto& c = GetParam();
  std::vector<std::string> args = c.args;
  // --json goes after the case's own arguments.
  args.push_back("--json");
  const CalcRun run = RunCalc(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json j = Parse(run.out);
  ExpectCaseShape(j);
  EXPECT_EQ(j.at("estate"), c.estate);
  EXPECT_EQ(j.at("base"), c.base);
  for (const auto& [kind, amount] : c.amounts) EXPECT_EQ(Heir(j, kind).value("amount", ""), amount);
  for (const auto& [name, count] : c.counts) EXPECT_EQ(j.at("counts").at(name), count) << name;
  // The sum row closes the table's persons: "-", the total count and the estate.
  const auto& table = j.at("table");
  // The sum row is the third row from the end, and its column 7 holds the estate text. Four rows
  // are the fewest that give a header and the three closing rows.
  ASSERT_GE(table.size(), 4u);
  EXPECT_EQ(table[table.size() - 3][7], c.estate);
}

// The lambda turns each case's name into the test's name. FatherAndMother: 5000 on base 3 gives
// the father 3333.333 and the mother 1666.667. ArabicDigits: four wives at 375 make 1500, an
// eighth of 12000, on base 32, and the son takes the other 10500.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcJson,
    ::testing::Values(
        JsonCase{"FatherAndMother",
                 {"father=1", "mother=1"},
                 "5000",
                 3,
                 {{kFather, "3333.333"}, {kMother, "1666.667"}},
                 {{"ab", 1}, {"om", 1}, {"ebn", 0}}},
        JsonCase{"DecimalEstate",
                 {"--estate", "12500.75", "father=1", "mother=1"},
                 "12500.75",
                 3,
                 {{kFather, "8333.833"}, {kMother, "4166.917"}},
                 {}},
        JsonCase{"ArabicDigits",
                 {"--estate", "١٢٬٠٠٠", "wife=4", "son=1"},
                 "12000",
                 32,
                 {{kWives, "375.000"}, {kSons, "10500.000"}},
                 {{"zojat", 4}, {"ebn", 1}}},
        JsonCase{"EnglishAndEighteenDigits",
                 {"--lang", "en", "--estate", "999999999999999999", "daughter=3", "son=1"},
                 "999999999999999999",
                 5,
                 // Twelve significant digits are shown; the whole part stays exact.
                 {{kSons, "400000000000000000.000"}, {kDaughters, "200000000000000000.000"}},
                 {{"bnt", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcJsonNames, NamesFromACaseFileComeBackExactly) {
  // Names a user may type, with every character JSON must escape.
  const std::vector<std::string> names = {"عبد \"الله\"", "C:\\cases\\x", "tab\there",
                                          std::string("bell\x07") + "x", "\x7f"};
  CaseModel m;
  m.SetCount(zojat, 4);
  m.SetCount(ab, 1);
  m.FindTrk();
  size_t n = 0;
  // Names go in order into the editable rows from row 1 on, past the header. The assert below
  // fails if the case has fewer editable rows than names.
  for (size_t r = 1; r < m.Table().size() && n < names.size(); ++r)
    if (m.NameEditable(r)) m.SetName(r, names[n++]);
  ASSERT_EQ(n, names.size());
  const auto file = std::filesystem::path(::testing::TempDir()) / "zalvar-json-names.TRK";
  // The case is written as a code page 1256 text file, so the names must come through that
  // encoding on --open as well as through JSON escaping.
  WriteCp1256Lines(file, MainCaseLines(m));

  const CalcRun run = RunCalc({"--open", file.string(), "--json"});
  // The file is removed before the asserts, so a failing run leaves nothing behind in the temp
  // directory.
  std::filesystem::remove(file);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json j = Parse(run.out);
  ExpectCaseShape(j);
  // The person rows, after the header and before the three closing rows "-".
  std::vector<std::string> found;
  const auto& table = j.at("table");
  // Rows whose first cell is "-" or "*" are not persons. The rest must give back the names exactly
  // and in order.
  for (size_t r = 1; r < table.size(); ++r)
    if (table[r][0] != "-" && table[r][0] != "*") found.push_back(table[r][1]);
  EXPECT_EQ(found, names);
}

// A batch input line, with either a fragment of its expected error or the estate of its computed
// case.
struct BatchLine {
  std::string line;
  const char* error;  // part of the error text; nullptr for a computed case
  const char* estate;
};

TEST(CalcJsonBatch, EveryLineIsOneObjectInOrder) {
  const std::vector<BatchLine> lines = {
      {"son=1 daughter=2", nullptr, "5000"},
      {"", "empty line", nullptr},
      {"--estate 12500.75 father=1", nullptr, "12500.75"},
      {"\"bro\\ther\"=1", "unknown heir 'bro\\ther'", nullptr},
      {"qu\"ote=1", "unbalanced double quote", nullptr},
      {"--estate abc son=1", "'abc'", nullptr},
      {"--estate 1234567890123456789012345 son=1", "too large", nullptr},
      {std::string("ctl\x01=1"), "unknown heir 'ctl?'", nullptr},
      {"\xff\xfe=1", "unknown heir", nullptr},
      {"--madhhab shafii husband=1 sister=1 --sex female", nullptr, "5000"},
  };
  std::string input;
  // Each line ends in a newline, the empty one included, so the batch sees ten lines.
  for (const auto& l : lines) input += l.line + "\n";
  const CalcRun run = RunCalc({"--batch"}, input);
  // Lines with errors do not change the exit code: the run still ends with 0.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto out = Lines(run.out);
  // Every input line, good or bad, yields exactly one output line.
  ASSERT_EQ(out.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    const json j = Parse(out[i]);
    if (lines[i].error) {
      ASSERT_TRUE(j.is_object());
      // An error object has exactly two members: the 1-based line number and the message.
      EXPECT_EQ(j.size(), 2u);
      EXPECT_EQ(j.at("line"), i + 1);
      const std::string error = j.at("error");
      // Only a fragment is matched, so the message may carry more text around it. The control byte
      // shows as '?' in the name it quotes.
      EXPECT_NE(error.find(lines[i].error), std::string::npos) << error;
    } else {
      ExpectCaseShape(j);
      EXPECT_EQ(j.at("estate"), lines[i].estate);
    }
  }
}

}  // namespace
}  // namespace zalvar::testing
