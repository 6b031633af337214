// Speed of the proximity method: the exclusion and the whole result over all 336
// relations of the list, through the case model and through the bare steps.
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

}  // namespace

BENCHMARK_MAIN();
