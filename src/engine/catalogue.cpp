/*
 * Builds the fixed lookup tables the calculation and the interface read by number. `kInputs` turns
 * each numbered input into its control name, panel label, upper limit and the one or two kinds its
 * count feeds. `kKinds` names every column of the working table in Arabic and English.
 * `InputByName` maps a control or command-line name back to its input number. `RulesOf` gives one
 * school's switches and falls back to the Hanafi row for any number outside 0..3.
 */
#include "engine/catalogue.h"

namespace zalvar {

// Entry 0 is blank so that an index equals its `HeirInput` number. A nonzero fifth field means the
// count picks the kind: `bnt` with 1 feeds `kDaughter`, and with 2 or more it feeds `kDaughters`.
const std::array<InputInfo, kInputCount + 1> kInputs = {{
    {"", "", 0, 0, 0},
    {"ebn", "ابن  1", 200, kSons, 0},
    {"bnt", "بنت  1", 200, kDaughter, kDaughters},
    {"ebnebn", "ابن  ابن  2", 9999, kSonsSons, 0},
    {"bntebn", "بنت  ابن  2", 200, kSonsDaughter, kSonsDaughters},
    {"zoj", "زوج ", 1, kHusband, 0},
    {"zojat", "زوجات ", 4, kWives, 0},
    {"ab", "أب ", 1, kFather, 0},
    {"om", "أم ", 1, kMother, 0},
    {"jd", "جد 1", 1, kGrandfather, 0},
    {"jda", "جدات ", kUnlimited, kGrandmothers, 0},
    {"shg", "أشقاء ", 200, kFullBrother, kFullBrothers},
    {"shga", "شقيقات ", 200, kFullSister, kFullSisters},
    {"akhab", "أخوة لأب", 200, kPaternalBrother, kPaternalBrothers},
    {"akhtab", "أخوات لأب", 200, kPaternalSister, kPaternalSisters},
    {"akhwaom", "أخوة وأخوات لأم", 200, kMaternalSibling, kMaternalSiblings},
    {"ebnshg", "ابن شقيق 1", 200, kFullNephew, 0},
    {"ebnakhab", "ابن أخ لأب 1", 200, kPaternalNephew, 0},
    {"amshg", "عم شقيق ", 200, kFullUncle, 0},
    {"amab", "عم لأب", 200, kPaternalUncle, 0},
    {"ebnamshg", "ابن عم شقيق", 200, kFullCousin, 0},
    {"ebnamab", "ابن عم لأب", 200, kPaternalCousin, 0},
    {"motek", "المعتِق فعصبته أو المعتِقة", 200, kManumitter, 0},
    {"BytAlmal", "بيت المال المنتظم", 1, kTreasury, 0},
    {"farth", "فروض", 9999, kReturnToSharers, 0},
    {"rahm", "ذوو الأرحام", 1, kDistantKindred, 0},
    {"moslem", "مصالح المسلمين", 1, kMuslimInterests, 0},
    {"BntEbnEbn", "بنت  ابن  ابن  3", 200, kSonsSonsDaughter, kSonsSonsDaughters},
}};

// Indexed directly by `Kind`. The two blank rows at 0 and 1 put `kSons` (2) at index 2, so the row
// order must follow the enum.
const std::array<KindInfo, kColumns> kKinds = {{
    {"", ""},
    {"", ""},
    {"أبناء", "sonS"},
    {"بنت ", "daughter "},
    {"بنتان فأكثر", "daughterS"},
    {"أبناء ابن ", "sons of son"},
    {"بنت  ابن ", "Dat son"},
    {"بنتا ابن  فأكثر", "daughterS of son"},
    {"زوج ", "Husband "},
    {"زوجات ", "WiveS"},
    {"أب ", "FT."},
    {"أم ", "MT."},
    {"جد ", "Grandfather "},
    {"جدات ", "GrandmotherS"},
    {"شقيق  ", "Brother "},
    {"أشقاء  ", "BrotherS "},
    {"شقيقة ", "Sister "},
    {"شقيقتان فأكثر", "SisterS"},
    {"أخ لأب", "Half Brother"},
    {"أخوة لأب", "Half BrotherS"},
    {"أخت لأب", "Half Sister"},
    {"أختان لأب فأكثر", "Half SisterS"},
    {"أخ أو أخت لأم", "1 Mother's Offspring"},
    {"أخوة وأخوات لأم", "Mother's OffspringS"},
    {"ابن  شقيق  ", "son-brother"},
    {"ابن  أخ لأب", "son-half brother"},
    {"عم  شقيق  ", "Uncle(two)"},
    {"عم  لأب", "Uncle(Fth)"},
    {"ابن  عم  شقيق  ", "Cousin(two)"},
    {"ابن  عم  لأب", "Cousin(Fth)"},
    {"المعتِق فعصبته أو المعتِقة", "Manumitter"},
    {"بيت المال", "Treasury"},
    {"الرد على ذوي الفروض", ""},
    {"ذوو الأرحام", "Relatives-Maternal"},
    {"مصالح المسلمين", "Interests of Moslems"},
    {"بنت  ابن  ابن ", ""},
    {"بنتا ابن  ابن  فأكثر", "Dat.s son son "},
}};

// A linear scan from 1 skips the unused entry 0, so a result of 0 only ever means the name is
// unknown.
int InputByName(std::string_view name) {
  for (int i = 1; i <= kInputCount; ++i)
    if (kInputs[i].name == name) return i;
  return 0;
}

// Both name arrays are indexed by the `Madhhab` value, Hanafi = 0 to Hanbali = 3.
const std::array<std::string_view, 4> kMadhhabNamesAr = {
    "المذهب الحنفي", "المذهب المالكي", "المذهب الشافعي", "المذهب الحنبلي"};
const std::array<std::string_view, 4> kMadhhabNamesEn = {
    "Hanafy Doctring", "Malky Doctring", "Shafy Doctring", "Hanbly Doctring"};

namespace {
// The rows follow the `Madhhab` order. The values in each row follow the member order of
// `MadhhabRules`, as the column comment lists them.
const std::array<MadhhabRules, 4> kRules = {{
    // JdWithSiblings, Mushtaraka, MaxGrandmothers, RaddToFarth, RhmBeforeTreasury,
    // AncestorExcludesGrandmother, NearPaternalExcludesFarMaternal
    {false, false, kUnlimited, true, true, true, true},   // Hanafi
    {true, true, 2, false, false, true, false},           // Maliki
    {true, true, kUnlimited, false, false, true, false},  // Shafii
    {true, false, 3, true, true, false, true},            // Hanbali
}};
}  // namespace

const MadhhabRules& RulesOf(int madhhab) {
  // A school number outside the range gets the Hanafi rules rather than an out-of-bounds read:
  // `RulesOf(7)` returns `kRules[0]`.
  if (madhhab < 0 || madhhab > 3) madhhab = 0;
  return kRules[madhhab];
}

}  // namespace zalvar
