// The main-case model: everything the main window holds for one case (the 27 heir
// inputs with their counts, limits, labels, hints and display states, the school,
// the sex, the siblings box, the status line and notes, the result table) together
// with the window's handlers and the engine that computes the case. Windows draw
// this state; the command line and the kindred methods drive the same handlers and
// read a calculation through Result(). The engine's working tables and its steps
// are private.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/case_result.h"
#include "engine/catalogue.h"
#include "engine/estate.h"
#include "engine/deductions.h"
#include "engine/hisab.h"
#include "engine/small_set.h"
#include "engine/vocabulary.h"

namespace zalvar {

enum class InputState { Inheriting, Absent, ExcludedCounted, ExcludedHidden };

// How far a refresh (AllShow) goes after a change. Whoever shows the case sets it
// to what is on view: while nobody sees the inputs only the notes are rebuilt;
// the exclusion pass runs while the inputs are shown; the calculation (FindTrk)
// follows while its result is shown too.
enum class RefreshScope { NotesOnly, Inputs, InputsAndResult };

// Inputs whose own change handler refreshes the panel when their count changes
// (and zeroes them when that refresh fails).
constexpr SmallSet kHandledInputs = [] {
  SmallSet s = SmallSet::Range(shg, motek);
  s.Add(zojat);
  s.Add(farth);
  return s;
}();

struct HeirInputSlot {
  int count = 0;
  int upperLimit = 0;
  bool offered = true;       // false: withdrawn by the exclusion pass (hidden with its label)
  bool countedOnly = false;  // shown yellow: excluded but its count is needed
  std::string label;         // the label text on the panel
  std::string labelHint;     // the label's own hint; the renaming step makes it the label
  std::string hint;          // the input's hint
};

struct DescentLevels {
  int MaleLevel1 = 1;
  int MaleLevel2 = 2;
  int FemaleLevel1 = 1;
  int FemaleLevel2 = 2;
  int FemaleLevel3 = 3;
  friend bool operator==(const DescentLevels&, const DescentLevels&) = default;
};

// The values of the detail dialogs that a case file stores.
struct CaseDetails {
  int NephewDepthFull = 0;
  int NephewDepthHalf = 0;
  int AmGenFull = 1;
  int AmGenHalf = 1;
  int CousinDepthFull = 1;
  int CousinGenFull = 1;
  int CousinDepthHalf = 1;
  int CousinGenHalf = 1;
  int JdLevel = 0;
  std::array<std::array<bool, 6>, 6> grandmothers{};  // [level-1][position-1]
  friend bool operator==(const CaseDetails&, const CaseDetails&) = default;
};

// A choice row of a detail dialog, as the absent-relatives text reads it.
struct DetailRow {
  std::string caption;
  bool offered = true;
  bool ticked = false;
};

struct DetailLists {
  std::vector<DetailRow> male, female, grandfathers, grandmothers, nephews, uncles;
  bool Any() const {
    return !male.empty() || !female.empty() || !grandfathers.empty() || !grandmothers.empty() ||
           !nephews.empty() || !uncles.empty();
  }
};

// Hooks the detail-dialog models attach to; the defaults do nothing.
class CaseListener {
 public:
  virtual ~CaseListener() = default;
  virtual void MadhhabChanged() {}  // an open grandmothers dialog re-sorts itself
  virtual void BeforeFindTrk() {}   // the descendants dialog closes
  virtual void ClearAll() {}        // the reset clears every dialog's choices
  // A count changed through SetCount (a stepper or a check box such as the
  // father's or the mother's); called after the refresh.
  virtual void CountChanged(int /*input*/) {}
  // A detail dialog's apply step that left the exclusion pass's inputs as they were
  // asks whether its refresh may wait; true: the listener owes it and runs it later.
  virtual bool HoldRefresh() { return false; }
  // An apply step's refresh ran: the case stands as a refresh leaves it.
  virtual void Refreshed() {}
  // A detail dialog's rows changed (`rows`: its first list); true: the listener gives
  // them to the case later.
  virtual bool HoldRows(const std::vector<DetailRow>& /*rows*/) { return false; }
};

// Where a model keeps its listener. A copy of a model is another case that nothing
// listens to yet: copying never carries the listener along, and a model that is
// assigned another's state keeps its own. The model's copy operations stay the
// defaulted ones.
class ListenerSlot {
 public:
  ListenerSlot() = default;
  ListenerSlot(const ListenerSlot&) noexcept {}
  ListenerSlot& operator=(const ListenerSlot&) noexcept { return *this; }
  ListenerSlot& operator=(CaseListener* listener) noexcept {
    listener_ = listener;
    return *this;
  }
  operator CaseListener*() const noexcept { return listener_; }
  CaseListener* operator->() const noexcept { return listener_; }

 private:
  CaseListener* listener_ = nullptr;
};

// x = U*E/D as a fixed-point text with `decimals` decimals and at most `precision`
// significant digits, rounded half away from zero from the exact value.
std::string FormatAmount(int64_t U, int64_t D, int64_t E, int decimals, int precision);
// The same for an exact decimal estate; throws TooLargeError where 128 bits do not
// hold the exact value.
std::string FormatAmount(int64_t U, int64_t D, const Estate& E, int decimals, int precision);

// A failure of the calculation as the window shows it, in the interface language.
std::string FailureText(const std::exception& e, bool arabic);

using ResRow = std::array<std::string, 8>;

// A cell of the result table as it is written: up to three pieces one after the
// other (a person's number and its star, a relationship between blanks).
struct TableCell {
  std::string_view a, b, c;
};
using TableCells = std::array<TableCell, 8>;

// Where the rows of the result table go as they are written: the table's own cells
// (ResTd), or a writer that copies them straight into an output. Both take their
// rows from the one row writer, so what they hold cannot differ.
class TableRowSink {
 public:
  virtual ~TableRowSink() = default;
  // One row of eight cells; a cell not given is empty.
  virtual void Row(const TableCells& cells) = 0;
};

class CaseModel {
  // ---- the case's state ------------------------------------------------------------
  // The engine's steps read and write it directly; everything else reads it through
  // the accessors and changes it only through the operations and the handlers below.
  std::array<HeirInputSlot, kInputCount + 1> inputs;  // 1..27
  DescentLevels levels;
  CaseDetails details;
  DetailLists detailLists;
  int sex = 0;  // 0 male, 1 female
  std::string deceasedName;
  EstateEntry EstateText;
  Deductions deductions;
  int madhhab = Hanafi;
  MadhhabRules rules = RulesOf(Hanafi);
  bool siblingsBoxOffered = false;
  bool SiblingsCountFlag = false;
  // Options the engine reads.
  int DecimalDigits = 3;
  int DisplayPrecision = 12;
  bool Language = true;  // true Arabic, false English
  bool CaseModified = false;
  // What AllShow does besides rebuilding the notes; the main window's view sets it.
  RefreshScope refreshScope = RefreshScope::Inputs;
  ListenerSlot listener;  // the detail dialogs attached to this case
  std::string lastError;
  std::array<std::string, 3> statusPanels{"    ", " العصبة:", "سطر الحالة"};
  std::string hiddenPanel1;  // text of the current special case
  std::vector<std::string> DotMemo;  // the case notes
  uint64_t notesOffered = 0;
  // The texts below are written from the last calculation when first read (see
  // tableDue_), so a reader that never asks for them never pays for them.
  mutable std::vector<std::string> NamesMemo;
  mutable std::string absentText;
  // The window writes the names typed into column 1 (SetName).
  mutable std::vector<ResRow> ResTd;
  // Rows a shorter table left over, kept with their cells' storage for a longer one.
  mutable std::vector<ResRow> spareRows_;

 public:
  CaseModel();

  // ---- reading the case ---------------------------------------------------------
  const HeirInputSlot& Input(int i) const { return inputs[i]; }  // 1..27
  int Count(int i) const { return inputs[i].count; }
  InputState State(int i) const;
  // Whether the input is on the panel (withdrawn inputs, `ebnebn` and `farth` are not).
  bool Visible(int i) const;

  const DescentLevels& Levels() const { return levels; }
  const CaseDetails& Details() const { return details; }
  const DetailLists& ChoiceRows() const { return detailLists; }
  int Sex() const { return sex; }  // 0 male, 1 female
  const std::string& DeceasedName() const { return deceasedName; }
  // The estate as typed; converting it to a string gives the case file's estate line.
  const EstateEntry& EstateTyped() const { return EstateText; }
  // What the estate was worked out from, when the deductions dialog gave it.
  const Deductions& EstateDeductions() const { return deductions; }
  int School() const { return madhhab; }
  const MadhhabRules& Rules() const { return rules; }
  // The box "عدد الأخوة 2 فأكثر": whether it is offered, and whether the siblings
  // count as two or more.
  bool SiblingsBoxOffered() const { return siblingsBoxOffered; }
  bool SiblingsTwoPlus() const { return SiblingsCountFlag; }
  int Decimals() const { return DecimalDigits; }
  int Precision() const { return DisplayPrecision; }
  bool Arabic() const { return Language; }  // the interface language
  // Changed since it was opened, saved or started.
  bool Modified() const { return CaseModified; }
  RefreshScope Scope() const { return refreshScope; }
  CaseListener* Listener() const { return listener; }
  // The last error a handler swallowed (for example a case too large to compute).
  const std::string& LastError() const { return lastError; }
  const std::array<std::string, 3>& StatusPanels() const { return statusPanels; }
  // The text of the current special case (the hidden status panel).
  const std::string& SpecialCaseText() const { return hiddenPanel1; }
  const std::vector<std::string>& Notes() const { return DotMemo; }
  // Counts the times the notes were rebuilt or offered a line, changed or not: a
  // window showing something else in their place shows them again when it moves.
  uint64_t NotesOffered() const { return notesOffered; }
  // The names typed in the result table, kept across recalculations.
  const std::vector<std::string>& RememberedNames() const {
    WriteDueTexts();
    return NamesMemo;
  }
  // Composed on its own when first read: it does not need the table.
  const std::string& AbsentText() const {
    if (tableDue_ && absentDue_) ComposeAbsentText();
    return absentText;
  }
  // The result table shown: one row per person, then the sum, notes and label rows.
  const std::vector<ResRow>& Table() const {
    WriteDueTable();
    return ResTd;
  }
  // The rows Table() would hold, written into `sink` without being stored, when the
  // table is still to be written and no remembered name goes back on it; false, with
  // nothing written, when the rows must be read from Table().
  bool WriteTableRowsTo(TableRowSink& sink) const;

  // ---- operations: what the user, a dialog or a file did ----------------------------
  // Each one stores what it is given and nothing else; the handlers below refresh.

  // A count set by a dialog's choice or by a file before the refresh that follows
  // (SetCount is the user's own change, clamped and refreshed).
  void StoreCount(int input, int count) {
    WriteDueTexts();
    inputs[input].count = count;
  }
  // The label a dialog's choice gives an input.
  void SetInputLabel(int input, std::string_view label) {
    WriteDueTexts();
    inputs[input].label = label;
    inputCaptionsWritten_.Add(input);
  }
  // A label that is its own hint, as a chosen relative's caption is.
  void SetInputLabelAndHint(int input, const std::string& text) {
    WriteDueTexts();
    inputs[input].label = inputs[input].hint = text;
    inputCaptionsWritten_.Add(input);
  }
  // The most persons an input takes, as the grandmothers dialog allows them.
  void SetInputLimit(int input, int limit) {
    WriteDueTexts();
    inputs[input].upperLimit = limit;
  }
  // An input's whole state: as a dialog remembered it, put back when the dialog is
  // cancelled, or with its texts in the other language.
  void SetInput(int input, const HeirInputSlot& slot) {
    WriteDueTexts();
    inputs[input] = slot;
    inputCaptionsWritten_.Add(input);
  }

  // The descendants dialog's levels, or a case file's or a request's.
  void SetLevels(const DescentLevels& L) {
    WriteDueTexts();
    levels = L;
  }
  // The detail dialogs' values as a case file holds them.
  void SetDetails(const CaseDetails& d) {
    WriteDueTexts();
    details = d;
  }
  // The grandfather chosen in the grandfathers dialog (0 none).
  void SetGrandfatherLevel(int level) {
    WriteDueTexts();
    details.JdLevel = level;
  }
  // The nephews chosen in the nephews dialog, full and half.
  void SetNephewDepths(int full, int half) {
    WriteDueTexts();
    details.NephewDepthFull = full;
    details.NephewDepthHalf = half;
  }
  // The grandmothers ticked in the grandmothers dialog.
  void SetGrandmotherChoices(const std::array<std::array<bool, 6>, 6>& grid) {
    WriteDueTexts();
    details.grandmothers = grid;
  }
  // The choice rows each detail dialog offers, for the absent-relatives text: the
  // descendants dialog's male and female rows, then one setter per other dialog.
  // Assigned, not moved in: a dialog publishes its rows after every change, and the
  // rows already here keep the storage of their captions.
  void SetDescendantRows(const std::vector<DetailRow>& male, const std::vector<DetailRow>& female) {
    WriteDueTexts();
    SetRows(&DetailLists::male, male);
    SetRows(&DetailLists::female, female);
  }
  void SetGrandfatherRows(const std::vector<DetailRow>& rows) {
    WriteDueTexts();
    SetRows(&DetailLists::grandfathers, rows);
  }
  void SetGrandmotherRows(const std::vector<DetailRow>& rows) {
    WriteDueTexts();
    SetRows(&DetailLists::grandmothers, rows);
  }
  void SetNephewRows(const std::vector<DetailRow>& rows) {
    WriteDueTexts();
    SetRows(&DetailLists::nephews, rows);
  }
  void SetUncleRows(const std::vector<DetailRow>& rows) {
    WriteDueTexts();
    SetRows(&DetailLists::uncles, rows);
  }
  // Every dialog's rows at once, as another case of the same relatives has them.
  void SetChoiceRows(const DetailLists& lists) {
    WriteDueTexts();
    for (auto list : kRowLists) SetRows(list, lists.*list);
  }

  // The deceased's sex as a file or a request gives it, before the LoadCase that
  // refreshes (SetSex is the user's change: it withdraws a spouse and refreshes).
  void SetSexBeforeLoad(int newSex) {
    WriteDueTexts();
    sex = newSex;
  }
  // The deceased's name as typed or read from a file.
  void SetDeceasedName(std::string name) {
    WriteDueTexts();
    deceasedName = std::move(name);
  }
  // The estate as the user typed it or a file or a request gave it, read or as text.
  void SetEstateText(EstateEntry text) {
    WriteDueTexts();
    EstateText = std::move(text);
  }
  void SetEstateText(std::string typed) {
    WriteDueTexts();
    EstateText = std::move(typed);
  }
  // What the deductions dialog worked the estate out from.
  void SetDeductions(const Deductions& d) {
    WriteDueTexts();
    deductions = d;
  }

  // The options: decimals of the amounts and the interface language (true Arabic).
  void SetDecimals(int decimals) {
    WriteDueTexts();
    DecimalDigits = decimals;
  }
  void SetLanguage(bool arabic) {
    WriteDueTexts();
    Language = arabic;
  }

  // What the window shows, which decides how far a refresh goes.
  void SetRefreshScope(RefreshScope scope) { refreshScope = scope; }
  // The detail dialogs attach themselves here; nullptr detaches them.
  void SetListener(CaseListener* l) { listener = l; }
  // A failure a caller swallowed, kept for the window to show.
  void SetLastError(std::string text) { lastError = std::move(text); }
  void ClearLastError() { lastError.clear(); }  // before a new try
  // A message of the window's own in the status line, not kept among the notes.
  void SetStatusLine(std::string text) { statusPanels[2] = std::move(text); }

  // The remembered names with their relationships in the other language.
  void SetRememberedNames(std::vector<std::string> names) {
    WriteDueTexts();
    NamesMemo = std::move(names);
  }
  // A case file's names and relations on the rows of the result table, before
  // FillNamesMemo remembers them.
  void SetStoredNames(const std::vector<std::pair<std::string, std::string>>& names) {
    WriteDueTexts();
    ResTd.resize(names.size() + 1);
    for (size_t i = 0; i < names.size(); ++i) {
      auto& row = ResTd[i + 1];
      for (auto& cell : row) cell.clear();
      row[1] = names[i].first;
      row[2] = names[i].second;
    }
  }
  // Exchanges the result table's storage with `rows`, so that a batch reuses its
  // strings from one case to the next. A table still to be written stays so and is
  // written into the storage received (what `rows` then holds is only storage);
  // otherwise the rows received are the table.
  void SwapTable(std::vector<ResRow>& rows) {
    if (namesDue_) RememberNames();  // the names are those of the table given away
    ResTd.swap(rows);
  }
  // Makes this case what a copy of `blank` would be, copying the captions (labels,
  // hints, kind names, choice rows) only when they can differ: a batch starts every
  // line from a blank case, and a line rarely writes a caption. The listener stays,
  // as with an assignment. Result() and Table() keep their storage for the next
  // FindTrk, which writes them whole.
  void ResetTo(const CaseModel& blank);
  // Makes the captions as they are now the ones ResetTo compares copies of this case
  // with: a blank case that lines start from calls it once it is set up, so that a
  // line's reset copies only the captions the line wrote.
  void SettleCaptions() { CaptionsWritten(); }

  // ---- handlers ----------------------------------------------------------------
  // A user's change of a count through the input's own control, clamped to 0..limit.
  void SetCount(int input, int value);
  // Sets every count and the siblings box as a loaded case does, then refreshes once.
  void LoadCase(const std::array<int, kInputCount + 1>& counts, bool siblingsBox);
  // The deceased's sex: withdraws the spouse of the other sex, then refreshes.
  void SetSex(int newSex);
  // The user ticks or clears the box "عدد الأخوة 2 فأكثر", then refreshes.
  void SetSiblingsBox(bool ticked);
  // The user picks another school: its rules and labels, then a refresh.
  void ChangeMth(int newMadhhab);
  // The school's rules without the refresh that ChangeMth ends with.
  void ApplyMadhhab(int newMadhhab);
  // The treasury's label by school and language.
  void ApplyMadhhabLabels();
  // Marks the case modified or unmodified (the stars in status panel 0).
  void TrkChanged(bool modified);
  // The refresh after any change: the notes and, as refreshScope says, the exclusion
  // pass until it settles and then FindTrk.
  void AllShow();
  // Clears every count, the siblings box and every dialog choice.
  void AllZeroBtnClick();
  // A new empty case: default levels and names, no counts, unmodified.
  void NewCase();
  // Copies the panel labels into the kind names and gives labels their hints.
  void AdelName();
  // A language switch: the kind names, each kind's share text and the case label
  // into the other language, as the panel's labels are translated.
  // `translate` is the word-pair translation, or one that keeps what it found.
  void TranslateKindTexts(bool toArabic, void (*translate)(std::string&, bool));
  // The end of a language switch: the treasury's label and the residuaries' line of
  // the status bar written again in the interface language.
  void RelabelForLanguage();

  // ---- calculation -----------------------------------------------------------
  // The whole calculation: working table, fractions, percentages and amounts;
  // Result() then holds what it found. The texts (the shares' texts in Result(), the
  // result table, the absent-relatives text, the remembered names) follow from it
  // and are written when first read. A
  // calculation that fails leaves in Result() what it reached, as the tables hold it,
  // and a result table of what it reached.
  void FindTrk();
  const CaseResult& Result() const {
    if (sharesDue_) WriteShares();
    return result_;
  }
  // Each kind's exact per-person fraction (by kind column) and nothing else, for the
  // kindred methods that evaluate many small cases: the share words and the fraction
  // pipeline, without percentages, amounts, the result table or Result().
  // `siblingsTwoPlus`, when given, becomes the siblings count (the box's flag) before
  // the share words are written again.
  const FracTable& PersonShares(std::optional<bool> siblingsTwoPlus = std::nullopt);

  // A person row's relationship as the pieces of a table cell, views of texts the case
  // holds: three blanks, the name of one person of the kind ("زوجة" for "زوجات") and
  // the blank a label made into a name takes after it.
  TableCell PersonRelation(const std::string& kindName) const;
  // Remembers the names typed in the result table.
  void FillNamesMemo();
  // Puts the remembered names back on their rows after a recalculation.
  void BackNamesMemo();
  // A name typed into column 1 of the result table.
  void SetName(size_t row, const std::string& name);
  bool NameEditable(size_t row) const;
  std::string CountedOnlyHint() const;

  // Writes the texts the last calculation left to be written (the result table, the
  // absent-relatives text, the names put back) and takes the remembered names from
  // the table; every reader of the names and every change of what the texts are
  // written from calls it first, so they are always the texts of the calculation as
  // it ended.
  void WriteDueTexts() const {
    if (sharesDue_ || tableDue_ || namesDue_) WriteDue(true);
  }

  // The count the user gave an input that the exclusion pass withdrew: while it is
  // withdrawn its count is 0; when it is offered again it gets this count back. 0 when
  // nothing is remembered. Setting a count through a handler or a dialog forgets it.
  int RememberedCount(int input) const;
  const std::array<int, kInputCount + 1>& RememberedCounts() const { return remembered_; }
  void SetRememberedCount(int input, int count);

  // ---- notes -----------------------------------------------------------------
  // Numbered message x in the interface language.
  const std::string& msg(int x) const;
  // Writes a text into status panel k (-1 the hidden special-case panel); a text for
  // panel 2 also becomes a numbered note unless the notes already hold it.
  void stat(int k, const std::string& st);
  void AddNoteLine(const std::string& line);

  std::string MadhhabName() const;
  // The same name as a view of the catalogue's text, for writers that copy it on.
  std::string_view SchoolName() const { return Language ? kMadhhabNamesAr[madhhab] : kMadhhabNamesEn[madhhab]; }
  const std::string& CaseLabel() const { return ResultTd1[0][1]; }
  // The name of a kind as the result table shows it. The panel's labels give it
  // (AdelName); the detail dialogs write the names of the persons they choose.
  const std::string& KindName(int kind) const { return ResultTd1[1][kind]; }
  void SetKindName(int kind, std::string name) {
    WriteDueTexts();
    ResultTd1[1][kind] = std::move(name);
    KindNameWritten(kind);
  }

 private:
  // Tests of single steps reach the working tables through this one friend.
  friend struct EngineTestAccess;

  // ---- the engine's working tables -----------------------------------------------
  // Only the steps below read and write them; everything outside the engine reads a
  // calculation through Result() and changes a case through the handlers above.
  // The working table, [row][kind column]: row 1 each kind's name, row 2 its count;
  // column 1 of row 0 holds the case label. Row 0 holds no share words: those are in
  // shareWords and become texts only in the result.
  std::array<std::array<std::string, kColumns>, 3> ResultTd1;
  std::array<ShareWord, kColumns> shareWords{};  // each kind's share word
  std::array<int, kColumns> kindCount{};  // row 2 as numbers
  FracTable NsbTable{};  // each kind's exact fraction; entry 0 the base as base/base
  int64_t CaseBase = 0;                   // the common denominator of the case
  frec BakyFrac{};       // what the fixed shares leave of the estate (negative before an increase)
  frec remainderWord{};  // the value the base step gives to "الباقي"
  int64_t TotalNum = 0;  // sum of the present numerators after the base step of a return
  int64_t RaddNum = 0;   // the numerator a return is spread over
  // Kinds with a count; residuary kinds; kinds that take part in a return.
  SmallSet PresentKinds, AsbKinds, RaddKinds;
  int PresentCount = 0;
  int AsbCount = 0;
  bool RaddActive = false;  // a return (radd) of the remainder takes place
  // A SpecialCaseId (kMuaddah is never set).
  int SpecialCase = kNormalCase;
  std::string SpecialCaseName;
  // Per input, the inputs it excludes while it has a count.
  std::array<SmallSet, kInputCount + 1> HjbTable{};
  // A male descendant makes the second (2) or third (3) female group inherit beside him.
  bool BlessedSonFlag2 = false;
  bool BlessedSonFlag3 = false;
  // A paternal half-brother makes the paternal half-sisters inherit beside two full sisters.
  bool BlessedBrotherFlag = false;

  // ---- the steps of the calculation (AllShow and FindTrk run them) -----------------
  // Writes each kind's count into row 2 of the working table.
  void FillWarthaRowNum();
  // Sets one kind's count and its cell in row 2.
  void PutKindCount(int kind, int count);
  // Prepares the working table: case label, count row, then the share words.
  void FindJDWL();
  // Finds the present kinds and the residuaries, writes a share word per kind and
  // marks the kinds that take part in a return.
  void FindResult();
  // Finds the residuary kinds (AsbKinds) and, if `show`, names them in the status line.
  void Findasb(bool show = true);
  // Writes the residuaries' names into the status line.
  void WriteAsb();
  // Classifies the special case (SpecialCase) and writes its note.
  void NotNormal(bool atPassStart = false);
  // Replaces the share words of a special case.
  void NotNor();
  // The fraction pipeline: the fractions of the share words, then every step below
  // in order.
  void StToNsb();
  // Brings every fraction onto one common base; sets CaseBase and BakyFrac.
  void ToHedWaratha();
  // Turns each kind's fraction into the fraction of one person of that kind.
  void OneOne();
  // The father's or grandfather's sixth when less is left, the increase ('awl) when
  // the shares exceed the estate, and the remainder for "الباقي".
  void aolN();
  // Splits the remainder two to one between a male residuary and the females beside him.
  void hosa2_2N();
  // Grandfather with siblings: gives him the best of sharing, a third of the
  // remainder or a sixth, then divides the rest among the siblings.
  void shrka();
  // Divides what the grandfather leaves among the full and paternal siblings.
  void ToAkhwa(frec theBaky);

  // The fixed part of HjbTable.
  void BuildBaseHjbTable();
  // One exclusion pass over the 27 inputs: withdraws the excluded, marks the
  // counted-only paternal siblings, sets the rescue flags.
  void ExclusionPass();
  void RebuildNotes();
  // The members of HjbTable that depend on the school, the residuaries and the levels.
  void SetCaseDependentMembers();
  // Takes input j off the panel, remembering its count.
  void Withdraw(int j);
  void SetKindWord(int kind, Hosa w);
  // A fixed share word, with the return mark when there is no residuary.
  Hosa RaddPair(Hosa w) const;
  int64_t SumPresentNumerators() const;
  // Whether a present kind holds a fraction below zero.
  bool HasNegativeShare() const;
  // The grandfather's note of one or two sibling kinds, with or without fixed shares.
  void JdKindNote();
  // FindTrk's work; `started` turns true once the result's kinds are laid out.
  void ComputeTables(bool& started);
  // The result's kinds, in increasing kind order, with their names, counts and
  // share words; fractions and amounts empty until the steps reach them.
  void StartResult();
  // The result's base, special case, label and residuaries as the tables hold them.
  void FinishResult();

  // How far the last calculation got: its kinds laid out with their share words,
  // then their fractions, percentages and amounts. A step that failed part-way had
  // reached `partialKinds_` kinds.
  enum class Reached : uint8_t { Words, Fractions, Percents, Whole };
  Reached reached_ = Reached::Whole;
  size_t partialKinds_ = 0;
  // The texts of the last calculation still to be written: the share texts of
  // Result(); the result table with the absent text and the names put back.
  mutable bool sharesDue_ = false;
  mutable bool tableDue_ = false;
  // Part of the due table: the absent-relatives text of a whole calculation, which
  // AbsentText() may compose before the table.
  mutable bool absentDue_ = false;
  // The remembered names are the result table's own (NamesMemo is stale): taken
  // from the table when read, or before the table is written again or given away.
  mutable bool namesDue_ = false;
  // The texts a reader of the table needs; the names are left to be taken from the
  // table until they are asked for.
  void WriteDueTable() const {
    if (sharesDue_ || tableDue_) WriteDue(false);
  }
  void WriteDue(bool names) const;
  // The fraction, percentage and amount texts of Result() as far as the calculation got.
  void WriteShares() const;
  // The result table (and, for a whole one, the absent text and the names) as far
  // as the calculation got, from the case as it left it.
  void WriteTable() const;
  // The rows of the result table as far as the calculation got, before the names go
  // back on them, into `sink`.
  void WriteRows(TableRowSink& sink) const;
  // Checks that every result kind's amount of E can be computed exactly, as writing
  // its text computes it, without storing it or writing the text: throws where that
  // would, with the kinds done before counted in partialKinds_.
  void CheckAmounts(const Estate& E);
  // The one-person name of a kind as a view of a name the case holds; `spaced` when
  // the name is a label that takes a space after it.
  std::string_view OneKindName(const std::string& kindName, bool& spaced) const;
  // Where the one-person name of a kind name comes from, and whether it takes a
  // space after it.
  struct OneKindFrom {
    enum Source : uint8_t { Itself, WifeAr, WifeEn, GrandmothersLabel, KindName, GrandfatherLabel };
    Source source = Itself;
    uint8_t one = 0;  // the one-person kind of KindName
    bool spaced = false;
  };
  OneKindFrom FindOneKind(const std::string& kindName) const;
  // What FindOneKind found for the kind names of the case (oneKindsFound_), valid
  // while the kind names are those of the stamp oneKindsId_ (kindNamesStamp_).
  mutable std::array<OneKindFrom, kColumns> oneKinds_{};
  mutable SmallSet oneKindsFound_;
  mutable uint64_t oneKindsId_ = 0;
  void ComposeAbsentText() const;
  void PutNamesBack() const;
  void RememberNames() const;

  mutable CaseResult result_;  // its texts are written when first read (sharesDue_)

  SmallSet counted_;

  // Status panel 2 speaks of the case as it stands: a refresh starts it empty,
  // keeping only a message the handler that led to it has just written (the
  // school's notes, note 10). Messages written during a refresh or a calculation
  // are written again by the next one whenever they still apply.
  int refreshing_ = 0;
  bool handlerMessage_ = false;
  // Counts the texts written into status panel 2, so that a refresh can tell whether
  // its exclusion pass wrote one; only its changes are read.
  uint64_t panel2Messages_ = 0;
  struct Refreshing {
    explicit Refreshing(CaseModel& model) : m(model) { ++m.refreshing_; }
    ~Refreshing() { --m.refreshing_; }
    Refreshing(const Refreshing&) = delete;
    Refreshing& operator=(const Refreshing&) = delete;
    CaseModel& m;
  };

  std::array<int, kInputCount + 1> remembered_{};
  // The user's own tick of the siblings box, kept apart from what the counts imply.
  bool siblingsBoxTicked_ = false;

  // The captions: every input's label (the treasury's aside, which the school and
  // the language write), label hint and hint, the kind names, row 0 of the working
  // table beyond the case label and the choice rows. ResetTo copies captions only
  // where they can differ, as a batch line writes few of them. captionsId_ names the
  // captions a model had when it got the id; a copy shares the id. A model's captions
  // are its id's but for the inputs (label, label hint, hint), the kind names and the
  // lists of choice rows (by their place in kRowLists) written since, and the hints
  // the exclusion pass cleared or replaced. Writing other captions gives a new id.
  uint64_t captionsId_ = 0;
  SmallSet inputCaptionsWritten_, kindNamesWritten_, rowListsWritten_, hintsWritten_;
  // Names the kind names as they are: renewed by every write of one and by a new
  // captions id, shared by copies, so equal stamps mean equal kind names (the
  // one-person names found from them are kept under it).
  uint64_t kindNamesStamp_ = 0;
  // Marks a kind name written since the captions id.
  void KindNameWritten(int kind);
  static constexpr std::array<std::vector<DetailRow> DetailLists::*, 6> kRowLists = {
      &DetailLists::male,    &DetailLists::female,   &DetailLists::grandfathers,
      &DetailLists::grandmothers, &DetailLists::nephews, &DetailLists::uncles};
  // A new id for the captions as they are; nothing written since.
  void CaptionsWritten();
  // One list of choice rows, as a dialog gives it.
  void SetRows(std::vector<DetailRow> DetailLists::*list, const std::vector<DetailRow>& rows);
};

}  // namespace zalvar
