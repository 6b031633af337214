// What the kindred window's input panels show for the current row of the substitution
// grid: the descendants tree, the sibling branches of one kind or one intermediary
// group; the kinds of a group still open to entry; the captions of the questions; and
// the notes on the substitution table behind the window's help button.
#pragma once

#include <string>
#include <vector>

#include "kindred/kindred_case.h"

namespace zalvar {

struct SubstitutionPanels {
  int id = 0;  // the substitution row the choice was made for
  // The count of the row is derived and not typed in the grid.
  bool countReadOnly = false;
  bool tree = false;
  // Sibling branches: kind 1..5 (EBL1 row) and the sex of the children shown (EBL2 Kind).
  bool siblings = false;
  int siblingKind = 0;
  int siblingSex = 0;
  std::string siblingPrompt;  // what to fill in, with the relations it feeds
  std::string siblingName;    // the sibling kind
  // The intermediary group of the row (0 for none); its panel is shown only while the
  // sibling branches are not.
  int group = 0;
  bool GroupShown() const { return group != 0 && !siblings; }
};

// The panels for a row of the substitution grid (a RhmNzl id); nothing shown for an
// unknown row.
SubstitutionPanels PanelsForRow(const KindredCase& kase, int id);

// Whether kind k (1..6) of group g takes a count: the group has the kind, and not all of
// its relations are excluded, or the user has already entered intermediaries of it (who
// must stay reachable to be changed back).
bool IntermediaryKindShown(const KindredCase& kase, int g, int k);

// The substitution row the grid moves to after children are entered in a group while the
// grid stands on row `id`: from the paternal half-kin of groups 4 and 5 back to the
// group's first relation; `id` itself otherwise.
int RowAfterChildEntry(const KindredCase& kase, int id);

// The title of the group's first column: "1-المدلى بهم".
std::string GroupTitle(int g, bool arabic);

// The caption of question chk0..chk7.
std::string QuestionCaption(int i, bool arabic);

// The notes on the substitution table (Arabic), or a glossary of the English word codes
// of the relation names (English), one line per element.
const std::vector<std::string>& SubstitutionHelp(bool arabic);

}  // namespace zalvar
