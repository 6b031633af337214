// The proximity method of the Hanafi school: the exclusion of farther relatives by
// nearer ones, the split of the estate left after the spouse by heads (the first and
// third classes) or down the tree of ancestor lines (the second class and the six
// levels of the fourth), the person lines, and the result grid over one common base.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/hisab.h"
#include "kindred/relation_index.h"

namespace zalvar {

inline constexpr int kRhmResRows = 11;
// One column of the result grid RhmRes; column 0 holds the row captions.
using RhmColumn = std::array<std::string, kRhmResRows>;

namespace rhm_row {
inline constexpr int kRelation = 0, kCount = 1, kAmount = 2, kSerial = 3, kSex = 4, kSide = 5,
                     kPercent = 6, kU = 7, kD = 8, kFraction = 9, kName = 10;
}

// One line of MemoCalc: «k-name;U/D», k the relation number (0 for a spouse).
struct PersonLine {
  int relation = 0;
  std::string name;
  int64_t U = 0;
  int64_t D = 1;
  std::string Text() const;
  friend bool operator==(const PersonLine&, const PersonLine&) = default;
};

// Which relations the entered counts exclude: every relation named by the list of
// a relation with a count, and every relation of a farther group than the nearest
// group with a count.
struct ProximityExclusion {
  int mgCount = 0;             // the nearest group with a count, 0 when none
  std::vector<bool> excluded;  // by No1
  bool IsExcluded(int no1) const { return no1 >= 0 && no1 < (int)excluded.size() && excluded[no1]; }
};
// Which relations the nearer ones exclude under the proximity method.
ProximityExclusion QrbExclusion(const KindredRelations& relations, const std::vector<int>& count1);

struct ProximityInput {
  const KindredRelations* relations = nullptr;
  std::vector<int> counts;  // by No1, excluded relations already 0
  int spouseSelector = 0;
  frec spouseRemainder{1, 1};
  bool arabic = true;
};

// The person lines of the proximity method; throws TooLargeError on overflow.
std::vector<PersonLine> FindResHanafyNew(const ProximityInput& in, int mgCount);

// The per-column steps, exposed for the tests and the substitution method.
struct EntryColumn {
  int no1 = 0;  // 0 for a spouse
  std::string name;
  int count = 0;
  bool male = false;
  std::string side;
  int group = 0;
  int64_t U = 0, D = 1;  // rows 7 and 8 as the class step leaves them
};
// The spouse's column(s), before the relatives.
std::vector<EntryColumn> FillZojRes(int spouseSelector, frec spouseRemainder, bool arabic);
// A class split by heads, a male twice a female.
void FindRes1(std::vector<EntryColumn>& entries, size_t first, frec spouseRemainder);
// A class split down the ancestor lines: two thirds to the father's side, a third to
// the mother's.
void FindRes2(std::vector<EntryColumn>& entries, size_t first, frec spouseRemainder);
// The person lines of the finished columns.
std::vector<PersonLine> BuildPersonLines(const std::vector<EntryColumn>& entries);

// The result grid from person lines: one column per line, each share over the common
// base. Throws TooLargeError when the common base does not fit.
struct KindredResult {
  std::vector<RhmColumn> grid;  // column 0 the captions
  std::vector<PersonLine> lines;
  int64_t base = 0;  // the common denominator, 0 when nothing was shared
};
struct AmountFormat {
  int64_t estate = 0;
  int decimals = 3;
  int precision = 12;
};
KindredResult ExpandPersonColumns(std::vector<PersonLine> lines, const AmountFormat& format,
                                  bool arabic);

// Column 0 of the result grid in a language.
RhmColumn RhmResCaptions(bool arabic);

}  // namespace zalvar
