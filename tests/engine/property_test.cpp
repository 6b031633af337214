// Every combination of the main heirs with counts 0, 1 and 2, in all four schools
// and for both sexes: each case computes, no share is negative, and the persons'
// shares add up to exactly the whole estate.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "engine/case_model.h"
#include "engine/checked.h"

namespace zalvar {
namespace {

using i128 = __int128;

struct Axis {
  int input;
  int maxCount;
};

bool ParseFraction(const std::string& text, int64_t& u, int64_t& d) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) return false;
  auto r1 = std::from_chars(text.data(), text.data() + slash, u);
  auto r2 = std::from_chars(text.data() + slash + 1, text.data() + text.size(), d);
  return r1.ec == std::errc() && r2.ec == std::errc() && d > 0;
}

std::string Describe(const CaseModel& m, const std::array<int, kInputCount + 1>& counts) {
  std::string s = "school " + std::to_string(m.madhhab) + (m.sex ? " female:" : " male:");
  for (int i = 1; i <= kInputCount; ++i)
    if (counts[i] > 0 && i != moslem)
      s += " " + std::string(kInputs[i].name) + "=" + std::to_string(counts[i]);
  return s;
}

// Checks one computed case; returns an empty text when it holds.
std::string CheckWholeEstate(const CaseModel& m) {
  i128 num = 0, den = 1;
  for (int c : m.PresentKinds.Members()) {
    int64_t u, d;
    if (!ParseFraction(m.kindResults[c].fraction, u, d)) return "unreadable fraction of kind " + std::to_string(c);
    if (u < 0) return "negative share of kind " + std::to_string(c);
    // num/den += count*u/d, kept on a common denominator; the bases stay small.
    num = num * d + den * m.kindCount[c] * u;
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
  if (num != den) return "shares add up to " + std::to_string((long long)num) + "/" + std::to_string((long long)den);
  return {};
}

TEST(EngineProperty, EveryCombinationDividesTheWholeEstate) {
#ifdef ZALVAR_SANITIZED
  const long stride = 37;  // sanitizers make the engine several times slower
#else
  const long stride = 1;
#endif
  const std::vector<int> threeWay = {ebn, bnt, bntebn, jda, shg, shga, akhab, akhtab, akhwaom};
  std::vector<std::string> failures;
  long computed = 0, index = 0;
  for (int school = 0; school < 4; ++school) {
    for (int sex = 0; sex < 2; ++sex) {
      CaseModel pristine;
      pristine.ApplyMadhhab(school);
      pristine.sex = sex;
      std::vector<Axis> axes;
      for (int i : threeWay) axes.push_back({i, 2});
      axes.push_back({sex == 0 ? zojat : zoj, sex == 0 ? 2 : 1});
      for (int i : {ab, om, jd}) axes.push_back({i, 1});
      std::vector<int> odo(axes.size(), 0);
      while (true) {
        if (index++ % stride == 0) {
          std::array<int, kInputCount + 1> counts{};
          for (size_t a = 0; a < axes.size(); ++a) counts[axes[a].input] = odo[a];
          counts[moslem] = 1;
          CaseModel m = pristine;
          try {
            m.LoadCase(counts, false);
            m.FindTrk(false);
            ++computed;
            const std::string problem = CheckWholeEstate(m);
            if (!problem.empty() && failures.size() < 20)
              failures.push_back(Describe(m, counts) + ": " + problem);
          } catch (const std::exception& e) {
            if (failures.size() < 20) failures.push_back(Describe(m, counts) + ": " + e.what());
          }
        }
        size_t a = 0;
        while (a < axes.size() && odo[a] == axes[a].maxCount) odo[a++] = 0;
        if (a == axes.size()) break;
        ++odo[a];
      }
    }
  }
  EXPECT_GT(computed, 0);
  for (const auto& f : failures) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace zalvar
