// --json=compact: the short object a large batch asks for. Whole lines compared
// byte for byte, the compact object read back against the full one of the same
// case, and the option's refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "calc_runner.h"

namespace zalvar::testing {
namespace {

using nlohmann::json;

struct CompactGolden {
  const char* name;
  std::vector<std::string> args;
  std::string line;
};

// Lets gtest name a failing parameter by its case name instead of dumping its bytes.
void PrintTo(const CompactGolden& c, std::ostream* os) { *os << c.name; }

class CompactJson : public ::testing::TestWithParam<CompactGolden> {};

TEST_P(CompactJson, WholeLine) {
  const auto& c = GetParam();
  // The compact option goes first, so each case's own args are read after it.
  std::vector<std::string> args{"--json=compact"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const CalcRun run = RunCalc(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The output must be that one object on one line and nothing more: a second line or a stray
  // space fails the byte comparison.
  EXPECT_EQ(run.out, c.line + "\n");
}

// The third argument names each instance after info.param.name, so every name must be unique and a
// valid test identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompactJson,
    ::testing::Values(
        // An increase: the label carries it and a note explains it.
        CompactGolden{
            "IncreaseWithNote",
            {"--sex", "female", "husband=1", "sister=2"},
            R"({"madhhab":0,"sex":"female","estate":"5000","special_case":0,"label":"عَوْل6>7 َ","base":7,)"
            R"("heirs":[{"kind":8,"name":"زوج ","count":1,"word":"نصف","person":"3/7","percent":"42.857","amount":"2142.857"},)"
            R"({"kind":17,"name":"شقيقتان فأكثر","count":2,"word":"ثلثان_ورد","person":"2/7","percent":"28.571","amount":"1428.571"}],)"
            R"("notes":["ملاحظات المسألة","--- -- --المذهب الحنفي","","2-عول"],"withdrawn":[]})"},
        // English words and a withdrawn input named on the line.
        CompactGolden{
            "EnglishWithWithdrawnBrothers",
            {"--lang", "en", "wife=1", "son=1", "brother=2"},
            R"({"madhhab":0,"sex":"male","estate":"5000","special_case":0,"label":"Normal >","base":8,)"
            R"("heirs":[{"kind":2,"name":"son ","count":1,"word":"The remain","person":"7/8","percent":"87.500","amount":"4375.000"},)"
            R"({"kind":9,"name":"WiveS ","count":1,"word":"1/8","person":"1/8","percent":"12.500","amount":"625.000"}],)"
            R"("notes":["ملاحظات المسألة","--- -- --Hanafy Doctring",""],"withdrawn":["shg"]})"},
        // A special case with its own notes and an estate of its own.
        CompactGolden{
            "MushtarakaInShafii",
            {"--madhhab", "shafii", "--estate", "1200", "--sex", "female", "husband=1", "mother=1",
             "maternal-sibling=2", "full-brother=1"},
            R"({"madhhab":2,"sex":"female","estate":"1200","special_case":3,"label":"(حصة خاصة)>","base":18,)"
            R"("heirs":[{"kind":8,"name":"زوج ","count":1,"word":"نصف","person":"9/18","percent":"50.000","amount":"600.000"},)"
            R"({"kind":11,"name":"أم ","count":1,"word":"سدس","person":"3/18","percent":"16.667","amount":"200.000"},)"
            R"({"kind":14,"name":"شقيق  ","count":1,"word":"شركاء","person":"2/18","percent":"11.111","amount":"133.333"},)"
            R"({"kind":23,"name":"أخوة وأخوات لأم","count":2,"word":"شركاء","person":"2/18","percent":"11.111","amount":"133.333"}],)"
            R"("notes":["ملاحظات المسألة","--- -- --المذهب الشافعي","حالة خاصة {زوج  وأم وأشقاء(أو أشقاء  وشقيقات)وأخوة من أم (أو أخوات)} (المشتركة)ـ",)"
            R"("2-المشتركة : يتم التشريك على المذهب المالكي والشافعي","3-في المشتركة ترث الشقيقات كالأشقاء وليس للذكر حظ الأنثيين"],"withdrawn":[]})"}),
    [](const ::testing::TestParamInfo<CompactGolden>& info) { return info.param.name; });

// Every compact line of a batch is the full line of the same case with only the
// compact keys kept, bad lines give the same error, and the lines stay in order.
TEST(CompactJson, IsTheFullObjectCutDown) {
  // Eight batch lines in different schools, languages, decimals and estates, with an unknown input
  // and a blank line among them; both runs below read this same text.
  const std::string input =
      "son=2 daughter=1 wife=1 mother=1\n"
      "--madhhab maliki --sex female husband=1 mother=1 grandfather=1 paternal-brother=2\n"
      "--lang en --decimals 5 --estate 12500.75 daughter=1 full-sister=1 wife=3\n"
      "daughter=2 sons-daughter=1 full-nephew=1\n"
      "nobody=1\n"
      "--madhhab hanbali --sex female husband=1 mother=1 grandfather=1 full-sister=1\n"
      "\n"
      "--madhhab shafii grandfather=1 full-brother=3 paternal-brother=1\n";
  const CalcRun full = RunCalc({"--batch", "--json"}, input);
  const CalcRun compact = RunCalc({"--batch", "--json=compact"}, input);
  ASSERT_EQ(full.exitCode, 0) << full.err;
  ASSERT_EQ(compact.exitCode, 0) << compact.err;
  const auto fullLines = Lines(full.out), compactLines = Lines(compact.out);
  // Lines are paired by index below, so both outputs must have the same count.
  ASSERT_EQ(fullLines.size(), compactLines.size());
  // The nine keys a compact object holds, listed in the order the position check below requires.
  const std::vector<std::string> kept = {"madhhab", "sex",   "estate", "special_case", "label",
                                         "base",    "heirs", "notes",  "withdrawn"};
  for (size_t i = 0; i < fullLines.size(); ++i) {
    const json f = json::parse(fullLines[i]), c = json::parse(compactLines[i]);
    // A line whose full object is an error must come out identical in compact form, error and all.
    if (f.contains("error")) {
      EXPECT_EQ(c, f) << "line " << i + 1;
      continue;
    }
    // The expected object takes each kept key's value from the full object, and f.at throws if the
    // full object lacks one; json objects compare without regard to key order, hence the separate
    // order check.
    json expected = json::object();
    for (const auto& key : kept) expected[key] = f.at(key);
    EXPECT_EQ(c, expected) << "line " << i + 1;
    // The keys come in the full object's order.
    size_t at = 0;
    // Each key is searched from where the previous one was found, so a key printed before its
    // predecessor is not found and fails; the raw text is searched because parsing loses the
    // order.
    for (const auto& key : kept) {
      const size_t pos = compactLines[i].find("\"" + key + "\":", at);
      EXPECT_NE(pos, std::string::npos) << key;
      at = pos;
    }
  }
}

// A refused command line: args are passed exactly as given, and message must appear somewhere in
// stderr.
struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class CompactJsonRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(CompactJsonRefused, ExitsWithUsage) {
  const auto& r = GetParam();
  const CalcRun run = RunCalc(r.args);
  // Exit code 2 marks a usage error, and no partial result may reach stdout.
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
}

// An unknown shape after --json= is named back in the error, and compact JSON is refused alongside
// --csv.
INSTANTIATE_TEST_SUITE_P(
    Options, CompactJsonRefused,
    ::testing::Values(Refusal{"UnknownShape", {"--json=short", "son=1"}, "--json=short"},
                      Refusal{"WithCsv", {"--json=compact", "--csv", "son=1"}, "cannot be used together"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

}  // namespace
}  // namespace zalvar::testing
