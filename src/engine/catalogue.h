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

// The 35 heir kinds, the columns 2..36 of the working table. An input feeds one
// kind, or two when one person and several persons take different shares (one
// daughter a half, two or more two thirds).
enum Kind : int {
  kSons = 2,                  // أبناء: sons, one or more (residuary)
  kDaughter,                  // بنت: one daughter
  kDaughters,                 // بنتان فأكثر: two or more daughters
  kSonsSons,                  // أبناء ابن: son's sons
  kSonsDaughter,              // بنت ابن: one son's daughter
  kSonsDaughters,             // بنتا ابن فأكثر: two or more son's daughters
  kHusband,                   // زوج
  kWives,                     // زوجات: one to four wives, who share one share
  kFather,                    // أب
  kMother,                    // أم
  kGrandfather,               // جد: the father's father (or higher)
  kGrandmothers,              // جدات: the grandmothers, who share one sixth
  kFullBrother,               // شقيق: one full brother
  kFullBrothers,              // أشقاء: two or more full brothers
  kFullSister,                // شقيقة: one full sister
  kFullSisters,               // شقيقتان فأكثر: two or more full sisters
  kPaternalBrother,           // أخ لأب: one paternal half-brother
  kPaternalBrothers,          // أخوة لأب: two or more
  kPaternalSister,            // أخت لأب: one paternal half-sister
  kPaternalSisters,           // أختان لأب فأكثر: two or more
  kMaternalSibling,           // أخ أو أخت لأم: one maternal half-sibling
  kMaternalSiblings,          // أخوة وأخوات لأم: two or more, sharing a third
  kFullNephew,                // ابن شقيق: son of a full brother
  kPaternalNephew,            // ابن أخ لأب: son of a paternal half-brother
  kFullUncle,                 // عم شقيق: the father's full brother
  kPaternalUncle,             // عم لأب: the father's paternal half-brother
  kFullCousin,                // ابن عم شقيق: son of a full uncle
  kPaternalCousin,            // ابن عم لأب: son of a paternal uncle
  kManumitter,                // المعتق: the one who freed the deceased, or his residuaries
  kTreasury,                  // بيت المال: the public treasury as residuary
  kReturnToSharers,           // الرد على ذوي الفروض: the remainder returned to the sharers
  kDistantKindred,            // ذوو الأرحام: the distant kindred as a class
  kMuslimInterests,           // مصالح المسلمين: the Muslims' common interests
  kSonsSonsDaughter,          // بنت ابن ابن: one son's son's daughter
  kSonsSonsDaughters,         // بنتا ابن ابن فأكثر: two or more
};

// The special cases a case can be classified as; 0 is an ordinary case. The case
// file and the JSON carry the number.
enum SpecialCaseId : int {
  kNormalCase = 0,
  kUmariyyaHusband = 1,  // العمرية: husband, mother and father
  kUmariyyaWife = 2,     // العمرية: wife (or wives), mother and father
  kMushtaraka = 3,       // المشتركة: the full siblings share the maternal siblings' third
  kAkdariyya = 4,        // الأكدرية: husband, mother, grandfather and one sister
  kMuaddah = 5,          // المعادة: named in the tables, never classified
  kMalikiyya = 6,        // المالكية: husband, mother, grandfather and paternal brothers
  kShibhMalikiyya = 7,   // شبه المالكية: the same with full brothers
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
