// The fraction pipeline of one calculation: the fractions of the share words, the common
// base, the grandfather with siblings, the father's and grandfather's sixth,
// increase, the two-to-one split, return, reduction, the per-person correction and
// the fixed results of the akdariyya and the malikiyya cases.
#include "engine/case_model.h"
#include "engine/checked.h"
#include "engine/messages.h"
#include "engine/vocabulary.h"

namespace zalvar {

namespace {
// a/b < c/d for positive denominators.
bool Less(int64_t a, int64_t b, int64_t c, int64_t d) { return Mul(a, d) < Mul(c, b); }

frec Make(int64_t u, int64_t d) {
  return Reduced({u, d});
}
}  // namespace

int64_t CaseModel::SumPresentNumerators() const {
  int64_t s = 0;
  for (int k : PresentKinds.Members()) s = Add(s, NsbTable[k].U);
  return s;
}

bool CaseModel::HasNegativeShare() const {
  for (int k : PresentKinds.Members()) {
    const frec& f = NsbTable[k];
    if (f.U != 0 && (f.U < 0) != (f.D < 0)) return true;
  }
  return false;
}

void CaseModel::ToHedWaratha() {
  // Only present kinds ever get a fraction: the others keep their 0/1.
  const int64_t base = ToCommonBase(NsbTable, PresentKinds.Bits());
  // Every non-zero fraction now stands on `base`; present kinds that all hold 0 make
  // the base 1, and a case without present kinds has none.
  CaseBase = PresentKinds.Empty() ? 0 : base != 0 ? base : 1;
  if (CaseBase == 0) {
    BakyFrac = {0, 1};
    return;
  }
  BakyFrac = {Sub(CaseBase, SumPresentNumerators()), CaseBase};
}

void CaseModel::OneOne() {
  for (int k : PresentKinds.Members())
    if (NsbTable[k].U != 0) NsbTable[k].D = Mul(NsbTable[k].D, kindCount[k]);
  ToHedWaratha();
}

void CaseModel::StToNsb() {
  static constexpr FracTable kNoFractions{};  // every entry 0/1
  NsbTable = kNoFractions;

  for (int k : PresentKinds.Members()) {
    if (AsbKinds.Has(k)) continue;
    NsbTable[k] = Vocabulary(shareWords[k].hosa).fraction;
  }

  auto c = [this](int i) { return int64_t{inputs[i].count}; };
  const int64_t sib = c(shg) + c(shga) + c(akhab) + c(akhtab);

  if (SpecialCase == kMushtaraka) {
    NsbTable[kHusband] = {1, 2};
    if (c(om) >= 1) NsbTable[kMother] = {1, 6};
    if (c(jda) >= 1) NsbTable[kGrandmothers] = {1, 6};
    const int64_t T = 3 * (c(shg) + c(shga) + c(akhwaom));
    auto share = [&](int input, int one, int many) {
      if (c(input) == 1)
        NsbTable[one] = {1, T};
      else if (c(input) >= 2)
        NsbTable[many] = {c(input), T};
    };
    share(akhwaom, kMaternalSibling, kMaternalSiblings);
    share(shg, kFullBrother, kFullBrothers);
    share(shga, kFullSister, kFullSisters);
    stat(2, msg(kMsgMushtarakaSistersAsBrothers));
  }

  ToHedWaratha();
  // The akdariyya and the malikiyya cases give the grandfather their own share at the
  // end; his choice here would only leave a note that the result contradicts.
  if (c(jd) >= 1 && sib >= 1) {
    if (SpecialCase == kMalikiyya || SpecialCase == kShibhMalikiyya)
      JdKindNote();
    else if (SpecialCase != kAkdariyya)
      shrka();
  }
  aolN();
  if (!(c(jd) >= 1 && sib >= 1)) hosa2_2N();
  // A return looks at what the shares leave on one base. Without one the shares go
  // to the per-person step as they stand: its own common base is the smallest base
  // of the same fractions whatever base they came on, as long as none is negative
  // (a negative share keeps ToCommonBase from reducing, so its base would differ).
  if (RaddActive || HasNegativeShare()) {
    ToHedWaratha();
    TotalNum = SumPresentNumerators();
  }

  // A return only when something is left over: an increase leaves nothing.
  if (RaddActive && TotalNum < CaseBase) stat(2, msg(kMsgRadd));
  if (RaddActive) {
    const int64_t sp = Add(NsbTable[kHusband].U, NsbTable[kWives].U);
    RaddNum = Sub(TotalNum, sp);
    if (RaddNum > 0 && CaseBase > 0) {
      const int64_t newBase = Mul(RaddNum, CaseBase);
      for (int k : RaddKinds.Members()) {
        if (!PresentKinds.Has(k)) continue;
        NsbTable[k] = {Mul(NsbTable[k].U, Sub(CaseBase, sp)), newBase};
      }
      for (int k : {kHusband, kWives})
        if (NsbTable[k].U > 0) NsbTable[k] = {Mul(RaddNum, NsbTable[k].U), newBase};
      CaseBase = newBase;
      // Without a return the fractions are already reduced on the base step's base.
      ReduceByGcd(CaseBase, NsbTable, PresentKinds.Bits());
    }
  }

  OneOne();

  if (SpecialCase == kAkdariyya) {
    if (madhhab == Hanbali) {
      CaseBase = 6;
      NsbTable[kHusband] = {3, 6};
      NsbTable[kMother] = {2, 6};
      NsbTable[kGrandfather] = {1, 6};
      if (c(shga) == 1) {
        SetKindWord(kFullSister, Hosa::Nothing);
        NsbTable[kFullSister] = {0, 6};
      }
      if (c(akhtab) == 1) {
        SetKindWord(kPaternalSister, Hosa::Nothing);
        NsbTable[kPaternalSister] = {0, 6};
      }
    } else {
      auto halfEven = [](int64_t num, int64_t den) {
        const int64_t q = num / den, r = num % den;
        if (2 * r > den || (2 * r == den && (q & 1))) return q + 1;
        return q;
      };
      CaseBase = 27;
      // Six increased to nine, then corrected to twenty-seven.
      ResultTd1[0][1] = "عَوْل6>9 \u064E";
      NsbTable[kHusband] = {9, 27};
      NsbTable[kMother] = {6, 27};
      NsbTable[kGrandfather] = {halfEven(c(jd) * 24, c(shga) + c(akhtab) + 2 * c(jd)), 27};
      if (c(shga) == 1) {
        SetKindWord(kFullSister, Hosa::Male2Female);
        NsbTable[kFullSister] = {halfEven(c(shga) * 12, 2 * c(jd) + c(shga)), 27};
      }
      if (c(akhtab) == 1) {
        SetKindWord(kPaternalSister, Hosa::Male2Female);
        NsbTable[kPaternalSister] = {halfEven(c(akhtab) * 12, 2 * c(jd) + c(akhtab)), 27};
      }
    }
  } else if (SpecialCase == kMalikiyya || SpecialCase == kShibhMalikiyya) {
    CaseBase = 6;
    NsbTable[kHusband] = {3, 6};
    NsbTable[kMother] = {1, 6};
    NsbTable[kGrandfather] = {2, 6};
    int loser = 0;
    if (c(shg) == 1)
      loser = kFullBrother;
    else if (c(shg) >= 2)
      loser = kFullBrothers;
    else if (c(akhab) == 1)
      loser = kPaternalBrother;
    else if (c(akhab) >= 2)
      loser = kPaternalBrothers;
    if (loser) {
      SetKindWord(loser, Hosa::Nothing);
      NsbTable[loser] = {0, 6};
    }
  }

  NsbTable[0] = {CaseBase, CaseBase};
}

const FracTable& CaseModel::PersonShares(std::optional<bool> siblingsTwoPlus) {
  WriteDueTexts();
  FindJDWL();
  if (siblingsTwoPlus) {
    SiblingsCountFlag = *siblingsTwoPlus;
    FindResult();
  }
  StToNsb();
  return NsbTable;
}

void CaseModel::aolN() {
  if (CaseBase == 0) return;
  CaseBase = NsbTable[0].D != 0 ? NsbTable[0].D : 1;
  int64_t S = SumPresentNumerators();
  bool sixthGiven = false;
  auto c = [this](int i) { return inputs[i].count; };
  const int sib = c(shg) + c(shga) + c(akhab) + c(akhtab);

  // Less than a sixth left for the father or grandfather: he takes the sixth.
  if (PresentCount > 1 && AsbKinds.Has(kFather) &&
      Mul(6, Sub(Sub(CaseBase, S), NsbTable[kFather].U)) < CaseBase) {
    NsbTable[kFather] = {1, 6};
    sixthGiven = true;
    ToHedWaratha();
    S = SumPresentNumerators();
  }
  if (PresentCount > 1 && AsbKinds.Has(kGrandfather) && Mul(6, Sub(CaseBase, S)) < CaseBase &&
      sib == 0) {
    NsbTable[kGrandfather] = {1, 6};
    sixthGiven = true;
    ToHedWaratha();
    S = SumPresentNumerators();
  }

  if (S > CaseBase) {
    BakyFrac = {0, 1};
    ResultTd1[0][1] = "عَوْل" + std::to_string(CaseBase) + ">" + std::to_string(S) + " \u064E";
    stat(2, msg(kMsgAwl));
    for (int k : PresentKinds.Members()) NsbTable[k].D = S;
    CaseBase = S;
  } else if (S == CaseBase && S != 0) {
    BakyFrac = {0, CaseBase};
  }

  if (!(AsbKinds == PresentKinds)) remainderWord = BakyFrac;

  if (!(c(jd) >= 1 && sib >= 1)) {
    if (!sixthGiven && AsbCount == 1) NsbTable[AsbKinds.First()] = remainderWord;
    for (int k : PresentKinds.Members())
      if (!AsbKinds.Has(k) && shareWords[k] == ShareWord{Hosa::Remainder}) NsbTable[k] = remainderWord;
  }

  if (PresentCount == 1 && AsbKinds.Has(PresentKinds.First())) NsbTable[PresentKinds.First()] = {1, 1};
}

void CaseModel::hosa2_2N() {
  // The first residuary kind is the male one; every further kind is a female kind
  // that shares with him (a male descendant can carry two lower female groups).
  const int c1 = AsbKinds.First();
  const int c2 = c1 < 0 ? -1 : AsbKinds.Next(c1);
  if (c2 < 0) return;
  const int64_t m = kindCount[c1];
  int64_t h = 2 * m;
  for (int k = c2; k >= 0; k = AsbKinds.Next(k)) h += kindCount[k];
  const int64_t U = BakyFrac.U;
  if (U <= 0 || h == 0) {
    for (int k : AsbKinds.Members()) NsbTable[k] = {0, 1};
    return;
  }
  const int64_t den = Mul(h, BakyFrac.D);
  NsbTable[c1] = Make(Mul(2 * m, U), den);
  for (int k = c2; k >= 0; k = AsbKinds.Next(k)) NsbTable[k] = Make(Mul(kindCount[k], U), den);
}

void CaseModel::JdKindNote() {
  auto c = [this](int i) { return inputs[i].count; };
  const bool hasFarth = c(ebn) || c(bnt) || c(ebnebn) || c(bntebn) || c(zoj) || c(zojat) || c(ab) ||
                        c(om) || c(jda) || c(BntEbnEbn);
  const bool oneKind = (c(shg) == 0 && c(shga) == 0) || (c(akhab) == 0 && c(akhtab) == 0);
  stat(2, std::string(oneKind ? note::kJdOneKind : note::kJdTwoKinds) +
              std::string(hasFarth ? note::kWithFarth : note::kWithoutFarth));
}

void CaseModel::shrka() {
  auto c = [this](int i) { return int64_t{inputs[i].count}; };
  const int64_t H = 2 * c(jd) + 2 * c(shg) + c(shga) + 2 * c(akhab) + c(akhtab);
  const bool hasFarth = c(ebn) || c(bnt) || c(ebnebn) || c(bntebn) || c(zoj) || c(zojat) ||
                        c(ab) || c(om) || c(jda) || c(BntEbnEbn);
  JdKindNote();
  if (H == 0) return;

  frec jdShare;
  if (hasFarth) {
    const int64_t e = BakyFrac.U, B = BakyFrac.D;
    const frec M = Make(Mul(2, e), Mul(H, B));
    const frec T = Make(e, Mul(3, B));
    const frec X{1, 6};
    int note = kMsgJdSharing;
    if (e < 0) {
      jdShare = X;
      note = kMsgJdSixthWithAwl;
    } else if (H > 6) {
      if (!Less(T.U, T.D, X.U, X.D)) {
        jdShare = T;
        note = kMsgJdThirdOfRemainder;
      } else {
        jdShare = X;
        note = kMsgJdSixthOfEstate;
      }
    } else if (Less(M.U, M.D, X.U, X.D)) {
      jdShare = X;
      note = kMsgJdSixthOfEstate;
    } else {
      jdShare = M;
    }
    stat(2, msg(note));
    NsbTable[kGrandfather] = jdShare;
    ToHedWaratha();
  } else {
    if (H >= 6) {
      jdShare = {1, 3};
      stat(2, msg(kMsgJdThirdOfEstate));
    } else {
      jdShare = Make(2, H);
      stat(2, msg(kMsgJdSharing));
    }
    NsbTable[kGrandfather] = jdShare;
    BakyFrac = {Sub(jdShare.D, jdShare.U), jdShare.D};
  }
  ToAkhwa(BakyFrac);
}

void CaseModel::ToAkhwa(frec R) {
  if (R.U <= 0) return;
  auto c = [this](int i) { return int64_t{inputs[i].count}; };
  const int64_t U = R.U, D = R.D;
  const int64_t F = 2 * c(shg) + c(shga);
  frec P{0, 1};  // what is left for the paternal siblings
  bool pSet = false;
  if (F > 0) {
    const int64_t FD = Mul(F, D);
    if (c(shg) == 1) {
      NsbTable[kFullBrother] = Make(Mul(2, U), FD);
      NsbTable[kFullBrothers] = {0, 1};
    } else if (c(shg) >= 2) {
      NsbTable[kFullBrothers] = Make(Mul(c(shg) * 2, U), FD);
      NsbTable[kFullBrother] = {0, 1};
    }
    if (c(shg) >= 1 || (c(akhab) == 0 && c(akhtab) == 0)) {
      NsbTable[kFullSister] = c(shga) == 1 ? Make(U, FD) : frec{0, 1};
      NsbTable[kFullSisters] = c(shga) >= 2 ? Make(Mul(c(shga), U), FD) : frec{0, 1};
      pSet = true;
    } else if (c(shga) == 1) {
      NsbTable[kFullSister] = Less(U, D, 1, 2) ? Make(U, D) : frec{1, 2};
      NsbTable[kFullSisters] = {0, 1};
    } else {
      NsbTable[kFullSisters] = Make(U, D);
      NsbTable[kFullSister] = {0, 1};
    }
  }
  if (!pSet && c(shg) == 0) {
    if (c(shga) == 1)
      P = Less(U, D, 1, 2) ? frec{0, 1} : Make(Sub(Mul(2, U), D), Mul(2, D));
    else if (c(shga) == 0)
      P = Make(U, D);
  }
  const int64_t cc = 2 * c(akhab) + c(akhtab);
  if (cc == 0) P = {0, 1};
  const int64_t PD = cc ? Mul(P.D, cc) : 1;
  if (c(akhab) == 1) {
    NsbTable[kPaternalBrother] = cc ? Make(Mul(2, P.U), PD) : frec{0, 1};
    NsbTable[kPaternalBrothers] = {0, 1};
  } else if (c(akhab) >= 2) {
    NsbTable[kPaternalBrothers] = cc ? Make(Mul(c(akhab) * 2, P.U), PD) : frec{0, 1};
    NsbTable[kPaternalBrother] = {0, 1};
  } else {
    NsbTable[kPaternalBrother] = NsbTable[kPaternalBrothers] = {0, 1};
  }
  if (P.U > 0) {
    if (c(akhtab) == 1) {
      NsbTable[kPaternalSister] = Make(P.U, PD);
      NsbTable[kPaternalSisters] = {0, 1};
    } else if (c(akhtab) >= 2) {
      NsbTable[kPaternalSisters] = Make(Mul(c(akhtab), P.U), PD);
      NsbTable[kPaternalSister] = {0, 1};
    } else {
      NsbTable[kPaternalSister] = NsbTable[kPaternalSisters] = {0, 1};
    }
  }
  ToHedWaratha();
}

}  // namespace zalvar
