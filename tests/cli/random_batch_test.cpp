// A large seeded batch mixing good and bad lines: every good line hands out exactly
// the whole estate, every bad line gives one valid JSON error line.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "calc_runner.h"
#include "json_check.h"

namespace zalvar::testing {
namespace {

struct Heir {
  const char* name;
  int limit;
};

constexpr Heir kHeirs[] = {
    {"ebn", 200},      {"bnt", 200},      {"ebnebn", 9999}, {"bntebn", 200}, {"zoj", 1},
    {"zojat", 4},      {"ab", 1},         {"om", 1},        {"jd", 1},       {"jda", 9999},
    {"shg", 200},      {"shga", 200},     {"akhab", 200},   {"akhtab", 200}, {"akhwaom", 200},
    {"ebnshg", 200},   {"ebnakhab", 200}, {"amshg", 200},   {"amab", 200},   {"ebnamshg", 200},
    {"ebnamab", 200},  {"motek", 200},    {"BytAlmal", 1},  {"rahm", 1},     {"moslem", 1},
    {"BntEbnEbn", 200}};
constexpr size_t kHeirCount = sizeof kHeirs / sizeof kHeirs[0];

// The engine's raw output only, so that the lines are the same with every library.
class Dice {
 public:
  explicit Dice(uint32_t seed) : engine_(seed) {}
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(engine_() % n); }
  bool OneIn(uint32_t n) { return Below(n) == 0; }

 private:
  std::mt19937 engine_;
};

std::string GoodLine(Dice& dice) {
  std::string line;
  bool used[kHeirCount] = {};
  for (uint32_t k = 1 + dice.Below(5); k > 0; --k) {
    const size_t h = dice.Below(kHeirCount);
    if (used[h]) continue;
    used[h] = true;
    const int limit = kHeirs[h].limit;
    // Mostly small families; now and then any count up to the limit (the result table
    // then has a row per person, which is what makes a line slow).
    const uint32_t pick = dice.Below(100);
    const int count = pick < 70   ? std::min<int>(limit, 1 + static_cast<int>(pick % 3))
                      : pick < 98 ? std::min<int>(limit, static_cast<int>(dice.Below(21)))
                                  : static_cast<int>(dice.Below(static_cast<uint32_t>(limit) + 1));
    line += std::string(kHeirs[h].name) + "=" + std::to_string(count) + " ";
  }
  static const char* kSchools[] = {"hanafi", "maliki", "shafii", "hanbali"};
  if (dice.OneIn(2)) line += std::string("--madhhab ") + kSchools[dice.Below(4)] + " ";
  if (dice.OneIn(3)) line += "--sex female ";
  if (dice.OneIn(4)) line += "--estate " + std::to_string(1 + dice.Below(1000000)) + " ";
  if (dice.OneIn(5)) {
    // Levels the descendants dialog can leave: female lines each below the last.
    const int f1 = 1 + static_cast<int>(dice.Below(6));
    const int f2 = f1 + 1 + (f1 < 6 ? static_cast<int>(dice.Below(2)) : 0);
    const int f3 = f2 + 1;
    line += "--levels " + std::to_string(1 + dice.Below(6)) + "," +
            std::to_string(1 + dice.Below(6)) + "," + std::to_string(f1) + "," +
            std::to_string(f2) + "," + std::to_string(f3) + " ";
  }
  return line;
}

std::string BadLine(Dice& dice) {
  const std::string good = GoodLine(dice);
  switch (dice.Below(10)) {
    case 0:
      return good + "nobody=1";
    case 1:
      return good + "farth=" + std::to_string(1 + dice.Below(9999));
    case 2:
      return good + "ebn=1 son=1";
    case 3:
      return good + "--levels 1,2," + std::to_string(2 + dice.Below(4)) + ",2,3";
    case 4:
      return good + "bnt=" + std::to_string(201 + dice.Below(100000));
    case 5:
      return good + "son=\xff\xfe";
    case 6:
      return good + "--json";
    case 7:
      return good + "\"unbalanced";
    case 8:
      return good + "zojat=-" + std::to_string(1 + dice.Below(9));
    default:
      return std::string(1 + dice.Below(3), ' ');  // an empty line
  }
}

using Int = __int128;

Int Gcd(Int a, Int b) {
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  while (b != 0) {
    const Int t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// The sum of count × person fraction over the "heirs" array; false when unreadable.
bool EstateHandedOut(const std::string& json, Int& num, Int& den) {
  num = 0;
  den = 1;
  size_t at = json.find("\"heirs\":[");
  if (at == std::string::npos) return false;
  const size_t end = json.find("],\"table\"", at);
  if (end == std::string::npos) return false;
  while (true) {
    const size_t count = json.find("\"count\":", at);
    if (count == std::string::npos || count > end) break;
    const size_t person = json.find("\"person\":\"", count);
    if (person == std::string::npos || person > end) return false;
    const Int n = std::stoll(json.substr(count + 8));
    const size_t p = person + 10;
    const std::string text = json.substr(p, json.find('"', p) - p);
    const size_t slash = text.find('/');
    const Int u = std::stoll(text.substr(0, slash));
    const Int d = slash == std::string::npos ? 1 : std::stoll(text.substr(slash + 1));
    if (d <= 0) return false;
    num = num * d + n * u * den;
    den *= d;
    const Int g = Gcd(num, den);
    if (g > 1) num /= g, den /= g;
    at = person;
  }
  return true;
}

// The sanitizer build runs a program many times slower; the optimised build runs all.
#ifdef __SANITIZE_ADDRESS__
constexpr int kLines = 20000;
#else
constexpr int kLines = 100000;
#endif

TEST(RandomBatch, GoodLinesHandOutTheWholeEstateAndBadLinesGiveOneJsonError) {
  Dice dice(20260213);
  std::string input;
  std::vector<bool> bad;
  bad.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    bad.push_back(dice.OneIn(4));
    input += (bad.back() ? BadLine(dice) : GoodLine(dice)) + "\n";
  }
  const CalcRun run = RunCalc({"--batch"}, input);
  ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 500);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), static_cast<size_t>(kLines));
  int failures = 0;
  for (int i = 0; i < kLines && failures < 10; ++i) {
    const std::string& line = lines[i];
    const std::string errorStart = "{\"line\":" + std::to_string(i + 1) + ",\"error\":";
    bool ok = JsonCheck::IsValid(line);
    if (bad[i]) {
      ok = ok && line.rfind(errorStart, 0) == 0;
    } else {
      Int num = 0, den = 1;
      ok = ok && line.find("\"error\":") == std::string::npos && EstateHandedOut(line, num, den) &&
           num == den;
    }
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "line " << i + 1 << (bad[i] ? " (bad)" : " (good)") << ": "
                    << line.substr(0, 400);
    }
  }
}

}  // namespace
}  // namespace zalvar::testing
