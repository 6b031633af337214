// A batch computes every line on one model and one set of detail dialogs, put back to
// the blank state before each line. Whatever came before, a line's result must be the
// one it gives alone on a new model: lines with dialogs after lines with the same or
// other dialogs, after lines without any, and after a line that failed half-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string_view>
#include <type_traits>
#include <string>
#include <vector>

#include "calc_runner.h"
#include "cli/run.h"

namespace zalvar::cli {
namespace {

// Lines of every kind a batch meets; {} in a line is the saved case's path.
const std::vector<std::string> kLines = {
    "son=2 daughter=1 wife=1",
    "grandfather=1 full-brother=2 sister=1 --madhhab maliki",
    "--jd-level 3 mother=1 husband=1 --sex female",
    "--grandmothers 1.1,2.3 son=1 --madhhab shafii",
    "--grandmothers 2.2,3.1 father=1",
    "--descendants M=2:1,F=1:2 wife=2",
    "--descendants F=3:1 mother=1 --lang en",
    "--nephew-row 3 --nephew-count 2 daughter=1",
    "--nephew-row 2 husband=1 --sex female",
    "--uncle-row 5 --uncle-count 3 wife=1",
    "--uncle-row 12 mother=1 --decimals 5 --estate 1234.5",
    "grandfather=1 jda=1 mother=1 --madhhab hanbali --lang en",
    "uncle=2 nephew=1 cousin=1",
    "--open {}",
    "--open {} --madhhab hanbali mother=1",
    "--open {}/missing.TRK",
    "mother=1 --levels 1,2,2,3,4 sons-daughter=2",
    "--open {} father=1",
    "--open {} --madhhab maliki full-brother=1",
    // Lines without dialogs in each school and language: the school's rules, labels
    // and notes must be the line's own whatever school or language came before.
    "daughter=1 full-sister=1 --madhhab maliki",
    "husband=1 --sex female mother=1 maternal-sibling=2 --madhhab shafii --lang en",
    "wife=1 daughter=1 --lang en",
    "mother=1 full-brother=1 --madhhab hanbali",
    // Lines that leave texts and state behind them: hints the exclusion pass clears
    // (the sons' daughters withdrawn) or replaces (paternal siblings counted against
    // the grandfather), deductions, typed estates, the siblings box, a special case.
    "daughter=2 sons-daughter=1 great-granddaughter=1 mother=1",
    "grandfather=1 full-brother=1 paternal-brother=1 paternal-sister=1 --madhhab shafii",
    "--gross 90000 --funeral 1000 --debts 500 --bequest 9000 son=1 daughter=1",
    "--estate 1,000.25 --decimals 0 --siblings-two-plus mother=1 father=1 --lang en",
    "husband=1 --sex female mother=1 father=1",
    "husband=1 --sex female mother=1 maternal-sibling=2 full-brother=1",
    // Every dialog at once, in English and another school.
    "--descendants M=2:1,F=1:2 --uncle-row 5 --nephew-row 3 --grandmothers 2.1,2.2 "
    "--jd-level 2 --lang en --madhhab maliki wife=1 mother=1",
    // The estate is read again only when its text changes: the blank's own text, and
    // the same value in other digits.
    "--estate 5000 daughter=1 --decimals 2",
    "--estate ٥٬٠٠٠ son=1 daughter=1",
    // Lines with dialogs start from the prepared case of their school and language,
    // and reset one another by the captions each wrote.
    "--grandmothers 1.1,1.2 --lang en --madhhab maliki",
    "--uncle-row 2 --madhhab hanbali --lang en",
    "--jd-level 1 --madhhab shafii full-brother=1 paternal-sister=1",
};

// Everything a model shows beyond the outputs: a reset that leaves one field of the
// line before would show here even where no output prints it today.
std::string State(const CaseModel& m) {
  std::string s;
  auto add = [&s](const auto&... parts) {
    ((s += [](const auto& p) {
        if constexpr (std::is_convertible_v<decltype(p), std::string_view>)
          return std::string(p);
        else
          return std::to_string(p);
      }(parts) + "|"),
     ...);
    s += "\n";
  };
  for (int i = 1; i <= kInputCount; ++i) {
    const HeirInputSlot& in = m.Input(i);
    add(i, in.count, in.upperLimit, in.offered, in.countedOnly, in.label, in.labelHint, in.hint,
        static_cast<int>(m.State(i)), m.Visible(i), m.RememberedCount(i));
  }
  const DescentLevels& L = m.Levels();
  add(L.MaleLevel1, L.MaleLevel2, L.FemaleLevel1, L.FemaleLevel2, L.FemaleLevel3);
  const CaseDetails& d = m.Details();
  add(d.NephewDepthFull, d.NephewDepthHalf, d.AmGenFull, d.AmGenHalf, d.CousinDepthFull,
      d.CousinGenFull, d.CousinDepthHalf, d.CousinGenHalf, d.JdLevel);
  for (const auto& level : d.grandmothers)
    for (bool ticked : level) add(ticked);
  const DetailLists& lists = m.ChoiceRows();
  for (const auto* rows : {&lists.male, &lists.female, &lists.grandfathers, &lists.grandmothers,
                           &lists.nephews, &lists.uncles}) {
    add("rows", rows->size());
    for (const DetailRow& r : *rows) add(r.caption, r.offered, r.ticked);
  }
  const Deductions& ded = m.EstateDeductions();
  add(m.Sex(), m.DeceasedName(), m.EstateTyped().Typed(), ded.gross, ded.funeral, ded.debts,
      ded.bequest, ded.bequestToHeir, ded.heirsConsent);
  add(m.School(), m.Rules().MaxGrandmothers, m.SiblingsBoxOffered(), m.SiblingsTwoPlus(),
      m.Decimals(), m.Precision(), m.Arabic(), m.Modified(), static_cast<int>(m.Scope()));
  add(m.LastError(), m.StatusPanels()[0], m.StatusPanels()[1], m.StatusPanels()[2],
      m.SpecialCaseText(), m.AbsentText(), m.CaseLabel(), m.MadhhabName());
  for (const auto& note : m.Notes()) add("note", note);
  for (const auto& name : m.RememberedNames()) add("name", name);
  for (int c = kFirstKind; c <= kLastKind; ++c) add(c, m.KindName(c));
  const CaseResult& r = m.Result();
  add(r.base, r.specialCase, r.specialCaseName, r.label, r.residuaries.Size());
  for (const KindShare& k : r.kinds)
    add(k.kind, k.name, k.count, k.word, k.person.U, k.person.D, k.fraction, k.percent, k.amount);
  return s;
}

// What a line leaves behind: every output of the case and the model's whole state,
// or the failure.
std::string Result(const CaseModel& m, const Outcome& o) {
  std::string out;
  AppendJson(out, m, o);
  AppendText(out, m, o);
  for (const auto& message : o.messages) out += message + "\n";
  return out + State(m);
}

class BatchRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A saved case with choices in the dialogs, for the lines that open it.
    CaseModel m;
    CaseRequest save = Parse("--descendants M=2:1,F=1:2 --uncle-row 5 --grandmothers 2.1,2.2,2.3 wife=1");
    save.files.save = (dir_.path / "family.TRK").string();
    RunCase(save, m);
    for (const auto& line : kLines) {
      std::string text = line;
      if (const auto at = text.find("{}"); at != std::string::npos)
        text.replace(at, 2, (dir_.path / "family.TRK").string());
      lines_.push_back(text);
      alone_.push_back(Alone(text));
    }
  }

  static CaseRequest Parse(const std::string& line) {
    return ParseArguments(SplitWords(line), true).request;
  }

  static std::string Alone(const std::string& line) {
    try {
      CaseModel m;
      const Outcome o = RunCase(Parse(line), m);
      return Result(m, o);
    } catch (const std::exception& e) {
      return std::string("failed: ") + e.what();
    }
  }

  static std::string InBatch(BatchRunner& runner, const std::string& line) {
    try {
      const Outcome o = runner.Run(Parse(line));
      return Result(runner.Model(), o);
    } catch (const std::exception& e) {
      return std::string("failed: ") + e.what();
    }
  }

  testing::TempDir dir_;
  std::vector<std::string> lines_;
  std::vector<std::string> alone_;
};

TEST_F(BatchRunnerTest, EveryLineGivesWhatItGivesAloneInEveryOrder) {
  // The lines that open the saved case compute it, and the one that opens no file
  // fails: the loader's path through the dialogs is in the comparison.
  ASSERT_EQ(alone_[13].find("failed"), std::string::npos) << alone_[13];
  ASSERT_EQ(alone_[15].find("failed"), 0u) << alone_[15];
  for (size_t i = 0; i < alone_.size(); ++i)
    if (i != 15) {
      ASSERT_EQ(alone_[i].find("failed"), std::string::npos) << alone_[i];
    }
  std::vector<size_t> forward(lines_.size());
  for (size_t i = 0; i < forward.size(); ++i) forward[i] = i;
  std::vector<std::vector<size_t>> orders = {forward, {forward.rbegin(), forward.rend()}};
  // Each line twice in a row, then every line after every other one.
  std::vector<size_t> twice, pairs;
  for (size_t i : forward) twice.insert(twice.end(), {i, i});
  for (size_t i : forward)
    for (size_t j : forward) pairs.insert(pairs.end(), {i, j});
  orders.push_back(twice);
  orders.push_back(pairs);
  std::mt19937 dice(12);
  for (int k = 0; k < 3; ++k) {
    std::shuffle(forward.begin(), forward.end(), dice);
    orders.push_back(forward);
  }
  // One runner for all the orders, as one long batch.
  BatchRunner runner;
  for (size_t o = 0; o < orders.size(); ++o)
    for (size_t at = 0; at < orders[o].size(); ++at) {
      const size_t i = orders[o][at];
      ASSERT_EQ(InBatch(runner, lines_[i]), alone_[i])
          << "order " << o << ", position " << at << ": " << lines_[i]
          << (at ? "\nafter: " + lines_[orders[o][at - 1]] : std::string());
    }
}

}  // namespace
}  // namespace zalvar::cli
