// The descendants tree of a kindred case: the deceased's daughters, sons' daughters
// and sons' sons' daughters taken as intermediaries, and the persons below them. A
// node with children stands for a dead person, a leaf for a living one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zalvar {

class DescendantsTree {
 public:
  // The three kinds of root, in their fixed order.
  static constexpr int kRootKinds = 3;
  // A relation holds at most this many words (a path of four generations).
  static constexpr int kMaxWords = 4;

  struct Node {
    int id = 0;      // stable for the node's life; never shown
    int serial = 0;  // the number shown before "-"
    bool male = false;
    int rootKind = -1;  // 0..2 for a root, -1 below the roots
    int parent = 0;     // 0 for a root
    std::vector<int> children;
    std::string text;  // as shown and saved: serial, "-", the word (and any note after ";")
    bool excludedMark = false;
  };

  enum class Button { SonSameLevel, DaughterSameLevel, SonBelow, DaughterBelow, Delete };
  struct Buttons {
    bool sonSameLevel = false, daughterSameLevel = false, sonBelow = false, daughterBelow = false,
         remove = false;
  };
  enum class Colour { Black, Silver, Red, Blue };

  explicit DescendantsTree(bool arabic = true);

  const std::vector<int>& Roots() const { return roots_; }
  const Node& At(int id) const;
  bool Has(int id) const;
  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  // Every node, a node before its children, children in order.
  std::vector<int> DepthFirst() const;
  int Level(int id) const;  // 0 for a root

  // The words from the node up to its root, each followed by a blank: "ابن بنت ".
  std::string Relation(int id, bool arabic) const;
  int Words(int id) const;

  Buttons ButtonsFor(int id) const;
  // Adds a node as the button does and returns its id; throws KindredInputError when
  // the button is disabled for that node.
  int Add(Button button, int id, bool arabic);
  void Delete(int id);
  // Removes every node below the roots; the three first roots get their own texts
  // back, any further root keeps its place and carries the excluded mark.
  void Reset(bool arabic);
  void MarkAllExcluded();
  void SetExcludedMark(int id, bool mark);

  // Display colour of a node; `relationExcluded` is whether its relation's row is
  // marked excluded.
  Colour ColourOf(int id, bool relationExcluded) const;

  // The saved form: one line per node, depth first, a tab per level below the roots.
  std::vector<std::string> TextLines() const;
  // Rebuilds a tree from its saved form; nothing and `error` set when a line does not
  // name a node, sits too deep, or the three roots are not there in order.
  // `badLine` receives the index of the line at fault (lines.size() for a missing root).
  static std::optional<DescendantsTree> Parse(const std::vector<std::string>& lines,
                                              std::string& error, size_t* badLine = nullptr);

  // Two trees are equal when they save the same lines: the node ids and the order
  // in which the nodes were made are no part of the tree.
  friend bool operator==(const DescendantsTree& a, const DescendantsTree& b) {
    return a.TextLines() == b.TextLines();
  }

 private:
  Node& Mut(int id);
  int NewNode(bool male, int rootKind, int parent, bool arabic);
  static std::string RootText(int kind, int serial, bool arabic);
  static std::string NodeText(bool male, int serial, bool arabic);

  std::vector<Node> nodes_;  // in creation order; ids are unique
  std::vector<int> roots_;
  int nextId_ = 1;
};

// The words of a relation as the tree writes them.
std::string_view TreeWord(bool male, bool arabic);
std::string_view TreeRootWords(int kind, bool arabic);

}  // namespace zalvar
