// The school switch, the exclusion pass that decides which inputs are withdrawn or
// only counted, the residuaries and the special-case classification.
#include <algorithm>
#include <string_view>

#include "engine/case_model.h"
#include "engine/messages.h"

namespace zalvar {


void CaseModel::BuildBaseHjbTable() {
  auto R = SmallSet::Range;
  auto& t = HjbTable;
  t[ebn] = SmallSet{ebnebn, bntebn, rahm, moslem, BntEbnEbn} | R(shg, BytAlmal);
  t[bnt] = {akhwaom, rahm, moslem};
  t[ebnebn] = SmallSet{rahm, moslem, BntEbnEbn} | R(shg, BytAlmal);
  t[bntebn] = {akhwaom, rahm, moslem};
  t[zoj] = {};
  t[zojat] = {};
  t[ab] = SmallSet{jd, rahm, moslem} | R(shg, BytAlmal);
  t[om] = {jda, rahm, moslem};
  t[jd] = SmallSet{rahm, moslem} | R(akhwaom, BytAlmal);
  t[jda] = {rahm, moslem};
  t[shg] = SmallSet{akhab, akhtab, rahm, moslem} | R(ebnshg, BytAlmal);
  t[shga] = {rahm, moslem};
  t[akhab] = SmallSet{rahm, moslem} | R(ebnshg, BytAlmal);
  t[akhtab] = {rahm, moslem};
  t[akhwaom] = {rahm, moslem};
  t[ebnshg] = SmallSet{rahm, moslem} | R(ebnakhab, BytAlmal);
  t[ebnakhab] = SmallSet{rahm, moslem} | R(amshg, BytAlmal);
  t[amshg] = SmallSet{rahm, moslem} | R(amab, BytAlmal);
  t[amab] = SmallSet{rahm, moslem} | R(ebnamshg, BytAlmal);
  t[ebnamshg] = {ebnamab, motek, BytAlmal, rahm, moslem};
  t[ebnamab] = {motek, BytAlmal, rahm, moslem};
  t[motek] = {BytAlmal, rahm, moslem};
  t[BytAlmal] = {rahm, moslem};
  t[farth] = {rahm, moslem};
  t[rahm] = {moslem};
  t[moslem] = {};
  t[BntEbnEbn] = {akhwaom, rahm, moslem};
}

void CaseModel::ApplyMadhhabLabels() {
  WriteDueTexts();
  const bool maliki = madhhab == Maliki;
  if (Language)
    inputs[BytAlmal].label = maliki ? "بيت المال" : "بيت المال المنتظم";
  else
    inputs[BytAlmal].label = maliki ? "Treasury" : "Organized Treasury";
}

void CaseModel::ChangeMth(int newMadhhab) {
  ApplyMadhhab(newMadhhab);
  // Who excludes whom depends on the school (the grandfather and the siblings), so
  // the exclusion pass follows a school change even while the panel is hidden: a
  // result computed afterwards must be the case's under the new school.
  const RefreshScope shown = refreshScope;
  if (shown == RefreshScope::NotesOnly) refreshScope = RefreshScope::Inputs;
  struct Restore {
    CaseModel& m;
    RefreshScope scope;
    ~Restore() { m.refreshScope = scope; }
  } restore{*this, shown};
  AllShow();
}

void CaseModel::ApplyMadhhab(int newMadhhab) {
  WriteDueTexts();
  madhhab = std::clamp(newMadhhab, 0, 3);
  ApplyMadhhabLabels();
  rules = RulesOf(madhhab);
  inputs[jda].upperLimit = rules.MaxGrandmothers;
  inputs[jda].count = std::min(inputs[jda].count, rules.MaxGrandmothers);
  if (listener) listener->MadhhabChanged();

  for (int i : {bnt, bntebn, om, jda, shga, akhtab, akhwaom, BntEbnEbn})
    HjbTable[i].Set(BytAlmal, rules.RaddToFarth);
  stat(2, msg(rules.RaddToFarth ? kMsgRaddToSharers : kMsgNoRadd));

  HjbTable[rahm].Set(BytAlmal, rules.RhmBeforeTreasury);
  HjbTable[BytAlmal].Set(rahm, !rules.RhmBeforeTreasury);
  stat(2, msg(rules.RhmBeforeTreasury ? kMsgKindredBeforeTreasury : kMsgTreasuryBeforeKindred));

  for (int j = shg; j <= akhtab; ++j) HjbTable[jd].Set(j, !rules.JdWithSiblings);
}

void CaseModel::RebuildNotes() {
  ++notesOffered;
  // The refresh runs several times per change: the first two lines keep their storage.
  DotMemo.resize(2);
  DotMemo[0] = note::kNotesTitle;
  DotMemo[1] = note::kNotesMadhhabPrefix;
  DotMemo[1] += Language ? kMadhhabNamesAr[madhhab] : kMadhhabNamesEn[madhhab];
}

void CaseModel::AllShow() {
  WriteDueTexts();
  if (refreshing_ == 0) {
    if (!handlerMessage_) statusPanels[2].clear();
    handlerMessage_ = false;
  }
  const Refreshing refreshing(*this);
  RebuildNotes();
  if (refreshScope == RefreshScope::NotesOnly) return;
  // The pass starts from the counts the user gave (withdrawn inputs get their
  // remembered counts back), so it decides the case at once: a second pass over what
  // it left would change nothing. Zeroing an input whose change handler refreshes the
  // panel would start such a nested refresh; its only traces are kept here: the case
  // marked modified, and the sisters' message in status panel 2 unless the pass wrote
  // one of its own there, which the nested pass would write again after it. The notes
  // are the pass's own either way, offered again.
  std::array<int, kInputCount + 1> before{};
  for (int i = 1; i <= kInputCount; ++i) before[i] = inputs[i].count;
  const uint64_t panel2Messages = panel2Messages_;
  ExclusionPass();
  bool changed = false, handled = false, note10 = false;
  for (int i = 1; i <= kInputCount; ++i) {
    if (inputs[i].count == before[i]) continue;
    changed = true;
    if (kHandledInputs.Has(i)) handled = true;
    if (i == shga || i == akhab || i == akhtab) note10 = true;
  }
  if (changed) {
    if (handled) TrkChanged(true);
    if (note10 && panel2Messages_ == panel2Messages)
      statusPanels[2] = msg(kMsgTwoFullSistersExcludePaternalSisters);
    ++notesOffered;
  }
  // The passes leave the residuaries of the last one in the status line.
  WriteAsb();
  // The panel is refreshed whatever the result grid meets; the failure is kept for
  // the window to report.
  if (refreshScope == RefreshScope::InputsAndResult) {
    try {
      FindTrk();
    } catch (const std::exception& e) {
      lastError = FailureText(e, Language);
    }
  }
}

void CaseModel::Withdraw(int j) {
  auto& in = inputs[j];
  // Several inputs exclude the same ones: a second withdrawal in the pass finds
  // nothing left to change.
  if (!in.offered) return;
  if (in.count > 0 && j != moslem) remembered_[j] = in.count;
  in.count = 0;
  in.offered = false;
  in.countedOnly = false;
  in.hint.clear();
  hintsWritten_.Add(j);
}

void CaseModel::SetCaseDependentMembers() {
  auto c = [this](int i) { return inputs[i].count; };
  const SmallSet radd = rules.RaddToFarth ? SmallSet{BytAlmal} : SmallSet{};

  SmallSet shgaExcludes = SmallSet{rahm, moslem} | radd;
  if (AsbKinds.Has(kFullSister) || AsbKinds.Has(kFullSisters)) {
    shgaExcludes = shgaExcludes | SmallSet{akhab, akhtab} | SmallSet::Range(ebnshg, BytAlmal);
    stat(2, msg(kMsgFullSisterResiduaryExcludes));
  }
  if (c(shga) >= 2 && c(akhab) == 0) shgaExcludes.Add(akhtab);
  HjbTable[shga] = shgaExcludes;
  BlessedBrotherFlag = c(shga) >= 2 && c(akhab) >= 1;

  SmallSet akhtabExcludes = SmallSet{rahm, moslem} | radd;
  if (AsbKinds.Has(kPaternalSister) || AsbKinds.Has(kPaternalSisters)) {
    akhtabExcludes = akhtabExcludes | SmallSet::Range(ebnshg, BytAlmal);
    stat(2, msg(kMsgPaternalSisterResiduaryExcludes));
  }
  HjbTable[akhtab] = akhtabExcludes;

  // A male group excludes only the female groups above whose level it stands.
  HjbTable[ebn].Set(bnt, c(ebn) >= 1 && levels.MaleLevel1 < levels.FemaleLevel1);
  HjbTable[ebn].Set(bntebn, c(ebn) >= 1 && levels.MaleLevel1 < levels.FemaleLevel2);
  HjbTable[ebn].Set(BntEbnEbn, c(ebn) >= 1 && levels.MaleLevel1 < levels.FemaleLevel3);
  HjbTable[ebnebn].Set(bnt, c(ebnebn) >= 1 && levels.MaleLevel2 < levels.FemaleLevel1);
  HjbTable[ebnebn].Set(bntebn, c(ebnebn) >= 1 && levels.MaleLevel2 < levels.FemaleLevel2);
  HjbTable[ebnebn].Set(BntEbnEbn, c(ebnebn) >= 1 && levels.MaleLevel2 < levels.FemaleLevel3);
}

void CaseModel::ExclusionPass() {
  auto c = [this](int i) { return inputs[i].count; };

  // The pass is a function of the case alone: every input starts from the count the
  // user gave it, withdrawn inputs from their remembered counts, and nothing is
  // counted only or withdrawn until this pass says so.
  bool anyHeir = false;
  for (int i = 1; i <= kInputCount; ++i) {
    auto& in = inputs[i];
    if (remembered_[i] > 0 && in.count == 0) in.count = remembered_[i];
    remembered_[i] = 0;
    in.offered = true;
    if (in.countedOnly) {
      in.countedOnly = false;
      in.hint.clear();
      hintsWritten_.Add(i);
    }
    if (i != zoj && i != zojat && i != moslem && in.count >= 1) anyHeir = true;
  }
  inputs[moslem].count = anyHeir ? 0 : 1;
  int siblingsGiven = 0;
  for (int i = shg; i <= akhwaom; ++i) siblingsGiven += c(i);
  // Siblings the user gave count for the mother even when someone excludes them.
  SiblingsCountFlag = siblingsGiven >= 2 || siblingsBoxTicked_;

  NotNormal(true);
  Findasb(false);
  SetCaseDependentMembers();

  counted_ = {};
  for (int i = 1; i <= kInputCount; ++i) {
    if (i == zoj || i == zojat || i == moslem || c(i) < 1) continue;
    counted_.Add(i);
    for (int j : HjbTable[i].Members()) {
      if (c(jd) >= 1 && (i == shg || i == shga) && (j == akhab || j == akhtab) &&
          SpecialCase != kMalikiyya && SpecialCase != kShibhMalikiyya) {
        // Counted against the grandfather; with no count there is nothing to count
        // and the input stays open for one.
        if (c(j) >= 1 && !inputs[j].countedOnly) {
          inputs[j].countedOnly = true;
          inputs[j].hint = CountedOnlyHint();
          hintsWritten_.Add(j);
          stat(2, msg(j == akhab ? kMsgPaternalBrothersCounted : kMsgPaternalSistersCounted));
        }
      } else {
        Withdraw(j);
      }
    }
  }

  // Lower female groups.
  const auto& L = levels;
  auto maleReaches = [&](int level) {
    return (c(ebnebn) >= 1 && L.MaleLevel2 >= level) || (c(ebn) >= 1 && L.MaleLevel1 >= level);
  };
  BlessedSonFlag2 = c(bnt) >= 2 && maleReaches(L.FemaleLevel2);
  BlessedSonFlag3 = !BlessedSonFlag2 && c(bnt) + c(bntebn) >= 2 && maleReaches(L.FemaleLevel3);
  // The note on the daughters explains a withdrawn group, so only one that had a count.
  if (c(bnt) >= 2 && !BlessedSonFlag2) {
    if (c(bntebn) >= 1) stat(2, msg(kMsgDaughtersExcludeSonsDaughters));
    Withdraw(bntebn);
  }
  if (c(bnt) + c(bntebn) >= 2 && !BlessedSonFlag2 && !BlessedSonFlag3) {
    if (c(BntEbnEbn) >= 1) stat(2, msg(kMsgDaughtersExcludeSonsDaughters));
    Withdraw(BntEbnEbn);
  }
  // A male at or below the third group's level makes her a residuary beside him too.
  if (c(bnt) >= 2 && c(bntebn) >= 1 && BlessedSonFlag2 && !maleReaches(L.FemaleLevel3))
    Withdraw(BntEbnEbn);

  Withdraw(sex == 0 ? zoj : zojat);

  inputs[moslem].count = counted_.Empty() ? 1 : 0;
  inputs[moslem].offered = counted_.Empty();

  if (BlessedSonFlag3 || BlessedSonFlag2)
    stat(2, msg(kMsgBlessedSon));
  else if (BlessedBrotherFlag)
    stat(2, msg(kMsgBlessedBrother));

  // The box "عدد الأخوة 2 فأكثر".
  int siblings = 0;
  bool anyWithdrawn = false, allOffered = true;
  for (int i = shg; i <= akhwaom; ++i) {
    siblings += c(i);
    anyWithdrawn = anyWithdrawn || !inputs[i].offered;
    allOffered = allOffered && inputs[i].offered;
  }
  const bool noDescendants =
      c(ebn) == 0 && c(bnt) == 0 && c(ebnebn) == 0 && c(bntebn) == 0 && c(BntEbnEbn) == 0;
  siblingsBoxOffered = c(om) >= 1 && noDescendants && siblings <= 1 && anyWithdrawn;
  // The user's tick stands while some sibling input is withdrawn (the box is only
  // offered then); two siblings given tick it whatever excluded them.
  SiblingsCountFlag = siblingsGiven >= 2 || siblings >= 2 || (siblingsBoxTicked_ && !allOffered);

  NotNormal(false);
  Findasb(false);
}

void CaseModel::Findasb(bool show) {
  auto c = [this](int i) { return inputs[i].count; };
  const auto& L = levels;
  SmallSet A;
  if (c(moslem) >= 1) A.Add(kMuslimInterests);
  A.Set(kSons, c(ebn) >= 1);
  A.Set(kSonsSons, c(ebnebn) >= 1);

  if (c(bnt) >= 1 && ((A.Has(kSons) && L.FemaleLevel1 == L.MaleLevel1) ||
                      (A.Has(kSonsSons) && L.FemaleLevel1 == L.MaleLevel2))) {
    A.Add(c(bnt) == 1 ? kDaughter : kDaughters);
  } else {
    A.Remove(kDaughter);
    A.Remove(kDaughters);
  }

  if (c(bntebn) >= 1 && ((A.Has(kSons) && L.MaleLevel1 >= L.FemaleLevel2) ||
                         (A.Has(kSonsSons) && L.MaleLevel2 >= L.FemaleLevel2))) {
    A.Remove(kDaughter);
    A.Remove(kDaughters);
    if (L.FemaleLevel2 == L.MaleLevel1 || L.FemaleLevel2 == L.MaleLevel2 || c(bnt) >= 2)
      A.Add(c(bntebn) == 1 ? kSonsDaughter : kSonsDaughters);
  } else {
    A.Remove(kSonsDaughter);
    A.Remove(kSonsDaughters);
  }
  for (int k : {kSonsDaughter, kSonsDaughters})
    if (A.Has(k) && L.FemaleLevel2 < L.MaleLevel1 && c(bnt) == 1) A.Remove(k);

  if (c(BntEbnEbn) >= 1 && ((A.Has(kSons) && L.MaleLevel1 >= L.FemaleLevel3) ||
                            (A.Has(kSonsSons) && L.MaleLevel2 >= L.FemaleLevel3))) {
    // The second group stays a residuary when the daughters' two thirds left her
    // without a fixed share; she then shares the remainder with this group too.
    for (int k : {kDaughter, kDaughters}) A.Remove(k);
    if (L.FemaleLevel3 == L.MaleLevel1 || L.FemaleLevel3 == L.MaleLevel2 ||
        c(bnt) + c(bntebn) >= 2)
      A.Add(c(BntEbnEbn) == 1 ? kSonsSonsDaughter : kSonsSonsDaughters);
  } else {
    A.Remove(kSonsSonsDaughter);
    A.Remove(kSonsSonsDaughters);
  }
  for (int k : {kSonsSonsDaughter, kSonsSonsDaughters})
    if (A.Has(k) && L.FemaleLevel3 < L.MaleLevel2 && c(bntebn) == 1) A.Remove(k);

  if (A.Empty()) A.Set(kFather, c(ab) >= 1);
  if (A.Empty()) A.Set(kGrandfather, c(jd) >= 1 && !rules.JdWithSiblings);

  const SmallSet onlyGrandfather{kGrandfather};
  auto emptyOrGrandfather = [&] { return A.Empty() || A == onlyGrandfather; };
  const int femaleDesc = c(bnt) + c(bntebn) + c(BntEbnEbn);

  if (emptyOrGrandfather()) A.Set(kFullBrother, c(shg) == 1);
  if (emptyOrGrandfather()) A.Set(kFullBrothers, c(shg) >= 2);
  if (A.Has(kFullBrother) || A.Has(kFullBrothers)) {
    A.Set(kFullSister, c(shga) == 1);
    A.Set(kFullSisters, c(shga) >= 2);
  }
  if (emptyOrGrandfather() && femaleDesc >= 1 && c(shga) >= 1) {
    A.Set(kFullSister, c(shga) == 1);
    A.Set(kFullSisters, c(shga) >= 2);
  }

  if (emptyOrGrandfather()) A.Set(kPaternalBrother, c(akhab) == 1);
  if (emptyOrGrandfather()) A.Set(kPaternalBrothers, c(akhab) >= 2);
  if (A.Has(kPaternalBrother) || A.Has(kPaternalBrothers)) {
    A.Set(kPaternalSister, c(akhtab) == 1);
    A.Set(kPaternalSisters, c(akhtab) >= 2);
  }
  if (emptyOrGrandfather() && femaleDesc >= 1 && c(shga) == 0 && c(akhtab) >= 1) {
    A.Set(kPaternalSister, c(akhtab) == 1);
    A.Set(kPaternalSisters, c(akhtab) >= 2);
  }

  if (c(shg) == 0 && c(shga) >= 2 && c(akhab) >= 1 && !inputs[akhtab].countedOnly) {
    if (c(akhtab) >= 1) {
      A.Set(kPaternalSister, c(akhtab) == 1);
      A.Set(kPaternalSisters, c(akhtab) != 1);
    } else {
      A.Remove(kPaternalSister);
      A.Remove(kPaternalSisters);
    }
  }

  for (int input = ebnshg; input <= motek; ++input)
    if (A.Empty()) A.Set(kInputs[input].kindOne, c(input) >= 1);

  if (A.Empty()) A.Set(kGrandfather, c(jd) >= 1 && rules.JdWithSiblings);
  if (A.Empty()) A.Set(kTreasury, c(BytAlmal) >= 1);

  if (SpecialCase == kMushtaraka) {
    A = {};
    stat(2, msg(kMsgMushtarakaSistersAsBrothers));
  }
  AsbKinds = A;
  AsbCount = A.Size();
  if (show) WriteAsb();
}

void CaseModel::WriteAsb() {
  // Status panel 1 only shows the text: it is written in place.
  std::string& text = statusPanels[1];
  text = Language ? "العصبة:(" : "Agnation:(";
  const size_t names = text.size();
  for (int k : AsbKinds.Members()) {
    if (k < kFirstKind || k > kLastKind) continue;
    if (text.size() != names) text += Language ? " و " : " and ";
    text += ResultTd1[1][k];
  }
  text += Language ? ")ـ" : ").";
}

void CaseModel::NotNormal(bool atPassStart) {
  auto c = [this](int i) { return inputs[i].count; };
  // A descendant of any group, the third female group included, rules out every one
  // of these cases.
  const bool noDesc =
      c(ebn) == 0 && c(bnt) == 0 && c(ebnebn) == 0 && c(bntebn) == 0 && c(BntEbnEbn) == 0;
  const bool malikiSchool = madhhab == Maliki;
  const bool scf = SiblingsCountFlag;
  std::string statusNote;
  SpecialCaseId code = kNormalCase;

  if (noDesc && c(shg) == 0 && c(shga) == 0 && c(akhtab) == 0 && malikiSchool && c(om) == 1 &&
      c(jd) >= 1 && c(zoj) == 1 && (c(akhab) >= 2 || (c(akhab) == 1 && scf))) {
    code = kMalikiyya;
  } else if (noDesc && c(shga) == 0 && malikiSchool && c(om) == 1 && c(jd) >= 1 &&
             c(zoj) == 1 && (c(shg) >= 2 || (c(shg) == 1 && scf))) {
    code = kShibhMalikiyya;
  } else if (c(zoj) + c(om) + c(ab) == 3 && !scf) {
    code = noDesc ? kUmariyyaHusband : kNormalCase;
  } else if (c(zojat) >= 1 && c(om) + c(ab) == 2 && !scf) {
    code = noDesc ? kUmariyyaWife : kNormalCase;
  } else if ((c(om) == 1 || c(jda) >= 1) && c(zoj) == 1 && c(akhwaom) >= 2 && c(shg) >= 1) {
    if (rules.MushtarakaShares) {
      statusNote = note::kMushtarakaShared;
      code = noDesc && c(ab) == 0 && c(jd) == 0 ? kMushtaraka : kNormalCase;
    } else {
      statusNote = note::kMushtarakaNotShared;
    }
  } else if (c(zoj) + c(om) + c(jd) == 3 && c(shga) + c(akhtab) == 1 && !scf &&
             rules.JdWithSiblings) {
    code = noDesc && c(ab) == 0 && c(shg) == 0 && c(akhab) == 0 ? kAkdariyya : kNormalCase;
  }

  SpecialCase = code;
  static constexpr std::array<std::string_view, 8> kNames = {
      "", "العمرية1", "العمرية2", "المشتركة", "الأكدرية", "معادة", "المالكية", "شبه المالكية"};
  static constexpr std::array<int, 8> kNotes = {
      0,           kMsgUmariyyaHusband, kMsgUmariyyaWife,  kMsgMushtaraka, kMsgAkdariyya,
      kMsgMuaddah, kMsgMalikiyya,       kMsgShibhMalikiyya};
  SpecialCaseName = std::string(kNames[code]);
  static const std::string kNoNote;
  const std::string& caseNote = code ? msg(kNotes[code]) : kNoNote;
  stat(-1, caseNote);
  if (atPassStart) AddNoteLine(caseNote);
  if (!statusNote.empty()) stat(2, statusNote);
}

// ---- notes ------------------------------------------------------------------

namespace {
// Whether an earlier note's text occurs in st. An occurrence that runs on into more
// digits is another note: the English key "M1" is not inside "M16". The scan looks
// for the text's last byte: in Arabic the first byte of every letter is one of two
// values, so a scan for the first byte would try a comparison almost everywhere.
bool ContainsNote(std::string_view st, std::string_view earlier) {
  if (earlier.size() > st.size()) return false;
  const size_t last = earlier.size() - 1;
  const bool endsInDigit = earlier.back() >= '0' && earlier.back() <= '9';
  for (size_t end = st.find(earlier.back(), last); end != std::string_view::npos;
       end = st.find(earlier.back(), end + 1)) {
    if (st.compare(end - last, last, earlier.substr(0, last)) != 0) continue;
    const size_t after = end + 1;
    if (!endsInDigit || after == st.size() || st[after] < '0' || st[after] > '9') return true;
  }
  return false;
}
}  // namespace

const std::string& CaseModel::msg(int x) const { return zalvar::msg(x, Language); }

void CaseModel::AddNoteLine(const std::string& line) {
  ++notesOffered;
  if (std::find(DotMemo.begin(), DotMemo.end(), line) != DotMemo.end()) return;
  DotMemo.push_back(line);
}

void CaseModel::stat(int k, const std::string& st) {
  if (k == 2) ++panel2Messages_;
  if (k >= 0 && k <= 2)
    statusPanels[k] = st;
  else if (k == -1)
    hiddenPanel1 = st;
  if (k != 2 || st.empty()) return;
  if (refreshing_ == 0) handlerMessage_ = true;
  int dashed = 0;
  for (const auto& line : DotMemo) {
    const auto dash = line.find('-');
    std::string_view tail = line;
    if (dash != std::string::npos) {
      tail.remove_prefix(dash + 1);
      ++dashed;
    }
    if (!tail.empty() && ContainsNote(st, tail)) return;
  }
  AddNoteLine(std::to_string(dashed + 1) + "-" + st);
}

}  // namespace zalvar
