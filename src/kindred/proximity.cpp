// The proximity method and the result grid built from person lines.
#include "kindred/proximity.h"

#include <algorithm>

#include "engine/case_model.h"
#include "engine/checked.h"

namespace zalvar {

namespace {
// Tree node names are built from these two words, and a relation whose Side1 is empty or Null gets
// kFatherWord as its side, which puts it on node 1.
constexpr std::string_view kFatherWord = "أب";
constexpr std::string_view kMotherWord = "أم";

// The ancestor lines of the deceased: the root, then the father-child and the
// mother-child of every node down to six generations.
constexpr int kTreeDepth = 6;
// 63 nodes for six levels: the root plus 2, 4, 8, 16 and 32 descendants. Level-six nodes are
// leaves.
constexpr int kTreeNodes = (1 << kTreeDepth) - 1;

// One tree node. U/D is the share that reaches the line, HosaCount the weighted heads (male 2,
// female 1) of the persons on it, and deep the level, with the root at 1. found means an entry
// names the line, IsBranch that a found line lies below it. Links are indexes into the same array,
// -1 when absent.
struct TMRec {
  std::string name;
  int64_t U = 0, D = 1;
  int64_t HosaCount = 0;
  int64_t Count = 0;
  int deep = 1;
  bool found = false;
  bool IsBranch = false;
  int P = -1, L = -1, R = -1;  // parent, mother-child, father-child
};

// Built once: the names and links never change, only the values.
const std::array<TMRec, kTreeNodes>& AncestorTree() {
  // Nodes are filled breadth first: node i gets its two children at the next free indexes, so the
  // root's children are 1 (father) and 2 (mother), node 1's are 3 and 4, and every child index
  // exceeds its parent's.
  static const auto tree = [] {
    std::array<TMRec, kTreeNodes> t{};
    int next = 1;
    for (int i = 0; i < kTreeNodes; ++i) {
      // Only the 31 nodes above level six get children, and 31 pairs plus the root fill exactly 63
      // slots, so next never passes the end of the array.
      if (t[i].deep >= kTreeDepth) continue;
      for (const bool father : {true, false}) {
        TMRec& c = t[next];
        c.name = std::string(father ? kFatherWord : kMotherWord);
        if (!t[i].name.empty()) c.name += " " + t[i].name;
        c.deep = t[i].deep + 1;
        c.P = i;
        (father ? t[i].R : t[i].L) = next;
        ++next;
      }
    }
    return t;
  }();
  return tree;
}

int Weight(bool male) {
  return male ? 2 : 1;
}
}  // namespace

std::string PersonLine::Text() const {
  return std::to_string(relation) + "-" + name + ";" + std::to_string(U) + "/" + std::to_string(D);
}

// excluded is indexed by No1, with entry 0 unused. count treats a No1 past the end of count1 as 0.
// With no positive count, mgCount stays 0 and nothing is excluded.
ProximityExclusion QrbExclusion(const KindredRelations& rel, const std::vector<int>& count1) {
  ProximityExclusion out;
  out.excluded.assign(kRhmRowCount + 1, false);
  const auto count = [&](int no1) { return no1 < (int)count1.size() ? count1[no1] : 0; };
  for (const auto& r : rel.RhmRows())
    if (count(r.No1) > 0) {
      // RhmRows is in No1 order, so mgCount is the group of the lowest-numbered relation with a
      // positive count.
      out.mgCount = r.group1;
      break;
    }
  for (const auto& r : rel.RhmRows()) {
    if (out.mgCount > 0 && r.group1 > out.mgCount) out.excluded[r.No1] = true;
    if (count(r.No1) <= 0) continue;
    // Ranges are clamped to 1..336 here because ParseExclusionList keeps the numbers as written.
    for (const auto& [a, b] : rel.Exclusions(r.No1))
      for (int n = std::max(a, 1); n <= std::min(b, kRhmRowCount); ++n) out.excluded[n] = true;
  }
  return out;
}

// A remainder of exactly 3/4 means wives, and any other a husband. Each of the n columns gets
// 1/(4n) or 1/(2n), so two wives get 1/8 each. An n of 0 gives no columns.
std::vector<EntryColumn> FillZojRes(int n, frec rem, bool arabic) {
  std::vector<EntryColumn> cols;
  const bool wives = rem == frec{3, 4};
  for (int j = 1; j <= n; ++j) {
    EntryColumn c;
    c.name = wives ? (arabic ? "زوجة" : "Wife") : (arabic ? "زوج" : "Husband ");
    c.count = 1;
    c.U = 1;
    c.D = Mul(wives ? 4 : 2, n);
    cols.push_back(std::move(c));
  }
  return cols;
}

void FindRes1(std::vector<EntryColumn>& e, size_t first, frec rem) {
  int64_t W = 0;
  for (size_t i = first; i < e.size(); ++i) W = Add(W, Mul(Weight(e[i].male), e[i].count));
  for (size_t i = first; i < e.size(); ++i) {
    // Each column takes its group's whole share, weight × count × rem.U over W × rem.D, and
    // BuildPersonLines later divides it by count. For rem 3/4 with two males and one female, W is
    // 5: the males' column gets 12/20 (12/40 each) and the female gets 3/20.
    e[i].U = Mul(Mul(Weight(e[i].male), e[i].count), rem.U);
    e[i].D = Mul(W, rem.D);
  }
}

namespace {
// The node of a line name; -1 when the tree has none.
int NodeOf(const std::array<TMRec, kTreeNodes>& t, const std::string& name) {
  for (int i = 1; i < kTreeNodes; ++i)
    if (t[i].name == name) return i;
  return -1;
}
}  // namespace

void FindRes2(std::vector<EntryColumn>& e, size_t first, frec rem) {
  // The tree is copied so the values written below stay local to this call. The root holds the
  // whole remainder.
  std::array<TMRec, kTreeNodes> t = AncestorTree();
  t[0].U = rem.U;
  t[0].D = rem.D;
  // FillInfo2: the lines where present persons take their share, and the lines
  // leading to them.
  std::vector<int> nodeOf(e.size(), -1);
  for (size_t c = first; c < e.size(); ++c) {
    const int i = nodeOf[c] = NodeOf(t, e[c].side);
    // An entry whose side names no node keeps U 0 and D 1, so it gets no share.
    if (i < 0) continue;
    TMRec& n = t[i];
    n.found = true;
    n.HosaCount = Add(n.HosaCount, Mul(Weight(e[c].male), e[c].count));
    n.Count = Add(n.Count, e[c].count);
    // Every ancestor, the root included, becomes a branch. The walk stops at the first node
    // already marked, because its ancestors are marked too.
    for (int p = n.P; p >= 0 && !t[p].IsBranch; p = t[p].P) t[p].IsBranch = true;
  }
  // FillHosa2: parents before children, so a node's share is known when it splits.
  for (int i = 0; i < kTreeNodes; ++i) {
    const TMRec& n = t[i];
    // A found line keeps its share for its own persons and does not split, so any lines below it
    // stay at 0/1. Leaves have no children.
    if (n.found || n.R < 0) continue;
    TMRec& f = t[n.R];
    TMRec& m = t[n.L];
    const bool needF = f.found || f.IsBranch;
    const bool needM = m.found || m.IsBranch;
    // With both sides needed, the father-child gets 2/3 and the mother-child 1/3, unreduced: from
    // a root of 3/4 that gives 6/12 and 3/12. With one side needed, it takes the whole share. With
    // neither, both stay 0/1.
    if (needF && needM) {
      f.U = Mul(2, n.U);
      f.D = Mul(3, n.D);
      m.U = n.U;
      m.D = Mul(3, n.D);
    } else if (needF) {
      f.U = n.U;
      f.D = n.D;
      m.U = 0;
      m.D = 1;
    } else if (needM) {
      m.U = n.U;
      m.D = n.D;
      f.U = 0;
      f.D = 1;
    }
  }
  // FillResult2: per-person shares, a male twice a female of the same line.
  for (size_t c = first; c < e.size(); ++c) {
    if (nodeOf[c] < 0) continue;
    const TMRec& n = t[nodeOf[c]];
    // The share is per person, weight × U over D × HosaCount. A line at 2/3 holding one male and
    // one female (HosaCount 3) gives the male 4/9 and the female 2/9.
    e[c].U = Mul(Weight(e[c].male), n.U);
    e[c].D = Mul(n.D, n.HosaCount);
  }
}

std::vector<PersonLine> BuildPersonLines(const std::vector<EntryColumn>& entries) {
  std::vector<PersonLine> lines;
  size_t persons = 0;
  for (const auto& e : entries) persons += static_cast<size_t>(e.count);
  lines.reserve(persons);
  for (const auto& e : entries) {
    // Group 1 and 3 columns hold their total share from FindRes1, so D is multiplied by count.
    // Other columns already hold a per-person share.
    const bool byHeads = e.group == 1 || e.group == 3;
    const int64_t d = byHeads ? Mul(e.count, e.D) : e.D;
    for (int i = 0; i < e.count; ++i) lines.push_back({e.no1, e.name, e.U, d});
  }
  return lines;
}

std::vector<PersonLine> FindResHanafyNew(const ProximityInput& in, int mgCount) {
  std::vector<EntryColumn> entries;
  if (!(in.spouseRemainder == frec{1, 1}))
    entries = FillZojRes(in.spouseSelector, in.spouseRemainder, in.arabic);
  // first marks where the relatives start, so the class steps leave any spouse columns as they
  // are.
  const size_t first = entries.size();
  for (const auto& r : in.relations->RhmRows()) {
    const int c = r.No1 < (int)in.counts.size() ? in.counts[r.No1] : 0;
    if (c == 0) continue;
    EntryColumn e;
    e.no1 = r.No1;
    e.name = in.arabic ? r.Qa : r.Qe;
    e.count = c;
    e.male = r.Sex1 == 1;
    e.side = r.Side1.empty() || r.Side1 == kNullText ? std::string(kFatherWord) : r.Side1;
    e.group = r.group1;
    entries.push_back(std::move(e));
  }
  // An mgCount of 1 or 3 splits by heads, 0 leaves every relative at 0/1, and any other group goes
  // down the tree.
  if (mgCount == 1 || mgCount == 3)
    FindRes1(entries, first, in.spouseRemainder);
  else if (mgCount != 0)
    FindRes2(entries, first, in.spouseRemainder);
  return BuildPersonLines(entries);
}

RhmColumn RhmResCaptions(bool arabic) {
  RhmColumn c{};
  if (arabic) {
    c = {"القرابة", "العدد", "الحصة للشخص",    "الترتيب", "الجنس", "الجهة", "النسبة المئوية للشخص",
         "بسط",     "مقام",  "حصة الشخص كسراً", "الاسم"};
  } else {
    c = {"Relation", "Count", "dividend/everyone", "No.", "Sex", "Side", "%/everyone",
         "U",        "D",     "Fract./everyone",   ""};
  }
  return c;
}

KindredResult ExpandPersonColumns(std::vector<PersonLine> lines, const AmountFormat& fmt,
                                  bool arabic) {
  KindredResult out;
  out.grid.reserve(lines.size() + 1);
  out.grid.push_back(RhmResCaptions(arabic));
  // One common base over the persons that take something.
  int64_t base = 0;
  // base is the least common multiple of the reduced denominators of the nonzero shares. 1/4 and
  // 2/6 reduce to 1/4 and 1/3, giving 12. base stays 0 when no one takes anything.
  for (const auto& l : lines) {
    if (l.U == 0 || l.D == 0) continue;
    const frec r = Reduced(frec{l.U, l.D});
    base = base == 0 ? r.D : Lcm(base, r.D);
  }
  out.base = base;
  int serial = 0;
  for (const auto& l : lines) {
    out.grid.emplace_back();
    RhmColumn& c = out.grid.back();
    c[rhm_row::kRelation] = std::to_string(l.relation) + "-" + l.name;
    c[rhm_row::kCount] = "1";
    c[rhm_row::kSerial] = std::to_string(++serial);
    const frec r = l.D == 0 ? frec{0, 1} : Reduced(frec{l.U, l.D});
    if (r.U != 0) {
      // base is a multiple of r.D, so the division is exact: 1/3 over a base of 12 shows 4/12.
      const int64_t n = Mul(r.U, base / r.D);
      c[rhm_row::kU] = std::to_string(n);
      c[rhm_row::kD] = std::to_string(base);
      c[rhm_row::kFraction] = c[rhm_row::kU] + "/" + c[rhm_row::kD];
      c[rhm_row::kAmount] = FormatAmount(n, base, fmt.estate, fmt.decimals, fmt.precision);
      c[rhm_row::kPercent] = FormatAmount(n, base, 100, fmt.decimals, fmt.precision);
    } else {
      // A zero share, or a line with D 0, leaves the U, D and fraction cells empty and formats the
      // amount and percent from 0/1.
      c[rhm_row::kAmount] = FormatAmount(0, 1, fmt.estate, fmt.decimals, fmt.precision);
      c[rhm_row::kPercent] = FormatAmount(0, 1, 100, fmt.decimals, fmt.precision);
    }
  }
  out.lines = std::move(lines);
  return out;
}

}  // namespace zalvar
