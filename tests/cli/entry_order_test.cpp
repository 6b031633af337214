// The order in which a case is entered never changes its result: random cases are
// entered through the model's handlers and the dialog models in several orders, and
// through zalvar-calc's request path, and must agree on every fraction, every count
// and every counted-only input.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cli/run.h"
#include "dialogs/dialog_set.h"

namespace zalvar::cli {
namespace {

struct RandomCase {
  int madhhab = Hanafi;
  int sex = 0;
  std::vector<std::pair<int, int>> counts;  // inputs entered on the panel
  bool box = false;
  DialogOptions dialogs;
};

std::string Describe(const RandomCase& c) {
  std::string s = "madhhab " + std::to_string(c.madhhab) + " sex " + std::to_string(c.sex);
  for (auto [i, n] : c.counts) s += " " + std::string(kInputs[i].name) + "=" + std::to_string(n);
  if (c.box) s += " box";
  const auto& d = c.dialogs;
  if (d.jdLevel) s += " jd-level " + std::to_string(d.jdLevel);
  for (auto [l, p] : d.grandmothers) s += " gm " + std::to_string(l) + "." + std::to_string(p);
  for (const auto& x : d.descendants)
    s +=
        std::string(x.male ? " M=" : " F=") + std::to_string(x.row) + ":" + std::to_string(x.count);
  if (d.nephewRow)
    s += " nephew " + std::to_string(d.nephewRow) + "x" + std::to_string(d.nephewCount);
  if (d.uncleRow) s += " uncle " + std::to_string(d.uncleRow) + "x" + std::to_string(d.uncleCount);
  return s;
}

RandomCase MakeCase(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto chance = [&](int percent) { return pick(1, 100) <= percent; };
  RandomCase c;
  c.madhhab = pick(0, 3);
  c.sex = pick(0, 1);
  if (chance(50)) c.counts.emplace_back(c.sex == 0 ? zojat : zoj, c.sex == 0 ? pick(1, 4) : 1);
  for (int i : {ab, om, BytAlmal})
    if (chance(i == ab ? 20 : 40)) c.counts.emplace_back(i, 1);
  for (int i : {shg, shga, akhab, akhtab, akhwaom})
    if (chance(35)) c.counts.emplace_back(i, pick(1, 3));
  if (chance(10)) c.counts.emplace_back(motek, 1);
  c.box = chance(15);
  auto& d = c.dialogs;
  if (chance(50)) d.jdLevel = pick(1, 3);
  // A father entered before the grandmothers dialog closes rows that a grandmother
  // ticked earlier would have closed otherwise; the dialog keeps no tick of a closed
  // row, so that pairing is left out here.
  const bool father =
      std::any_of(c.counts.begin(), c.counts.end(), [](const auto& x) { return x.first == ab; });
  if (!father && chance(30)) {
    d.grandmothersGiven = true;
    const int n = pick(1, 2);
    for (int k = 0; k < n; ++k) {
      const int level = pick(1, 2);
      const std::pair<int, int> cell{level, pick(1, level + 1)};
      if (std::find(d.grandmothers.begin(), d.grandmothers.end(), cell) == d.grandmothers.end())
        d.grandmothers.push_back(cell);
    }
  }
  if (chance(40)) {
    d.descendantsGiven = true;
    if (chance(50)) d.descendants.push_back({true, pick(1, 4), pick(1, 3)});
    std::vector<int> rows = {1, 2, 3, 4};
    std::shuffle(rows.begin(), rows.end(), rng);
    rows.resize(pick(0, 3));
    std::sort(rows.begin(), rows.end());
    for (int r : rows) d.descendants.push_back({false, r, pick(1, 3)});
  }
  if (chance(15)) {
    d.nephewRow = pick(1, 4);
    d.nephewCount = pick(1, 3);
  }
  if (chance(20)) {
    d.uncleRow = pick(1, 8);
    d.uncleCount = pick(1, 3);
  }
  return c;
}

// What must not depend on the order: every count, every counted-only input, the
// special case, the base and each present kind's fraction per person.
std::string Signature(const CaseModel& m) {
  std::string s;
  for (int i = 1; i <= kInputCount; ++i) {
    s += std::to_string(m.Count(i));
    if (m.Input(i).countedOnly) s += "c";
    s += ' ';
  }
  const CaseResult& r = m.Result();
  s += "| special " + std::to_string(r.specialCase) + " base " + std::to_string(r.base) + " |";
  for (const KindShare& k : r.kinds) s += " " + std::to_string(k.kind) + ":" + k.fraction;
  return s;
}

using Action = std::function<void(CaseModel&, DialogSet&)>;

// One step a user takes per value of the case: the sex, each count, the siblings
// box, each dialog's choice. The school comes first: it decides which rows a dialog
// offers, so a choice is made under it.
std::vector<Action> Actions(const RandomCase& c) {
  std::vector<Action> out;
  out.push_back([c](CaseModel& m, DialogSet&) { m.SetSex(c.sex); });
  for (auto [input, n] : c.counts)
    out.push_back([input, n](CaseModel& m, DialogSet&) { m.SetCount(input, n); });
  if (c.box) out.push_back([](CaseModel& m, DialogSet&) { m.SetSiblingsBox(true); });
  // Each dialog's choice applied on its own, as zalvar-calc applies it.
  const auto& d = c.dialogs;
  auto only = [](auto set) {
    CaseRequest r;
    set(r.dialogs);
    return [r](CaseModel&, DialogSet& dialogs) { ApplyDialogOptions(r, dialogs); };
  };
  if (d.jdLevel) out.push_back(only([&](DialogOptions& o) { o.jdLevel = d.jdLevel; }));
  if (d.grandmothersGiven)
    out.push_back(only([&](DialogOptions& o) {
      o.grandmothersGiven = true;
      o.grandmothers = d.grandmothers;
    }));
  if (d.descendantsGiven)
    out.push_back(only([&](DialogOptions& o) {
      o.descendantsGiven = true;
      o.descendants = d.descendants;
    }));
  if (d.nephewRow)
    out.push_back(only([&](DialogOptions& o) {
      o.nephewRow = d.nephewRow;
      o.nephewCount = d.nephewCount;
    }));
  if (d.uncleRow)
    out.push_back(only([&](DialogOptions& o) {
      o.uncleRow = d.uncleRow;
      o.uncleCount = d.uncleCount;
    }));
  return out;
}

std::string Enter(const RandomCase& c, const std::vector<Action>& actions,
                  const std::vector<size_t>& order) {
  CaseModel m;
  DialogSet dialogs(m);
  PrepareDialogs(m, dialogs);
  m.ChangeMth(c.madhhab);
  for (size_t i : order) actions[i](m, dialogs);
  m.FindTrk();
  return Signature(m);
}

std::string ThroughRequest(const RandomCase& c) {
  CaseRequest r;
  r.madhhab = c.madhhab;
  r.sex = c.sex;
  r.siblingsTwoPlus = c.box;
  for (auto [input, n] : c.counts) r.counts[input] = n;
  r.dialogs = c.dialogs;
  CaseModel m;
  RunCase(r, m);
  return Signature(m);
}

TEST(EntryOrder, EveryOrderGivesTheSameCase) {
  std::mt19937 rng(20240611);
#ifdef ZALVAR_SANITIZED
  const int cases = 300;
#else
  const int cases = 2500;
#endif
  int failures = 0;
  for (int n = 0; n < cases && failures < 10; ++n) {
    const RandomCase c = MakeCase(rng);
    const auto actions = Actions(c);
    std::vector<size_t> order(actions.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const size_t panelSteps = order.size() - (c.dialogs.jdLevel != 0) -
                              c.dialogs.grandmothersGiven - c.dialogs.descendantsGiven -
                              (c.dialogs.nephewRow != 0) - (c.dialogs.uncleRow != 0);
    const std::string countsFirst = Enter(c, actions, order);
    std::vector<std::pair<std::string, std::string>> others;
    std::vector<size_t> dialogsFirst(order.begin() + panelSteps, order.end());
    dialogsFirst.insert(dialogsFirst.end(), order.begin(), order.begin() + panelSteps);
    others.emplace_back("dialogs first", Enter(c, actions, dialogsFirst));
    std::vector<size_t> reversed(order.rbegin(), order.rend());
    others.emplace_back("reversed", Enter(c, actions, reversed));
    for (int k = 0; k < 2; ++k) {
      std::vector<size_t> shuffled = order;
      std::shuffle(shuffled.begin(), shuffled.end(), rng);
      others.emplace_back("interleaved", Enter(c, actions, shuffled));
    }
    others.emplace_back("zalvar-calc request", ThroughRequest(c));
    for (const auto& [how, sig] : others)
      if (sig != countsFirst) {
        ADD_FAILURE() << Describe(c) << "\n  counts first: " << countsFirst << "\n  " << how << ": "
                      << sig;
        ++failures;
        break;
      }
  }
}

}  // namespace
}  // namespace zalvar::cli
