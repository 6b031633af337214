// Speed of the engine: one FindTrk per case over a fixed, varied corpus, a case
// computed from scratch, and zalvar-calc --batch --json as a whole process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/request.h"
#include "cli/run.h"

using namespace zalvar;
using namespace zalvar::cli;

namespace {
// Ordinary cases, the classical special cases, increase, return, the grandfather
// with siblings, large families.
const std::vector<std::string> kCorpus = {
    "father=1 mother=1",
    "son=1 daughter=2 wife=1 mother=1 father=1",
    "wife=1 daughter=2 mother=1 father=1",
    "--sex female husband=1 full-sister=2",
    "--sex female husband=1 daughter=2 father=1",
    "wife=1 daughter=1 mother=1",
    "--sex female husband=1 grandmother=1",
    "wife=1 kindred=1",
    "son=2 daughter=1 mother=1",
    "--sex female husband=1 mother=1 father=1",
    "wife=1 mother=1 father=1",
    "--madhhab shafii --sex female husband=1 mother=1 maternal-sibling=2 full-brother=1",
    "--madhhab shafii --sex female husband=1 mother=1 grandfather=1 full-sister=1",
    "--madhhab maliki --sex female husband=1 mother=1 grandfather=1 paternal-brother=2",
    "--madhhab shafii grandfather=1 full-brother=3",
    "--madhhab shafii grandfather=1 full-sister=1 paternal-brother=1",
    "--madhhab hanbali --sex female husband=1 mother=1 daughter=2 grandfather=1 full-sister=1",
    "daughter=1 full-sister=1 wife=3",
    "full-sister=2 paternal-brother=1 paternal-sister=1 mother=1",
    "daughter=2 sons-daughter=1 full-nephew=1",
    "wife=4 son=7 daughter=9 mother=1 father=1",
    "maternal-sibling=3 full-uncle=2 wife=2",
    "emancipator=1 --sex female husband=1",
    "--madhhab maliki daughter=1 treasury=1",
};

// A family of several hundred persons: one result row each.
const std::string kLargeCase = "son=200 daughter=200 wife=4 father=1 mother=1 grandmother=2";

std::vector<CaseRequest> Requests() {
  std::vector<CaseRequest> out;
  for (const auto& line : kCorpus) out.push_back(ParseArguments(SplitWords(line), true).request);
  return out;
}

// One FindTrk per iteration over the corpus' cases, then `read` of what it left.
template <typename Read>
void FindTrkThenRead(benchmark::State& state, Read read) {
  const auto requests = Requests();
  std::vector<CaseModel> models(requests.size());
  for (size_t i = 0; i < requests.size(); ++i) RunCase(requests[i], models[i]);
  size_t i = 0;
  for (auto _ : state) {
    models[i].FindTrk();
    read(models[i]);
    if (++i == models.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// The calculation alone: its texts are written when first read, and nothing reads them.
void BM_FindTrk(benchmark::State& state) {
  FindTrkThenRead(state, [](const CaseModel&) {});
}
BENCHMARK(BM_FindTrk);

// The calculation and the texts of its result (fractions, percentages, amounts), as
// the compact JSON reads them.
void BM_FindTrkAndShares(benchmark::State& state) {
  FindTrkThenRead(state, [](const CaseModel& m) { benchmark::DoNotOptimize(m.Result().kinds.data()); });
}
BENCHMARK(BM_FindTrkAndShares);

// The same with the result table read after each calculation, as the window and the
// full JSON read it: the calculation and the writing of its table.
void BM_FindTrkAndTable(benchmark::State& state) {
  FindTrkThenRead(state, [](const CaseModel& m) {
    benchmark::DoNotOptimize(m.Table().data());
    benchmark::DoNotOptimize(m.AbsentText().data());
  });
}
BENCHMARK(BM_FindTrkAndTable);

void BM_FindTrkLarge(benchmark::State& state) {
  CaseModel m;
  RunCase(ParseArguments(SplitWords(kLargeCase), true).request, m);
  for (auto _ : state) {
    m.FindTrk();
    benchmark::DoNotOptimize(m.Table().data());
  }
}
BENCHMARK(BM_FindTrkLarge);

// The refresh of a case of arg persons (son's sons, grandmothers and two wives)
// with a name typed beside every person: each one goes back to its row.
void BM_RefreshWithNames(benchmark::State& state) {
  const int persons = static_cast<int>(state.range(0));
  CaseModel m;
  m.SetRefreshScope(RefreshScope::InputsAndResult);  // the result grid is on view
  std::array<int, kInputCount + 1> counts{};
  counts[zojat] = 2;
  counts[ebnebn] = std::min(persons - 2, 9999);
  counts[jda] = persons - 2 - counts[ebnebn];
  m.LoadCase(counts, false);
  std::vector<ResRow> rows = m.Table();
  for (size_t r = 1; r < rows.size(); ++r)
    if (m.NameEditable(r)) rows[r][1] = "name " + std::to_string(r);
  m.SwapTable(rows);
  m.FillNamesMemo();
  if (m.Table().size() < static_cast<size_t>(persons)) state.SkipWithError("the case is too small");
  for (auto _ : state) {
    m.AllShow();
    benchmark::DoNotOptimize(m.Table().data());
  }
  if (m.Table()[m.Table().size() - 4][1].empty()) state.SkipWithError("a name was lost");
  state.counters["rows"] = static_cast<double>(m.Table().size());
}
BENCHMARK(BM_RefreshWithNames)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// What one batch line costs inside the process: a fresh case, the exclusion pass,
// the calculation and the JSON text; arg 1 the object of --json=compact.
void BM_CaseToJson(benchmark::State& state) {
  const bool compact = state.range(0) != 0;
  const auto requests = Requests();
  const CaseModel pristine;
  std::string out;
  size_t i = 0;
  for (auto _ : state) {
    CaseModel m = pristine;
    const Outcome o = RunCase(requests[i], m);
    out.clear();
    if (compact)
      AppendCompactJson(out, m, o);
    else
      AppendJson(out, m, o);
    benchmark::DoNotOptimize(out.data());
    if (++i == requests.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CaseToJson)->Arg(0)->Arg(1);

// zalvar-calc --batch --json as a whole process: start-up, reading, computing and
// writing every line. Arg 0 the number of lines, arg 1 1 for --json=compact, arg 2 the
// --jobs given (0: none, every core).
void BM_BatchProcess(benchmark::State& state) {
  const long lines = state.range(0);
  const bool compact = state.range(1) != 0;
  const long jobs = state.range(2);
  // A name of this process's own: other benchmark runs may share the machine.
  const std::string input = "/tmp/zalvar_bench_batch_" + std::to_string(getpid()) + ".txt";
  {
    std::ofstream f(input);
    for (long n = 0; n < lines; ++n) f << kCorpus[n % kCorpus.size()] << '\n';
  }
  const std::string cmd = std::string(ZALVAR_CALC) + " --batch " +
                          (compact ? "--json=compact" : "--json") +
                          (jobs ? " --jobs " + std::to_string(jobs) : std::string()) + " < " +
                          input + " > /dev/null";
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("zalvar-calc failed");
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.SetItemsProcessed(state.iterations() * lines);
  std::remove(input.c_str());
}
BENCHMARK(BM_BatchProcess)
    ->Args({100000, 0, 0})
    ->Args({100000, 1, 0})
    ->Args({100000, 0, 1})
    ->Args({100000, 1, 1})
    ->ArgNames({"lines", "compact", "jobs"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
