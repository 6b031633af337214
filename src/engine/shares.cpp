// Presence and the fixed-share words: the count row of the working table, the share
// word of every present kind, the words of the special cases and the return kinds.
#include "engine/append_int.h"
#include "engine/case_model.h"
#include "engine/messages.h"
#include "engine/vocabulary.h"

namespace zalvar {

void CaseModel::FillWarthaRowNum() {
  // Every kind column is fed by exactly one input: its one-person kind, or for a count
  // of two or more its group kind. Row 2 always shows kindCount (every cell is written
  // when the case is made): only the cells whose count changed are written again.
  // From one calculation to the next few counts change, so the check stays in the
  // loop and the writing out of it.
  for (int i = 1; i <= kInputCount; ++i) {
    const int n = inputs[i].count;
    const auto& info = kInputs[i];
    const int one = info.kindMany == 0 || n == 1 ? n : 0;
    if (kindCount[info.kindOne] != one) PutKindCount(info.kindOne, one);
    if (info.kindMany != 0) {
      const int many = n >= 2 ? n : 0;
      if (kindCount[info.kindMany] != many) PutKindCount(info.kindMany, many);
    }
  }
}

void CaseModel::PutKindCount(int kind, int count) {
  kindCount[kind] = count;
  // Written into the cell's own storage, without a temporary string.
  std::string& cell = ResultTd1[2][kind];
  cell.clear();
  AppendInt(cell, count);
}

void CaseModel::FindJDWL() {
  if (Language)
    ResultTd1[0][1] = SpecialCase == kNormalCase ? "حصة عادية>" : "(حصة خاصة)>";
  else
    ResultTd1[0][1] = SpecialCase == kNormalCase ? "Normal >" : "Unnormal >";
  FillWarthaRowNum();
  FindResult();
}

void CaseModel::SetKindWord(int kind, Hosa w) { shareWords[kind] = {w}; }

Hosa CaseModel::RaddPair(Hosa w) const { return AsbKinds.Empty() ? WithRadd(w) : w; }

void CaseModel::FindResult() {
  PresentKinds = {};
  for (int k = kFirstKind; k <= kLastKind; ++k) PresentKinds.Set(k, kindCount[k] > 0);
  PresentCount = PresentKinds.Size();
  Findasb();

  auto c = [this](int i) { return inputs[i].count; };
  const bool alone = PresentCount == 1;
  const bool noAsb = AsbKinds.Empty();
  // The second male group is a descendant for the spouses and the mother like the first.
  const int desc = c(ebn) + c(bnt) + c(ebnebn) + c(bntebn) + c(BntEbnEbn);
  const int sib = c(shg) + c(shga) + c(akhab) + c(akhtab);
  auto asb = [this](int k) { return AsbKinds.Has(k); };

  // Copied whole rather than filled word by word: a ShareWord is two bytes.
  static constexpr std::array<ShareWord, kColumns> kNoWords{};
  shareWords = kNoWords;

  for (int k : PresentKinds.Members()) {
    Hosa w = Hosa::Nothing;
    switch (k) {
      case kSons:
      case kSonsSons:  // the second male group takes the remainder as the sons do
        w = alone ? Hosa::All : AsbCount >= 2 ? Hosa::Male2Female : Hosa::Remainder;
        break;
      case kDaughter:
        w = asb(kDaughter) ? Hosa::Male2Female : (alone || noAsb) ? Hosa::HalfRadd : Hosa::Half;
        break;
      case kDaughters:
        w = asb(kDaughters) ? Hosa::Male2Female : RaddPair(Hosa::TwoThirds);
        break;
      case kSonsDaughter:
        w = asb(kSonsDaughter) ? Hosa::Male2Female
            : c(bnt) >= 1      ? RaddPair(Hosa::Sixth)
                               : RaddPair(Hosa::Half);
        break;
      case kSonsDaughters:
        if (asb(kSonsDaughters))
          w = Hosa::Male2Female;
        else if (c(bnt) == 1)
          w = RaddPair(Hosa::Sixth);
        else if (c(bnt) == 0)
          w = RaddPair(Hosa::TwoThirds);
        break;
      case kSonsSonsDaughter:
      case kSonsSonsDaughters: {
        const int above = c(bnt) + c(bntebn);
        if (asb(k))
          w = Hosa::Male2Female;
        else if (above == 1)
          w = RaddPair(Hosa::Sixth);
        else if (above == 0)
          w = RaddPair(k == kSonsSonsDaughter ? Hosa::Half : Hosa::TwoThirds);
        break;
      }
      case kHusband:
        w = desc > 0 ? Hosa::Quarter : Hosa::Half;
        break;
      case kWives:
        w = desc > 0 ? Hosa::Eighth : Hosa::Quarter;
        break;
      case kFather:
        w = alone ? Hosa::All : asb(kFather) ? Hosa::Remainder : Hosa::Sixth;
        break;
      case kMother:
        w = (SiblingsCountFlag || desc > 0) ? RaddPair(Hosa::Sixth) : RaddPair(Hosa::Third);
        break;
      case kGrandfather:
        w = alone ? Hosa::All : asb(kGrandfather) ? Hosa::Remainder : Hosa::Sixth;
        if (sib > 0) w = Hosa::Partners;
        break;
      case kGrandmothers:
        w = RaddPair(Hosa::Sixth);
        break;
      case kFullBrother:
      case kFullBrothers:
        w = alone             ? Hosa::All
            : c(jd) >= 1     ? Hosa::Partners
            : c(shga) == 0   ? Hosa::Remainder
                             : Hosa::Male2Female;
        break;
      case kFullSister:
      case kFullSisters: {
        const Hosa full = k == kFullSister ? Hosa::Half : Hosa::TwoThirds;
        if (asb(k))
          w = c(shg) == 0 ? Hosa::Remainder : Hosa::Male2Female;
        else if (alone || noAsb)
          w = WithRadd(full);
        else
          w = full;
        if (c(jd) >= 1) w = Hosa::Partners;
        break;
      }
      case kPaternalBrother:
      case kPaternalBrothers:
        if (inputs[akhab].countedOnly) break;
        w = alone             ? Hosa::All
            : c(jd) >= 1     ? Hosa::Partners
            : c(akhtab) == 0 ? Hosa::Remainder
                             : Hosa::Male2Female;
        break;
      case kPaternalSister:
      case kPaternalSisters: {
        if (inputs[akhtab].countedOnly) break;
        const Hosa full = k == kPaternalSister ? Hosa::Half : Hosa::TwoThirds;
        const Hosa base = c(shga) == 1 ? Hosa::Sixth : full;
        if (asb(k))
          w = c(akhab) == 0 ? Hosa::Remainder : Hosa::Male2Female;
        else if (alone || noAsb)
          w = WithRadd(base);
        else
          w = base;
        if (c(jd) >= 1) w = Hosa::Partners;
        break;
      }
      case kMaternalSibling:
        w = RaddPair(Hosa::Sixth);
        break;
      case kMaternalSiblings:
        w = RaddPair(Hosa::Third);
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
        w = alone ? Hosa::All : Hosa::Remainder;
        break;
      default:
        break;
    }
    shareWords[k] = {w};
  }

  NotNor();

  // Only present kinds ever carry a word with the return mark.
  RaddKinds = {};
  if (AsbKinds.Empty())
    for (int k : PresentKinds.Members())
      if (Vocabulary(shareWords[k].hosa).radd) RaddKinds.Add(k);
  RaddActive = !RaddKinds.Empty();
}

void CaseModel::NotNor() {
  const int code = SpecialCase;
  if (code >= kUmariyyaHusband && code <= kAkdariyya) shareWords.fill(ShareWord{Hosa::Cleared});
  auto present = [this](int k) { return PresentKinds.Has(k); };
  auto set = [this](int k, Hosa w, HosaWhy why = HosaWhy::None) { shareWords[k] = {w, why}; };
  switch (code) {
    case kUmariyyaHusband:
      set(kHusband, Hosa::Half);
      set(kFather, Hosa::Remainder);
      set(kMother, Hosa::Sixth, HosaWhy::ThirdOfRemainder);
      break;
    case kUmariyyaWife:
      set(kWives, Hosa::Quarter);
      set(kFather, Hosa::Remainder);
      set(kMother, Hosa::Quarter, HosaWhy::ThirdOfRemainder);
      break;
    case kMushtaraka:
      if (!rules.MushtarakaShares) break;
      set(kHusband, Hosa::Half);
      if (present(kMother)) set(kMother, Hosa::Sixth);
      if (present(kGrandmothers)) set(kGrandmothers, Hosa::Sixth);
      for (auto [one, many] :
           {std::pair{kMaternalSibling, kMaternalSiblings}, std::pair{kFullBrother, kFullBrothers},
            std::pair{kFullSister, kFullSisters}}) {
        if (present(one)) set(one, Hosa::Partners);
        if (present(many)) set(many, Hosa::Partners);
      }
      break;
    case kAkdariyya:
      if (!rules.JdWithSiblings) break;
      set(kHusband, Hosa::Half);
      set(kMother, Hosa::Third);
      if (madhhab == Hanbali) {
        set(kGrandfather, Hosa::Sixth);
        set(kFullSister, Hosa::Nothing);
        stat(2, std::string(note::kHanbaliAkdariyya));
      } else {
        set(kGrandfather, Hosa::Sixth, HosaWhy::SharesWithSister);
        set(kFullSister, Hosa::Half, HosaWhy::SharesWithGrandfather);
      }
      break;
    case kMalikiyya:
    case kShibhMalikiyya:
      set(kHusband, Hosa::Half);
      set(kMother, Hosa::Sixth);
      set(kGrandfather, Hosa::Remainder);
      if (code == kMalikiyya) {
        set(kPaternalBrother, Hosa::Nothing);
        set(kPaternalBrothers, Hosa::Nothing);
      } else {
        set(kFullBrother, Hosa::Nothing);
        set(kFullBrothers, Hosa::Nothing);
      }
      break;
    default:
      break;
  }
}

}  // namespace zalvar
