// The case objects of --json and --json=compact written one after another into the
// same output, as a batch writes them: a text a person typed that needs care in a
// table cell, after and before objects whose texts need none; estates and counts
// that the writer takes from what it wrote for the line before.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run.h"
#include "files/message_text.h"

namespace zalvar::cli {
namespace {

using nlohmann::json;

std::vector<json> Lines(const std::string& out) {
  std::vector<json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

CaseRequest Request(const std::string& line) {
  return ParseArguments(SplitWords(line), true).request;
}

TEST(JsonObject, TypedNameInTheTableBetweenPlainObjects) {
  const std::string kNames[] = {
      "plain",
      "with \"quotes\"",
      "back\\slash",
      "two\nlines",
      "tab\there",
      std::string("nul\0byte", 8),
      "code page \xE9t\xE9",
      "lead at the end \xD9",
      "three bytes \xE2\x80\xA6 and four \xF0\x9F\x98\x80",
      "\xD8\xB9\xD8\xA8\xD8\xAF \xD8\xA7\xD9\x84\xD9\x84\xD9\x87",
  };
  for (const std::string& name : kNames) {
    std::string out;
    std::vector<std::string> written;
    for (int pass = 0; pass < 3; ++pass) {
      CaseModel m;
      const Outcome o = RunCase(Request("son=2 daughter=1 wife=1"), m);
      std::vector<ResRow> rows = m.Table();
      // The object in the middle holds the name; the ones around it do not.
      const std::string cell = pass == 1 ? name : "";
      rows[2][1] = cell;
      m.SwapTable(rows);
      written.push_back(ValidUtf8(cell));
      AppendJson(out, m, o);
      AppendCompactJson(out, m, o);
    }
    const std::vector<json> lines = Lines(out);
    ASSERT_EQ(lines.size(), 6u) << name;
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(lines[2 * i]["table"][2][1], written[i]) << name;
      EXPECT_EQ(lines[2 * i]["heirs"], lines[2 * i + 1]["heirs"]) << name;
    }
  }
}

TEST(JsonObject, EstateAndCountsOfEachLine) {
  struct LineCase {
    std::string line;
    std::string estate;
    std::vector<std::pair<std::string, int>> counts;
  };
  const LineCase kLines[] = {
      {"son=3 --estate 5000", "5000", {{"ebn", 3}, {"bnt", 0}}},
      {"son=3 --estate 5000.5", "5000.5", {{"ebn", 3}}},
      {"son=12 daughter=3 --estate 5000", "5000", {{"ebn", 12}, {"bnt", 3}}},
      {"son=1 --estate 0.05", "0.05", {{"ebn", 1}, {"bnt", 0}}},
      {"daughter=10 son=9 --estate 1,250.75", "1250.75", {{"ebn", 9}, {"bnt", 10}}},
      {"son=2 --estate \xD9\xA5\xD9\xA0\xD9\xA0\xD9\xA0", "5000", {{"ebn", 2}}},
      {"son=2 --estate 5000.50", "5000.5", {{"ebn", 2}}},
      {"son=1 --estate 0.5", "0.5", {{"ebn", 1}}},
      {"son=1 --estate 0.000000000000000001", "0.000000000000000001", {{"ebn", 1}}},
      {"son=1 --estate 18446744073709551615", "18446744073709551615", {{"ebn", 1}}},
      {"son=1 --estate 18446744073709551616", "18446744073709551616", {{"ebn", 1}}},
      {"son=1 --estate 123456789012345678.901234", "123456789012345678.901234", {{"ebn", 1}}},
  };
  // Twice through, so that each line also comes after the one it follows the second
  // time round.
  std::string full, compact;
  for (int round = 0; round < 2; ++round)
    for (const auto& c : kLines) {
      CaseModel m;
      const Outcome o = RunCase(Request(c.line), m);
      AppendJson(full, m, o);
      AppendCompactJson(compact, m, o);
    }
  const std::vector<json> fullLines = Lines(full), compactLines = Lines(compact);
  const size_t n = std::size(kLines);
  ASSERT_EQ(fullLines.size(), 2 * n);
  ASSERT_EQ(compactLines.size(), 2 * n);
  for (size_t i = 0; i < 2 * n; ++i) {
    const LineCase& c = kLines[i % n];
    EXPECT_EQ(fullLines[i]["estate"], c.estate) << c.line;
    EXPECT_EQ(compactLines[i]["estate"], c.estate) << c.line;
    for (const auto& [input, count] : c.counts) EXPECT_EQ(fullLines[i]["counts"][input], count) << c.line;
    EXPECT_EQ(fullLines[i]["counts"].size(), static_cast<size_t>(kInputCount)) << c.line;
  }
}

// A label typed for the grandmothers goes into their rows as the calculation writes
// them, before the table is stored: the object must be the one written from the
// stored table, byte for byte, whatever the label holds.
TEST(JsonObject, TypedLabelInRowsWrittenStraightFromTheCase) {
  const std::string kLabels[] = {
      "plain one+plain two",
      "with \"quotes\"+back\\slash",
      "two\nlines+tab\there",
      std::string("nul\0byte+code page \xE9t\xE9", 22),
      "lead at the end \xD9+three bytes \xE2\x80\xA6",
  };
  for (const std::string& label : kLabels) {
    CaseModel m;
    m.SetInputLabel(jda, label);
    const Outcome o = RunCase(Request("jda=2 ebn=1"), m);
    std::string straight, stored;
    AppendJson(straight, m, o);  // the table is still to be written here
    const std::vector<ResRow>& table = m.Table();
    AppendJson(stored, m, o);
    EXPECT_EQ(straight, stored) << label;
    const std::vector<json> lines = Lines(straight);
    ASSERT_EQ(lines.size(), 1u) << label;
    ASSERT_EQ(lines[0]["table"].size(), table.size()) << label;
    bool labelShown = false;
    for (size_t r = 0; r < table.size(); ++r)
      for (size_t c = 0; c < 8; ++c) {
        EXPECT_EQ(lines[0]["table"][r][c], ValidUtf8(table[r][c])) << label << " row " << r << " col " << c;
        labelShown = labelShown || table[r][c] == label.substr(0, label.find('+'));
      }
    EXPECT_TRUE(labelShown) << label;
  }
}

// The absent-relatives text, composed before the table on a batch line, in one
// language and then the other for the same relatives: each line's is the one a case
// of its own shows once its table is written.
TEST(JsonObject, AbsentTextOfTheSameRelativesInBothLanguages) {
  const std::string kLines[] = {
      "ebn=1 zoj=1",
      "ebn=1 zoj=1 --lang en",
      "ebn=1 zoj=1",
      "bnt=2 akhab=1 --lang en",
      "bnt=2 akhab=1",
      "bnt=2 akhab=1 --lang en",
  };
  BatchRunner runner;
  for (const std::string& line : kLines) {
    const CaseRequest r = Request(line);
    const Outcome o = runner.Run(r);
    std::string out;
    AppendJson(out, runner.Model(), o);
    CaseModel own;
    RunCase(r, own);
    own.Table();
    const std::vector<json> lines = Lines(out);
    ASSERT_EQ(lines.size(), 1u) << line;
    EXPECT_EQ(lines[0]["absent"], own.AbsentText()) << line;
  }
}

}  // namespace
}  // namespace zalvar::cli
