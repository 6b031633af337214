// The substitution run: the exclusion stages among the relatives, the table of
// substituted heirs, the substituted case through the main engine, the division of
// the descendant lines down the tree and the line handlers with their sibling cases.
#include "kindred/substitution.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "dialogs/dialog_set.h"
#include "engine/case_model.h"
#include "engine/checked.h"
#include "files/captions.h"

namespace zalvar {

namespace {

// The text HeirInTreeError returns; Go adds it to the run errors when heirInTree_ is set.
constexpr BiText kHeirInTree = {"خطأ. يوجد أصحاب فروض أو عصبة",
                                "Error. There are sharers or residuaries"};

// Line numbers run from 1 to kLines, so arrays indexed by line have kLines + 1 slots and leave
// slot 0 unused.
constexpr int kLines = kSubstitutedHeirCount;  // tanzil numbers 1..32
// The bound on relation numbers (No2) tracked in present_; P treats any number outside 1..399 as
// absent.
constexpr int kMaxNo2 = 400;
// Passes are repeated until the exclusions settle; a case settles in two or three.
constexpr int kMaxPasses = 6;

// The heir paths of the tree: a leaf on one of them is a sharer or residuary himself.
constexpr std::string_view kHeirPathsAr[] = {
    "ابن ",         "بنت ",         "بنت ابن ",         "ابن ابن ",
    "بنت ابن ابن ", "ابن ابن ابن ", "بنت ابن ابن ابن ", "ابن ابن ابن ابن "};
constexpr std::string_view kRootPathsAr[] = {"بنت ", "بنت ابن ", "بنت ابن ابن "};

// An exact match, including the trailing space the path strings carry.
bool IsHeirPath(const std::string& p) {
  return std::find(std::begin(kHeirPathsAr), std::end(kHeirPathsAr), p) != std::end(kHeirPathsAr);
}

// The sharers' rules: the lines that the present relatives of line `a` exclude.
enum class When {
  Line,
  DaughterHeads2,
  SonDaughterHeads2,
  SisterWithDaughters,
  HalfSisterWithDaughters,
  TwoFullSisters
};
// A rule fires when its condition holds for line a; the lines in excluded are then tested one by
// one against line a by LineDegreeTest.
struct FarthRule {
  int schools;  // bit per school, 0 for all
  When when;
  int a;
  std::vector<int> excluded;
};
// One bit per school constant; a rule applies to a school when its mask has bit 1 << school_ set,
// or when the mask is 0.
constexpr int kM = 1 << Maliki, kS = 1 << Shafii, kH = 1 << Hanbali;
// Inclusive at both ends: Range(18, 32) holds 15 numbers, and Range(5, 4) is empty.
std::vector<int> Range(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const std::vector<FarthRule>& FarthRules() {
  static const std::vector<FarthRule> rules = {
      {0, When::Line, 1, {22}},
      {0, When::DaughterHeads2, 1, {2, 3}},
      {0, When::Line, 2, {22}},
      {0, When::SonDaughterHeads2, 2, {3}},
      {0, When::Line, 3, {22}},
      {0, When::Line, 6, Join({7, 8}, Range(18, 32))},
      {0, When::Line, 4, Join({6, 7, 8}, Range(18, 32))},
      {0, When::Line, 7, Join({8}, Range(18, 32))},
      {0, When::Line, 8, Range(18, 32)},
      {0, When::Line, 5, Range(9, 17)},
      {0, When::Line, 9, Range(11, 17)},
      {0, When::Line, 11, Range(14, 17)},
      {kM, When::Line, 4, {10, 12, 13, 14, 15, 16}},
      {kM, When::Line, 6, {13, 15, 16}},
      {kM, When::Line, 7, {16}},
      {kM, When::Line, 10, {12, 13, 14, 16}},
      {kM, When::Line, 12, {14, 16}},
      {kS, When::Line, 4, {10, 12, 13, 14, 16}},
      {kS, When::Line, 6, {13, 16}},
      {kS, When::Line, 7, {16}},
      {kS, When::Line, 10, {12, 13, 14, 15, 16}},
      {kS, When::Line, 12, {14, 15, 16}},
      {kS, When::Line, 13, {15, 16}},
      {kH, When::Line, 10, Range(11, 17)},
      {kH, When::Line, 12, Range(14, 17)},
      {kH, When::Line, 13, Range(14, 17)},
      {0, When::Line, 18, Join({20, 21}, Range(23, 32))},
      {0, When::SisterWithDaughters, 19, Range(20, 32)},
      {0, When::HalfSisterWithDaughters, 21, Range(22, 32)},
      {0, When::TwoFullSisters, 19, {21}},
      {0, When::Line, 20, Range(23, 32)},
      {0, When::Line, 23, Range(24, 32)},
      {0, When::Line, 24, Range(25, 32)},
      {0, When::Line, 25, Range(26, 32)},
      {0, When::Line, 26, Range(27, 32)},
      {0, When::Line, 31, {27, 28, 29, 30, 32}},
      {0, When::Line, 32, {27, 28, 29, 30}},
      {0, When::Line, 27, {28, 29, 30}},
      {0, When::Line, 28, {29, 30}},
      {0, When::Line, 29, {30}},
  };
  return rules;
}

// The paternal half-sister kind of the fourteen six-kind groups: excluded by two or
// more dead full sisters of the group.
constexpr std::array<int, 14> kHalfSisterPairs = {111, 123, 183, 323, 327, 159, 259,
                                                  187, 299, 163, 267, 303, 271, 263};

// The main engine on one small case of its own.
struct MainCase {
  CaseModel m;
  // d is constructed over m, so m must be declared first for the member order to build it in time.
  DialogSet d{m};
  // The school is set before the case is cleared, and both happen before any input is entered.
  explicit MainCase(int school) {
    m.ChangeMth(school);
    m.AllZeroBtnClick();
  }
  // The per-person share the engine leaves for a kind column.
  frec Share(int column) const {
    frec f = shares[column];
    // A column without a share reads 0/1 rather than 0/0, so callers may multiply and reduce it
    // freely.
    if (f.D == 0) f.D = 1;
    return f;
  }
  // The shares alone: the small case is read only for its fractions.
  void Run(std::optional<bool> siblingsBox = std::nullopt) {
    // With no argument no siblings answer is passed; the result is read only through Share.
    shares = m.PersonShares(siblingsBox);
    // Any engine error aborts the run; NzlCalcP catches it and clears the results.
    if (!m.LastError().empty()) throw TooLargeError();
  }
  FracTable shares{};
};

// The living relatives' text in English: the words replaced longest first.
std::string WarathaEnglish(std::string q) {
  // Longer phrases come before the words they contain, so a phrase is replaced whole before its
  // parts could be matched on their own.
  static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
      {"عم أب أب شقيق", "Func Fth Fth -2"},
      {"عم أب أب لأب", "Func Fth Fth -F"},
      {"عم أب شقيق", "Func Fth -2"},
      {"عم أب لأب", "Func Fth -F"},
      {"عم شقيق", "Func-2"},
      {"عم لأب", "Func-F"},
      {"أب ", "Fth "},
      {"أم ", "Mth "},
      {"شقيقة", "sis-2"},
      {"شقيق", "brt-2"},
      {"أخ لأب", "brt-F"},
      {"أخت لأب", "sis-F"},
      {"أخ/ت لأم", "brt-M"},
      {"أخ لأم", "brt-M"},
      {"أخت لأم", "brt-M"},
      {"ابن", "son"},
      {"بنت", "dat"},
      {"أب", "Fth"},
      {"أم", "Mth"}};
  for (const auto& [from, to] : kWords)
    for (size_t at = 0; (at = q.find(from, at)) != std::string::npos; at += to.size())
      q.replace(at, from.size(), to);
  return q;
}

struct TreeShare {
  // A node's share of the estate, U/D; nodes never given a share stay out of share_.
  int64_t U = 0, D = 1;
};

class Run {
 public:
  // cnt_ and mahjob_ are indexed by relation row id 1..N, so slot 0 is unused.
  Run(KindredCase& k)
      : k_(k),
        rel_(k.Relations()),
        school_(k.School()),
        arabic_(k.Language()),
        cnt_(rel_.NzlRows().size() + 1, 0),
        mahjob_(rel_.NzlRows().size() + 1, 0),
        tables_(k.Tables()) {
    // A row the school does not have counts for nobody, whatever a derived count left
    // on it for the other schools' copy of the relation.
    for (size_t id = 1; id < cnt_.size(); ++id)
      cnt_[id] = k.InSchoolFilter(static_cast<int>(id)) ? k.Count2(static_cast<int>(id)) : 0;
  }

  void Go();

 private:
  // ---- helpers over the list
  const RhmNzlRow& Row(int id) const { return *rel_.Nzl(id); }
  int N() const { return static_cast<int>(cnt_.size()) - 1; }
  // Looks up by relation number (No2), not by row id; present_ is rebuilt by FillPresentPersons.
  bool P(int no2) const { return no2 > 0 && no2 < kMaxNo2 && present_[no2]; }
  bool AnyP(std::initializer_list<int> xs) const {
    return std::any_of(xs.begin(), xs.end(), [&](int x) { return P(x); });
  }
  bool AnyPRange(int a, int b) const {
    for (int x = a; x <= b; ++x)
      if (P(x)) return true;
    return false;
  }
  bool PresentAtDegree(int t, int d) const {
    for (int id = 1; id <= N(); ++id)
      if (Row(id).SortNo == t && Row(id).DqrbaFather == d && cnt_[id] != 0) return true;
    return false;
  }
  // Reads lineCount_, which Pass fills only after the first distribution, so in the first pass no
  // When::Line rule fires.
  bool L(int a) const { return a >= 1 && a <= kLines && lineCount_[a] > 0; }
  // A linear search over mdlon_; the pointer is invalidated by any later erase from mdlon_.
  MdlonLine* Line(int t) {
    for (auto& l : mdlon_)
      if (l.MNo == t) return &l;
    return nullptr;
  }
  frec LineShare(int t) {
    const MdlonLine* l = Line(t);
    // A missing line reads 0/1, so handlers on an excluded line emit nothing, since EmitWhole
    // skips zero shares.
    return l ? frec{l->HosaU, l->HosaD} : frec{0, 1};
  }
  std::string Name(int no2) const {
    const auto& ids = rel_.NzlIdsOf(no2);
    if (ids.empty()) return {};
    return arabic_ ? Row(ids.front()).Qa2 : Row(ids.front()).Qe2;
  }
  // Marks and zeroes at once, whereas a bare mahjob_ mark waits for HjbIsZero to zero the count.
  void Exclude(int id) {
    mahjob_[id] = 1;
    cnt_[id] = 0;
  }
  void HjbIsZero() {
    for (int id = 1; id <= N(); ++id)
      if (mahjob_[id]) cnt_[id] = 0;
  }
  void Pass();

  // ---- exclusion
  void HjbDarajaNew();
  void HjbLikeFarth();
  void ExcludeLines(const std::vector<int>& S, int a);
  bool LineDegreeTest(int c, int a) const;
  void HjbNotes();
  void FindHjbGroup();
  void SiblingLineRules();
  bool TwoOrMoreFullSisters() const;

  // ---- lines
  void MdlonRep();
  void FindResNzl();
  void RepareFatheOnlyOne();
  void ExcludeZeroLines();
  std::vector<PersonLine> FillPersonColumns(const std::vector<PersonLine>& memo) const;
  void FillNzlResFromMain();
  void FillWaratha();
  void FillPresentPersons();
  int DeadSiblingCount(int g) const;

  // ---- tree
  void CalcAllBranch();
  void CountTree();
  std::string PathAr(int id) const { return k_.Tree().Relation(id, true); }
  bool NodeExcluded(int id) const;
  void FillLevel1Branch();
  void FillLevelDownBranch();
  void FillMemoBranch();

  // ---- handlers
  void DistributeLines();
  void EmitWhole(int n, frec s);
  void ParentPairRule(int f, int m, frec s, int box);
  std::array<frec, 7> EvalSiblingCase(const std::array<std::vector<int>, 7>& conds, int g, frec s,
                                      bool write);
  void SiblingSubcase(int mo, int b1, int s1, int b2, int s2, int mb, int ms, frec s);
  frec GroupDistribution(int e, int g, frec s);
  void FourthDegreeSide(std::array<int, 2> fp, std::array<int, 2> mp,
                        const std::vector<std::pair<int, int>>& ranges, frec s, int box, int g);
  int CondCount(const std::vector<int>& cond) const;
  bool Ticked(int box) const { return k_.Question(box); }
  void Show(int box, bool shown) { shown_[box] = shown; }
  void Hide(int box) { shown_[box] = false; }

  KindredCase& k_;
  const KindredRelations& rel_;
  int school_;
  bool arabic_;
  // The living count per row id; rows of the descendants tree (No2 <= 22) are recounted by
  // CalcAllBranch.
  std::vector<int> cnt_;
  std::vector<char> mahjob_;
  // A working copy: FindHjbGroup and SiblingLineRules change it, while MdlonRep reads the counts
  // as entered from k_.Tables().
  KindredInputTables tables_;
  // Per line, the number of dead it stands for (CountD) from the last pass; read through L.
  std::array<int, kLines + 1> lineCount_{};
  std::vector<MdlonLine> mdlon_;
  std::bitset<kMaxNo2> present_;
  // The person-share entries of the current pass, each with its number, its name and its share
  // U/D.
  std::vector<PersonLine> memo_;
  std::array<bool, kQuestionCount> shown_{};
  // Set by MdlonRep when the siblings question is asked and more than one dead sibling was
  // entered; it then counts as ticked.
  bool chk0Forced_ = false;
  // When set, Pass stops before the distribution and FillPersonColumns leaves out every person
  // entry.
  bool tableError_ = false;

  int daughterHeads_ = 0, sonDaughterHeads_ = 0, sonSonDaughterHeads_ = 0,
      daughterDaughterNodes_ = 0;
  bool heirInTree_ = false;
  std::map<int, int> state_;  // tree node -> -1 inheriting path, -2 not
  std::map<int, TreeShare> share_;
};

// ---------------------------------------------------------------- exclusion

void Run::HjbDarajaNew() {
  // Finds the nearest degree among the present rows of a side, then excludes every row farther
  // away. With present rows at degrees 2 and 3, d is 2 and the degree-3 rows are excluded,
  // including rows whose count is already 0.
  auto apply = [&](int side) {
    int d = 0;
    for (int id = 1; id <= N(); ++id) {
      const auto& r = Row(id);
      if (cnt_[id] > 0 && (side == 0 || r.Side2 == side) && (d == 0 || r.DqrbaFather < d))
        d = r.DqrbaFather;
    }
    if (d <= 0) return;
    for (int id = 1; id <= N(); ++id) {
      const auto& r = Row(id);
      if ((side == 0 || r.Side2 == side) && r.DqrbaFather > d) Exclude(id);
    }
  };
  // Hanbali compares each side 1..3 on its own; the other schools compare all rows together.
  if (school_ == Hanbali)
    for (int s = 1; s <= 3; ++s) apply(s);
  else
    apply(0);
}

// dc is the nearest degree of any row of line c, present or not; da is the nearest degree of a
// present row of line a.
bool Run::LineDegreeTest(int c, int a) const {
  int dc = 0, sc = 0, da = 0;
  for (int id = 1; id <= N(); ++id) {
    const auto& r = Row(id);
    if (r.SortNo == c && (dc == 0 || r.DqrbaFather < dc)) {
      dc = r.DqrbaFather;
      sc = r.Side2;
    }
    if (r.SortNo == a && cnt_[id] != 0 && (da == 0 || r.DqrbaFather < da)) da = r.DqrbaFather;
  }
  // A line without a present row excludes nothing.
  if (da == 0) return false;
  const int sa = SideOfSortNo(a);
  // With c at degree 3 and a at 2, 3 >= 2 excludes c, while c at degree 1 is kept; Hanbali also
  // excludes c when its nearest row lies on another side than line a.
  if (school_ == Hanbali) return sc != sa || dc >= da;
  return dc >= da;
}

void Run::ExcludeLines(const std::vector<int>& S, int a) {
  // Every test is made against the counts as they stood before any of these exclusions.
  std::vector<int> hit;
  for (int c : S)
    if (LineDegreeTest(c, a)) hit.push_back(c);
  for (int c : hit) {
    for (int id = 1; id <= N(); ++id)
      if (Row(id).SortNo == c) Exclude(id);
    // The excluded line also leaves the list of lines, so later handlers find no share for it.
    std::erase_if(mdlon_, [&](const MdlonLine& l) { return l.MNo == c; });
  }
}

bool Run::TwoOrMoreFullSisters() const {
  // Two or more dead full sisters, counted as dead sisters and not as rows of their
  // sons and daughters.
  return tables_.akMain[15].c[1] >= 2 || tables_.EBL1[1].C >= 2;
}

void Run::HjbLikeFarth() {
  // Read once before the loop; the three daughter lines are never in any rule's excluded list, so
  // exclusions in the loop do not change it.
  const bool anyDaughterLine = L(1) || L(2) || L(3);
  for (const auto& r : FarthRules()) {
    // A non-zero mask skips the rule in schools without their bit.
    if (r.schools != 0 && !(r.schools & (1 << school_))) continue;
    bool holds = false;
    switch (r.when) {
      case When::Line:
        holds = L(r.a);
        break;
      case When::DaughterHeads2:
        holds = daughterHeads_ >= 2;
        break;
      case When::SonDaughterHeads2:
        holds = sonDaughterHeads_ >= 2;
        break;
      case When::SisterWithDaughters:
        holds = L(19) && anyDaughterLine;
        break;
      case When::HalfSisterWithDaughters:
        holds = L(21) && anyDaughterLine;
        break;
      case When::TwoFullSisters:
        holds = TwoOrMoreFullSisters() && !L(20);
        break;
    }
    if (holds) ExcludeLines(r.excluded, r.a);
  }
  // The group rules mark only; the zeroing follows.
  std::vector<int> marked;
  // The assignment replaces, and the group marks below are appended to it.
  if (daughterDaughterNodes_ > 1) marked = {19, 20};
  for (int g = 1; g <= 14; ++g)
    if (tables_.akMain[g - 1].c[1] >= 2) {
      // The group's second-kind count decides: group 1 with a count of 2 marks relations 111 and
      // 112.
      marked.push_back(kHalfSisterPairs[g - 1]);
      marked.push_back(kHalfSisterPairs[g - 1] + 1);
    }
  for (int no2 : marked)
    for (int id : rel_.NzlIdsOf(no2)) mahjob_[id] = 1;
}

namespace {
void Erase(std::string& s, std::string_view what) {
  // Removes every occurrence, not only the first.
  for (size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
}
// Drops everything from the first '*' on, then one trailing comma: "3,5,*7" becomes "3,5".
void CutFromStar(std::string& t) {
  const size_t star = t.find('*');
  if (star != std::string::npos) t.erase(star);
  if (!t.empty() && t.back() == ',') t.pop_back();
}
// Accepts 1 to 6 digits with no sign or blanks, so "12a" and "" give nothing and the largest value
// is 999999.
std::optional<int> Number(std::string_view s) {
  if (s.empty() || s.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}
}  // namespace

// Each present row that is not excluded names, in its Hjb text, relations of its own line that it
// excludes. Every row of a matching (SortNo, No2) pair is marked at the end.
void Run::HjbNotes() {
  std::set<std::pair<int, int>> named;  // (SortNo, No2)
  for (int id = 1; id <= N(); ++id) {
    const auto& r = Row(id);
    if (!k_.InSchoolFilter(id) || mahjob_[id] || cnt_[id] == 0) continue;
    std::string t = r.Hjb;
    // ASCII letters are upper-cased so "null" is removed like "NULL".
    for (auto& c : t)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (std::string_view w : {"_", "NULL", " "}) Erase(t, w);
    // "^#" becomes '*' before the remaining '^' and '>' are stripped, so the marker survives the
    // stripping.
    for (size_t at; (at = t.find("^#")) != std::string::npos;) t.replace(at, 2, "*");
    for (std::string_view w : {"^", ">"}) Erase(t, w);
    if (t.empty()) continue;
    const int count = cnt_[id];
    bool conditional = false;
    std::string n, m;
    // With a count of 2 or more, m is the number after the first '/' and n the text between '*'
    // and the next '/'. For "3,*5/7" and a count of 2: m is "7", n is "5", and t is cut to "3".
    if (t.find('/') != std::string::npos) {
      if (count >= 2) {
        m = t.substr(t.find('/') + 1);
        const size_t star = t.find('*');
        if (star != std::string::npos) {
          const size_t slash = t.find('/', star);
          n = t.substr(star + 1, slash == std::string::npos ? std::string::npos : slash - star - 1);
        }
        conditional = true;
      }
      CutFromStar(t);
    } else if (t.find('*') != std::string::npos) {
      if (count > 1)
        t.erase(t.find('*'), 1);
      else
        CutFromStar(t);
    }
    if (!t.empty() && t.front() == '=') t.erase(0, 1);
    if (conditional) {
      const auto mNo = Number(m);
      bool mAbsent = false;
      // mAbsent stays false unless a row numbered m exists in the same line; in the "3,*5/7"
      // example, a zero count on relation 7 makes t "3,5".
      if (mNo)
        for (int other : rel_.NzlIdsOf(*mNo))
          if (Row(other).SortNo == r.SortNo) {
            mAbsent = cnt_[other] == 0;
            break;
          }
      if (mAbsent) t += (t.empty() ? "" : ",") + n;
    }
    size_t start = 0;
    // Runs while start <= size, so the last piece is read even when it is empty; empty pieces fail
    // Number and name nothing.
    while (start <= t.size()) {
      size_t comma = t.find(',', start);
      if (comma == std::string::npos) comma = t.size();
      const std::string e = t.substr(start, comma - start);
      start = comma + 1;
      const size_t dash = e.find('-');
      if (dash == std::string::npos) {
        if (auto v = Number(e)) named.insert({r.SortNo, *v});
      } else {
        const auto a = Number(e.substr(0, dash)), b = Number(e.substr(dash + 1));
        if (a && b)
          for (int x = *a; x <= std::max(*a, *b); ++x) named.insert({r.SortNo, x});
      }
    }
  }
  for (int id = 1; id <= N(); ++id)
    if (named.count({Row(id).SortNo, Row(id).No2})) mahjob_[id] = 1;
}

// A group is cleared when the relation of every kind it has is excluded.
void Run::FindHjbGroup() {
  for (auto& g : tables_.akMain) {
    // The relation's row in this school decides.
    const auto excluded = [&](int no2, bool ifNone) {
      const auto& ids = rel_.NzlIdsOf(no2);
      // A number of 0, or one without rows, returns ifNone.
      if (no2 == 0 || ids.empty()) return ifNone;
      int id = ids.front();
      for (int other : ids)
        if (k_.InSchoolFilter(other)) {
          id = other;
          break;
        }
      return mahjob_[id] != 0;
    };
    bool all = excluded(g.n[0], true);
    for (int k = 1; k < kIntermediaryKinds; ++k)
      if (g.n[k] != 0 && !rel_.NzlIdsOf(g.n[k]).empty()) all = all && excluded(g.n[k], true);
    if (!all) continue;
    // Removing the group's child rows and zeroing its counts leaves no dead siblings in the group
    // for GroupDistribution and DeadSiblingCount.
    std::erase_if(tables_.akChild, [&](const AkChildRow& c) { return c.gId == g.id; });
    g.c.fill(0);
  }
}

void Run::SiblingLineRules() {
  // Kind i matches EBL1 row i - 1 and line SortNo i + 17; its degree-2 rows are excluded.
  const auto clearKind = [&](int i) {
    tables_.EBL1[i - 1].C = 0;
    for (int id = 1; id <= N(); ++id)
      if (Row(id).SortNo == i + 17 && Row(id).DqrbaFather == 2) Exclude(id);
  };
  // A kind with any excluded row is cleared as a whole.
  for (int i = 1; i <= 5; ++i) {
    bool any = false;
    for (int id = 1; id <= N(); ++id)
      if (Row(id).SortNo == i + 17 && mahjob_[id]) any = true;
    if (any) clearKind(i);
  }
  // A present relation 77 or 78 clears kinds 3 and 4.
  if (P(77) || P(78)) {
    clearKind(3);
    clearKind(4);
  }
  // A count of two or more in EBL1's second row, with none in its third, clears kind 4.
  if (tables_.EBL1[1].C >= 2 && tables_.EBL1[2].C == 0) clearKind(4);
  HjbIsZero();
}

// ---------------------------------------------------------------- tree

bool Run::NodeExcluded(int id) const {
  const auto& node = k_.Tree().At(id);
  // A node with children is always treated as excluded, so only leaves can inherit.
  if (!node.children.empty()) return true;
  std::string p = PathAr(id);
  // Drops the trailing space so the path compares with the rows' Qa2 text.
  if (!p.empty()) p.pop_back();
  for (int x = 1; x <= N(); ++x)
    if (mahjob_[x] && Row(x).Qa2 == p) return true;
  return false;
}

// Counts only nodes on an inheriting path (-1); the three head counts look at roots only, the last
// count at nodes of any depth.
void Run::CountTree() {
  const DescendantsTree& t = k_.Tree();
  daughterHeads_ = sonDaughterHeads_ = sonSonDaughterHeads_ = daughterDaughterNodes_ = 0;
  for (int id : t.DepthFirst()) {
    if (state_[id] != -1) continue;
    const std::string p = PathAr(id);
    if (t.At(id).parent == 0) {
      daughterHeads_ += p == kRootPathsAr[0];
      sonDaughterHeads_ += p == kRootPathsAr[1];
      sonSonDaughterHeads_ += p == kRootPathsAr[2];
    }
    daughterDaughterNodes_ += p == "بنت بنت ";
  }
}

void Run::CalcAllBranch() {
  const DescendantsTree& t = k_.Tree();
  // The tree rows (No2 <= 22) are recounted from the leaves, so counts entered for them are
  // overwritten.
  for (int id = 1; id <= N(); ++id)
    if (Row(id).No2 <= 22) cnt_[id] = 0;
  heirInTree_ = false;
  const std::vector<int> order = t.DepthFirst();
  state_.clear();
  for (int id : order) {
    // Defaults to not inheriting. This relies on DepthFirst visiting a parent before its children;
    // otherwise a parent visited after its child would lose the -1 the child set.
    state_[id] = -2;
    const auto& node = t.At(id);
    // Internal nodes and parentless nodes count for nobody.
    if (!node.children.empty() || node.parent == 0) continue;
    std::string p = PathAr(id);
    if (IsHeirPath(p)) {
      heirInTree_ = true;
      continue;
    }
    if (NodeExcluded(id)) continue;
    p.pop_back();
    // Each living leaf adds one to every tree row whose Qa2 equals its path without the trailing
    // space.
    for (int x = 1; x <= N(); ++x)
      if (Row(x).No2 <= 22 && Row(x).Qa2 == p) ++cnt_[x];
    // Marks the leaf and all its ancestors as an inheriting path.
    for (int a = id; a != 0; a = t.At(a).parent) state_[a] = -1;
  }
  // The first count gives the head numbers the marks below test; the second, after the marks,
  // gives the final ones.
  CountTree();
  const auto mark = [&](int id) {
    state_[id] = -2;
    // Only the root and its direct children are marked; deeper nodes keep their state.
    for (int c : t.At(id).children) state_[c] = -2;
  };
  const auto firstRoot = [&](std::string_view path) {
    for (int r : t.Roots())
      if (PathAr(r) == path) return r;
    return 0;
  };
  // With more than one daughter head, the first roots on the second and third root paths stop
  // inheriting.
  if (daughterHeads_ > 1) {
    if (int r = firstRoot(kRootPathsAr[1])) mark(r);
    if (int r = firstRoot(kRootPathsAr[2])) mark(r);
  }
  if (daughterHeads_ + sonDaughterHeads_ > 1)
    if (int r = firstRoot(kRootPathsAr[2])) mark(r);
  if (daughterDaughterNodes_ > 1)
    for (int id : order)
      if (PathAr(id) == "بنت ابن بنت ") mark(id);
  CountTree();
}

// Every inheriting head of a class takes an equal part of its line.
void Run::FillLevel1Branch() {
  const DescendantsTree& t = k_.Tree();
  share_.clear();
  const std::array<int, 3> heads = {daughterHeads_, sonDaughterHeads_, sonSonDaughterHeads_};
  for (int r : t.Roots()) {
    const std::string p = PathAr(r);
    for (int c = 0; c < 3; ++c)
      if (p == kRootPathsAr[c] && state_[r] == -1) {
        const frec s = LineShare(c + 1);
        share_[r] = {s.U, Mul(s.D, heads[c])};
      }
  }
}

// Parents come before their children, so one walk carries the shares down every level:
// a son takes twice a daughter's part, except in the Hanbali school.
void Run::FillLevelDownBranch() {
  // For a parent at 1/4 with one son and one daughter: a is 2, the denominator is 4 × (2 + 1) =
  // 12, so the son takes 2/12 and the daughter 1/12. Under Hanbali both take 1/8.
  const DescendantsTree& t = k_.Tree();
  const bool hanbali = school_ == Hanbali;
  for (int id : t.DepthFirst()) {
    const auto& node = t.At(id);
    if (node.children.empty() || state_[id] != -1) continue;
    const auto it = share_.find(id);
    // A node the walk never gave a share passes nothing down.
    if (it == share_.end()) continue;
    const TreeShare s = it->second;
    int64_t m = 0, f = 0;
    for (int c : node.children)
      if (state_[c] == -1) (t.At(c).male ? m : f) += 1;
    const int64_t a = hanbali ? s.U : Mul(2, s.U);
    const int64_t w = hanbali ? m : 2 * m;
    const int64_t d = Mul(s.D, w + f);
    for (int c : node.children)
      if (state_[c] == -1) share_[c] = {t.At(c).male ? a : s.U, d};
  }
}

// One entry per living relative of the tree who inherits.
void Run::FillMemoBranch() {
  // position counts every node visited, so entry numbers follow tree order with gaps for skipped
  // nodes.
  const DescendantsTree& t = k_.Tree();
  memo_.clear();
  int position = 0;
  for (int id : t.DepthFirst()) {
    ++position;
    const auto it = share_.find(id);
    if (it == share_.end() || it->second.U == 0) continue;
    // Internal nodes are skipped because NodeExcluded treats every node with children as excluded.
    if (IsHeirPath(PathAr(id)) || NodeExcluded(id)) continue;
    memo_.push_back({position, t.Relation(id, arabic_), it->second.U, it->second.D});
  }
}

// ---------------------------------------------------------------- lines

int Run::DeadSiblingCount(int g) const {
  int sum = 0;
  for (int c : tables_.akMain[g - 1].c) sum += c;
  if (sum > 0) return sum;
  const int row = g == 16 ? 2 : g == 18 ? 4 : 5;
  if (tables_.EBL1[row - 1].C > 0) return tables_.EBL1[row - 1].C;
  return 1;
}

// Rebuilds the lines from scratch, so shares computed for the lines of an earlier pass are
// dropped.
void Run::MdlonRep() {
  mdlon_.clear();
  shown_[0] = false;
  std::array<int, kLines + 1> sum{};
  std::array<std::string, kLines + 1> name;
  for (int id = 1; id <= N(); ++id) {
    const auto& r = Row(id);
    if (!k_.InSchoolFilter(id) || r.SortNo < 1 || r.SortNo > kLines) continue;
    // A line exists only when the counts of its rows add up to more than zero.
    sum[r.SortNo] += cnt_[id];
    if (name[r.SortNo].empty()) name[r.SortNo] = arabic_ ? r.NzlA : r.NzlE;
  }
  for (int t = 1; t <= kLines; ++t)
    if (sum[t] > 0) {
      MdlonLine l;
      l.MNo = t;
      l.NzlA = name[t];
      l.Count2 = sum[t];
      mdlon_.push_back(std::move(l));
    }
  // The siblings question: asked when the mother inherits beside excluded siblings.
  bool siblingExcluded = false;
  for (int id = 1; id <= N(); ++id)
    if (Row(id).SortNo >= 18 && Row(id).SortNo <= 22 && mahjob_[id]) siblingExcluded = true;
  chk0Forced_ = false;
  // Asked only when the mother's line is present, some sibling row is excluded, and there is more
  // than one line.
  if (Line(5) && siblingExcluded && mdlon_.size() > 1) {
    shown_[0] = true;
    // The dead siblings as entered: excluded ones count too.
    int dead = 0;
    // Reads the tables as entered, not tables_, which FindHjbGroup and SiblingLineRules may have
    // cleared.
    for (int g = 15; g <= 19; ++g)
      for (int c : k_.Tables().akMain[g - 1].c) dead += c;
    for (const auto& e : k_.Tables().EBL1) dead += e.C;
    chk0Forced_ = dead > 1;
  }
  FindResNzl();
}

// CountD is how many dead a line stands for, 1 unless set below; the steps after it clamp the
// counts, compute the shares, and then exclude the lines left without a share.
void Run::FindResNzl() {
  for (auto& l : mdlon_) {
    l.CountD = 1;
    if (l.MNo == 19) l.CountD = DeadSiblingCount(16);
    if (l.MNo == 21) l.CountD = DeadSiblingCount(18);
    if (l.MNo == 22) l.CountD = DeadSiblingCount(19);
    if (l.MNo == 1) l.CountD = daughterHeads_;
    if (l.MNo == 2) l.CountD = sonDaughterHeads_;
    if (l.MNo == 3) l.CountD = sonSonDaughterHeads_;
    if (l.MNo == 22) l.NzlA = arabic_ ? "أخ لأم" : "brt-M";
  }
  RepareFatheOnlyOne();
  FillNzlResFromMain();
  ExcludeZeroLines();
}

// A line the substituted case leaves without a share excludes its relatives. The share
// decides, not the amount: an estate of 0 still has heirs.
void Run::ExcludeZeroLines() {
  // Marks every row of each zero-share line, and HjbIsZero then zeroes their counts.
  for (const auto& l : mdlon_)
    if (l.HosaU == 0)
      for (int id = 1; id <= N(); ++id)
        if (Row(id).SortNo == l.MNo) mahjob_[id] = 1;
  HjbIsZero();
}

// A parent or grandparent exists once; nobody stands for more dead than there are
// living relatives in his place.
void Run::RepareFatheOnlyOne() {
  for (auto& l : mdlon_) {
    if (l.CountD <= 0)
      l.CountD = 0;
    else if (l.MNo >= 4 && l.MNo <= 17)
      l.CountD = 1;
    else if (l.Count2 < l.CountD)
      l.CountD = l.Count2;
  }
}

// Enters each line into one small main case as the heir it stands for, runs the engine once, and
// takes each line's per-person share times its count. The results are then scaled by the spouse's
// remainder and put on one common denominator.
void Run::FillNzlResFromMain() {
  if (mdlon_.empty()) return;
  MainCase c(school_);
  std::vector<int> dropped;
  struct Level {
    int row;
    int columnOne, columnMany;
  };
  constexpr std::array<Level, 3> kLevels = {{{1, kDaughter, kDaughters},
                                             {2, kSonsDaughter, kSonsDaughters},
                                             {3, kSonsSonsDaughter, kSonsSonsDaughters}}};
  std::map<int, Level> levelOf;
  bool grandfatherEntered = false;
  for (auto& l : mdlon_) {
    const int t = l.MNo, n = l.CountD;
    if (t == 4) {
      c.d.abChk(true);
    } else if (t == 5) {
      c.d.OmChk(true);
    } else if (t >= 6 && t <= 8) {
      // The case holds one grandfather: the nearest line takes his place, a farther
      // one would read the same share a second time.
      if (grandfatherEntered) {
        dropped.push_back(t);
        continue;
      }
      grandfatherEntered = true;
      auto& dlg = c.d.grandfathers;
      dlg.FormShow();
      dlg.k1Click(1, true);
      dlg.OKBtnClick();
    } else if (t >= 9 && t <= 17) {
      static constexpr std::array<std::pair<int, int>, 9> kCell = {
          {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}, {3, 3}, {3, 4}, {3, 1}}};
      const auto [level, pos] = kCell[t - 9];
      auto& dlg = c.d.grandmothers;
      dlg.FormShow();
      const int row = TJdatDialog::RowOf(level, pos);
      if (dlg.rows[row - 1].offered) dlg.Click(level, pos, true);
      // A line whose box the dialog would not tick has no place in the case and is dropped after
      // the run.
      if (!dlg.rows[row - 1].ticked) dropped.push_back(t);
      dlg.OkBtnClick();
    } else if (t >= 18 && t <= 24) {
      static constexpr std::array<int, 7> kInput = {shg,     shga,   akhab,   akhtab,
                                                    akhwaom, ebnshg, ebnakhab};
      const int input = kInput[t - 18];
      c.m.SetCount(input, t == 22 ? c.m.Count(input) + n : n);
    } else if (t >= 25 && t <= 32) {
      static constexpr std::array<int, 8> kRow = {1, 2, 9, 10, 17, 18, 3, 4};
      auto& dlg = c.d.uncles;
      dlg.FormShow();
      dlg.k1Click(kRow[t - 25], true);
      dlg.numChange(n);
      dlg.OKBtnClick();
    }
  }
  // The female descendants fill the levels from the top.
  {
    auto& dlg = c.d.descendants;
    dlg.FormShow();
    dlg.ClearAll();
    int level = 0;
    for (int t = 1; t <= 3; ++t) {
      const MdlonLine* l = Line(t);
      if (!l || l->CountD <= 0) continue;
      levelOf[t] = kLevels[level];
      ++level;
      dlg.FemaleClick(level, true);
      dlg.SetFemaleCount(level, l->CountD);
    }
    dlg.OKBtnClick();
  }
  // The siblings question counts only while it is asked.
  c.Run(shown_[0] && (k_.Question(0) || chk0Forced_));
  // Dropped only after the run, so they get no column and no share.
  for (int t : dropped) std::erase_if(mdlon_, [&](const MdlonLine& l) { return l.MNo == t; });

  // Selects the column for a single person when n is 1, and the plural column otherwise.
  const auto pair = [](int n, int one, int many) { return n == 1 ? one : many; };
  for (auto& l : mdlon_) {
    const int t = l.MNo, n = l.CountD;
    int column = 0;
    if (t <= 3) {
      const auto it = levelOf.find(t);
      if (it != levelOf.end()) column = pair(n, it->second.columnOne, it->second.columnMany);
    } else if (t == 4) {
      column = kFather;
    } else if (t == 5) {
      column = kMother;
    } else if (t <= 8) {
      column = kGrandfather;
    } else if (t <= 17) {
      column = kGrandmothers;
    } else if (t <= 22) {
      column = pair(n, kFullBrother + 2 * (t - 18), kFullBrothers + 2 * (t - 18));
    } else if (t <= 24) {
      column = kFullNephew + (t - 23);
    } else if (t <= 32) {
      static constexpr std::array<int, 8> kColumn = {kFullUncle,     kPaternalUncle, kFullUncle,
                                                     kPaternalUncle, kFullUncle,     kPaternalUncle,
                                                     kFullCousin,    kPaternalCousin};
      column = kColumn[t - 25];
    }
    const frec s = column != 0 && n > 0 ? c.Share(column) : frec{0, 1};
    // One grandmother's share is the whole line, whatever its count.
    const bool grandmother = t >= 9 && t <= 17;
    // A grandmother line keeps the per-person value: n = 2 at 1/6 gives 2/12, still 1/6. Other
    // lines take n times it: two sisters at 1/3 each give 2/3.
    l.HosaD = grandmother ? Mul(s.D, n) : s.D;
    l.HosaU = Mul(n, s.U);
  }
  // What the spouse leaves, and one denominator for all lines.
  const frec rem = k_.SpouseRemainder();
  int64_t base = 1;
  for (auto& l : mdlon_) {
    l.HosaU = Mul(l.HosaU, rem.U);
    l.HosaD = Mul(l.HosaD, rem.D);
    const frec r = Reduced({l.HosaU, l.HosaD});
    l.HosaU = r.U;
    l.HosaD = r.D;
    // The LCM runs over non-zero lines only: 1/2 and 1/3 give a base of 6, so 3/6 and 2/6. Zero
    // lines keep a numerator of 0 on the same base.
    if (l.HosaU != 0) base = Lcm(base, l.HosaD);
  }
  for (auto& l : mdlon_) {
    l.HosaU = l.HosaU == 0 ? 0 : Mul(l.HosaU, base / l.HosaD);
    l.HosaD = base;
  }
}

void Run::FillWaratha() {
  // Each present row adds "No2;text;count;" to its line; a line with no present row is removed.
  std::erase_if(mdlon_, [&](MdlonLine& l) {
    l.Waratha.clear();
    // MinDaraja starts at 10, above any degree, and keeps the nearest one found.
    l.MinDaraja = 10;
    bool any = false;
    for (int id = 1; id <= N(); ++id) {
      const auto& r = Row(id);
      if (r.SortNo != l.MNo || cnt_[id] <= 0) continue;
      any = true;
      std::string q = ShownText(r.QQrba);
      if (!arabic_) q = WarathaEnglish(std::move(q));
      l.Waratha += std::to_string(r.No2) + ";" + q + ";" + std::to_string(cnt_[id]) + ";";
      l.MinDaraja = std::min(l.MinDaraja, r.DqrbaFather);
    }
    return !any;
  });
}

// Rebuilt from the counts, so a relation is present when any of its rows has a non-zero count.
void Run::FillPresentPersons() {
  present_.reset();
  for (int id = 1; id <= N(); ++id)
    if (cnt_[id] != 0 && Row(id).No2 < kMaxNo2) present_[Row(id).No2] = true;
}

// ---------------------------------------------------------------- handlers

void Run::EmitWhole(int n, frec s) {
  // The entry's number is the relation number; a zero share adds nothing.
  if (s.U != 0) memo_.push_back({n, Name(n), s.U, s.D});
}

// Multiplies without reducing: Part({1,2}, 2, 3) is {2,6}, that is 1/3.
frec Part(frec s, int x, int of) {
  return {Mul(s.U, x), Mul(s.D, of)};
}

// When both are present, the first takes 2/3 and the second 1/3, or 5/6 and 1/6 when the box is
// ticked; a negative box asks nothing and keeps 2/3 to 1/3. When one is present, it takes the
// whole share.
void Run::ParentPairRule(int f, int m, frec s, int box) {
  if (P(f) && P(m)) {
    bool fiveToOne = false;
    if (box >= 0) {
      Show(box, true);
      fiveToOne = Ticked(box);
    }
    if (fiveToOne) {
      EmitWhole(f, Part(s, 5, 6));
      EmitWhole(m, Part(s, 1, 6));
    } else {
      EmitWhole(f, Part(s, 2, 3));
      EmitWhole(m, Part(s, 1, 3));
    }
  } else if (P(f)) {
    EmitWhole(f, s);
  } else if (P(m)) {
    EmitWhole(m, s);
  }
}

// Adds the counts of present rows in this school whose relation number is in cond.
int Run::CondCount(const std::vector<int>& cond) const {
  int sum = 0;
  for (int id = 1; id <= N(); ++id)
    if (cnt_[id] > 0 && k_.InSchoolFilter(id) &&
        std::find(cond.begin(), cond.end(), Row(id).No2) != cond.end())
      sum += cnt_[id];
  return sum;
}

// Builds a small main case from seven kinds (two full, two paternal, two maternal, then the
// mother) and returns each kind's per-person share. With write set, it also adds one entry per
// counted person at s times that share.
std::array<frec, 7> Run::EvalSiblingCase(const std::array<std::vector<int>, 7>& conds, int g,
                                         frec s, bool write) {
  std::array<frec, 7> out;
  out.fill({0, 1});
  std::array<int64_t, 7> c{};
  for (int k = 0; k < 7; ++k)
    c[k] = g != 0 && k < 6 ? tables_.akMain[g - 1].c[k] : CondCount(conds[k]);
  // The mother is one person, whatever count her rows give.
  c[6] = std::min<int64_t>(c[6], 1);
  if (std::all_of(c.begin(), c.end(), [](int64_t x) { return x == 0; })) return out;

  MainCase mc(school_);
  std::array<int, kInputCount + 1> counts{};
  counts[shg] = static_cast<int>(c[0]);
  counts[shga] = static_cast<int>(c[1]);
  counts[akhab] = static_cast<int>(c[2]);
  counts[akhtab] = static_cast<int>(c[3]);
  // Kinds 4 and 5 share the one maternal-sibling input and so read the same share.
  counts[akhwaom] = static_cast<int>(c[4] + c[5]);
  counts[om] = static_cast<int>(c[6]);
  mc.m.LoadCase(counts, false);
  mc.Run();
  const auto pick = [](int64_t n, int one, int many) { return n == 1 ? one : many; };
  out[0] = mc.Share(pick(c[0], kFullBrother, kFullBrothers));
  out[1] = mc.Share(pick(c[1], kFullSister, kFullSisters));
  out[2] = mc.Share(pick(c[2], kPaternalBrother, kPaternalBrothers));
  out[3] = mc.Share(pick(c[3], kPaternalSister, kPaternalSisters));
  if (c[4] + c[5] > 0)
    out[4] = out[5] = mc.Share(pick(c[4] + c[5], kMaternalSibling, kMaternalSiblings));
  out[6] = mc.Share(kMother);
  if (school_ == Hanbali) {
    // Brothers and sisters of the same kind take equal parts.
    for (int a : {0, 2}) {
      if (out[a].U == 0 || out[a + 1].U == 0) continue;
      // What the brothers and the sisters take together, divided by heads; exact
      // whatever base each share is written on.
      const int64_t num =
          Add(Mul(Mul(out[a].U, c[a]), out[a + 1].D), Mul(Mul(out[a + 1].U, c[a + 1]), out[a].D));
      const int64_t den = Mul(Mul(Add(c[a], c[a + 1]), out[a].D), out[a + 1].D);
      out[a] = out[a + 1] = Reduced({num, den});
    }
  }
  if (write && s.U != 0)
    for (int k = 0; k < 7; ++k) {
      if (c[k] <= 0 || conds[k].empty()) continue;
      int label = 0;
      // Every entry of a kind is labelled with the first relation number of its condition found
      // among the rows.
      for (int id = 1; id <= N() && label == 0; ++id)
        if (std::find(conds[k].begin(), conds[k].end(), Row(id).No2) != conds[k].end())
          label = Row(id).No2;
      for (int64_t i = 0; i < c[k]; ++i)
        memo_.push_back({label, Name(label), Mul(s.U, out[k].U), Mul(s.D, out[k].D)});
    }
  return out;
}

void Run::SiblingSubcase(int mo, int b1, int s1, int b2, int s2, int mb, int ms, frec s) {
  // Arguments come with the mother first but are stored with her last, to match the kind order of
  // EvalSiblingCase; 0 stands for no relation.
  const std::array<int, 7> who = {b1, s1, b2, s2, mb, ms, mo};
  if (std::none_of(who.begin(), who.end(), [&](int n) { return P(n); })) return;
  std::array<std::vector<int>, 7> conds;
  for (int k = 0; k < 7; ++k)
    if (who[k] != 0) conds[k] = {who[k]};
  EvalSiblingCase(conds, 0, s, true);
}

// Distributes s over a group's dead siblings to the sons and daughters in its child rows, and
// returns the mother kind's part for the caller to give to e.
frec Run::GroupDistribution(int e, int g, frec s) {
  if (s.U == 0) return {0, 1};
  const AkMainRow& row = tables_.akMain[g - 1];
  // A group with no kinds hands the whole share on to e, or nothing when e is 0.
  if (std::all_of(row.n.begin(), row.n.end(), [](int n) { return n == 0; }))
    return e != 0 ? s : frec{0, 1};
  std::array<std::vector<int>, 7> conds;
  for (int k = 0; k < 6; ++k)
    if (row.n[k] != 0) conds[k] = {row.n[k], row.n[k] + 1};
  if (e != 0) conds[6] = {e};
  const auto shares = EvalSiblingCase(conds, g, s, false);
  std::vector<const AkChildRow*> children;
  for (const auto& c : tables_.akChild)
    if (c.gId == g) children.push_back(&c);
  // Sorted by kind, then by PSno, so entries come out in a fixed order.
  std::sort(children.begin(), children.end(), [](auto* a, auto* b) {
    return std::pair(a->KId, a->PSno) < std::pair(b->KId, b->PSno);
  });
  for (const AkChildRow* c : children) {
    if (c->KId < 1 || c->KId > 6) continue;
    const frec sh = shares[c->KId - 1];
    // Sons take twice a daughter's part except under Hanbali and in kinds 5 and 6. For a kind
    // share of 1/2, s = 1/1, one son and one daughter: den = 2 × 3 = 6, so the son takes 2/6 and
    // the daughter 1/6.
    const int64_t w = school_ == Hanbali || c->KId >= 5 ? 1 : 2;
    const int64_t num = Mul(sh.U, s.U);
    const int64_t den = Mul(Mul(sh.D, s.D), Add(Mul(w, c->S), c->D));
    const std::string suffix = " " + c->FName + std::to_string(c->PSno);
    if (num == 0) continue;
    for (int i = 0; i < c->S; ++i)
      memo_.push_back({static_cast<int>(memo_.size()) + 1,
                       std::string(TreeWord(true, arabic_)) + suffix, Mul(w, num), den});
    for (int i = 0; i < c->D; ++i)
      memo_.push_back({static_cast<int>(memo_.size()) + 1,
                       std::string(TreeWord(false, arabic_)) + suffix, num, den});
  }
  return {Mul(shares[6].U, s.U), Mul(shares[6].D, s.D)};
}

void Run::FourthDegreeSide(std::array<int, 2> fp, std::array<int, 2> mp,
                           const std::vector<std::pair<int, int>>& ranges, frec s, int box, int g) {
  // A present father side takes all of s when no mother side is present, and otherwise 2/3 (5/6
  // when the box is ticked) with the mother side taking the rest. Without a father side, the
  // present sibling ranges go through the group, else the mother side takes all.
  const bool ticked = Ticked(box);
  const bool FP = P(fp[0]) || P(fp[1]);
  bool SC = false;
  for (auto [a, b] : ranges) SC = SC || AnyPRange(a, b);
  frec f{0, 1}, m{0, 1};
  if (FP) {
    if (!P(mp[0]) && !P(mp[1])) {
      f = s;
    } else {
      Show(box, true);
      f = ticked ? Part(s, 5, 6) : Part(s, 2, 3);
      m = ticked ? Part(s, 1, 6) : Part(s, 1, 3);
    }
    if (P(fp[0]) && P(fp[1])) {
      Show(box, true);
      EmitWhole(fp[0], ticked ? Part(f, 5, 6) : Part(f, 2, 3));
      EmitWhole(fp[1], ticked ? Part(f, 1, 6) : Part(f, 1, 3));
    } else {
      EmitWhole(P(fp[0]) ? fp[0] : fp[1], f);
    }
  } else if (SC) {
    // The group's mother part goes to the second mother-side relation when present, else to the
    // first.
    m = GroupDistribution(P(mp[1]) ? mp[1] : P(mp[0]) ? mp[0] : 0, g, s);
  } else {
    m = s;
  }
  // Two mother-side relations always split 2/3 to 1/3; no box is asked here.
  if (P(mp[0]) && P(mp[1])) {
    EmitWhole(mp[0], Part(m, 2, 3));
    EmitWhole(mp[1], Part(m, 1, 3));
  } else if (P(mp[0]) || P(mp[1])) {
    EmitWhole(P(mp[0]) ? mp[0] : mp[1], m);
  }
}

// Hands each line's share down to living relatives, one block per line. Each block writes to memo_
// and shows or hides the question boxes its branch asks, so the last block to touch a box decides
// whether it is shown.
void Run::DistributeLines() {
  constexpr int kNoBox = -1;
  // 1. The father.
  {
    const frec s = LineShare(4);
    // Any of 97 to 100 takes the share through a sibling case; otherwise group 1 distributes it.
    if (AnyP({97, 98, 99, 100}))
      SiblingSubcase(0, 0, 97, 0, 98, 99, 100, s);
    else
      GroupDistribution(0, 1, s);
  }
  // 2. The mother.
  {
    const frec s = LineShare(5);
    bool any = false;
    for (int d = 1; d <= 4; ++d) any = any || PresentAtDegree(5, d);
    // The degree blocks below are separate checks, so relatives at several degrees can each
    // receive the full share s.
    if (any && s.U != 0) {
      if (PresentAtDegree(5, 1)) {
        if (P(23))
          EmitWhole(23, s);
        else
          SiblingSubcase(0, 101, 102, 103, 104, 105, 106, s);
      }
      if (PresentAtDegree(5, 2)) {
        // Hidden first, so the box shows only when ParentPairRule asks it.
        Hide(1);
        const std::initializer_list<int> others = {139, 140, 143, 144, 147, 148};
        if (P(26) && P(27))
          ParentPairRule(26, 27, s, 1);
        else if (P(26))
          EmitWhole(26, s);
        else if (P(27) && !AnyP(others))
          EmitWhole(27, s);
        else
          SiblingSubcase(P(27) ? 27 : 0, 139, 140, 143, 144, 147, 148, s);
        // Group 2 distributes s in addition when any of 117 to 128 is present.
        if (AnyPRange(117, 128)) GroupDistribution(0, 2, s);
      }
      if (PresentAtDegree(5, 3)) {
        const bool F = AnyP({35, 36, 231, 232, 235, 236, 239, 240});
        const bool G = AnyPRange(173, 176) || AnyPRange(181, 184) || AnyPRange(189, 192);
        int e = 0;
        // e is the highest present number of the list.
        for (int x : {37, 38, 233, 234, 237, 238, 241, 242})
          if (P(x)) e = std::max(e, x);
        frec f{0, 1}, m{0, 1};
        Hide(1);
        Hide(2);
        Hide(3);
        if (F) {
          if (e == 0) {
            f = s;
          } else {
            Show(1, true);
            f = Ticked(1) ? Part(s, 5, 6) : Part(s, 2, 3);
            m = Ticked(1) ? Part(s, 1, 6) : Part(s, 1, 3);
          }
          if (P(35) && !P(36))
            EmitWhole(35, f);
          else if (P(35))
            ParentPairRule(35, 36, f, 2);
          else
            SiblingSubcase(36, 231, 232, 235, 236, 239, 240, f);
        }
        // With no father side, the whole share goes to the mother side, through group 3 when any
        // of its ranges is present.
        if (!F) m = G ? GroupDistribution(e, 3, s) : s;
        if (P(37) && !P(38))
          EmitWhole(37, m);
        else if (P(37))
          ParentPairRule(37, 38, m, 3);
        else
          SiblingSubcase(38, 233, 234, 237, 238, 241, 242, m);
      }
      if (PresentAtDegree(5, 4)) {
        const std::vector<std::pair<int, int>> rangesA = {
            {57, 60}, {313, 316}, {321, 324}, {329, 332}};
        const std::vector<std::pair<int, int>> rangesB = {
            {61, 64}, {317, 320}, {325, 328}, {333, 336}};
        bool a = false, b = false;
        for (auto [x, y] : rangesA) a = a || AnyPRange(x, y);
        for (auto [x, y] : rangesB) b = b || AnyPRange(x, y);
        // Only one side present takes all of s; with both, side A takes 2/3 and side B 1/3.
        frec sa = a && !b ? s : frec{0, 1}, sb = b && !a ? s : frec{0, 1};
        if (a && b) {
          sa = Part(s, 2, 3);
          sb = Part(s, 1, 3);
        }
        Hide(1);
        Hide(2);
        Hide(3);
        FourthDegreeSide({57, 58}, {59, 60}, {{313, 316}, {321, 324}, {329, 332}}, sa, 2, 4);
        FourthDegreeSide({61, 62}, {63, 64}, {{317, 320}, {325, 328}, {333, 336}}, sb, 3, 5);
      }
    }
  }
  // 3. The father's father.
  {
    frec s = LineShare(6);
    if (PresentAtDegree(6, 1)) {
      // Maliki only: 340 takes 1/6 when two or more of the listed siblings are present, 1/3 with
      // one, all without. With s = 1/2 and two present, 340 gets 1/12 and the rest is 5/12.
      if (P(340) && school_ == Maliki) {
        const int n = CondCount({129, 132, 135, 136});
        if (n >= 2) {
          EmitWhole(340, Part(s, 1, 6));
          s = Part(s, 5, 6);
        } else if (n == 1) {
          EmitWhole(340, Part(s, 1, 3));
          s = Part(s, 2, 3);
        } else {
          EmitWhole(340, s);
          s = {0, 1};
        }
      }
      if (AnyP({129, 132, 135, 136})) SiblingSubcase(0, 0, 129, 0, 132, 135, 136, s);
    }
    if (PresentAtDegree(6, 2)) {
      int e = 0;
      for (int x : {28, 198, 199, 205, 206, 213, 214})
        if (P(x)) e = x;
      if (P(341)) e = 341;
      const frec u = GroupDistribution(e, 6, s);
      // The group's return replaces s only when it is non-zero.
      if (u.U != 0) s = u;
      if (P(28) && !P(341))
        EmitWhole(28, s);
      else if (P(28))
        ParentPairRule(28, 341, s, kNoBox);
      else
        SiblingSubcase(341, 198, 199, 205, 206, 213, 214, s);
    }
    if (PresentAtDegree(6, 3)) {
      const bool F = P(43) || P(44), M = P(40) || P(342);
      const int e = P(342) ? 342 : P(40) ? 40 : 0;
      Hide(4);
      if (F) {
        frec f = s, m{0, 1};
        if (M) {
          Show(4, true);
          f = Ticked(4) ? Part(s, 5, 6) : Part(s, 2, 3);
          m = Ticked(4) ? Part(s, 1, 6) : Part(s, 1, 3);
        }
        ParentPairRule(43, 44, f, kNoBox);
        ParentPairRule(40, 342, m, kNoBox);
      } else {
        ParentPairRule(40, 342, GroupDistribution(e, 14, s), kNoBox);
      }
    }
  }
  // 4. The father's father's father; 5. his father.
  {
    const frec s = LineShare(7);
    if (PresentAtDegree(7, 1)) {
      SiblingSubcase(337, 0, 197, 0, 204, 211, 212, s);
    } else if (PresentAtDegree(7, 2)) {
      const int e = P(339) ? 339 : P(39) ? 39 : 0;
      ParentPairRule(39, 339, GroupDistribution(e, 7, s), kNoBox);
    }
    if (P(338)) EmitWhole(338, LineShare(8));
  }
  // Degree 3 of the grandmothers' lines: the two sides of a dead grandparent.
  const auto thirdDegree = [&](frec s, int f1, int f2, int m1, int m2, int box, int g) {
    const bool F = P(f1) || P(f2), M = P(m1) || P(m2);
    const int e = P(m2) ? m2 : P(m1) ? m1 : 0;
    Hide(box);
    if (F) {
      frec f = s, m{0, 1};
      if (M) {
        Show(box, true);
        f = Ticked(box) ? Part(s, 5, 6) : Part(s, 2, 3);
        m = Ticked(box) ? Part(s, 1, 6) : Part(s, 1, 3);
      }
      ParentPairRule(f1, f2, f, kNoBox);
      ParentPairRule(m1, m2, m, kNoBox);
    } else {
      ParentPairRule(m1, m2, GroupDistribution(e, g, s), kNoBox);
    }
  };
  // 6. The mother's mother.
  {
    const frec s = LineShare(9);
    if (PresentAtDegree(9, 1)) {
      if (P(25))
        EmitWhole(25, s);
      else if (AnyP({141, 142, 145, 146, 149, 150}))
        SiblingSubcase(0, 141, 142, 145, 146, 149, 150, s);
    }
    if (PresentAtDegree(9, 2)) {
      if (AnyP({33, 34, 219, 220, 223, 224, 227, 228})) {
        Hide(5);
        if (P(33)) {
          Show(5, true);
          if (!P(34))
            EmitWhole(33, s);
          else
            ParentPairRule(33, 34, s, 5);
        } else {
          SiblingSubcase(34, 219, 220, 223, 224, 227, 228, s);
        }
      } else {
        GroupDistribution(0, 8, s);
      }
    }
    if (PresentAtDegree(9, 3)) thirdDegree(s, 53, 54, 55, 56, 7, 9);
  }
  // 7. The father's mother.
  {
    const frec s = LineShare(10);
    if (PresentAtDegree(10, 1)) {
      if (P(24))
        EmitWhole(24, s);
      else if (AnyP({130, 131, 133, 134, 137, 138}))
        SiblingSubcase(0, 130, 131, 133, 134, 137, 138, s);
    }
    if (PresentAtDegree(10, 2)) {
      if (AnyP({31, 32, 200, 201, 207, 208, 215, 216})) {
        Hide(6);
        if (P(31) && !P(32))
          EmitWhole(31, s);
        else if (P(31))
          ParentPairRule(31, 32, s, 6);
        else
          SiblingSubcase(32, 200, 201, 207, 208, 215, 216, s);
      } else {
        GroupDistribution(0, 10, s);
      }
    }
    if (PresentAtDegree(10, 3)) thirdDegree(s, 49, 50, 51, 52, 6, 11);
  }
  // 8. The great-grandmothers through two generations.
  {
    struct Great {
      int t, a;
      std::array<int, 6> sib;
      int f, m, g;
    };
    // Each entry is a line, its direct relative, six siblings, a parent pair and a group, tried in
    // that order of priority.
    static constexpr std::array<Great, 3> kGreat = {
        {{11, 30, {221, 222, 225, 226, 229, 230}, 47, 48, 12},
         {12, 29, {202, 203, 209, 210, 217, 218}, 45, 46, 13},
         {13, 28, {198, 199, 205, 206, 213, 214}, 43, 44, 14}}};
    for (const auto& x : kGreat) {
      if (!PresentAtDegree(x.t, 1) && !PresentAtDegree(x.t, 2)) continue;
      const frec s = LineShare(x.t);
      if (P(x.a))
        EmitWhole(x.a, s);
      else if (std::any_of(x.sib.begin(), x.sib.end(), [&](int n) { return P(n); }))
        SiblingSubcase(0, x.sib[0], x.sib[1], x.sib[2], x.sib[3], x.sib[4], x.sib[5], s);
      else if (P(x.f) || P(x.m))
        ParentPairRule(x.f, x.m, s, kNoBox);
      else
        GroupDistribution(0, x.g, s);
    }
  }
  // 9. The other great-grandmothers.
  {
    bool any = false;
    for (int t = 14; t <= 17; ++t) any = any || PresentAtDegree(t, 1);
    // Each of these takes its own line whole; relation 40 is skipped under Maliki and 39 is
    // counted only under Shafii.
    if (any) {
      if (P(41)) EmitWhole(41, LineShare(14));
      if (P(40) && school_ != Maliki) EmitWhole(40, LineShare(15));
      if (P(39) && school_ == Shafii) EmitWhole(39, LineShare(16));
      if (P(42)) EmitWhole(42, LineShare(17));
    }
  }
  // 10. The siblings' lines.
  {
    // Each entry is a line and two relation numbers; either one present sends the share to group
    // 15 + i, otherwise FillMemoEB3 divides it.
    static constexpr std::array<std::array<int, 3>, 5> kSib = {
        {{18, 67, 67}, {19, 65, 66}, {20, 70, 70}, {21, 68, 69}, {22, 71, 72}}};
    for (int i = 0; i < 5; ++i) {
      const int t = kSib[i][0];
      const frec s = LineShare(t);
      if (s.U == 0) continue;
      if (P(kSib[i][1]) || P(kSib[i][2])) {
        GroupDistribution(0, 15 + i, s);
      } else {
        auto lines = k_.FillMemoEB3(t, s.U, s.D);
        // The branch entries carry their own numbering; they continue the list.
        for (auto& l : lines) memo_.push_back(std::move(l));
      }
    }
  }
  // 11. The brothers' sons, the uncles and the uncles' sons, through their daughters.
  {
    // Each entry is a line, a relation number that triggers it and the group that distributes its
    // share.
    static constexpr std::array<std::array<int, 3>, 10> kRes = {{{23, 75, 31},
                                                                 {24, 76, 32},
                                                                 {25, 107, 28},
                                                                 {26, 108, 33},
                                                                 {31, 343, 36},
                                                                 {32, 344, 37},
                                                                 {27, 151, 29},
                                                                 {28, 152, 34},
                                                                 {29, 243, 30},
                                                                 {30, 244, 35}}};
    bool any = false;
    // Nothing is distributed unless at least one of these lines has a present relative at degree
    // 1.
    for (const auto& x : kRes) any = any || PresentAtDegree(x[0], 1);
    if (any)
      for (const auto& x : kRes)
        if (P(x[1])) GroupDistribution(0, x[2], LineShare(x[0]));
  }
}

// ---------------------------------------------------------------- the run

void Run::Pass() {
  // Marks are rebuilt every pass; counts are not restored here.
  std::fill(mahjob_.begin(), mahjob_.end(), 0);
  HjbDarajaNew();
  HjbLikeFarth();
  CalcAllBranch();
  HjbIsZero();
  FindHjbGroup();
  MdlonRep();
  // A table error ends the pass once the lines are built, before any distribution.
  tableError_ = k_.FindAmaError1();
  if (tableError_) return;
  FillWaratha();
  FillPresentPersons();
  FillLevel1Branch();
  FillLevelDownBranch();
  FillMemoBranch();
  DistributeLines();
  // The second series: what the lines of this pass exclude in the next.
  lineCount_.fill(0);
  if (!mdlon_.empty()) {
    FillWaratha();
    for (const auto& l : mdlon_) lineCount_[l.MNo] += l.CountD;
    HjbLikeFarth();
    HjbIsZero();
    HjbNotes();
    HjbIsZero();
    // When ChkErrorEB3 reports nothing, the rows 77 to 92 that are in this school and not excluded
    // take their entered counts back.
    if (!k_.ChkErrorEB3())
      for (int id = 1; id <= N(); ++id)
        if (Row(id).No2 >= 77 && Row(id).No2 <= 92 && !mahjob_[id] && k_.InSchoolFilter(id))
          cnt_[id] = k_.Count2(id);
    SiblingLineRules();
  }
  // Recomputes CountD and the shares under the new exclusions, and refreshes presence for the next
  // pass.
  FindResNzl();
  FillPresentPersons();
}

// The spouse's columns, then one column per person-share entry.
std::vector<PersonLine> Run::FillPersonColumns(const std::vector<PersonLine>& memo) const {
  std::vector<PersonLine> lines;
  const frec rem = k_.SpouseRemainder();
  // The spouse columns appear only when the spouse leaves less than the whole (remainder not 1/1).
  if (!(rem == frec{1, 1}))
    for (const auto& c : FillZojRes(k_.WifCount(), rem, arabic_))
      lines.push_back({0, c.name, c.U, c.D});
  if (!tableError_) lines.insert(lines.end(), memo.begin(), memo.end());
  return lines;
}

void Run::Go() {
  // Only the rules decide which boxes a case asks; a box no rule asks is hidden.
  shown_.fill(false);
  // The tree's counts and heads as the tree stands now, before any exclusion.
  CalcAllBranch();
  // -1 marks rows not counted from the tree, so only tree rows are written back below.
  std::vector<int> treeCounts(cnt_.size(), -1);
  for (int id = 1; id <= N(); ++id)
    if (Row(id).No2 <= 22) treeCounts[id] = cnt_[id];
  std::vector<PersonLine> memo;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    // A snapshot of everything a pass changes; the loop ends once a pass after the first leaves it
    // unchanged, or after kMaxPasses passes.
    const auto before = std::tuple(cnt_, lineCount_, tables_.akMain, tables_.EBL1, memo_);
    Pass();
    // Copied after each pass, so the result is the memo of the last pass run.
    memo = memo_;
    if (pass > 0 && std::tuple(cnt_, lineCount_, tables_.akMain, tables_.EBL1, memo_) == before)
      break;
  }
  std::vector<PersonLine> lines = FillPersonColumns(memo);

  std::vector<std::string> errors;
  if (heirInTree_) errors.push_back(HeirInTreeError(arabic_));
  for (int i = 0; i < kQuestionCount; ++i) k_.ShowQuestion(i, shown_[i]);
  for (int id = 1; id <= N(); ++id) k_.SetMahjob(id, mahjob_[id] != 0);
  // The tree's counts are derived: the grid shows the living leaves it counted.
  for (int id = 1; id <= N(); ++id)
    if (treeCounts[id] >= 0) k_.SetCount2OfRelation(Row(id).No2, treeCounts[id]);
  k_.SetPersonLines(std::move(lines));
  k_.SetMdlon(mdlon_);
  k_.SetRunErrors(std::move(errors));
}

}  // namespace

std::string HeirInTreeError(bool arabic) {
  return std::string(kHeirInTree.In(arabic));
}

void SubstitutionRun::NzlCalcP(KindredCase& kase) {
  try {
    // Go writes to the case only after all passes succeed, so an exception leaves only the
    // clearing below.
    Run run(kase);
    run.Go();
  } catch (const std::exception& e) {
    // An overflow, or any other failure of a small case: no result, the reason shown,
    // the input as it was.
    kase.SetPersonLines({});
    kase.SetMdlon({});
    kase.SetCalcError(e.what());
  }
}

std::shared_ptr<SubstitutionMethod> MakeSubstitutionRun() {
  return std::make_shared<SubstitutionRun>();
}

}  // namespace zalvar
