// One kindred case: everything the kindred window holds (the deceased, the spouse,
// the estate, the school, the counts of both relation lists, the descendants tree,
// the sibling branches, the intermediary groups, the questions and the names typed
// under the result) with the window's input operations as methods. Every operation
// checks its input first, refuses a bad one with KindredInputError and leaves the
// case as it was, and otherwise ends in the recalculation the window would run.
//
// Counts the user entered are never destroyed by a calculation: a relation that a
// nearer relative excludes counts as 0 while that relative is there and inherits
// again when it is removed.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hisab.h"
#include "kindred/descendants_tree.h"
#include "kindred/kindred_error.h"
#include "kindred/proximity.h"
#include "kindred/relation_index.h"

namespace zalvar {

class KindredDb;

inline constexpr int kKindredCountMax = 200;
inline constexpr int kSiblingKinds = 5;
inline constexpr int kIntermediaryKinds = 6;
inline constexpr int kQuestionCount = 8;
inline constexpr int kMaxWives = 4;

// Rows of the five input tables, columns in table order.
struct Ebl1Row {
  int id = 0;
  int C = 0;
  friend bool operator==(const Ebl1Row&, const Ebl1Row&) = default;
};
struct Ebl2Row {
  int id = 0;
  int idL1 = 0;
  int C = 0;
  int Kind = 0;  // 0 sons, 1 daughters
  std::string NName;
  int KKind = 0;
  friend bool operator==(const Ebl2Row&, const Ebl2Row&) = default;
};
struct Ebl3Row {
  int id = 0;
  int idL2 = 0;
  int E = 0;
  int B = 0;
  std::string NName;
  friend bool operator==(const Ebl3Row&, const Ebl3Row&) = default;
};
struct AkMainRow {
  int id = 0;
  std::array<int, kIntermediaryKinds> n{};
  std::array<int, kIntermediaryKinds> c{};
  friend bool operator==(const AkMainRow&, const AkMainRow&) = default;
};
struct AkChildRow {
  int id = 0;
  std::string FName;
  int gId = 0;
  int KId = 0;
  int S = 0;
  int D = 0;
  int PSno = 0;
  friend bool operator==(const AkChildRow&, const AkChildRow&) = default;
};

struct KindredInputTables {
  std::array<Ebl1Row, kSiblingKinds> EBL1{};
  std::vector<Ebl2Row> EBL2;
  std::vector<Ebl3Row> EBL3;
  std::array<AkMainRow, kAkMainRowCount> akMain{};
  std::vector<AkChildRow> akChild;
  // Five EBL1 rows with C = 0, the 37 groups with every c = 0, no other rows.
  static KindredInputTables Empty();
  friend bool operator==(const KindredInputTables&, const KindredInputTables&) = default;
};

// One line of the substitution method: an heir whose place living relatives take, with
// the number of dead persons of that kind, the living relatives and the line's share of
// the whole estate.
struct MdlonLine {
  int MNo = 0;
  std::string NzlA;
  int Count2 = 0;
  int CountD = 1;
  int64_t HosaU = 0;
  int64_t HosaD = 1;
  std::string Waratha;
  int MinDaraja = 10;
  friend bool operator==(const MdlonLine&, const MdlonLine&) = default;
};

// Groups whose only living relative is a daughter.
bool IsDaughtersOnlyGroup(int g);

// The method of the Maliki, Shafii and Hanbali schools; the case runs it wherever it
// would recalculate in those schools.
class KindredCase;
class SubstitutionMethod {
 public:
  virtual ~SubstitutionMethod() = default;
  // Fills the result through KindredCase::SetPersonLines, or sets an error.
  virtual void NzlCalcP(KindredCase& kase) = 0;
};

class KindredCase {
 public:
  explicit KindredCase(const KindredRelations& relations = KindredRelations::Seeded());

  const KindredRelations& Relations() const { return *relations_; }
  void SetSubstitutionMethod(std::shared_ptr<SubstitutionMethod> method) {
    method_ = std::move(method);
  }

  // ---- Language and number format (the window follows the main window).
  bool Language() const { return arabic_; }
  // MakeArEn: the result is computed again with the language's names.
  void MakeArEn(bool arabic);
  int DecimalDigits = 3;
  int DisplayPrecision = 12;

  // ---- Deceased, spouse and estate.
  bool IsMale() const { return isMale_; }
  // WCClick.
  void SetMale(bool male);
  // The spouse selector: number of wives, or 1 with a husband.
  int WifCount() const { return wifCount_; }
  bool ZojChk() const { return zojChk_; }
  // WifCountChange: 0..4 wives; refused for a woman.
  void SetWives(int n);
  // ZojChkClick: refused for a man.
  void SetHusband(bool present);
  frec SpouseRemainder() const { return spouseRemainder_; }
  const std::string& EstateText() const { return estate_; }
  void SetEstate(std::string text);
  // The estate as a number: its digits; 0 when there are none.
  int64_t EstateValue() const;

  // ---- School (spMthbRhmChange). Switching to or from Hanafi clears the input.
  int School() const { return school_; }
  bool IsProximity() const { return school_ == 0; }
  void SetSchool(int school);

  // ---- Proximity counts (Count1 of Rhm), as entered.
  int Count1(int no1) const;
  void SetCount1(int no1, int count);
  // The exclusion of the last calculation.
  bool IsExcluded(int no1) const { return exclusion_.IsExcluded(no1); }
  int EffectiveCount1(int no1) const { return IsExcluded(no1) ? 0 : Count1(no1); }
  // Relations with a count that the exclusion sets aside, in No1 order.
  std::vector<int> ExcludedRelations() const;
  // The rows the proximity grid shows, in No1 order: not excluded, and with a count
  // when zeros are hidden.
  std::vector<int> ProximityGridRows() const;
  bool HideZeros() const { return hideZeros_; }
  void SetHideZeros(bool hide);
  // SearchEDChange: the first shown row whose number (for digits) or name begins
  // with `text`; the first shown row for an empty text; 0 when none. The row is a
  // No1 in the Hanafi school and a substitution row id in the others.
  int SearchRow(const std::string& text) const;

  // ---- Substitution counts (Count2 of RhmNzl) by row id.
  int Count2(int id) const;
  // Typed into the substitution grid; refused for a count the tree, the branches or
  // the groups derive.
  void SetCount2(int id, int count);
  bool IsDerivedCount2(int id) const;
  bool Mahjob(int id) const;
  void SetMahjob(int id, bool excluded);
  // Sets Count2 of every row of a relation (the run and the derivations use it).
  void SetCount2OfRelation(int no2, int count);

  // Whether a substitution row belongs to the selected school (the school filter).
  bool InSchoolFilter(int id) const;
  // The rows the substitution grid shows, in its order: the school's rows, and with a
  // count when zeros are hidden.
  std::vector<int> SubstitutionGridRows() const;

  // ---- Descendants tree.
  const DescendantsTree& Tree() const { return tree_; }
  int TreeAdd(DescendantsTree::Button button, int nodeId);
  void TreeDelete(int nodeId);
  DescendantsTree::Colour TreeColour(int nodeId) const;
  // Part of the substitution run: marks set on the nodes.
  DescendantsTree& MutableTree() { return tree_; }

  // ---- Input tables (sibling branches and intermediary groups).
  const KindredInputTables& Tables() const { return tables_; }
  // Editing C of EBL1 row `kind` (1..5).
  void SetDeadSiblings(int kind, int count);
  // Editing C of an EBL2 row.
  void SetSiblingChildren(int ebl2Id, int count);
  // Editing E and B of an EBL3 row.
  void SetGrandchildren(int ebl3Id, int sons, int daughters);
  // Whether a dead sibling's child still lacks its living children (EBL3).
  bool ChkErrorEB3() const;
  // The shown names (NName) of the EBL2 rows: sex, sibling kind and serial.
  void UpdateNName();
  // The person lines of the grandchildren of sibling kind K - 17 (K = 18..22) when the
  // share U/D reaches that kind: each dead sibling an equal part, each of its children
  // who left children an equal part of that, a son twice a daughter except in the
  // Hanbali school. Nothing for U = 0. Throws TooLargeError on overflow.
  std::vector<PersonLine> FillMemoEB3(int K, int64_t U, int64_t D) const;
  // The intermediary group of a relation number, 0 for none.
  int GetGroup(int no2) const;
  // The name of kind k (1..6) of group g: the relation of the son without its first word.
  std::string IntermediaryName(int g, int k) const;
  // Editing ck of akMain row g.
  void SetIntermediaries(int g, int k, int count);
  // Editing S and D of an akChild row.
  void SetIntermediaryChildren(int akChildId, int sons, int daughters);
  // Keeps the akChild rows of group g in step with its akMain counts.
  void FillChild(int g, bool withUpdate);
  // One kind of group g: as many akChild rows as it has dead intermediaries.
  void SyncChildRows(int g, int k, const std::string& name, bool withUpdate, int c);
  // Copies the living children of group g's intermediaries into the counts.
  void AmaToTable(int g);
  // Whether a dead intermediary still lacks his living children.
  bool FindAmaError1() const;

  // ---- The eight questions.
  bool Question(int i) const { return questions_.at(i); }
  bool QuestionShown(int i) const { return questionShown_.at(i); }
  void SetQuestion(int i, bool checked);
  void ShowQuestion(int i, bool shown) { questionShown_.at(i) = shown; }

  // ---- Names typed in row 10 of the result grid, by column (1..).
  void SetName(int column, std::string name);
  const std::vector<std::string>& Names() const { return names_; }

  // ---- Commands.
  // "All=0".
  void DelAllBtnClick();
  // "احسب": the selected method.
  void Calculate();
  // QrbCalcP: the exclusion, then the proximity result.
  void QrbCalcP();
  // The result of the substitution method, or of the proximity method once the lines
  // are made: the grid gets one column per line over the common base.
  void SetPersonLines(std::vector<PersonLine> lines);
  void SetCalcError(std::string error) { calcError_ = std::move(error); }
  // What the substitution run leaves for display: its lines and its error lines (a
  // result that is still given).
  void SetMdlon(std::vector<MdlonLine> lines) { mdlon_ = std::move(lines); }
  const std::vector<MdlonLine>& Mdlon() const { return mdlon_; }
  void SetRunErrors(std::vector<std::string> errors) { runErrors_ = std::move(errors); }

  // ---- Result.
  int ClassNumber() const { return mgCount_; }
  // "الصنف: 4-1" and the class description.
  std::string ClassText() const;
  std::string ClassDescription() const;
  const std::vector<RhmColumn>& RhmRes() const { return rhmRes_; }
  const std::vector<PersonLine>& PersonLines() const { return lines_; }
  std::vector<std::string> MemoCalc() const;
  int64_t Base() const { return base_; }
  // Why the last calculation gave no result ("" when it did).
  const std::string& CalcError() const { return calcError_; }
  // The error lines the window shows: the table-data line while a branch or group
  // lacks children, and a calculation that failed.
  std::vector<std::string> Errors() const;
  // Print and preview are enabled: some kindred column exists.
  bool Printable() const;

  // ---- Stored form: the counts and the input tables written to the database so the
  // window's grids show them. All or nothing; throws KindredDbError.
  void StoreTo(KindredDb& db) const;

  // Loading a case file: every input at once, then the calculation. The caller has
  // checked the values; names are put on the result columns after the calculation.
  struct Snapshot {
    std::string estate;
    int school = 0;
    bool male = true;
    bool chk0 = false;
    int wifCount = 0;
    bool zojChk = false;
    std::optional<DescendantsTree> tree;
    std::optional<KindredInputTables> tables;
    std::vector<std::pair<int, int>> counts;  // (No1 or id, count)
    std::vector<std::string> names;
  };
  void Load(const Snapshot& s);

 private:
  // The spouse's inputs made consistent, and what the spouse leaves (SpouseRemainder).
  void WifeChk();
  // Runs the school's method: QrbCalcP or NzlCalcP.
  void Recalculate();
  // The substitution (tanzil) method over the current input.
  void NzlCalcP();
  // Empties the proximity counts and the typed names.
  void ClearProximityInput();
  // Empties the substitution input: tables, tree, counts, exclusions and names.
  void ClearSubstitutionInput();
  // Copies the sibling branches' grandchildren into the counts; recalculates on request.
  void FillEp3(bool withCalc);
  // The shown names of the EBL3 rows, numbered under their parent row.
  void RenameEbl3();
  // Throws KindredInputError for a count outside 0..kKindredCountMax.
  static void CheckCount(int count, std::string_view whatAr, std::string_view whatEn);
  // Puts the names typed in the result grid back on the same relations after a run.
  void KeepNames(const std::vector<RhmColumn>& before);

  const KindredRelations* relations_;
  std::shared_ptr<SubstitutionMethod> method_;
  bool arabic_ = true;
  bool isMale_ = true;
  int wifCount_ = 0;
  bool zojChk_ = false;
  frec spouseRemainder_{1, 1};
  std::string estate_ = "5000";
  int school_ = 0;
  bool hideZeros_ = false;
  std::vector<int> count1_;   // by No1
  std::vector<int> count2_;   // by id
  std::vector<bool> mahjob_;  // by id
  DescendantsTree tree_;
  KindredInputTables tables_ = KindredInputTables::Empty();
  std::array<bool, kQuestionCount> questions_{};
  std::array<bool, kQuestionCount> questionShown_{};
  std::vector<std::string> names_;

  ProximityExclusion exclusion_;
  int mgCount_ = 0;
  std::vector<RhmColumn> rhmRes_;
  std::vector<PersonLine> lines_;
  int64_t base_ = 0;
  std::string calcError_;
  std::vector<MdlonLine> mdlon_;
  std::vector<std::string> runErrors_;
};

// The captions of chk0..chk7.
extern const std::array<std::string_view, kQuestionCount> kQuestionCaptions;

// The table-data error line.
std::string TableDataError(bool arabic);
// What the case says while the substitution schools have no method.
std::string SubstitutionUnavailable(bool arabic);

}  // namespace zalvar
