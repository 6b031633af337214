// The two fixed relation lists of the distant-kindred methods (Rhm for proximity, RhmNzl
// for substitution) as complete rows, with the rules that derive the columns the shipped
// lists leave out: English codes from the word table, sex from the first word, the side
// from the heir substituted, and the "Null" text for empty text columns.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zalvar {

// Stored in a text column instead of an empty value; readers show it as empty.
inline constexpr std::string_view kNullText = "Null";
inline constexpr int kRhmRowCount = 336;
inline constexpr int kRhmNzlRowCount = 361;
inline constexpr int kSubstitutedHeirCount = 32;

// One row of Rhm, columns in table order.
struct RhmRow {
  int No1 = 0;
  std::string Qa;
  std::string First1;
  std::string Qe;
  std::string NzlA;
  std::string NzlE;
  std::optional<int> Count1;
  std::string Note1;
  int Sex1 = 0;
  std::string Side1;
  int group1 = 0;
  friend bool operator==(const RhmRow&, const RhmRow&) = default;
};

// One row of RhmNzl, columns in table order.
struct RhmNzlRow {
  int id = 0;
  int SortNo = 0;
  int No2 = 0;
  std::string Qa2;
  std::string Qe2;
  std::string NzlA;
  std::string NzlE;
  int Count2 = 0;
  std::string Note2;
  int Sex2 = 0;
  int Side2 = 0;
  int DqrbaFather = 0;
  std::string QQrba;
  std::string NzlA2;
  std::string QQrba2;
  std::string Hjb;
  int Mahjob = 0;
  friend bool operator==(const RhmNzlRow&, const RhmNzlRow&) = default;
};

// The heir in whose place a substitution row stands, by SortNo 1..32.
struct SubstitutedHeir {
  int SortNo = 0;
  std::string NzlA;
  std::string NzlE;
};

// The seed rows, in seed order, exactly as they are stored.
const std::vector<RhmRow>& RhmSeed();
const std::vector<RhmNzlRow>& RhmNzlSeed();
const std::vector<SubstitutedHeir>& SubstitutedHeirs();

// The fixed akMain groups: for each of the six intermediary kinds the relation number
// of the son of such an intermediary (the daughter is the next number), 0 when absent.
inline constexpr int kAkMainRowCount = 37;
extern const std::array<std::array<int, 6>, kAkMainRowCount> kAkMainGroups;

// English code of an Arabic relation name by the word table.
std::string RelationEnglish(std::string_view arabic);
// 1 for a male relation (first word "ابن", "أب", "عم" or "خال"), else 0.
int RelationSex(std::string_view arabic);
// True when the relation is a single ascendant (first word "أب" or "أم").
bool IsAscendant(std::string_view arabic);
// A count as stored: an ascendant exists at most once.
int ClampedCount(std::string_view arabic, int count);
// Side2 from the heir substituted: 1 descent, 2 maternal, 3 paternal.
int SideOfSortNo(int sortNo);
// A seed text value as stored: empty or a single blank becomes "Null".
std::string NullIfEmpty(std::string_view value);
// A stored text as shown: "Null" is empty.
std::string ShownText(std::string_view stored);

// The relation numbers an exclusion list (First1) names, as inclusive ranges: "a-b" is
// a..b, a single last number n is n..336, a leading comma is ignored, "Null" names none.
// Nothing when the text does not follow that syntax.
std::optional<std::vector<std::pair<int, int>>> ParseExclusionList(std::string_view first1);

}  // namespace zalvar
