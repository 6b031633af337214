// Construction of a case, the inputs' display state and the window handlers that
// change a case; the engine steps themselves live in the other files of this folder.
#include "engine/case_model.h"

#include <algorithm>
#include <atomic>

#include "engine/checked.h"
#include "engine/messages.h"
#include "engine/word_pairs.h"

namespace zalvar {

namespace {
constexpr std::string_view kCountedOnlyHintAr =
    "الأخوة لأب لا يرثون بوجود الأشقاء ولكن نحتاج عددهم لحساب المعادة";
constexpr std::string_view kCountedOnlyHintEn =
    "Share is 0 but we need how many are they for MOAADA";
}  // namespace

std::string FailureText(const std::exception& e, bool arabic) {
  if (const auto* estate = dynamic_cast<const EstateError*>(&e)) return estate->In(arabic);
  if (arabic && dynamic_cast<const TooLargeError*>(&e))
    return "المسألة أكبر من أن تحسب بدقة: الأعداد تتجاوز ما يحسب دون خطأ";
  return e.what();
}

CaseModel::CaseModel() {
  for (int i = 1; i <= kInputCount; ++i) {
    auto& in = inputs[i];
    in.label = std::string(kInputs[i].label);
    in.upperLimit = kInputs[i].upperLimit;
    if (i <= bntebn || i == BntEbnEbn) {
      in.labelHint = in.label;
      in.hint = in.label;
    }
  }
  inputs[jd].hint = "أب أب";
  inputs[moslem].count = 1;

  ResultTd1[1][1] = "القرابة";
  ResultTd1[2][1] = "العدد";
  for (int c = kFirstKind; c <= kLastKind; ++c) {
    ResultTd1[1][c] = std::string(kKinds[c].arabic);
    ResultTd1[2][c] = "0";
  }
  // At start-up the first two labels read "ابن " and "بنت " when the renaming step
  // copies them into the kind names; it then restores the numbered labels.
  inputs[ebn].label = "ابن ";
  inputs[bnt].label = "بنت ";
  AdelName();

  BuildBaseHjbTable();
  ChangeMth(Hanafi);
  TrkChanged(false);
  CaptionsWritten();
}

void CaseModel::ResetTo(const CaseModel& blank) {
  if (&blank == this) return;
  // The texts of the case before that nobody read are dropped unwritten: the next
  // FindTrk writes its own into the same storage.
  sharesDue_ = tableDue_ = namesDue_ = false;
  if (blank.namesDue_) blank.RememberNames();  // the blank's names, as it shows them
  reached_ = blank.reached_;
  partialKinds_ = blank.partialKinds_;
  if (captionsId_ != blank.captionsId_) {
    // The table and the result keep their storage for the next calculation.
    std::vector<ResRow> rows;
    ResTd.swap(rows);
    CaseResult result = std::move(result_);
    *this = blank;
    ResTd.swap(rows);
    result_ = std::move(result);
    return;
  }
  // Both cases started from the same captions: only those either wrote since are
  // copied. Everything else is copied, the texts into the storage they already have.
  const SmallSet captions = inputCaptionsWritten_ | blank.inputCaptionsWritten_;
  const SmallSet hints = hintsWritten_ | blank.hintsWritten_;
  for (int i = 1; i <= kInputCount; ++i) {
    HeirInputSlot& in = inputs[i];
    const HeirInputSlot& from = blank.inputs[i];
    in.count = from.count;
    in.upperLimit = from.upperLimit;
    in.offered = from.offered;
    in.countedOnly = from.countedOnly;
    if (captions.Has(i)) {
      in.label = from.label;
      in.labelHint = from.labelHint;
    }
    if (captions.Has(i) || hints.Has(i)) in.hint = from.hint;
  }
  for (int c : (kindNamesWritten_ | blank.kindNamesWritten_).Members())
    ResultTd1[1][c] = blank.ResultTd1[1][c];
  kindNamesStamp_ = blank.kindNamesStamp_;
  for (int k : (rowListsWritten_ | blank.rowListsWritten_).Members())
    detailLists.*kRowLists[k] = blank.detailLists.*kRowLists[k];
  inputCaptionsWritten_ = blank.inputCaptionsWritten_;
  kindNamesWritten_ = blank.kindNamesWritten_;
  rowListsWritten_ = blank.rowListsWritten_;
  hintsWritten_ = blank.hintsWritten_;
  inputs[BytAlmal].label = blank.inputs[BytAlmal].label;
  levels = blank.levels;
  details = blank.details;
  sex = blank.sex;
  deceasedName = blank.deceasedName;
  // The same text holds the same reading.
  if (EstateText.Typed() != blank.EstateText.Typed()) EstateText = blank.EstateText;
  deductions = blank.deductions;
  madhhab = blank.madhhab;
  rules = blank.rules;
  siblingsBoxOffered = blank.siblingsBoxOffered;
  SiblingsCountFlag = blank.SiblingsCountFlag;
  DecimalDigits = blank.DecimalDigits;
  DisplayPrecision = blank.DisplayPrecision;
  Language = blank.Language;
  CaseModified = blank.CaseModified;
  refreshScope = blank.refreshScope;
  lastError = blank.lastError;
  statusPanels = blank.statusPanels;
  hiddenPanel1 = blank.hiddenPanel1;
  DotMemo = blank.DotMemo;
  notesOffered = blank.notesOffered;
  NamesMemo = blank.NamesMemo;
  absentText = blank.absentText;

  ResultTd1[0][1] = blank.ResultTd1[0][1];
  // Row 2 shows kindCount: only the cells of the counts that differ are written.
  for (int c = 0; c < kColumns; ++c)
    if (kindCount[c] != blank.kindCount[c]) {
      kindCount[c] = blank.kindCount[c];
      ResultTd1[2][c] = blank.ResultTd1[2][c];
    }
  ResultTd1[2][0] = blank.ResultTd1[2][0];
  ResultTd1[2][1] = blank.ResultTd1[2][1];
  shareWords = blank.shareWords;
  NsbTable = blank.NsbTable;
  CaseBase = blank.CaseBase;
  BakyFrac = blank.BakyFrac;
  remainderWord = blank.remainderWord;
  TotalNum = blank.TotalNum;
  RaddNum = blank.RaddNum;
  PresentKinds = blank.PresentKinds;
  AsbKinds = blank.AsbKinds;
  RaddKinds = blank.RaddKinds;
  PresentCount = blank.PresentCount;
  AsbCount = blank.AsbCount;
  RaddActive = blank.RaddActive;
  SpecialCase = blank.SpecialCase;
  SpecialCaseName = blank.SpecialCaseName;
  HjbTable = blank.HjbTable;
  BlessedSonFlag2 = blank.BlessedSonFlag2;
  BlessedSonFlag3 = blank.BlessedSonFlag3;
  BlessedBrotherFlag = blank.BlessedBrotherFlag;
  counted_ = blank.counted_;
  refreshing_ = blank.refreshing_;
  handlerMessage_ = blank.handlerMessage_;
  remembered_ = blank.remembered_;
  siblingsBoxTicked_ = blank.siblingsBoxTicked_;
}

namespace {
// A number no case got before: captions ids and kind-name stamps.
uint64_t NextStamp() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

void CaseModel::CaptionsWritten() {
  captionsId_ = NextStamp();
  kindNamesStamp_ = NextStamp();
  inputCaptionsWritten_ = kindNamesWritten_ = rowListsWritten_ = hintsWritten_ = {};
}

void CaseModel::KindNameWritten(int kind) {
  kindNamesWritten_.Add(kind);
  kindNamesStamp_ = NextStamp();
}

void CaseModel::SetRows(std::vector<DetailRow> DetailLists::*list,
                        const std::vector<DetailRow>& rows) {
  WriteDueTexts();
  detailLists.*list = rows;
  const auto at = std::find(kRowLists.begin(), kRowLists.end(), list);
  rowListsWritten_.Add(static_cast<int>(at - kRowLists.begin()));
}

InputState CaseModel::State(int i) const {
  const auto& in = inputs[i];
  if (!in.offered) return InputState::ExcludedHidden;
  if (i == moslem) return InputState::Inheriting;
  if (in.countedOnly) return InputState::ExcludedCounted;
  return in.count >= 1 ? InputState::Inheriting : InputState::Absent;
}

bool CaseModel::Visible(int i) const {
  if (i == ebnebn || i == farth) return false;
  return inputs[i].offered;
}

std::string CaseModel::MadhhabName() const {
  return std::string(SchoolName());
}

void CaseModel::TrkChanged(bool modified) {
  CaseModified = modified;
  statusPanels[0] = modified ? "****" : "    ";
}

void CaseModel::SetCount(int input, int value) {
  WriteDueTexts();
  if (input < 1 || input > kInputCount) return;
  auto& in = inputs[input];
  value = std::clamp(value, 0, in.upperLimit);
  const int before = in.count;
  in.count = value;
  remembered_[input] = 0;
  TrkChanged(true);
  if (input == moslem) return;  // its box only mirrors the count
  if ((input == shga || input == akhab || input == akhtab) && before != value)
    stat(2, msg(kMsgTwoFullSistersExcludePaternalSisters));
  try {
    lastError.clear();
    AllShow();
  } catch (const std::exception& e) {
    // The handler gives up on the change that broke the calculation.
    lastError = FailureText(e, Language);
    in.count = 0;
    remembered_[input] = 0;
    try {
      AllShow();
    } catch (const std::exception&) {
    }
  }
  if (listener && in.count != before) listener->CountChanged(input);
}

void CaseModel::LoadCase(const std::array<int, kInputCount + 1>& counts, bool siblingsBox) {
  WriteDueTexts();
  for (int i = 1; i <= kInputCount; ++i)
    inputs[i].count = std::clamp(counts[i], 0, inputs[i].upperLimit);
  remembered_.fill(0);
  SiblingsCountFlag = siblingsBoxTicked_ = siblingsBox;
  AllShow();
}

void CaseModel::SetSex(int newSex) {
  WriteDueTexts();
  // The spouse of the other sex is withdrawn; his or her count comes back with a
  // switch back.
  sex = newSex ? 1 : 0;
  const int other = sex == 0 ? zoj : zojat;
  const int own = sex == 0 ? zojat : zoj;
  if (inputs[other].count > 0) remembered_[other] = inputs[other].count;
  inputs[other].count = 0;
  inputs[other].offered = false;
  inputs[own].offered = true;
  AllShow();
}

void CaseModel::SetSiblingsBox(bool ticked) {
  WriteDueTexts();
  SiblingsCountFlag = siblingsBoxTicked_ = ticked;
  try {
    AllShow();
  } catch (const std::exception&) {
  }
}

void CaseModel::AdelName() {
  WriteDueTexts();
  // Copied into the storage the names already have.
  const auto name = [this](int kind, const std::string& label) {
    ResultTd1[1][kind] = label;
    KindNameWritten(kind);
  };
  name(kSons, inputs[ebn].label);
  name(kDaughter, inputs[bnt].label);
  for (int i = ebnshg; i <= ebnamab; ++i) name(kFullNephew + (i - ebnshg), inputs[i].label);
  for (int i = 1; i <= kInputCount; ++i)
    if (!inputs[i].labelHint.empty()) SetInputLabel(i, inputs[i].labelHint);
}

void CaseModel::AllZeroBtnClick() {
  WriteDueTexts();
  NamesMemo.clear();
  BackNamesMemo();
  for (int i = 1; i <= kInputCount; ++i) {
    inputs[i].count = 0;
    inputs[i].countedOnly = false;
  }
  remembered_.fill(0);
  siblingsBoxTicked_ = false;
  // A list whose ticks change is written, as SetRows marks it, so that a reset
  // copies it back.
  for (size_t k = 0; k < kRowLists.size(); ++k)
    for (auto& r : detailLists.*kRowLists[k])
      if (r.ticked) {
        r.ticked = false;
        rowListsWritten_.Add(static_cast<int>(k));
      }
  if (listener) listener->ClearAll();
  TrkChanged(true);
  const auto grandmothers = CaseDetails{}.grandmothers;
  details = CaseDetails{};
  details.grandmothers = grandmothers;
  AdelName();
  AllShow();
}

void CaseModel::NewCase() {
  levels = DescentLevels{};
  AdelName();
  deceasedName.clear();
  deductions = {};
  AllZeroBtnClick();
  TrkChanged(false);
}

int CaseModel::RememberedCount(int input) const {
  return input >= 1 && input <= kInputCount ? remembered_[input] : 0;
}

void CaseModel::SetRememberedCount(int input, int count) {
  if (input < 1 || input > kInputCount || input == moslem) return;
  remembered_[input] = std::clamp(count, 0, inputs[input].upperLimit);
}

std::string CaseModel::CountedOnlyHint() const {
  return std::string(Language ? kCountedOnlyHintAr : kCountedOnlyHintEn);
}

void CaseModel::TranslateKindTexts(bool toArabic, void (*translate)(std::string&, bool)) {
  WriteDueTexts();
  CaptionsWritten();
  for (int row = 0; row <= 1; ++row)
    for (int column = 1; column <= kLastKind; ++column)
      translate(ResultTd1[row][column], toArabic);
}

void CaseModel::RelabelForLanguage() {
  ApplyMadhhabLabels();
  WriteAsb();
}

}  // namespace zalvar
