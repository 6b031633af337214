// The result table, the absent-relatives text and the remembered names are written
// from a calculation when they are first read. Whatever happens between the
// calculation and that read, they must be the texts of the calculation as it ended:
// the same bytes as a model whose texts are read after every change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "case_fixture.h"
#include "engine/word_pairs.h"

namespace zalvar::testing {
namespace {

using Step = std::function<void(CaseModel&)>;

struct Texts {
  std::vector<ResRow> table;
  std::string absent;
  std::vector<std::string> names;
  std::vector<std::string> shares;  // each kind's word, fraction, percent and amount
  bool operator==(const Texts&) const = default;
};

void ReadShares(const CaseModel& m, Texts& t) {
  for (const KindShare& k : m.Result().kinds)
    t.shares.push_back(std::string(k.word) + "|" + k.fraction + "|" + k.percent + "|" + k.amount);
}

// `resultFirst`: the result value is read before the texts, else after them.
Texts Read(const CaseModel& m, bool resultFirst) {
  Texts t;
  if (resultFirst) ReadShares(m, t);
  t.table = m.Table();
  t.absent = m.AbsentText();
  t.names = m.RememberedNames();
  if (!resultFirst) ReadShares(m, t);
  return t;
}

// A step that fails fails alike on every model; what it leaves is compared.
void Apply(CaseModel& m, const Step& step) {
  try {
    step(m);
  } catch (const std::exception&) {
  }
}

// Throws when a calculation is about to start, as a failing dialog would.
struct FailingListener : CaseListener {
  void BeforeFindTrk() override { throw std::runtime_error("dialog failed"); }
};
FailingListener failing;

void Identity(std::string&, bool) {}

struct ReadCase {
  const char* name;
  CaseSetup setup;
  std::vector<Step> steps;  // after the first calculation
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class TextsWhenRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextsWhenRead, AreThoseOfTheCalculationAsItEnded) {
  const ReadCase& c = GetParam();
  // `eager` reads every text after every step, as a window showing them does.
  CaseModel eager, lazy, tableFirst;
  for (CaseModel* m : {&eager, &lazy, &tableFirst}) {
    Load(*m, c.setup);
    m->FindTrk();
  }
  Read(eager, true);
  for (const Step& step : c.steps) {
    for (CaseModel* m : {&eager, &lazy, &tableFirst}) Apply(*m, step);
    Read(eager, true);
  }
  const Texts expected = Read(eager, true);
  // A copy made while the texts are still to be written writes the same ones.
  const CaseModel copy = lazy;
  EXPECT_EQ(Read(lazy, true), expected);
  EXPECT_EQ(Read(tableFirst, false), expected);
  EXPECT_EQ(Read(copy, true), expected);
}

const CaseSetup kFamily{.counts = {{zojat, 2}, {ab, 1}, {om, 1}, {bnt, 3}}};

// Types a name beside the first person whose relationship contains `relation`.
Step Name(std::string relation, std::string name) {
  return [relation, name](CaseModel& m) {
    for (size_t r = 1; r < m.Table().size(); ++r)
      if (m.Table()[r][2].find(relation) != std::string::npos && m.NameEditable(r)) {
        m.SetName(r, name);
        return;
      }
  };
}

const Step kCalculate = [](CaseModel& m) { m.FindTrk(); };

INSTANTIATE_TEST_SUITE_P(
    Steps, TextsWhenRead,
    ::testing::Values(
        ReadCase{"NothingBetween", kFamily, {}},
        ReadCase{"LanguageSwitchedWithoutCalculation",
                 kFamily,
                 {[](CaseModel& m) {
                   m.SetLanguage(false);
                   m.TranslateKindTexts(false, Identity);
                   m.RelabelForLanguage();
                 }}},
        ReadCase{"LanguageSwitchedThenCalculated",
                 kFamily,
                 {[](CaseModel& m) { m.SetLanguage(false); }, kCalculate}},
        ReadCase{"KindRenamed",
                 kFamily,
                 {[](CaseModel& m) { m.SetKindName(kFather, "Father of the deceased"); }}},
        ReadCase{"CountClearedWithoutCalculation",
                 kFamily,
                 {[](CaseModel& m) { m.SetCount(om, 0); }}},
        ReadCase{"CountStoredWithoutRefresh",
                 kFamily,
                 {[](CaseModel& m) { m.StoreCount(shg, 2); }}},
        ReadCase{"TableReadBetweenCalculationsWithAName",
                 kFamily,
                 {Name("أم", "Amina"), kCalculate, [](CaseModel& m) { (void)m.Table(); },
                  [](CaseModel& m) { m.SetCount(bnt, 2); }, kCalculate}},
        ReadCase{"SecondCalculationNotRead",
                 kFamily,
                 {kCalculate, [](CaseModel& m) { m.SetCount(om, 0); }, kCalculate}},
        ReadCase{"NameTypedThenCountChanged",
                 kFamily,
                 {Name("أم", "Amina"), Name("بنت", "Zainab"),
                  [](CaseModel& m) { m.SetCount(ebn, 1); }, kCalculate}},
        ReadCase{"NamesTypedThenCleared",
                 kFamily,
                 {Name("أم", "Amina"), kCalculate, [](CaseModel& m) { m.AllZeroBtnClick(); }}},
        ReadCase{"RememberedNamesReplaced",
                 kFamily,
                 {kCalculate,
                  [](CaseModel& m) { m.SetRememberedNames({"   أم ###Hawa"}); }, kCalculate}},
        ReadCase{"SchoolChanged", kFamily, {[](CaseModel& m) { m.ChangeMth(Maliki); }}},
        ReadCase{"SexChanged", kFamily, {[](CaseModel& m) { m.SetSex(1); }}},
        ReadCase{"SiblingsBoxTicked",
                 {.counts = {{om, 1}, {shg, 1}}},
                 {[](CaseModel& m) { m.SetSiblingsBox(true); }}},
        ReadCase{"EstateChangedThenCalculated",
                 kFamily,
                 {[](CaseModel& m) { m.SetEstateText("100"); }, kCalculate}},
        ReadCase{"EstateMadeUncomputable",
                 kFamily,
                 {[](CaseModel& m) { m.SetEstateText("1234567890123456789012345"); },
                  kCalculate}},
        ReadCase{"EstateChangedWithoutCalculation",
                 kFamily,
                 {[](CaseModel& m) { m.SetEstateText("100"); }}},
        ReadCase{"DecimalsChangedWithoutCalculation",
                 kFamily,
                 {[](CaseModel& m) { m.SetDecimals(0); }}},
        ReadCase{"DecimalsChangedThenCalculated",
                 kFamily,
                 {[](CaseModel& m) { m.SetDecimals(0); }, kCalculate}},
        ReadCase{"CalculationFailingBeforeItStarts",
                 kFamily,
                 {kCalculate, [](CaseModel& m) { m.SetListener(&failing); }, kCalculate,
                  [](CaseModel& m) { m.SetListener(nullptr); }}},
        ReadCase{"StoredNamesFromAFile",
                 kFamily,
                 {[](CaseModel& m) {
                   m.SetStoredNames({{"Hasan", "   أب "}});
                   m.FillNamesMemo();
                 },
                  kCalculate}}),
    [](const auto& info) { return std::string(info.param.name); });

// The persons' relationships of a table written after the captions changed are
// those of a model that never wrote a table before the change.
struct CaptionsCase {
  const char* name;
  CaseSetup setup;
  Step change;
};

void PrintTo(const CaptionsCase& c, std::ostream* os) { *os << c.name; }

class RelationshipsAfterCaptionsChange : public ::testing::TestWithParam<CaptionsCase> {};

TEST_P(RelationshipsAfterCaptionsChange, AreThoseOfTheNewCaptions) {
  const CaptionsCase& c = GetParam();
  CaseModel written, fresh;
  Load(written, c.setup);
  written.FindTrk();
  (void)written.Table();
  Load(fresh, c.setup);
  for (CaseModel* m : {&written, &fresh}) {
    c.change(*m);
    m->FindTrk();
  }
  EXPECT_EQ(written.Table(), fresh.Table());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RelationshipsAfterCaptionsChange,
    ::testing::Values(
        CaptionsCase{"WivesNamedInEnglish",
                     kFamily,
                     [](CaseModel& m) { m.SetKindName(kWives, "Two WiveS"); }},
        CaptionsCase{"DaughtersNamedAsGrandmothers",
                     kFamily,
                     [](CaseModel& m) { m.SetKindName(kDaughters, "جدات "); }},
        CaptionsCase{"GrandmothersLabelChosen",
                     {.counts = {{jda, 2}, {ebn, 1}}},
                     [](CaseModel& m) { m.SetInputLabel(jda, "أم الأم+أم الأب"); }},
        CaptionsCase{"LanguageSwitched",
                     kFamily,
                     [](CaseModel& m) {
                       m.SetLanguage(false);
                       m.TranslateKindTexts(false, Translate);
                       m.RelabelForLanguage();
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zalvar::testing
