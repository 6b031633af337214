// Every combination of the main heirs with counts 0, 1 and 2, in all four schools
// and for both sexes: each case computes, no share is negative, and the persons'
// shares add up to exactly the whole estate. The same over the lower descendant
// groups on several descent levels.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "engine/case_model.h"
#include "engine/checked.h"

namespace zalvar {
namespace {

using i128 = __int128;

bool ParseFraction(const std::string& text, int64_t& u, int64_t& d) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) return false;
  auto r1 = std::from_chars(text.data(), text.data() + slash, u);
  auto r2 = std::from_chars(text.data() + slash + 1, text.data() + text.size(), d);
  return r1.ec == std::errc() && r2.ec == std::errc() && d > 0;
}

std::string Describe(const CaseModel& m, const std::array<int, kInputCount + 1>& counts) {
  const auto& L = m.Levels();
  std::string s = "school " + std::to_string(m.School()) + (m.Sex() ? " female" : " male") +
                  " levels " + std::to_string(L.MaleLevel1) + "," + std::to_string(L.MaleLevel2) +
                  "," + std::to_string(L.FemaleLevel1) + "," + std::to_string(L.FemaleLevel2) +
                  "," + std::to_string(L.FemaleLevel3) + ":";
  for (int i = 1; i <= kInputCount; ++i)
    if (counts[i] > 0 && i != moslem)
      s += " " + std::string(kInputs[i].name) + "=" + std::to_string(counts[i]);
  return s;
}

// Checks one computed case; returns an empty text when it holds.
std::string CheckWholeEstate(const CaseModel& m) {
  i128 num = 0, den = 1;
  for (const KindShare& k : m.Result().kinds) {
    const int c = k.kind;
    int64_t u, d;
    if (!ParseFraction(k.fraction, u, d)) return "unreadable fraction of kind " + std::to_string(c);
    if (!(k.person == frec{u, d}))
      return "the exact fraction of kind " + std::to_string(c) + " is not its text";
    if (u < 0) return "negative share of kind " + std::to_string(c);
    // num/den += count*u/d, kept on a common denominator; the bases stay small.
    num = num * d + den * k.count * u;
    den = den * d;
    i128 a = num, b = den;
    while (b != 0) {
      i128 t = a % b;
      a = b;
      b = t;
    }
    if (a > 1) {
      num /= a;
      den /= a;
    }
  }
  if (num != den)
    return "shares add up to " + std::to_string((long long)num) + "/" +
           std::to_string((long long)den);
  return {};
}

struct Axis {
  int input;
  int from, to;
};

// Calls visit(index, pristine, counts) for every combination of the axes' counts
// (each from..to) in all four schools and for both sexes, on each of the given
// descent levels; index numbers the combinations from 0 in that order.
template <class Visit>
void ForEachCombination(const std::vector<Axis>& common, const std::vector<DescentLevels>& levelSets,
                        Visit&& visit) {
  long index = 0;
  for (const auto& levels : levelSets) {
    for (int school = 0; school < 4; ++school) {
      for (int sex = 0; sex < 2; ++sex) {
        CaseModel pristine;
        pristine.ApplyMadhhab(school);
        pristine.SetSexBeforeLoad(sex);
        pristine.SetLevels(levels);
        std::vector<Axis> axes = common;
        axes.push_back({sex == 0 ? zojat : zoj, 0, sex == 0 ? 2 : 1});
        std::vector<int> odo;
        for (const auto& a : axes) odo.push_back(a.from);
        while (true) {
          std::array<int, kInputCount + 1> counts{};
          for (size_t a = 0; a < axes.size(); ++a) counts[axes[a].input] = odo[a];
          counts[moslem] = 1;
          visit(index++, pristine, counts);
          size_t a = 0;
          while (a < axes.size() && odo[a] == axes[a].to) {
            odo[a] = axes[a].from;
            ++a;
          }
          if (a == axes.size()) break;
          ++odo[a];
        }
      }
    }
  }
}

// The big sweeps run as this many tests, so that ctest spreads them over the cores.
constexpr int kShards = 8;

// Whether shard `shard` computes combination `index`: the sweep keeps every
// stride-th combination, and the kept ones are dealt out to the shards in turn.
bool InShard(long index, long stride, int shard) {
  return index % stride == 0 && (index / stride) % kShards == shard;
}

// Computes the combinations of shard `shard` and checks each divides the whole estate.
void Sweep(const std::vector<Axis>& common, const std::vector<DescentLevels>& levelSets,
           long stride, int shard, std::vector<std::string>& failures, long& computed) {
  ForEachCombination(common, levelSets, [&](long index, const CaseModel& pristine,
                                            const std::array<int, kInputCount + 1>& counts) {
    if (!InShard(index, stride, shard)) return;
    CaseModel m = pristine;
    try {
      m.LoadCase(counts, false);
      m.FindTrk();
      ++computed;
      const std::string problem = CheckWholeEstate(m);
      if (!problem.empty() && failures.size() < 20)
        failures.push_back(Describe(m, counts) + ": " + problem);
    } catch (const std::exception& e) {
      if (failures.size() < 20) failures.push_back(Describe(m, counts) + ": " + e.what());
    }
  });
}

#ifdef ZALVAR_SANITIZED
constexpr long kStride = 37;  // sanitizers make the engine several times slower
#else
constexpr long kStride = 1;
#endif

std::vector<Axis> MainHeirAxes() {
  std::vector<Axis> axes;
  for (int i : {ebn, bnt, bntebn, jda, shg, shga, akhab, akhtab, akhwaom})
    axes.push_back({i, 0, 2});
  for (int i : {ab, om, jd}) axes.push_back({i, 0, 1});
  return axes;
}

// The shards between them take each combination the stride keeps exactly once and
// no other: a shard that skipped or repeated cases would go unnoticed otherwise.
TEST(EnginePropertyShards, TakeEveryKeptCombinationExactlyOnce) {
  for (long stride : {1L, 37L}) {
    std::vector<int> takers;
    ForEachCombination(MainHeirAxes(), {DescentLevels{}},
                       [&](long index, const CaseModel&, const std::array<int, kInputCount + 1>&) {
                         takers.push_back(0);
                         for (int shard = 0; shard < kShards; ++shard)
                           if (InShard(index, stride, shard)) ++takers[index];
                       });
    ASSERT_FALSE(takers.empty());
    for (size_t i = 0; i < takers.size(); ++i)
      ASSERT_EQ(takers[i], i % stride == 0 ? 1 : 0) << "stride " << stride << " combination " << i;
  }
}

class EngineProperty : public testing::TestWithParam<int> {};

TEST_P(EngineProperty, EveryCombinationDividesTheWholeEstate) {
  std::vector<std::string> failures;
  long computed = 0;
  Sweep(MainHeirAxes(), {DescentLevels{}}, kStride, GetParam(), failures, computed);
  EXPECT_GT(computed, 0);
  for (const auto& f : failures) ADD_FAILURE() << f;
}

// The third female group and the second male group take part in every rule that
// looks at descendants: a case that forgets them hands out more or less than the
// estate. Levels with the sons further down put the lower female groups beside them.
TEST_P(EngineProperty, LowerDescendantGroupsDivideTheWholeEstate) {
  std::vector<Axis> axes = {{BntEbnEbn, 1, 2}, {ebnebn, 0, 1}, {ebn, 0, 1},   {bnt, 0, 2},
                            {bntebn, 0, 2},    {ab, 0, 1},     {om, 0, 1},    {jd, 0, 1},
                            {shg, 0, 2},       {shga, 0, 1},   {akhab, 0, 2}, {jda, 0, 1}};
  const std::vector<DescentLevels> levelSets = {DescentLevels{}, DescentLevels{3, 4, 1, 2, 3},
                                                DescentLevels{4, 5, 1, 2, 3}};
  std::vector<std::string> failures;
  long computed = 0;
  Sweep(axes, levelSets, kStride * 3, GetParam(), failures, computed);
  EXPECT_GT(computed, 0);
  for (const auto& f : failures) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Shard, EngineProperty, testing::Range(0, kShards));

}  // namespace
}  // namespace zalvar
