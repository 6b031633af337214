// Speed of the kindred methods: the proximity method over all 336 relations of its
// list, and one whole substitution run (every pass, the substituted cases and the
// sibling cases through the main engine) with relatives on every kind of line.
#include <benchmark/benchmark.h>

#include "kindred/kindred_case.h"

using namespace zalvar;

namespace {

// Every relation with a count: the exclusion leaves the nearest class.
void BM_QrbCalcPAllRelations(benchmark::State& state) {
  KindredCase k;
  k.SetWives(2);
  for (int n = kRhmRowCount; n >= 1; --n) k.SetCount1(n, 1 + n % 3);
  for (auto _ : state) {
    k.Calculate();
    benchmark::DoNotOptimize(k.RhmRes().data());
  }
}
BENCHMARK(BM_QrbCalcPAllRelations);

// The split and the common base with every relation present at once: no exclusion
// thins the list, so every side of the ancestor tree carries persons.
void BM_FindResHanafyNewEveryRelation(benchmark::State& state) {
  ProximityInput in;
  in.relations = &KindredRelations::Seeded();
  in.counts.assign(kRhmRowCount + 1, 1);
  in.spouseSelector = 1;
  in.spouseRemainder = {3, 4};
  const int mgCount = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto lines = FindResHanafyNew(in, mgCount);
    auto result = ExpandPersonColumns(std::move(lines), {5000, 3, 12}, true);
    benchmark::DoNotOptimize(result.grid.data());
  }
}
BENCHMARK(BM_FindResHanafyNewEveryRelation)->Arg(1)->Arg(9);

// The row of a relation that the school shows.
int RowOf(const KindredCase& k, int no2) {
  for (int id : k.Relations().NzlIdsOf(no2))
    if (k.InSchoolFilter(id)) return id;
  return 0;
}

// Hanbali, a wife, the descendants tree with three heads, the father's dead sisters'
// children, the mother's brothers and sisters, the father's mother's father, the dead
// siblings' children and an uncle's daughters: the window recalculates this on every
// change.
void BM_NzlCalcPEveryLine(benchmark::State& state) {
  KindredCase k;
  k.SetSchool(Hanbali);
  k.SetWives(1);
  using B = DescendantsTree::Button;
  const int r0 = k.Tree().Roots()[0];
  k.TreeAdd(B::SonBelow, r0);
  k.TreeAdd(B::DaughterBelow, r0);
  k.TreeAdd(B::DaughterBelow, k.TreeAdd(B::DaughterSameLevel, r0));
  k.TreeAdd(B::SonBelow, k.Tree().Roots()[2]);
  for (auto [no2, c] : {std::pair{101, 2}, {102, 1}, {24, 1}, {97, 1}})
    k.SetCount2(RowOf(k, no2), c);
  const auto group = [&](int g, int kind, int sons, int daughters) {
    k.SetIntermediaries(g, kind, 1);
    for (const auto& c : k.Tables().akChild)
      if (c.gId == g && c.KId == kind) k.SetIntermediaryChildren(c.id, sons, daughters);
  };
  group(1, 2, 1, 2);
  group(15, 1, 0, 2);
  group(16, 2, 1, 1);
  group(28, 1, 0, 1);
  for (auto _ : state) {
    k.Calculate();
    benchmark::DoNotOptimize(k.RhmRes().data());
  }
  state.counters["persons"] = static_cast<double>(k.RhmRes().size() - 1);
}
BENCHMARK(BM_NzlCalcPEveryLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
