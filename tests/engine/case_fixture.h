// Builds and computes a main case the way a loaded case is computed: school, sex,
// levels, every count and the siblings box, one refresh, then the result table.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/case_model.h"

namespace zalvar::testing {

using Counts = std::vector<std::pair<int, int>>;             // input number, count
using KindTexts = std::vector<std::pair<int, std::string>>;  // kind column, text

struct CaseSetup {
  int madhhab = Hanafi;
  int sex = 0;
  Counts counts;
  bool box = false;
  DescentLevels levels{};
};

// Table rows print as their name in test output.
template <class Row>
requires requires(const Row& r) {
  std::string_view(r.name);
}
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

inline void Load(CaseModel& m, const CaseSetup& s) {
  m.SetLevels(s.levels);
  m.ApplyMadhhab(s.madhhab);
  m.SetSexBeforeLoad(s.sex);
  std::array<int, kInputCount + 1> counts{};
  counts[moslem] = 1;
  for (auto [input, n] : s.counts) counts[input] = n;
  m.LoadCase(counts, s.box);
}

inline CaseModel Compute(const CaseSetup& s) {
  CaseModel m;
  Load(m, s);
  m.FindTrk();
  return m;
}

// One person's fraction of a kind on the corrected base, as "U/D"; empty for a kind
// without a count.
inline std::string Person(const CaseModel& m, int kind) {
  const KindShare* k = m.Result().Find(kind);
  return k ? k->fraction : std::string();
}
inline std::string Word(const CaseModel& m, int kind) {
  const KindShare* k = m.Result().Find(kind);
  // A kind without a count takes nothing.
  return k ? std::string(k->word) : std::string("لاشيء");
}
inline std::string Percent(const CaseModel& m, int kind) {
  const KindShare* k = m.Result().Find(kind);
  return k ? k->percent : std::string();
}
inline std::string Amount(const CaseModel& m, int kind) {
  const KindShare* k = m.Result().Find(kind);
  return k ? k->amount : std::string();
}

// The kinds with a count.
inline SmallSet PresentKinds(const CaseModel& m) {
  SmallSet kinds;
  for (const KindShare& k : m.Result().kinds) kinds.Add(k.kind);
  return kinds;
}

inline bool HasNote(const CaseModel& m, const std::string& text) {
  return std::any_of(m.Notes().begin(), m.Notes().end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// A numbered note line "n-text" with exactly this text.
inline bool HasNumberedNote(const CaseModel& m, const std::string& text) {
  return std::any_of(m.Notes().begin(), m.Notes().end(), [&](const std::string& line) {
    const auto dash = line.find('-');
    return dash != std::string::npos && line.substr(dash + 1) == text;
  });
}

// Checks the per-person fraction of every listed kind and that no other kind is present.
inline void ExpectPersons(const CaseModel& m, const KindTexts& expected) {
  SmallSet kinds;
  for (const auto& [kind, fraction] : expected) {
    kinds.Add(kind);
    EXPECT_EQ(Person(m, kind), fraction) << "kind " << kind;
  }
  EXPECT_EQ(PresentKinds(m), kinds);
}

inline void ExpectWords(const CaseModel& m, const KindTexts& expected) {
  for (const auto& [kind, word] : expected) EXPECT_EQ(Word(m, kind), word) << "kind " << kind;
}

inline void ExpectCounts(const CaseModel& m, const Counts& expected) {
  for (auto [input, n] : expected) EXPECT_EQ(m.Count(input), n) << "input " << input;
}

// Arabic texts of the program compared by the tests.
namespace ar {
inline const std::string kAll = "المال";
inline const std::string kMale2Female = "ذ-2ث";
inline const std::string kNothing = "لاشيء";
inline const std::string kQuarter = "ربع";
inline const std::string kEighth = "ثمن";
inline const std::string kSixth = "سدس";
inline const std::string kHalfRadd = "نصف_ورد";
inline const std::string kRemainder = "الباقي";
inline const std::string kSixthRadd = "سدس_ورد";
inline const std::string kTwoThirdsRadd = "ثلثان_ورد";
inline const std::string kHalf = "نصف";
inline const std::string kTwoThirds = "ثلثان";
inline const std::string kThirdRadd = "ثلث_ورد";
inline const std::string kThird = "ثلث";
inline const std::string kPartners = "شركاء";
inline const std::string kNormalLabel = "حصة عادية>";
inline const std::string kSpecialLabel = "(حصة خاصة)>";
inline const std::string kAwl = "عَوْل";
inline const std::string kFatha = "\u064E";
inline std::string AwlLabel(int from, int to) {
  return kAwl + std::to_string(from) + ">" + std::to_string(to) + " " + kFatha;
}
inline const std::string kNotesTitle = "ملاحظات المسألة";
inline const std::string kMadhhabLinePrefix = "--- -- --";
}  // namespace ar

}  // namespace zalvar::testing
