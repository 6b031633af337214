// Heir names on a command line or a batch line: control names in any letter case,
// the English aliases and their plurals; anything else is no heir.
#include <gtest/gtest.h>

#include <string>

#include "cli/request.h"

namespace zalvar::cli {
namespace {

TEST(HeirNames, EveryControlNameInAnyCaseIsItsOwnInput) {
  for (int i = 1; i <= kInputCount; ++i) {
    const std::string name(kInputs[i].name);
    std::string upper = name;
    for (char& ch : upper)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    EXPECT_EQ(ResolveHeirName(name), i) << name;
    EXPECT_EQ(ResolveHeirName(upper), i) << upper;
  }
}

TEST(HeirNames, AliasesPluralsAndStrangers) {
  const struct {
    const char* word;
    int input;
  } cases[] = {
      {"son", ebn},           {"Sons", ebn},          {"wives", zojat},
      {"WIFE", zojat},        {"grandfather", jd},    {"grandfathers", jd},
      {"half-sisters", akhtab}, {"great-granddaughter", BntEbnEbn},
      {"distant-kindred", rahm}, {"welfare", moslem},  {"return", farth},
      // Near misses and words no table holds.
      {"", 0},                {"so", 0},              {"sonss", 0},
      {"son ", 0},            {"wifes", zojat},       {"grand-father", 0},
      {"ابن", 0},             {"sons-daughters-daughter", 0},
      {"great-granddaughter-of-the-deceased", 0},  // longer than any spelling
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveHeirName(c.word), c.input) << c.word;
}

}  // namespace
}  // namespace zalvar::cli
