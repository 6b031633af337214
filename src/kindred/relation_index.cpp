// Indexes over the relation lists.
#include "kindred/relation_index.h"

#include <algorithm>
#include <stdexcept>

#include "kindred/kindred_db.h"

namespace zalvar {

// The parser's empty result becomes an exception that quotes the text.
ExclusionRanges ExclusionListToSql(std::string_view first1) {
  auto ranges = ParseExclusionList(first1);
  if (!ranges)
    throw std::invalid_argument("unreadable exclusion list '" + std::string(first1) + "'");
  return *ranges;
}

// The rows are sorted by No1 and must then be exactly 1..336, so a duplicate or a gap fails the
// position check. exclusions_ gets one slot more than the rows, so it can be indexed by No1 with
// slot 0 left empty.
KindredRelations::KindredRelations(std::vector<RhmRow> rhm, std::vector<RhmNzlRow> nzl)
    : rhm_(std::move(rhm)), nzl_(std::move(nzl)) {
  if (rhm_.size() != static_cast<size_t>(kRhmRowCount))
    throw std::invalid_argument("the proximity list has " + std::to_string(rhm_.size()) +
                                " relations instead of " + std::to_string(kRhmRowCount));
  std::sort(rhm_.begin(), rhm_.end(),
            [](const RhmRow& a, const RhmRow& b) { return a.No1 < b.No1; });
  exclusions_.resize(rhm_.size() + 1);
  for (size_t i = 0; i < rhm_.size(); ++i) {
    const RhmRow& r = rhm_[i];
    if (r.No1 != static_cast<int>(i) + 1)
      throw std::invalid_argument("the proximity list lacks relation " + std::to_string(i + 1));
    if (r.group1 < 1 || r.group1 > 9)
      throw std::invalid_argument("relation " + std::to_string(r.No1) + " has no group 1..9");
    auto ranges = ParseExclusionList(r.First1);
    if (!ranges)
      throw std::invalid_argument("relation " + std::to_string(r.No1) +
                                  " has an unreadable exclusion list '" + r.First1 + "'");
    exclusions_[r.No1] = std::move(*ranges);
  }
  if (nzl_.size() != static_cast<size_t>(kRhmNzlRowCount))
    throw std::invalid_argument("the substitution list has " + std::to_string(nzl_.size()) +
                                " rows instead of " + std::to_string(kRhmNzlRowCount));
  // The same sorting and contiguity check applies to ids 1..361. This lets Nzl(id) and the
  // comparator below index nzl_ by id - 1.
  std::sort(nzl_.begin(), nzl_.end(),
            [](const RhmNzlRow& a, const RhmNzlRow& b) { return a.id < b.id; });
  int largest = 0;
  for (size_t i = 0; i < nzl_.size(); ++i) {
    if (nzl_[i].id != static_cast<int>(i) + 1)
      throw std::invalid_argument("the substitution list lacks row " + std::to_string(i + 1));
    if (nzl_[i].No2 < 1 || nzl_[i].No2 > 1000)
      throw std::invalid_argument("substitution row " + std::to_string(i + 1) +
                                  " has no relation number");
    largest = std::max(largest, nzl_[i].No2);
  }
  // byNo2_ is sized by the largest No2, so numbers with no rows hold empty lists. Ids are pushed
  // in ascending id order.
  byNo2_.resize(largest + 1);
  for (const auto& r : nzl_) byNo2_[r.No2].push_back(r.id);
  for (const auto& r : nzl_) gridOrder_.push_back(r.id);
  // stable_sort keeps ascending id order among rows equal on all three keys.
  std::stable_sort(gridOrder_.begin(), gridOrder_.end(), [this](int a, int b) {
    const RhmNzlRow& x = nzl_[a - 1];
    const RhmNzlRow& y = nzl_[b - 1];
    if (x.SortNo != y.SortNo) return x.SortNo < y.SortNo;
    if (x.DqrbaFather != y.DqrbaFather) return x.DqrbaFather < y.DqrbaFather;
    return x.No2 < y.No2;
  });
}

// The seed lists are validated and indexed once, on the first call. A faulty seed throws
// std::invalid_argument from here.
const KindredRelations& KindredRelations::Seeded() {
  static const KindredRelations relations(RhmSeed(), RhmNzlSeed());
  return relations;
}

// Read failures map to CannotOpen and validation failures to Damaged. Any other exception passes
// through.
KindredRelations KindredRelations::FromDb(KindredDb& db) {
  try {
    return KindredRelations(db.ReadRhm(), db.ReadRhmNzl());
  } catch (const SqliteError& e) {
    throw KindredDbError(KindredDbProblem::CannotOpen,
                         std::string("The relation lists cannot be read: ") + e.what());
  } catch (const std::invalid_argument& e) {
    throw KindredDbError(KindredDbProblem::Damaged,
                         std::string("The relation lists of the database are not whole (") +
                             e.what() + "); rebuild them with the data maintenance");
  }
}

// This works because the constructor guarantees rhm_[i].No1 == i + 1.
const RhmRow* KindredRelations::Rhm(int no1) const {
  if (no1 < 1 || no1 > static_cast<int>(rhm_.size())) return nullptr;
  return &rhm_[no1 - 1];
}

// This is a linear scan, and the lowest No1 with that exact name wins.
const RhmRow* KindredRelations::RhmByName(std::string_view name, bool arabic) const {
  for (const auto& r : rhm_)
    if ((arabic ? r.Qa : r.Qe) == name) return &r;
  return nullptr;
}

const RhmNzlRow* KindredRelations::Nzl(int id) const {
  if (id < 1 || id > static_cast<int>(nzl_.size())) return nullptr;
  return &nzl_[id - 1];
}

// A number out of range, or one with no rows, gives the same empty list.
const std::vector<int>& KindredRelations::NzlIdsOf(int no2) const {
  static const std::vector<int> none;
  if (no2 < 0 || no2 >= static_cast<int>(byNo2_.size())) return none;
  return byNo2_[no2];
}

}  // namespace zalvar
