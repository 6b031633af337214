// The kindred case model: inputs, the input cascades, and the recalculation.
#include "kindred/kindred_case.h"

#include <algorithm>
#include <map>

#include "engine/checked.h"
#include "files/captions.h"
#include "files/codepage.h"
#include "kindred/kindred_db.h"
#include "kindred/substitution.h"

namespace zalvar {

namespace {
// Bilingual message that Errors puts first whenever the substitution tables hold a sibling with no
// children entered, a sibling's child with neither sons nor daughters, or an intermediary row with
// neither; In(arabic) picks the language.
constexpr BiText kTableDataError = {
    "خطأ في بيانات الجدول ، أدخل أعداد الأبناء والبنات أو غير عدد المدلى بهم",
    "Error in the table data: enter the numbers of sons and daughters or change the number of "
    "intermediaries"};
// NzlCalcP uses this as the calculation error when MakeSubstitutionRun yields no run, leaving the
// result grid with only its caption column.
constexpr BiText kSubstitutionUnavailable = {
    "طريقة التنزيل غير متوفرة بعد في هذه النسخة",
    "The substitution method (Maliki, Shafii, Hanbali) is not available yet"};

// Indexed by sibling kind minus one (kind 1..5), in the same order as the EBL1 rows; UpdateNName
// builds each EBL2 row's name from one of these two arrays.
constexpr std::string_view kSiblingKindAr[] = {"شقيق", "شقيقة", "أخ لأب", "أخت لأب", "أخ/ت لأم"};
constexpr std::string_view kSiblingKindEn[] = {"brt-2", "sis-2", "brt-F", "sis-F", "brt/sis-M"};
// The substitution rows of a sibling branch carry SortNo = kind + 17, so kind 1 is SortNo 18 and
// kind 5 is SortNo 22; FillMemoEB3 and SetDeadSiblings both rely on this link.
constexpr int kSiblingSortNoOffset = 17;
// Together with SortNo, this DqrbaFather value picks out the rows whose counts SetDeadSiblings
// zeroes when a kind is set to no dead siblings.
constexpr int kSiblingGrandchildDegree = 2;

// The grandchildren of dead siblings whose counts the sibling branches give.
struct GrandchildSum {
  // no2 is the relation number that receives the sum, idL1 the sibling kind 1..5, and kind the
  // EBL2 Kind (0 son, 1 daughter of the sibling); sons chooses whether the E or the B counts of
  // the grandchildren are added.
  int no2, idL1, kind;
  bool sons;
};
// Kinds 1 and 3 appear only with kind 1, because SetDeadSiblings makes no son rows for them; kinds
// 2, 4 and 5 have four entries each, sons and daughters under each child sex.
constexpr GrandchildSum kGrandchildSums[] = {
    {77, 1, 1, true}, {78, 1, 1, false}, {79, 2, 0, true}, {80, 2, 0, false},
    {81, 2, 1, true}, {82, 2, 1, false}, {83, 3, 1, true}, {84, 3, 1, false},
    {85, 4, 0, true}, {86, 4, 0, false}, {87, 4, 1, true}, {88, 4, 1, false},
    {89, 5, 0, true}, {90, 5, 0, false}, {91, 5, 1, true}, {92, 5, 1, false}};
// The relation numbers filled by FillEp3; IsDerivedCount2 refuses typed counts anywhere in this
// closed range.
constexpr int kFirstBranchRelation = 77, kLastBranchRelation = 92;
// Relations below this number are the descendants of the tree.
constexpr int kFirstTypedRelation = 23;

// Groups searched first, and only by the son's number.
constexpr int kDaughterGroups[] = {15, 17, 28, 29, 30, 31, 36, 37};
// Linear search of the eight listed groups; GetGroup uses it to decide which matching rule a group
// gets.
bool InDaughterSearch(int g) {
  return std::find(std::begin(kDaughterGroups), std::end(kDaughterGroups), g) !=
         std::end(kDaughterGroups);
}

// Indexed by mgCount_ 1..9 in ClassText; entry 0 is never read, because a zero class prints the
// word for all.
constexpr std::string_view kClassValues[] = {"",    "1",   "2",   "3",   "4-1",
                                             "4-2", "4-3", "4-4", "4-5", "4-6"};
constexpr std::string_view kD4 = "أعمام الميت لأمه وعماته وأخواله وخالاته";
constexpr std::string_view kE4 = "The Dead's uncles(Mth), aunts, UncleMs ,auntMs";
constexpr std::string_view kD6 =
    "أعمام أبي الميت لأمه وعماته وأخواله وخالاته وأعمام أم الميت وعماتها وأخوالها وخالاتها";
constexpr std::string_view kE6 =
    "Then Uncles(Mth) of dead's Father & his Aunts & his UncleMs & his AuntMs & Then Uncles of "
    "dead's Mother & hes Aunts & hes UncleMs & her AuntMs & ";
constexpr std::string_view kD8 =
    "أعمام أب أبي الميت لأم وعماته وأخواله وخالاته وأعمام وعمات وأخوال وخالات كل من(أم الأب وأب "
    "الأم وأم الأم)ـ";
constexpr std::string_view kE8 =
    "The Uncles(Mth) of dead's (father father) & his aunts & his UnleMs & his AuntMsuncles & Aunts "
    "& UncleMs & AuntMs of(mother of father & father of mother & mother of mother) of the Dead";


// The next free id of a table is the largest id plus one, so an empty table gives 1; an id freed
// below the top is not reused, while a removed top id can come back.
template <class Rows>
int NextId(const Rows& rows) {
  int id = 0;
  for (const auto& r : rows) id = std::max(id, r.id);
  return id + 1;
}
}  // namespace

// Captions of questions chk0..chk7 in index order, Arabic only.
const std::array<std::string_view, kQuestionCount> kQuestionCaptions = {
    "المدلون بالإخوة ولو كانوا محجوبين، يدلون باثنين فأكثر من الأخوة",
    "أعمام الأم 2 فأكثر",
    "أعمام أب الأم 2 فأكثر",
    "أخوال أب الأم 2 فأكثر",
    "أخوال أب الأب 2 فأكثر",
    "أخوال الأم 2 فأكثر",
    "أعمام أم الأب 2 فأكثر",
    "أعمام أم الأم 2 فأكثر"};

std::string TableDataError(bool arabic) {
  return std::string(kTableDataError.In(arabic));
}
std::string SubstitutionUnavailable(bool arabic) {
  return std::string(kSubstitutionUnavailable.In(arabic));
}

// Groups 15, 17 and 28..37 have daughters only: SetIntermediaryChildren forces their son counts to
// zero, and AmaToTable feeds just one relation per kind for them.
bool IsDaughtersOnlyGroup(int g) {
  return g == 15 || g == 17 || (g >= 28 && g <= 37);
}

// EBL1 gets rows 1..5, one per sibling kind, with no dead siblings; akMain gets one row per group,
// with id g+1 and the group's relation numbers from kAkMainGroups, all counts zero; the child
// tables start empty.
KindredInputTables KindredInputTables::Empty() {
  KindredInputTables t;
  for (int i = 0; i < kSiblingKinds; ++i) t.EBL1[i] = {i + 1, 0};
  for (int g = 0; g < kAkMainRowCount; ++g) {
    t.akMain[g].id = g + 1;
    t.akMain[g].n = kAkMainGroups[g];
  }
  return t;
}

// count1_ is sized one past kRhmRowCount, and count2_ and mahjob_ one past the substitution row
// count, so each is indexed by the 1-based number directly and slot 0 is unused; Recalculate gives
// a result grid before any input.
KindredCase::KindredCase(const KindredRelations& relations)
    : relations_(&relations),
      count1_(kRhmRowCount + 1, 0),
      count2_(relations.NzlRows().size() + 1, 0),
      mahjob_(relations.NzlRows().size() + 1, false) {
  Recalculate();
}

void KindredCase::CheckCount(int count, std::string_view whatAr, std::string_view whatEn) {
  // Shared range check of every count setter: a count below 0 or above kKindredCountMax throws
  // KindredInputError naming the field in both languages, before any state changes.
  if (count < 0 || count > kKindredCountMax) {
    const std::string range = "0.." + std::to_string(kKindredCountMax);
    throw KindredInputError(
        std::string(whatAr) + ": العدد " + std::to_string(count) + " خارج المجال " + range,
        std::string(whatEn) + ": " + std::to_string(count) + " is outside the range " + range);
  }
}

// ---- Language, deceased, spouse, estate.

void KindredCase::MakeArEn(bool arabic) {
  // Recalculates because the captions and person labels of the result depend on the language.
  arabic_ = arabic;
  Recalculate();
}

void KindredCase::WifeChk() {
  if (!isMale_ && zojChk_) wifCount_ = 1;
  // For a deceased woman, wifCount_ is rebuilt from the husband box as 1 or 0, so wifCount_ counts
  // the spouse for either sex and Printable and QrbCalcP read it alike.
  if (!isMale_) wifCount_ = zojChk_ ? 1 : 0;
  // spouseRemainder_ is 3/4 for a man with any wives, 1/2 for a woman with a husband, and 1/1 with
  // no spouse; Printable reads 1/1 as no spouse columns.
  if (wifCount_ != 0)
    spouseRemainder_ = isMale_ ? frec{3, 4} : frec{1, 2};
  else
    spouseRemainder_ = frec{1, 1};
}

void KindredCase::SetMale(bool male) {
  // WifeChk runs after the change so that the spouse count and remainder follow the new sex.
  isMale_ = male;
  WifeChk();
  Recalculate();
}

void KindredCase::SetWives(int n) {
  // Wives apply only to a deceased man; the sex is checked before the range 0..kMaxWives, and
  // nothing changes on either failure.
  if (!isMale_)
    throw KindredInputError("الزوجات: الميت أنثى، فاستعمل مربع الزوج",
                            "wives: the deceased is a woman; use the husband box");
  if (n < 0 || n > kMaxWives)
    throw KindredInputError("الزوجات: العدد " + std::to_string(n) + " خارج المجال 0..4",
                            "wives: " + std::to_string(n) + " is outside the range 0..4");
  wifCount_ = n;
  WifeChk();
  Recalculate();
}

void KindredCase::SetHusband(bool present) {
  // The husband box applies only to a deceased woman.
  if (isMale_)
    throw KindredInputError("الزوج: الميت ذكر، فاستعمل عدد الزوجات",
                            "husband: the deceased is a man; use the wives count");
  zojChk_ = present;
  WifeChk();
  Recalculate();
}

void KindredCase::SetEstate(std::string text) {
  estate_ = std::move(text);
  Recalculate();
}

int64_t KindredCase::EstateValue() const {
  // Reads only the decimal digits of the text and skips every other character, so "1,250" gives
  // 1250 and a text without digits gives 0; the arithmetic goes through Add and Mul from
  // engine/checked.h.
  int64_t v = 0;
  for (char ch : estate_)
    if (ch >= '0' && ch <= '9') v = Add(Mul(v, 10), ch - '0');
  return v;
}

// ---- School.

void KindredCase::SetSchool(int school) {
  // Schools are numbered Hanafi..Hanbali, 0..3; an out-of-range value throws before anything is
  // cleared.
  if (school < Hanafi || school > Hanbali)
    throw KindredInputError("المذهب: " + std::to_string(school) + " خارج المجال 0..3",
                            "school: " + std::to_string(school) + " is outside 0..3");
  // The same school again clears nothing and triggers no recalculation.
  if (school == school_) return;
  // Only Hanafi uses the proximity inputs, and the other three share the substitution inputs.
  // Switching among Maliki, Shafii and Hanbali keeps every count, while crossing the Hanafi line
  // clears both input sets, names included.
  const bool methodChanges = (school == Hanafi) != (school_ == Hanafi);
  if (school == Hanafi) ClearProximityInput();
  if (methodChanges) {
    ClearProximityInput();
    ClearSubstitutionInput();
  }
  school_ = school;
  Recalculate();
}

void KindredCase::ClearProximityInput() {
  // Zeroes all proximity counts and drops the typed names, whose columns belong to the old result.
  std::fill(count1_.begin(), count1_.end(), 0);
  names_.clear();
}

void KindredCase::ClearSubstitutionInput() {
  // Resets EBL1..EBL3 and the intermediary groups through Empty, then clears the exclusion marks,
  // the hide-zeros switch, the tree, every substitution count and the names.
  tables_ = KindredInputTables::Empty();
  std::fill(mahjob_.begin(), mahjob_.end(), false);
  hideZeros_ = false;
  tree_.Reset(arabic_);
  std::fill(count2_.begin(), count2_.end(), 0);
  names_.clear();
}

// ---- Proximity counts.

int KindredCase::Count1(int no1) const {
  // Numbers outside 1..kRhmRowCount read as 0 instead of throwing.
  return no1 >= 1 && no1 <= kRhmRowCount ? count1_[no1] : 0;
}

void KindredCase::SetCount1(int no1, int count) {
  const RhmRow* row = relations_->Rhm(no1);
  if (!row)
    throw KindredInputError("لا توجد قرابة رقم " + std::to_string(no1),
                            "there is no relation " + std::to_string(no1));
  if (!IsProximity())
    throw KindredInputError("أعداد القرابة للمذهب الحنفي وحده",
                            "the proximity counts belong to the Hanafi school");
  CheckCount(count, row->Qa, row->Qe);
  count1_[no1] = ClampedCount(row->Qa, count);
  // Recalculates the proximity result directly, which is what Recalculate would pick anyway, since
  // the school is Hanafi here.
  QrbCalcP();
}

std::vector<int> KindredCase::ExcludedRelations() const {
  std::vector<int> out;
  // Lists, in ascending order, only the relations that have a count and were excluded; an excluded
  // relation with a zero count is not reported.
  for (int n = 1; n <= kRhmRowCount; ++n)
    if (count1_[n] > 0 && IsExcluded(n)) out.push_back(n);
  return out;
}

std::vector<int> KindredCase::ProximityGridRows() const {
  std::vector<int> rows;
  // exclusion_.mgCount > 0 means QrbExclusion found a class. Without one, hide-zeros has no effect
  // and every row that is not excluded shows, so an empty case still presents a full grid.
  const bool anyCount = exclusion_.mgCount > 0;
  for (int n = 1; n <= kRhmRowCount; ++n) {
    // Excluded relations never appear in the grid, whatever their count.
    if (IsExcluded(n)) continue;
    if (hideZeros_ && anyCount && count1_[n] <= 0) continue;
    rows.push_back(n);
  }
  return rows;
}

void KindredCase::SetHideZeros(bool hide) {
  hideZeros_ = hide;
  // Only the proximity calculation is rerun; the substitution grid reads hideZeros_ on each
  // SubstitutionGridRows call.
  if (IsProximity()) QrbCalcP();
}

int KindredCase::SearchRow(const std::string& text) const {
  // Searches the rows the current grid shows, in grid order, and returns the first whose key
  // starts with text. An all-digit text matches the relation number (No1, or No2 of a substitution
  // row, though the row id is what comes back), e.g. "1" hits whichever of 1, 10 or 12 is shown
  // first; any other text matches the name in the current language.
  const bool proximity = IsProximity();
  const std::vector<int> rows = proximity ? ProximityGridRows() : SubstitutionGridRows();
  if (rows.empty()) return 0;
  // An empty text gives the first row; no rows or no match gives 0.
  if (text.empty()) return rows.front();
  const bool number =
      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  for (int n : rows) {
    std::string key;
    if (proximity) {
      const RhmRow& r = *relations_->Rhm(n);
      key = number ? std::to_string(n) : (arabic_ ? r.Qa : r.Qe);
    } else {
      const RhmNzlRow& r = *relations_->Nzl(n);
      key = number ? std::to_string(r.No2) : (arabic_ ? r.Qa2 : r.Qe2);
    }
    // rfind with position 0 only tests whether key begins with text.
    if (key.rfind(text, 0) == 0) return n;
  }
  return 0;
}

// ---- Substitution counts.

int KindredCase::Count2(int id) const {
  // Ids outside the rows read as 0, just as Mahjob reads them as false.
  return id >= 1 && id < (int)count2_.size() ? count2_[id] : 0;
}

bool KindredCase::Mahjob(int id) const {
  return id >= 1 && id < (int)mahjob_.size() && mahjob_[id];
}

void KindredCase::SetMahjob(int id, bool excluded) {
  // Out-of-range ids are ignored silently, and no recalculation follows.
  if (id >= 1 && id < (int)mahjob_.size()) mahjob_[id] = excluded;
}

bool KindredCase::IsDerivedCount2(int id) const {
  const RhmNzlRow* row = relations_->Nzl(id);
  if (!row) return false;
  // A count is derived when No2 is below 23 (a descendant fed by the tree), when GetGroup places
  // it in an intermediary group, or when it lies in 77..92 (the sibling-branch grandchildren).
  const int x = row->No2;
  return x < kFirstTypedRelation || GetGroup(x) != 0 ||
         (x >= kFirstBranchRelation && x <= kLastBranchRelation);
}

void KindredCase::SetCount2(int id, int count) {
  const RhmNzlRow* row = relations_->Nzl(id);
  if (!row)
    throw KindredInputError("لا يوجد سطر تنزيل رقم " + std::to_string(id),
                            "there is no substitution row " + std::to_string(id));
  if (IsProximity())
    throw KindredInputError(
        "أعداد التنزيل للمذاهب المالكي والشافعي والحنبلي",
        "the substitution counts belong to the Maliki, Shafii and Hanbali schools");
  // Derived counts are rejected so that the grid cannot overwrite what FillEp3, AmaToTable or the
  // tree wrote.
  if (IsDerivedCount2(id))
    throw KindredInputError(row->Qa2 +
                                ": هذا العدد يؤخذ من شجرة الفروع أو من فروع الإخوة أو من "
                                "مجموعات المدلى بهم",
                            row->Qe2 +
                                ": this count comes from the descendants tree, the sibling "
                                "branches or the intermediary groups");
  CheckCount(count, row->Qa2, row->Qe2);
  count2_[id] = ClampedCount(row->Qa2, count);
  Recalculate();
}

void KindredCase::SetCount2OfRelation(int no2, int count) {
  // One relation number can have several substitution rows, and all of them get the same count;
  // there is no range check or recalculation here, since the calling setter recalculates.
  for (int id : relations_->NzlIdsOf(no2)) count2_[id] = count;
}

bool KindredCase::InSchoolFilter(int id) const {
  const RhmNzlRow* r = relations_->Nzl(id);
  if (!r) return false;
  const std::string& note = r->Note2;
  const int no2 = r->No2;
  // Keeps a row unless its Note2 marks it for other schools. Notes are compared whole, except that
  // the Shafii case finds its marker anywhere in the note; Shafii also drops relations 337..342,
  // and Hanbali drops 340..342. Hanafi keeps every row.
  switch (school_) {
    case Maliki:
      return note != "الشافعي وأحمد؟" && note != "الشافعي؟";
    case Shafii:
      return (no2 < 337 || no2 > 342) && note.find("مالك؟") == std::string::npos &&
             note != "أحمد ومالك؟";
    case Hanbali:
      return (no2 < 340 || no2 > 342) && note != "مالك؟" && note != "الشافعي؟";
    default:
      return true;
  }
}

std::vector<int> KindredCase::SubstitutionGridRows() const {
  std::vector<int> rows;
  // The order comes from NzlGridOrder, not from the ids; hide-zeros applies here even when nothing
  // has been entered, unlike in ProximityGridRows.
  for (int id : relations_->NzlGridOrder())
    if (InSchoolFilter(id) && (!hideZeros_ || count2_[id] > 0)) rows.push_back(id);
  return rows;
}

// ---- Descendants tree.

int KindredCase::TreeAdd(DescendantsTree::Button button, int nodeId) {
  if (IsProximity())
    throw KindredInputError("شجرة الفروع للمذاهب المالكي والشافعي والحنبلي",
                            "the descendants tree belongs to the substitution schools");
  // Returns the id that tree_.Add gives back for the new node.
  const int added = tree_.Add(button, nodeId, arabic_);
  Recalculate();
  return added;
}

void KindredCase::TreeDelete(int nodeId) {
  if (IsProximity())
    throw KindredInputError("شجرة الفروع للمذاهب المالكي والشافعي والحنبلي",
                            "the descendants tree belongs to the substitution schools");
  tree_.Delete(nodeId);
  Recalculate();
}

DescendantsTree::Colour KindredCase::TreeColour(int nodeId) const {
  // Takes the node's Arabic relation text and drops its final char (one byte). The node counts as
  // excluded when any substitution row with exactly that Qa2 is marked mahjob; the colour itself
  // comes from the tree.
  std::string relation = tree_.Relation(nodeId, true);
  if (!relation.empty()) relation.pop_back();
  bool excluded = false;
  for (const auto& r : relations_->NzlRows())
    if (r.Qa2 == relation && Mahjob(r.id)) excluded = true;
  return tree_.ColourOf(nodeId, excluded);
}

// ---- Sibling branches.

void KindredCase::SetDeadSiblings(int kind, int count) {
  if (IsProximity())
    throw KindredInputError("فروع الإخوة للمذاهب المالكي والشافعي والحنبلي",
                            "the sibling branches belong to the substitution schools");
  if (kind < 1 || kind > kSiblingKinds)
    throw KindredInputError("نوع الإخوة " + std::to_string(kind) + " خارج المجال 1..5",
                            "sibling kind " + std::to_string(kind) + " is outside 1..5");
  CheckCount(count, "الإخوة الميتون", "dead siblings");
  // EBL1 stores the count at index kind-1.
  tables_.EBL1[kind - 1].C = count;
  // With no dead siblings of this kind, the kind's grandchild rows (SortNo kind+17, DqrbaFather 2)
  // are zeroed directly, since FillEp3 below writes sums only when ChkErrorEB3 finds no error.
  if (count == 0)
    for (const auto& r : relations_->NzlRows())
      if (r.SortNo == kind + kSiblingSortNoOffset && r.DqrbaFather == kSiblingGrandchildDegree)
        count2_[r.id] = 0;
  // Child rows are found through their parents, so the ids of this kind's EBL2 rows are gathered
  // before EBL3 and then EBL2 are pruned. The kind's rows are always rebuilt from scratch, and any
  // children entered for it are lost.
  std::vector<int> gone;
  for (const auto& r : tables_.EBL2)
    if (r.idL1 == kind) gone.push_back(r.id);
  const auto isGone = [&](int id) { return std::find(gone.begin(), gone.end(), id) != gone.end(); };
  std::erase_if(tables_.EBL3, [&](const Ebl3Row& r) { return isGone(r.idL2); });
  std::erase_if(tables_.EBL2, [&](const Ebl2Row& r) { return r.idL1 == kind; });
  // A brother's sons are heirs, not kindred: only his daughters lead to kindred.
  const bool withSons = kind == 2 || kind == 4 || kind == 5;
  // One row per dead sibling j (KKind) is made for each sex, Kind 0 and 1, for kinds 2, 4 and 5,
  // and for Kind 1 only otherwise. Kind 2 with count 2 gives four rows, kind 1 with count 2 gives
  // two daughter rows, all with C 0.
  for (int j = 1; j <= count; ++j) {
    for (int sex = withSons ? 0 : 1; sex <= 1; ++sex) {
      Ebl2Row row;
      row.id = NextId(tables_.EBL2);
      row.idL1 = kind;
      row.Kind = sex;
      row.KKind = j;
      tables_.EBL2.push_back(row);
    }
  }
  // Names come first, because RenameEbl3 builds the child names from the parents' NName; FillEp3
  // then pushes the sums and recalculates.
  UpdateNName();
  RenameEbl3();
  FillEp3(true);
}

void KindredCase::SetSiblingChildren(int ebl2Id, int count) {
  auto it = std::find_if(tables_.EBL2.begin(), tables_.EBL2.end(),
                         [&](const Ebl2Row& r) { return r.id == ebl2Id; });
  if (it == tables_.EBL2.end())
    throw KindredInputError("لا يوجد سطر إخوة رقم " + std::to_string(ebl2Id),
                            "there is no sibling row " + std::to_string(ebl2Id));
  CheckCount(count, it->NName, it->NName);
  it->C = count;
  // Brings the sibling's EBL3 rows to exactly count. New rows get fresh ids and no sons or
  // daughters, and surplus rows go from the highest id down: with three rows and count 1, the two
  // newest are removed and the oldest keeps its figures.
  int b = 0;
  for (const auto& r : tables_.EBL3) b += r.idL2 == ebl2Id ? 1 : 0;
  for (; b < count; ++b) {
    Ebl3Row row;
    row.id = NextId(tables_.EBL3);
    row.idL2 = ebl2Id;
    tables_.EBL3.push_back(row);
  }
  for (; b > count; --b) {
    int last = 0;
    for (const auto& r : tables_.EBL3)
      if (r.idL2 == ebl2Id) last = std::max(last, r.id);
    std::erase_if(tables_.EBL3, [&](const Ebl3Row& r) { return r.id == last; });
  }
  // Serials are rebuilt because removals leave gaps.
  RenameEbl3();
  FillEp3(true);
}

void KindredCase::SetGrandchildren(int ebl3Id, int sons, int daughters) {
  auto it = std::find_if(tables_.EBL3.begin(), tables_.EBL3.end(),
                         [&](const Ebl3Row& r) { return r.id == ebl3Id; });
  if (it == tables_.EBL3.end())
    throw KindredInputError("لا يوجد سطر أولاد إخوة رقم " + std::to_string(ebl3Id),
                            "there is no sibling's child row " + std::to_string(ebl3Id));
  CheckCount(sons, "الأبناء", "sons");
  CheckCount(daughters, "البنات", "daughters");
  // Sons go in E and daughters in B, as FillEp3 and FillMemoEB3 read them.
  it->E = sons;
  it->B = daughters;
  FillEp3(true);
}

bool KindredCase::ChkErrorEB3() const {
  // Sums C over every EBL2 row sharing a KKind, across all kinds and both sexes; a zero sum is an
  // error, e.g. kind 2 with count 1 and both rows at C 0. Any child row with E+B of 0 is an error
  // too, and empty tables give none.
  std::map<int, int> byKKind;
  for (const auto& r : tables_.EBL2) byKKind[r.KKind] += r.C;
  for (const auto& [k, sum] : byKKind)
    if (sum == 0) return true;
  for (const auto& r : tables_.EBL3)
    if (r.E + r.B == 0) return true;
  return false;
}

void KindredCase::UpdateNName() {
  for (auto& r : tables_.EBL2) {
    // idL1 picks the kind name and Kind picks the son or daughter word, so Kind 1 of kind 3,
    // sibling 2, reads as the daughter word followed by "brt-F 2" in English.
    const auto kindName = (arabic_ ? kSiblingKindAr : kSiblingKindEn)[r.idL1 - 1];
    r.NName = std::string(TreeWord(r.Kind == 0, arabic_)) + " " + std::string(kindName) + " " +
              std::to_string(r.KKind);
  }
}

void KindredCase::RenameEbl3() {
  // Children are numbered per parent in id order, and the serial goes into the parent's name at
  // Utf8Prefix(name, 3), so a parent's second child has " 2" inserted there; a child whose parent
  // is missing keeps its old name.
  std::map<int, int> serial;
  std::vector<Ebl3Row*> rows;
  for (auto& r : tables_.EBL3) rows.push_back(&r);
  std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->id < b->id; });
  for (Ebl3Row* r : rows) {
    const auto parent = std::find_if(tables_.EBL2.begin(), tables_.EBL2.end(),
                                     [&](const Ebl2Row& p) { return p.id == r->idL2; });
    if (parent == tables_.EBL2.end()) continue;
    const std::string& name = parent->NName;
    const size_t cut = Utf8Prefix(name, 3);
    r->NName = name.substr(0, cut) + " " + std::to_string(++serial[r->idL2]) + name.substr(cut);
  }
}

std::vector<PersonLine> KindredCase::FillMemoEB3(int K, int64_t U, int64_t D) const {
  std::vector<PersonLine> lines;
  // K is a SortNo, so only 18..22 give a kind; any other K, or a U of 0, gives no lines.
  const int kind = K - kSiblingSortNoOffset;
  if (U == 0 || kind < 1 || kind > kSiblingKinds) return lines;
  const int n = tables_.EBL1[kind - 1].C;
  const bool hanbali = school_ == Hanbali;
  // The share U/D is split equally among the n dead siblings of the kind, then equally among the r
  // child rows of sibling j, then among that child's children by heads. Each line holds a counter
  // running across all siblings, a label, a numerator and a denominator.
  for (int j = 1; j <= n; ++j) {
    std::vector<const Ebl3Row*> rows;
    for (const auto& c : tables_.EBL3)
      for (const auto& p : tables_.EBL2)
        if (p.id == c.idL2 && p.KKind == j && p.idL1 == kind) rows.push_back(&c);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->id < b->id; });
    const int64_t r = static_cast<int64_t>(rows.size());
    int counter = 0;
    for (const Ebl3Row* row : rows) {
      // Outside Hanbali a son counts twice. With U/D of 1/2, n 1, r 2 and a child with one son and
      // one daughter, heads is 3 and f is 12, so the son gets 2/12 and the daughter 1/12, together
      // 1/4; Hanbali gives each of them 1/8.
      const int64_t heads = hanbali ? Add(row->E, row->B) : Add(Mul(2, row->E), row->B);
      const int64_t f = Mul(Mul(Mul(D, n), r), heads);
      for (int i = 1; i <= row->E; ++i)
        lines.push_back(
            {++counter, std::string(TreeWord(true, arabic_)) + std::to_string(i) + " " + row->NName,
             hanbali ? U : Mul(2, U), f});
      for (int i = 1; i <= row->B; ++i)
        lines.push_back(
            {++counter,
             std::string(TreeWord(false, arabic_)) + std::to_string(i) + " " + row->NName, U, f});
    }
  }
  return lines;
}

void KindredCase::FillEp3(bool withCalc) {
  // Sums are written only when the tables are free of errors; otherwise relations 77..92 keep
  // their previous counts, and Errors reports the table.
  if (!ChkErrorEB3()) {
    // Each entry adds E or B over the child rows whose parent has the entry's kind and sex, then
    // writes the total, zero included, to every substitution row of its relation.
    for (const auto& s : kGrandchildSums) {
      int sum = 0;
      for (const auto& c : tables_.EBL3)
        for (const auto& p : tables_.EBL2)
          if (p.id == c.idL2 && p.idL1 == s.idL1 && p.Kind == s.kind) sum += s.sons ? c.E : c.B;
      SetCount2OfRelation(s.no2, sum);
    }
  }
  if (withCalc) Recalculate();
}

// ---- Intermediary groups.

int KindredCase::GetGroup(int x) const {
  // Relations below 23 belong to the tree, never to a group.
  if (x < kFirstTypedRelation) return 0;
  // A group in kDaughterGroups matches only its own relation numbers and wins over the rest; any
  // other group also matches one past each number, where AmaToTable writes the daughters. In each
  // search the first group in akMain order wins, e.g. an x equal to nk+1 of group 3 and to a
  // number of group 15 gives 15.
  int a = 0, b = 0;
  for (const auto& row : tables_.akMain) {
    const int g = row.id;
    for (int nk : row.n) {
      if (nk == 0) continue;
      if (InDaughterSearch(g)) {
        if (nk == x && b == 0) b = g;
      } else if ((nk == x || nk + 1 == x) && a == 0) {
        a = g;
      }
    }
  }
  return b != 0 ? b : a;
}

std::string KindredCase::IntermediaryName(int g, int k) const {
  // Gives empty text for an out-of-range group or kind, a kind the group lacks, a relation with no
  // substitution row, or a name without a blank. Otherwise it gives the text after the first blank
  // of the first row's name in the current language.
  if (g < 1 || g > kAkMainRowCount || k < 1 || k > kIntermediaryKinds) return {};
  const int nk = tables_.akMain[g - 1].n[k - 1];
  const auto& ids = relations_->NzlIdsOf(nk);
  if (nk == 0 || ids.empty()) return {};
  const RhmNzlRow& r = *relations_->Nzl(ids.front());
  const std::string& name = arabic_ ? r.Qa2 : r.Qe2;
  const size_t blank = name.find(' ');
  return blank == std::string::npos ? std::string() : name.substr(blank + 1);
}

void KindredCase::SetIntermediaries(int g, int k, int count) {
  if (IsProximity())
    throw KindredInputError("مجموعات المدلى بهم للمذاهب المالكي والشافعي والحنبلي",
                            "the intermediary groups belong to the substitution schools");
  // Checks run in order: school, group 1..37, a kind the group has, then the range; the akMain row
  // changes only after all of them pass.
  if (g < 1 || g > kAkMainRowCount)
    throw KindredInputError("المجموعة " + std::to_string(g) + " خارج المجال 1..37",
                            "group " + std::to_string(g) + " is outside 1..37");
  if (k < 1 || k > kIntermediaryKinds || tables_.akMain[g - 1].n[k - 1] == 0)
    throw KindredInputError(
        "المجموعة " + std::to_string(g) + " ليس فيها مدلى بهم من النوع " + std::to_string(k),
        "group " + std::to_string(g) + " has no intermediaries of kind " + std::to_string(k));
  CheckCount(count, "المدلى بهم", "intermediaries");
  // Next, the child rows of every kind of the group are synced to the counts, their sums pushed to
  // the substitution counts, and the result recalculated; the order matters because AmaToTable
  // reads the synced rows.
  tables_.akMain[g - 1].c[k - 1] = count;
  FillChild(g, true);
  AmaToTable(g);
  Recalculate();
}

void KindredCase::FillChild(int g, bool withUpdate) {
  if (g < 1 || g > kAkMainRowCount) return;
  const AkMainRow& row = tables_.akMain[g - 1];
  // Kinds with no relation number (n of 0) have no child rows and are skipped.
  for (int k = 1; k <= kIntermediaryKinds; ++k)
    if (row.n[k - 1] != 0) SyncChildRows(g, k, IntermediaryName(g, k), withUpdate, row.c[k - 1]);
}

void KindredCase::SyncChildRows(int g, int k, const std::string& name, bool withUpdate, int c) {
  const auto of = [&](const AkChildRow& r) { return r.gId == g && r.KId == k; };
  // With c above zero, the rows of (g, k) are brought to exactly c, trimming from the highest id
  // and appending empty rows with the given name; existing rows keep their sons and daughters.
  if (c > 0) {
    int m = static_cast<int>(std::count_if(tables_.akChild.begin(), tables_.akChild.end(), of));
    for (; m > c; --m) {
      int last = 0;
      for (const auto& r : tables_.akChild)
        if (of(r)) last = std::max(last, r.id);
      std::erase_if(tables_.akChild, [&](const AkChildRow& r) { return r.id == last; });
    }
    for (; m < c; ++m) {
      AkChildRow row;
      row.id = NextId(tables_.akChild);
      row.FName = name;
      row.gId = g;
      row.KId = k;
      tables_.akChild.push_back(row);
    }
    // PSno numbers the rows of (g, k) 1..c in id order after every resize.
    int ps = 0;
    std::vector<AkChildRow*> rows;
    for (auto& r : tables_.akChild)
      if (of(r)) rows.push_back(&r);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (auto* r : rows) r->PSno = ++ps;
  } else if (withUpdate) {
    std::erase_if(tables_.akChild, of);
    AmaToTable(g);
  }
}

void KindredCase::SetIntermediaryChildren(int akChildId, int sons, int daughters) {
  auto it = std::find_if(tables_.akChild.begin(), tables_.akChild.end(),
                         [&](const AkChildRow& r) { return r.id == akChildId; });
  if (it == tables_.akChild.end())
    throw KindredInputError("لا يوجد سطر مدلى بهم رقم " + std::to_string(akChildId),
                            "there is no intermediary row " + std::to_string(akChildId));
  CheckCount(sons, "الأبناء", "sons");
  CheckCount(daughters, "البنات", "daughters");
  // In a daughters-only group, a typed son count is stored as 0 without error.
  it->S = IsDaughtersOnlyGroup(it->gId) ? 0 : sons;
  it->D = daughters;
  // Pushes the group's sums before recalculating so that the new figures take part.
  AmaToTable(it->gId);
  Recalculate();
}

void KindredCase::AmaToTable(int g) {
  if (g < 1 || g > kAkMainRowCount) return;
  const AkMainRow& row = tables_.akMain[g - 1];
  for (int k = 1; k <= kIntermediaryKinds; ++k) {
    const int nk = row.n[k - 1];
    if (nk == 0) continue;
    // Sums S and D over all child rows of (g, k) every time, so it can be rerun freely. Two rows
    // of 1 son 2 daughters and 0 sons 1 daughter write 1 to relation nk and 3 to nk+1; in a
    // daughters-only group they write 3 to nk alone.
    int s = 0, d = 0;
    for (const auto& c : tables_.akChild)
      if (c.gId == g && c.KId == k) {
        s += c.S;
        d += c.D;
      }
    if (IsDaughtersOnlyGroup(g)) {
      SetCount2OfRelation(nk, d);
    } else {
      SetCount2OfRelation(nk, s);
      SetCount2OfRelation(nk + 1, d);
    }
  }
}

bool KindredCase::FindAmaError1() const {
  // An intermediary row with neither sons nor daughters makes Errors report the tables.
  return std::any_of(tables_.akChild.begin(), tables_.akChild.end(),
                     [](const AkChildRow& r) { return r.S + r.D == 0; });
}

// ---- Questions and names.

void KindredCase::SetQuestion(int i, bool checked) {
  // Questions are numbered 0..kQuestionCount-1.
  if (i < 0 || i >= kQuestionCount)
    throw KindredInputError("لا يوجد سؤال رقم " + std::to_string(i),
                            "there is no question " + std::to_string(i));
  questions_[i] = checked;
  Recalculate();
}

void KindredCase::SetName(int column, std::string name) {
  // Column 0 holds the row captions, so names go to columns 1 onward of the current result. The
  // name is written both to names_ and into the grid so that KeepNames can carry it over the next
  // calculation.
  if (column < 1 || column >= (int)rhmRes_.size())
    throw KindredInputError("لا يوجد عمود نتيجة رقم " + std::to_string(column),
                            "there is no result column " + std::to_string(column));
  names_.resize(rhmRes_.size());
  names_[column] = name;
  rhmRes_[column][rhm_row::kName] = std::move(name);
}

// ---- Commands and the calculation.

void KindredCase::DelAllBtnClick() {
  // Clears only the inputs of the current method; the other method's inputs, the spouse, the
  // estate, the school and the questions stay.
  names_.clear();
  if (IsProximity())
    ClearProximityInput();
  else
    ClearSubstitutionInput();
  Recalculate();
}

void KindredCase::Calculate() {
  Recalculate();
}

void KindredCase::Recalculate() {
  // Hanafi runs the proximity calculation; the other schools run the substitution calculation.
  if (IsProximity())
    QrbCalcP();
  else
    NzlCalcP();
}

void KindredCase::NzlCalcP() {
  // All derived state is reset before the run, so a failing or missing method leaves no figures
  // from an earlier run; exclusion_ gets one false mark for each slot 0..kRhmRowCount.
  calcError_.clear();
  // Classes belong to the proximity method; a substitution result has none.
  mgCount_ = 0;
  mdlon_.clear();
  runErrors_.clear();
  exclusion_ = {};
  exclusion_.excluded.assign(kRhmRowCount + 1, false);
  // The substitution run is made once and kept; while MakeSubstitutionRun yields none, each call
  // tries again and ends with the caption column and the unavailable message.
  if (!method_) method_ = MakeSubstitutionRun();
  if (method_) {
    // The run fills the result through this case and returns here, skipping the fallback below.
    method_->NzlCalcP(*this);
    return;
  }
  rhmRes_ = {RhmResCaptions(arabic_)};
  lines_.clear();
  base_ = 0;
  calcError_ = SubstitutionUnavailable(arabic_);
}

void KindredCase::QrbCalcP() {
  calcError_.clear();
  mdlon_.clear();
  runErrors_.clear();
  // Classes and exclusions come from the raw counts, while the calculation receives
  // EffectiveCount1 of each relation.
  exclusion_ = QrbExclusion(*relations_, count1_);
  mgCount_ = exclusion_.mgCount;
  ProximityInput in;
  in.relations = relations_;
  in.counts.assign(kRhmRowCount + 1, 0);
  for (int n = 1; n <= kRhmRowCount; ++n) in.counts[n] = EffectiveCount1(n);
  // The spouse count goes in as spouseSelector: the number of wives for a man, 0 or 1 for a woman.
  in.spouseSelector = wifCount_;
  in.spouseRemainder = spouseRemainder_;
  in.arabic = arabic_;
  try {
    // A TooLargeError from the calculation leaves only the caption column, no lines and base 0,
    // with its message as calcError_.
    SetPersonLines(FindResHanafyNew(in, mgCount_));
  } catch (const TooLargeError& e) {
    calcError_ = e.what();
    rhmRes_ = {RhmResCaptions(arabic_)};
    lines_.clear();
    base_ = 0;
  }
}

void KindredCase::SetPersonLines(std::vector<PersonLine> lines) {
  // The grid from before the change is kept so that KeepNames can move each typed name to its
  // person's new column.
  const std::vector<RhmColumn> before = rhmRes_;
  try {
    AmountFormat fmt;
    fmt.estate = EstateValue();
    fmt.decimals = DecimalDigits;
    fmt.precision = DisplayPrecision;
    KindredResult r = ExpandPersonColumns(std::move(lines), fmt, arabic_);
    rhmRes_ = std::move(r.grid);
    lines_ = std::move(r.lines);
    base_ = r.base;
  } catch (const TooLargeError& e) {
    calcError_ = e.what();
    rhmRes_ = {RhmResCaptions(arabic_)};
    lines_.clear();
    base_ = 0;
  }
  // Runs after success or failure; after a failure only column 0 is left, so every name is
  // dropped.
  KeepNames(before);
}

// A typed name stays with its person: the same label, the same occurrence of it.
void KindredCase::KeepNames(const std::vector<RhmColumn>& before) {
  // A name is keyed by its column's relation label and by how many earlier columns had that label.
  // Labels son, daughter, son named A, B, C, followed by a new grid of son, son, give the new
  // columns A and C; labels no longer present lose their names.
  std::map<std::pair<std::string, int>, std::string> kept;
  std::map<std::string, int> seen;
  // c stops at the shorter of the old grid and names_, and column 0 is skipped as captions.
  for (size_t c = 1; c < before.size() && c < names_.size(); ++c) {
    const std::string& label = before[c][rhm_row::kRelation];
    kept[{label, seen[label]++}] = names_[c];
  }
  seen.clear();
  // names_ is rebuilt to the new width, empty where no key matches, and every name, empty or not,
  // is written into the grid's name row.
  names_.assign(rhmRes_.size(), std::string());
  for (size_t c = 1; c < rhmRes_.size(); ++c) {
    const std::string& label = rhmRes_[c][rhm_row::kRelation];
    const auto it = kept.find({label, seen[label]++});
    if (it != kept.end()) names_[c] = it->second;
    rhmRes_[c][rhm_row::kName] = names_[c];
  }
}

// ---- Result texts.

std::string KindredCase::ClassText() const {
  // An mgCount_ of 0 prints the word for all; 1..9 print kClassValues, e.g. 5 gives "4-2".
  std::string t = arabic_ ? "الصنف: " : "Group: ";
  if (mgCount_ == 0) return t + (arabic_ ? "الكل" : "All");
  return t + std::string(kClassValues[mgCount_]);
}

std::string KindredCase::ClassDescription() const {
  // Classes 4, 6 and 8 are the shared texts; 5, 7 and 9 wrap them as the children of those
  // relatives, plus a second group joined by a gap of four spaces; 0 and any other value give all
  // the kindred.
  const std::string d4(arabic_ ? kD4 : kE4), d6(arabic_ ? kD6 : kE6), d8(arabic_ ? kD8 : kE8);
  const std::string gap = "    ";
  if (arabic_) {
    switch (mgCount_) {
      case 1:
        return "من ينتمون إلى الميت ";
      case 2:
        return "من ينتمي إليهم الميت، الأجداد والجدات الفاسدون";
      case 3:
        return "من ينتمي إلى أبوي الميت";
      case 4:
        return d4;
      case 5:
        return "أولاد كل من(" + d4 + ")" + gap + " وبنات أعمام الميت الأشقاء أو لأب ";
      case 6:
        return d6;
      case 7:
        return "أولاد كل من(" + d6 + ")" + gap + " وبنات أعمام أبي الميت الأشقاء أو لأب";
      case 8:
        return d8;
      case 9:
        return "أولاد كل من(" + d8 + ")" + gap + " وبنات أعمام أب أبي الميت الأشقاء أو لأب";
      default:
        return "كل ذوي الأرحام";
    }
  }
  switch (mgCount_) {
    case 1:
      return "The Offspring of The Dead ";
    case 2:
      return "The Ancestors of the dead (The false grandparents)";
    case 3:
      return "The Offspring of The Dead's parents ";
    case 4:
      return d4;
    case 5:
      return "The Offspring of(" + d4 + ")" + gap + " & daughter of Dead's uncles(Two&Fth)";
    case 6:
      return d6;
    case 7:
      return "The Offspring of(" + d6 + ")" + gap + " & daughters of Dead's father uncles(Two&Fth)";
    case 8:
      return d8;
    case 9:
      return "The Offspring ofن(" + d8 + ")" + gap +
             "& daughters of Uncles(two&Fth) of (father father) of Dead";
    default:
      return "All Relatives-Maternal";
  }
}

std::vector<std::string> KindredCase::MemoCalc() const {
  std::vector<std::string> out;
  // One text per person line, in result order.
  for (const auto& l : lines_) out.push_back(l.Text());
  return out;
}

std::vector<std::string> KindredCase::Errors() const {
  // The order is the table error (substitution only), then the run's errors, then the calculation
  // error; an empty list means there is nothing to report.
  std::vector<std::string> out;
  if (!IsProximity() && (FindAmaError1() || ChkErrorEB3())) out.push_back(TableDataError(arabic_));
  for (const auto& e : runErrors_) out.push_back(e);
  if (!calcError_.empty()) out.push_back(calcError_);
  return out;
}

bool KindredCase::Printable() const {
  // The grid must have more columns than the caption column plus one per spouse: with two wives it
  // needs at least four columns, and without a spouse (remainder 1/1) any person column suffices.
  const size_t spouses = spouseRemainder_ == frec{1, 1} ? 0 : static_cast<size_t>(wifCount_);
  return rhmRes_.size() > spouses + 1;
}

// ---- Loading and storing.

void KindredCase::Load(const Snapshot& s) {
  // Everything is built in a copy and moved into *this only at the end, so an exception on the way
  // leaves the case as it was.
  KindredCase next(*this);
  next.ClearProximityInput();
  next.ClearSubstitutionInput();
  // Fields are set directly rather than through the setters, so no range checks or per-field
  // recalculations happen; WifeChk still derives the spouse values from the loaded sex and boxes.
  next.estate_ = s.estate;
  next.school_ = s.school;
  next.isMale_ = s.male;
  // Only question 0 comes from the snapshot; the others are cleared.
  next.questions_ = {};
  next.questions_[0] = s.chk0;
  next.wifCount_ = s.wifCount;
  next.zojChk_ = s.zojChk;
  next.WifeChk();
  // Counts are read for the method of the loaded school: by No1 for Hanafi and by substitution row
  // id otherwise, with unknown numbers skipped. The tree and tables are taken only when the
  // snapshot has them; otherwise they stay cleared.
  if (s.school == Hanafi) {
    for (const auto& [no1, count] : s.counts)
      if (const RhmRow* r = relations_->Rhm(no1)) next.count1_[no1] = ClampedCount(r->Qa, count);
  } else {
    if (s.tree) next.tree_ = *s.tree;
    if (s.tables) next.tables_ = *s.tables;
    for (const auto& [id, count] : s.counts)
      if (const RhmNzlRow* r = relations_->Nzl(id)) next.count2_[id] = ClampedCount(r->Qa2, count);
  }
  next.Recalculate();
  // Snapshot names are 0-based and go to columns 1 onward; names_ is sized to hold them all, even
  // past the result's width.
  next.names_.assign(std::max(next.rhmRes_.size(), s.names.size() + 1), std::string());
  for (size_t i = 0; i < s.names.size(); ++i) next.names_[i + 1] = s.names[i];
  // The extra names are trimmed to the result's width, unless the calculation failed with only the
  // caption column, in which case they are kept.
  if (next.rhmRes_.size() > 1 || next.calcError_.empty()) next.names_.resize(next.rhmRes_.size());
  // The kept names are written into the grid's name row.
  for (size_t c = 1; c < next.rhmRes_.size(); ++c) next.rhmRes_[c][rhm_row::kName] = next.names_[c];
  *this = std::move(next);
}

void KindredCase::StoreTo(KindredDb& db) const {
  // All writes share one transaction committed at the end; any SqliteError becomes a
  // KindredDbError of kind WriteFailed carrying the SQLite message.
  SqliteDb& sql = db.Sql();
  try {
    Transaction t(sql);
    {
      // Rhm and RhmNzl rows are updated in place by number, with one prepared statement each,
      // reset after every run for the next binding.
      Statement st = sql.Prepare("update Rhm set Count1=? where No1=?");
      for (int n = 1; n <= kRhmRowCount; ++n) {
        st.BindInt(1, count1_[n]).BindInt(2, n);
        st.Run();
        st.Reset();
      }
    }
    {
      Statement st = sql.Prepare("update RhmNzl set Count2=?, Mahjob=? where id=?");
      for (size_t id = 1; id < count2_.size(); ++id) {
        st.BindInt(1, count2_[id]).BindInt(2, mahjob_[id] ? 1 : 0).BindInt(3, (int64_t)id);
        st.Run();
        st.Reset();
      }
    }
    // The five input tables are emptied and rewritten from the model, so the stored rows mirror
    // tables_ exactly, ids included.
    sql.Exec(
        "delete from EBL3; delete from EBL2; delete from EBL1; delete from akChild; delete from "
        "akMain");
    {
      Statement st = sql.Prepare("insert into EBL1(id,C) values(?,?)");
      for (const auto& r : tables_.EBL1) {
        st.BindInt(1, r.id).BindInt(2, r.C);
        st.Run();
        st.Reset();
      }
    }
    {
      Statement st =
          sql.Prepare("insert into EBL2(id,idL1,C,Kind,NName,KKind) values(?,?,?,?,?,?)");
      for (const auto& r : tables_.EBL2) {
        st.BindInt(1, r.id)
            .BindInt(2, r.idL1)
            .BindInt(3, r.C)
            .BindInt(4, r.Kind)
            .BindText(5, r.NName)
            .BindInt(6, r.KKind);
        st.Run();
        st.Reset();
      }
    }
    {
      Statement st = sql.Prepare("insert into EBL3(id,idL2,E,B,NName) values(?,?,?,?,?)");
      for (const auto& r : tables_.EBL3) {
        st.BindInt(1, r.id).BindInt(2, r.idL2).BindInt(3, r.E).BindInt(4, r.B).BindText(5, r.NName);
        st.Run();
        st.Reset();
      }
    }
    {
      Statement st = sql.Prepare(
          "insert into akMain(id,n1,n2,n3,n4,n5,n6,c1,c2,c3,c4,c5,c6) "
          "values(?,?,?,?,?,?,?,?,?,?,?,?,?)");
      for (const auto& r : tables_.akMain) {
        st.BindInt(1, r.id);
        // Parameters 2..7 take n1..n6 and 8..13 take c1..c6, for k of 0..5.
        for (int k = 0; k < kIntermediaryKinds; ++k) {
          st.BindInt(2 + k, r.n[k]);
          st.BindInt(8 + k, r.c[k]);
        }
        st.Run();
        st.Reset();
      }
    }
    {
      Statement st =
          sql.Prepare("insert into akChild(id,FName,gId,KId,S,D,PSno) values(?,?,?,?,?,?,?)");
      for (const auto& r : tables_.akChild) {
        st.BindInt(1, r.id)
            .BindText(2, r.FName)
            .BindInt(3, r.gId)
            .BindInt(4, r.KId)
            .BindInt(5, r.S)
            .BindInt(6, r.D)
            .BindInt(7, r.PSno);
        st.Run();
        st.Reset();
      }
    }
    // Nothing is committed unless every statement above succeeded.
    t.Commit();
  } catch (const SqliteError& e) {
    throw KindredDbError(
        KindredDbProblem::WriteFailed,
        std::string("The kindred case could not be stored in the database: ") + e.what());
  }
}

}  // namespace zalvar
