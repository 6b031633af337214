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
  std::string digits;
  for (char ch : EstateText)
    if (ch >= '0' && ch <= '9') digits += ch;
  EstateText = digits;
  if (Language)
    ResultTd1[0][1] = SpecialCase == 0 ? "حصة عادية>" : "(حصة خاصة)>";
  else
    ResultTd1[0][1] = SpecialCase == 0 ? "Normal >" : "Unnormal >";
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
      case 2:
      case 5:  // the second male group takes the remainder as the sons do
        w = alone ? word::kAll : AsbCount >= 2 ? word::kMale2Female : word::kRemainder;
        break;
      case 3:
        w = asb(3) ? word::kMale2Female : (alone || noAsb) ? word::kHalfRadd : word::kHalf;
        break;
      case 4:
        w = asb(4) ? std::string(word::kMale2Female) : RaddPair(word::kTwoThirds);
        break;
      case 6:
        w = asb(6)         ? std::string(word::kMale2Female)
            : c(bnt) >= 1 ? RaddPair(word::kSixth)
                           : RaddPair(word::kHalf);
        break;
      case 7:
        if (asb(7))
          w = word::kMale2Female;
        else if (c(bnt) == 1)
          w = RaddPair(word::kSixth);
        else if (c(bnt) == 0)
          w = RaddPair(word::kTwoThirds);
        break;
      case 35:
      case 36: {
        const int above = c(bnt) + c(bntebn);
        if (asb(k))
          w = word::kMale2Female;
        else if (above == 1)
          w = RaddPair(word::kSixth);
        else if (above == 0)
          w = RaddPair(k == 35 ? word::kHalf : word::kTwoThirds);
        break;
      }
      case 8:
        w = desc > 0 ? word::kQuarter : word::kHalf;
        break;
      case 9:
        w = desc > 0 ? word::kEighth : word::kQuarter;
        break;
      case 10:
        w = alone ? word::kAll : asb(10) ? word::kRemainder : word::kSixth;
        break;
      case 11:
        w = (SiblingsCountFlag || desc > 0) ? RaddPair(word::kSixth) : RaddPair(word::kThird);
        break;
      case 12:
        w = alone ? word::kAll : asb(12) ? word::kRemainder : word::kSixth;
        if (sib > 0) w = word::kPartners;
        break;
      case 13:
        w = RaddPair(word::kSixth);
        break;
      case 14:
      case 15:
        w = alone             ? word::kAll
            : c(jd) >= 1     ? word::kPartners
            : c(shga) == 0   ? word::kRemainder
                             : word::kMale2Female;
        break;
      case 16:
      case 17:
        if (asb(k))
          w = c(shg) == 0 ? word::kRemainder : word::kMale2Female;
        else if (alone || noAsb)
          w = std::string(k == 16 ? word::kHalf : word::kTwoThirds) + std::string(word::kRaddSuffix);
        else
          w = k == 16 ? word::kHalf : word::kTwoThirds;
        if (c(jd) >= 1) w = word::kPartners;
        break;
      case 18:
      case 19:
        if (inputs[akhab].countedOnly) break;
        w = alone             ? word::kAll
            : c(jd) >= 1     ? word::kPartners
            : c(akhtab) == 0 ? word::kRemainder
                             : word::kMale2Female;
        break;
      case 20:
      case 21: {
        if (inputs[akhtab].countedOnly) break;
        const std::string_view full = k == 20 ? word::kHalf : word::kTwoThirds;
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
      case 22:
        w = RaddPair(word::kSixth);
        break;
      case 23:
        w = RaddPair(word::kThird);
        break;
      case 24: case 25: case 26: case 27: case 28: case 29: case 30: case 31:
      case 33: case 34:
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
  if (code >= 1 && code <= 4)
    for (int k = kFirstKind; k <= kLastKind; ++k) ResultTd1[0][k] = "0";
  auto present = [this](int k) { return PresentKinds.Has(k); };
  auto set = [this](int k, std::string_view w, std::string_view why = {}) {
    ResultTd1[0][k] = std::string(w) + std::string(why);
  };
  switch (code) {
    case 1:
      set(8, word::kHalf);
      set(10, word::kRemainder);
      set(11, word::kSixth, "/ثلث الباقي");
      break;
    case 2:
      set(9, word::kQuarter);
      set(10, word::kRemainder);
      set(11, word::kQuarter, "/ثلث الباقي");
      break;
    case 3:
      if (!rules.MushtarakaShares) break;
      set(8, word::kHalf);
      if (present(11)) set(11, word::kSixth);
      if (present(13)) set(13, word::kSixth);
      for (auto [one, many] : {std::pair{22, 23}, std::pair{14, 15}, std::pair{16, 17}}) {
        if (present(one)) set(one, word::kPartners);
        if (present(many)) set(many, word::kPartners);
      }
      break;
    case 4:
      if (!rules.JdWithSiblings) break;
      set(8, word::kHalf);
      set(11, word::kThird);
      if (madhhab == Hanbali) {
        set(12, word::kSixth);
        set(16, word::kNothing);
        stat(2, std::string(note::kHanbaliAkdariyya));
      } else {
        set(12, word::kSixth, "/ويقاسم الأخت");
        set(16, word::kHalf, "/وتقاسم الجد");
      }
      break;
    case 6:
    case 7:
      set(8, word::kHalf);
      set(11, word::kSixth);
      set(12, word::kRemainder);
      if (code == 6) {
        set(18, word::kNothing);
        set(19, word::kNothing);
      } else {
        set(14, word::kNothing);
        set(15, word::kNothing);
      }
      break;
    default:
      break;
  }
}

}  // namespace zalvar
