// The descendants tree: its nodes, the editing buttons and their enabling, the
// relation of a node, its colour and its saved text form.
#include "kindred/descendants_tree.h"

#include <algorithm>
#include <charconv>

#include "kindred/kindred_error.h"

namespace zalvar {

namespace {
// The saved and displayed words for a son and a daughter; Parse accepts either language on any
// line, so one saved tree may mix them.
constexpr std::string_view kSonAr = "ابن", kDatAr = "بنت", kSonEn = "son", kDatEn = "dat";
// Root words indexed by root kind 0..2; kinds 1 and 2 hold two and three words, which count
// towards kMaxWords through Words.
constexpr std::string_view kRootAr[] = {"بنت", "بنت ابن", "بنت ابن ابن"};
constexpr std::string_view kRootEn[] = {"dat", "dat son", "dat son son"};
// Relations that are an heir's own relation: a leaf with one of them is drawn apart.
constexpr std::string_view kHeirRelations[] = {
    "ابن ",         "بنت ",         "بنت ابن ",         "ابن ابن ",
    "بنت ابن ابن ", "ابن ابن ابن ", "بنت ابن ابن ابن ", "ابن ابن ابن ابن ",
    "son ",         "dat ",         "dat son ",         "son son ",
    "dat son son ", "son son son ", "dat son son son ", "son son son son "};

// Counts runs of non-blank characters split by single spaces, so the trailing blank Relation adds
// does not count: "ابن بنت ابن " gives 3.
int WordCount(std::string_view s) {
  int n = 0;
  bool in = false;
  for (char c : s) {
    if (c == ' ') {
      in = false;
    } else if (!in) {
      in = true;
      ++n;
    }
  }
  return n;
}
}  // namespace

// Neither function checks its arguments; `kind` must be 0..2.
std::string_view TreeWord(bool male, bool arabic) {
  if (arabic) return male ? kSonAr : kDatAr;
  return male ? kSonEn : kDatEn;
}

std::string_view TreeRootWords(int kind, bool arabic) {
  return arabic ? kRootAr[kind] : kRootEn[kind];
}

// The shown and saved text of a root, serial then dash then words: kind 1, serial 5 gives "5-بنت
// ابن" in Arabic or "5-dat son" in English.
std::string DescendantsTree::RootText(int kind, int serial, bool arabic) {
  return std::to_string(serial) + "-" + std::string(TreeRootWords(kind, arabic));
}

std::string DescendantsTree::NodeText(bool male, int serial, bool arabic) {
  return std::to_string(serial) + "-" + std::string(TreeWord(male, arabic));
}

// Each root gets serial equal to its kind, replacing the count-based serial from NewNode, so a new
// tree shows "0-بنت", "1-بنت ابن" and "2-بنت ابن ابن".
DescendantsTree::DescendantsTree(bool arabic) {
  for (int k = 0; k < kRootKinds; ++k) {
    const int id = NewNode(false, k, 0, arabic);
    Mut(id).serial = k;
    Mut(id).text = RootText(k, k, arabic);
    roots_.push_back(id);
  }
}

// Ids start at 1 so that 0 can mean "no parent"; the serial is the node count before the push plus
// one, so the first node added below three roots shows 4.
int DescendantsTree::NewNode(bool male, int rootKind, int parent, bool arabic) {
  Node n;
  n.id = nextId_++;
  n.serial = NodeCount() + 1;
  n.male = male;
  n.rootKind = rootKind;
  n.parent = parent;
  n.text = rootKind >= 0 ? RootText(rootKind, n.serial, arabic) : NodeText(male, n.serial, arabic);
  nodes_.push_back(std::move(n));
  return nodes_.back().id;
}

// Both lookups scan nodes_ linearly; At, and so Mut, throws KindredInputError for an unknown id.
bool DescendantsTree::Has(int id) const {
  return std::any_of(nodes_.begin(), nodes_.end(), [id](const Node& n) { return n.id == id; });
}

const DescendantsTree::Node& DescendantsTree::At(int id) const {
  for (const auto& n : nodes_)
    if (n.id == id) return n;
  throw KindredInputError("لا توجد هذه العقدة في شجرة الفروع",
                          "no such node in the descendants tree");
}

DescendantsTree::Node& DescendantsTree::Mut(int id) {
  return const_cast<Node&>(At(id));
}

// Roots and children are pushed in reverse so the first one is popped first, giving a pre-order
// walk in sibling order.
std::vector<int> DescendantsTree::DepthFirst() const {
  std::vector<int> out;
  std::vector<int> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    const int id = stack.back();
    stack.pop_back();
    out.push_back(id);
    const auto& ch = At(id).children;
    stack.insert(stack.end(), ch.rbegin(), ch.rend());
  }
  return out;
}

// Counts ancestors: a root is 0, its child 1.
int DescendantsTree::Level(int id) const {
  int level = 0;
  for (int p = At(id).parent; p != 0; p = At(p).parent) ++level;
  return level;
}

// Walks from the node up to its root, so the nearest person comes first: a son under a kind-1 root
// gives "ابن بنت ابن ".
std::string DescendantsTree::Relation(int id, bool arabic) const {
  std::string out;
  for (int at = id; at != 0;) {
    const Node& n = At(at);
    out += n.rootKind >= 0 ? TreeRootWords(n.rootKind, arabic) : TreeWord(n.male, arabic);
    out += ' ';
    at = n.parent;
  }
  return out;
}

// Always counts the Arabic form so the limit does not depend on the display language; a son under
// a kind-2 root already has 4 words, so nothing more may go below him.
int DescendantsTree::Words(int id) const {
  return WordCount(Relation(id, true));
}

// A root stands for a daughter line, so only a daughter may be added beside it; a root may be
// removed only when the root before it in roots_ has the same kind, which keeps the first root of
// each kind.
DescendantsTree::Buttons DescendantsTree::ButtonsFor(int id) const {
  Buttons b;
  const Node& n = At(id);
  const bool root = n.rootKind >= 0;
  b.sonSameLevel = !root;
  b.daughterSameLevel = true;
  b.sonBelow = b.daughterBelow = Words(id) < kMaxWords;
  if (!root) {
    b.remove = true;
  } else {
    const auto at = std::find(roots_.begin(), roots_.end(), id);
    b.remove = at != roots_.begin() && At(*(at - 1)).rootKind == n.rootKind;
  }
  return b;
}

// `n` refers into nodes_, which NewNode may reallocate, so its kind and parent are copied before
// any node is made.
int DescendantsTree::Add(Button button, int id, bool arabic) {
  const Buttons enabled = ButtonsFor(id);
  const Node& n = At(id);
  switch (button) {
    case Button::SonSameLevel:
    case Button::DaughterSameLevel: {
      const bool male = button == Button::SonSameLevel;
      if (male && !enabled.sonSameLevel)
        throw KindredInputError("لا يضاف ابن بجانب أصل من أصول الشجرة",
                                "a son cannot be added beside a root of the tree");
      // Beside a root a new root of the same kind is always female and goes right after the chosen
      // root, so roots stay grouped by kind; beside any other node the new sibling goes to the end
      // of the parent's children.
      if (n.rootKind >= 0) {
        const int kind = n.rootKind;
        const int added = NewNode(false, kind, 0, arabic);
        roots_.insert(std::find(roots_.begin(), roots_.end(), id) + 1, added);
        return added;
      }
      const int parent = n.parent;
      const int added = NewNode(male, -1, parent, arabic);
      Mut(parent).children.push_back(added);
      return added;
    }
    case Button::SonBelow:
    case Button::DaughterBelow: {
      // Both below buttons share one enabling value, so sonBelow stands for daughterBelow too.
      if (!enabled.sonBelow)
        throw KindredInputError("شجرة الفروع لا تتسع لأكثر من أربعة أجيال",
                                "the descendants tree holds at most four generations");
      const int added = NewNode(button == Button::SonBelow, -1, id, arabic);
      Mut(id).children.push_back(added);
      return added;
    }
    case Button::Delete:
      Delete(id);
      return 0;
  }
  // Reached only for a Button value outside the enumerators.
  return 0;
}

void DescendantsTree::Delete(int id) {
  if (!ButtonsFor(id).remove)
    throw KindredInputError("لا يحذف أول فرع من كل نوع من أصول الشجرة",
                            "the first node of each root kind cannot be deleted");
  // Gathers the whole subtree first, because At needs the nodes while their children are read.
  std::vector<int> doomed;
  std::vector<int> stack{id};
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    doomed.push_back(at);
    for (int c : At(at).children) stack.push_back(c);
  }
  // The node is unlinked from its parent or from roots_ before erase_if removes it, since At fails
  // once it is gone.
  const Node& n = At(id);
  if (n.parent != 0) {
    auto& siblings = Mut(n.parent).children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), id));
  } else {
    roots_.erase(std::find(roots_.begin(), roots_.end(), id));
  }
  std::erase_if(nodes_, [&](const Node& x) {
    return std::find(doomed.begin(), doomed.end(), x.id) != doomed.end();
  });
}

// Non-roots go first; each root then keeps its place, and only the first root of each kind gets
// serial, text and excluded mark back.
void DescendantsTree::Reset(bool arabic) {
  std::erase_if(nodes_, [](const Node& x) { return x.rootKind < 0; });
  bool seen[kRootKinds] = {};
  for (int id : roots_) {
    Node& n = Mut(id);
    n.children.clear();
    if (!seen[n.rootKind]) {
      seen[n.rootKind] = true;
      n.serial = n.rootKind;
      n.text = RootText(n.rootKind, n.serial, arabic);
      n.male = false;
      n.excludedMark = false;
    } else {
      n.excludedMark = true;
    }
  }
}

void DescendantsTree::MarkAllExcluded() {
  for (auto& n : nodes_) n.excludedMark = true;
}

void DescendantsTree::SetExcludedMark(int id, bool mark) {
  Mut(id).excludedMark = mark;
}

// Tests run in order: a root or a node with children (a dead person) is Black before anything
// else; the heir check uses the Arabic relation, so the language does not matter.
DescendantsTree::Colour DescendantsTree::ColourOf(int id, bool relationExcluded) const {
  const Node& n = At(id);
  if (n.rootKind >= 0 || !n.children.empty()) return Colour::Black;
  const std::string ar = Relation(id, true);
  for (auto heir : kHeirRelations)
    if (ar == heir) return Colour::Silver;
  if (relationExcluded || n.excludedMark) return Colour::Red;
  return Colour::Blue;
}

// Each line starts with one tab per level: a son directly below a root saves as "\t4-ابن".
std::vector<std::string> DescendantsTree::TextLines() const {
  std::vector<std::string> lines;
  for (int id : DepthFirst()) lines.push_back(std::string(Level(id), '\t') + At(id).text);
  return lines;
}

std::optional<DescendantsTree> DescendantsTree::Parse(const std::vector<std::string>& lines,
                                                      std::string& error, size_t* badLine) {
  // The default tree already has three roots, which are cleared; nextId_ is not reset, which does
  // no harm because ids are never saved.
  DescendantsTree t;
  t.nodes_.clear();
  t.roots_.clear();
  std::vector<int> path;  // the last node seen at each level
  int lineNo = 0;
  for (const auto& line : lines) {
    ++lineNo;
    const auto fail = [&](const std::string& why) {
      error = why;
      // `badLine` gets the 0-based index of the failing line.
      if (badLine) *badLine = static_cast<size_t>(lineNo - 1);
      return std::nullopt;
    };
    const size_t level = line.find_first_not_of('\t');
    if (level == std::string::npos) return fail("empty");
    const std::string_view text = std::string_view(line).substr(level);
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0) return fail("no serial number");
    int serial = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + dash, serial);
    if (ec != std::errc() || end != text.data() + dash || serial < 0)
      return fail("unreadable serial number");
    // The word is what follows the dash, up to any ";" note; the note stays in the node text.
    std::string_view word = text.substr(dash + 1);
    word = word.substr(0, word.find(';'));
    // A line may be at most one tab deeper than the line before it: after a root `path` has one
    // entry, so a line with two tabs fails.
    if (level > path.size()) return fail("deeper than its parent allows");
    Node n;
    n.id = t.nextId_++;
    n.serial = serial;
    n.text = std::string(text);
    if (level == 0) {
      int kind = -1;
      for (int k = 0; k < kRootKinds; ++k)
        if (word == kRootAr[k] || word == kRootEn[k]) kind = k;
      if (kind < 0) return fail("not a root of the tree");
      const int previous = t.roots_.empty() ? -1 : t.At(t.roots_.back()).rootKind;
      // The first root must be kind 0 (previous is -1), and each later root has the same kind as
      // the one before it or the next kind.
      if (kind != previous && kind != previous + 1) return fail("roots out of order");
      n.rootKind = kind;
      t.roots_.push_back(n.id);
    } else {
      if (word == kSonAr || word == kSonEn)
        n.male = true;
      else if (word != kDatAr && word != kDatEn)
        return fail("not a son or a daughter");
      n.parent = path[level - 1];
      t.Mut(n.parent).children.push_back(n.id);
    }
    // Levels deeper than this line are dropped from `path`, so a later line at level L+1 attaches
    // to this node.
    path.resize(level);
    path.push_back(n.id);
    t.nodes_.push_back(n);
    // Checked after the push because Words reaches the node through At.
    if (t.Words(n.id) > kMaxWords) return fail("deeper than the tree allows");
  }
  // With the order rule, a last root of kind 2 means all three kinds are present; an empty input
  // fails here too.
  if (t.roots_.empty() || t.At(t.roots_.back()).rootKind != kRootKinds - 1) {
    error = "the tree lacks one of its three roots";
    if (badLine) *badLine = lines.size();
    return std::nullopt;
  }
  return t;
}

}  // namespace zalvar
