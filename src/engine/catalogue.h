// The heir catalogue: the 27 numbered inputs of a case, the 35 heir kinds the
// calculation distinguishes, the schools of law and the switches each one sets.
#pragma once

#include <array>
#include <string_view>

namespace zalvar {

// Numbered 1..27; the case file and the exclusion table address counts by number.
enum HeirInput : int {
  ebn = 1,
  bnt,
  ebnebn,
  bntebn,
  zoj,
  zojat,
  ab,
  om,
  jd,
  jda,
  shg,
  shga,
  akhab,
  akhtab,
  akhwaom,
  ebnshg,
  ebnakhab,
  amshg,
  amab,
  ebnamshg,
  ebnamab,
  motek,
  BytAlmal,
  farth,
  rahm,
  moslem,
  BntEbnEbn,
};

constexpr int kInputCount = 27;
constexpr int kFirstKind = 2;
constexpr int kLastKind = 36;
constexpr int kColumns = 37;  // columns 0..36 of the working table
constexpr int kUnlimited = 9999;

struct InputInfo {
  std::string_view name;     // control name, also the command-line name
  std::string_view label;    // Arabic panel label of a new case
  int upperLimit;
  int kindOne;   // kind fed by a count of 1 (or any count when kindMany is 0)
  int kindMany;  // kind fed by a count of 2 or more; 0 when the input feeds one kind
};

// Indexed 1..27; entry 0 is unused.
extern const std::array<InputInfo, kInputCount + 1> kInputs;

struct KindInfo {
  std::string_view arabic;   // default kind name (row 1 of the working table)
  std::string_view english;  // the program's English term, empty where it has none
};

// Indexed 0..36; entries 0 and 1 are unused.
extern const std::array<KindInfo, kColumns> kKinds;

// Looks an input up by its control name; 0 when unknown.
int InputByName(std::string_view name);

enum Madhhab : int { Hanafi = 0, Maliki = 1, Shafii = 2, Hanbali = 3 };

extern const std::array<std::string_view, 4> kMadhhabNamesAr;
extern const std::array<std::string_view, 4> kMadhhabNamesEn;

// The switches a school of law sets; RulesOf gives them for a school.
struct MadhhabRules {
  bool JdWithSiblings;
  bool MushtarakaShares;
  int MaxGrandmothers;  // kUnlimited when the school sets no limit
  bool RaddToFarth;
  bool RhmBeforeTreasury;
  bool AncestorExcludesGrandmother;
  bool NearPaternalExcludesFarMaternal;
};

const MadhhabRules& RulesOf(int madhhab);

}  // namespace zalvar
