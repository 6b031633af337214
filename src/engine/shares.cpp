// Presence and the fixed-share words: the count row of the working table, the share
// word of every present kind, the words of the special cases and the return kinds.
#include "engine/case_model.h"
#include "engine/messages.h"
#include "engine/vocabulary.h"

namespace zalvar {

void CaseModel::FillWarthaRowNum() {
  kindCount.fill(0);
  for (int i = 1; i <= kInputCount; ++i) {
    const int n = inputs[i].count;
    const auto& info = kInputs[i];
    if (info.kindMany == 0)
      kindCount[info.kindOne] = n;
    else if (n == 1)
      kindCount[info.kindOne] = 1;
    else if (n >= 2)
      kindCount[info.kindMany] = n;
  }
  for (int c = kFirstKind; c <= kLastKind; ++c) {
    if (kindCount[c] == 0)
      ResultTd1[2][c] = "0";
    else
      ResultTd1[2][c] = std::to_string(kindCount[c]);
  }
}

void CaseModel::FindJDWL() {
  ResultTd1[0][0].clear();
  if (Language)
    ResultTd1[0][1] = SpecialCase == kNormalCase ? "حصة عادية>" : "(حصة خاصة)>";
  else
    ResultTd1[0][1] = SpecialCase == kNormalCase ? "Normal >" : "Unnormal >";
  FillWarthaRowNum();
  FindResult();
}

void CaseModel::SetKindWord(int kind, std::string_view w) { ResultTd1[0][kind] = std::string(w); }

std::string CaseModel::RaddPair(std::string_view w) const {
  std::string s(w);
  if (AsbKinds.Empty()) s += word::kRaddSuffix;
  return s;
}

void CaseModel::FindResult() {
  PresentKinds = {};
  for (int k = kFirstKind; k <= kLastKind; ++k)
    if (kindCount[k] > 0) PresentKinds.Add(k);
  PresentCount = PresentKinds.Size();
  Findasb();

  auto c = [this](int i) { return inputs[i].count; };
  const bool alone = PresentCount == 1;
  const bool noAsb = AsbKinds.Empty();
  // The second male group is a descendant for the spouses and the mother like the first.
  const int desc = c(ebn) + c(bnt) + c(ebnebn) + c(bntebn) + c(BntEbnEbn);
  const int sib = c(shg) + c(shga) + c(akhab) + c(akhtab);
  auto asb = [this](int k) { return AsbKinds.Has(k); };

  for (int k = kFirstKind; k <= kLastKind; ++k) ResultTd1[0][k] = std::string(word::kNothing);

  for (int k : PresentKinds.Members()) {
    std::string w(word::kNothing);
    switch (k) {
      case kSons:
      case kSonsSons:  // the second male group takes the remainder as the sons do
        w = alone ? word::kAll : AsbCount >= 2 ? word::kMale2Female : word::kRemainder;
        break;
      case kDaughter:
        w = asb(kDaughter) ? word::kMale2Female : (alone || noAsb) ? word::kHalfRadd : word::kHalf;
        break;
      case kDaughters:
        w = asb(kDaughters) ? std::string(word::kMale2Female) : RaddPair(word::kTwoThirds);
        break;
      case kSonsDaughter:
        w = asb(kSonsDaughter) ? std::string(word::kMale2Female)
            : c(bnt) >= 1      ? RaddPair(word::kSixth)
                               : RaddPair(word::kHalf);
        break;
      case kSonsDaughters:
        if (asb(kSonsDaughters))
          w = word::kMale2Female;
        else if (c(bnt) == 1)
          w = RaddPair(word::kSixth);
        else if (c(bnt) == 0)
          w = RaddPair(word::kTwoThirds);
        break;
      case kSonsSonsDaughter:
      case kSonsSonsDaughters: {
        const int above = c(bnt) + c(bntebn);
        if (asb(k))
          w = word::kMale2Female;
        else if (above == 1)
          w = RaddPair(word::kSixth);
        else if (above == 0)
          w = RaddPair(k == kSonsSonsDaughter ? word::kHalf : word::kTwoThirds);
        break;
      }
      case kHusband:
        w = desc > 0 ? word::kQuarter : word::kHalf;
        break;
      case kWives:
        w = desc > 0 ? word::kEighth : word::kQuarter;
        break;
      case kFather:
        w = alone ? word::kAll : asb(kFather) ? word::kRemainder : word::kSixth;
        break;
      case kMother:
        w = (SiblingsCountFlag || desc > 0) ? RaddPair(word::kSixth) : RaddPair(word::kThird);
        break;
      case kGrandfather:
        w = alone ? word::kAll : asb(kGrandfather) ? word::kRemainder : word::kSixth;
        if (sib > 0) w = word::kPartners;
        break;
      case kGrandmothers:
        w = RaddPair(word::kSixth);
        break;
      case kFullBrother:
      case kFullBrothers:
        w = alone             ? word::kAll
            : c(jd) >= 1     ? word::kPartners
            : c(shga) == 0   ? word::kRemainder
                             : word::kMale2Female;
        break;
      case kFullSister:
      case kFullSisters:
        if (asb(k))
          w = c(shg) == 0 ? word::kRemainder : word::kMale2Female;
        else if (alone || noAsb)
          w = std::string(k == kFullSister ? word::kHalf : word::kTwoThirds) +
              std::string(word::kRaddSuffix);
        else
          w = k == kFullSister ? word::kHalf : word::kTwoThirds;
        if (c(jd) >= 1) w = word::kPartners;
        break;
      case kPaternalBrother:
      case kPaternalBrothers:
        if (inputs[akhab].countedOnly) break;
        w = alone             ? word::kAll
            : c(jd) >= 1     ? word::kPartners
            : c(akhtab) == 0 ? word::kRemainder
                             : word::kMale2Female;
        break;
      case kPaternalSister:
      case kPaternalSisters: {
        if (inputs[akhtab].countedOnly) break;
        const std::string_view full = k == kPaternalSister ? word::kHalf : word::kTwoThirds;
        const std::string_view base = c(shga) == 1 ? word::kSixth : full;
        if (asb(k))
          w = c(akhab) == 0 ? word::kRemainder : word::kMale2Female;
        else if (alone || noAsb)
          w = std::string(base) + std::string(word::kRaddSuffix);
        else
          w = base;
        if (c(jd) >= 1) w = word::kPartners;
        break;
      }
      case kMaternalSibling:
        w = RaddPair(word::kSixth);
        break;
      case kMaternalSiblings:
        w = RaddPair(word::kThird);
        break;
      case kFullNephew:
      case kPaternalNephew:
      case kFullUncle:
      case kPaternalUncle:
      case kFullCousin:
      case kPaternalCousin:
      case kManumitter:
      case kTreasury:
      case kDistantKindred:
      case kMuslimInterests:
        w = alone ? word::kAll : word::kRemainder;
        break;
      default:
        break;
    }
    ResultTd1[0][k] = w;
  }

  NotNor();

  // Only present kinds ever carry a word with the return mark.
  RaddKinds = {};
  for (int k : PresentKinds.Members())
    if (ResultTd1[0][k].find(word::kRaddMark) != std::string::npos) RaddKinds.Add(k);
  if (!AsbKinds.Empty()) RaddKinds = {};
  RaddActive = !RaddKinds.Empty();
}

void CaseModel::NotNor() {
  const int code = SpecialCase;
  if (code >= kUmariyyaHusband && code <= kAkdariyya)
    for (int k = kFirstKind; k <= kLastKind; ++k) ResultTd1[0][k] = "0";
  auto present = [this](int k) { return PresentKinds.Has(k); };
  auto set = [this](int k, std::string_view w, std::string_view why = {}) {
    ResultTd1[0][k] = std::string(w) + std::string(why);
  };
  switch (code) {
    case kUmariyyaHusband:
      set(kHusband, word::kHalf);
      set(kFather, word::kRemainder);
      set(kMother, word::kSixth, "/ثلث الباقي");
      break;
    case kUmariyyaWife:
      set(kWives, word::kQuarter);
      set(kFather, word::kRemainder);
      set(kMother, word::kQuarter, "/ثلث الباقي");
      break;
    case kMushtaraka:
      if (!rules.MushtarakaShares) break;
      set(kHusband, word::kHalf);
      if (present(kMother)) set(kMother, word::kSixth);
      if (present(kGrandmothers)) set(kGrandmothers, word::kSixth);
      for (auto [one, many] :
           {std::pair{kMaternalSibling, kMaternalSiblings}, std::pair{kFullBrother, kFullBrothers},
            std::pair{kFullSister, kFullSisters}}) {
        if (present(one)) set(one, word::kPartners);
        if (present(many)) set(many, word::kPartners);
      }
      break;
    case kAkdariyya:
      if (!rules.JdWithSiblings) break;
      set(kHusband, word::kHalf);
      set(kMother, word::kThird);
      if (madhhab == Hanbali) {
        set(kGrandfather, word::kSixth);
        set(kFullSister, word::kNothing);
        stat(2, std::string(note::kHanbaliAkdariyya));
      } else {
        set(kGrandfather, word::kSixth, "/ويقاسم الأخت");
        set(kFullSister, word::kHalf, "/وتقاسم الجد");
      }
      break;
    case kMalikiyya:
    case kShibhMalikiyya:
      set(kHusband, word::kHalf);
      set(kMother, word::kSixth);
      set(kGrandfather, word::kRemainder);
      if (code == kMalikiyya) {
        set(kPaternalBrother, word::kNothing);
        set(kPaternalBrothers, word::kNothing);
      } else {
        set(kFullBrother, word::kNothing);
        set(kFullBrothers, word::kNothing);
      }
      break;
    default:
      break;
  }
}

}  // namespace zalvar
