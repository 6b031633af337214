// The two relation lists held in memory for a whole run: they never change while the
// program runs, so every lookup the methods need is an index built once.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "kindred/relation_lists.h"

namespace zalvar {

class KindredDb;

// Inclusive ranges of relation numbers that an exclusion list names.
using ExclusionRanges = std::vector<std::pair<int, int>>;

// The relation numbers a First1 list means; throws std::invalid_argument for a text
// that does not follow the list syntax.
ExclusionRanges ExclusionListToSql(std::string_view first1);

class KindredRelations {
 public:
  // Checks that the lists are complete and readable; throws std::invalid_argument
  // naming the first fault.
  KindredRelations(std::vector<RhmRow> rhm, std::vector<RhmNzlRow> nzl);

  // The lists the program seeds its database with.
  static const KindredRelations& Seeded();
  // The lists as the database stores them; throws KindredDbError when they cannot be
  // read or are not whole.
  static KindredRelations FromDb(KindredDb& db);

  // Rhm by No1 (1..336); nullptr outside.
  const RhmRow* Rhm(int no1) const;
  const std::vector<RhmRow>& RhmRows() const { return rhm_; }
  const ExclusionRanges& Exclusions(int no1) const { return exclusions_[no1]; }
  // The Rhm row whose Arabic (or English) name is `name`; nullptr when none.
  const RhmRow* RhmByName(std::string_view name, bool arabic) const;

  // RhmNzl by id (1..361); nullptr outside.
  const RhmNzlRow* Nzl(int id) const;
  const std::vector<RhmNzlRow>& NzlRows() const { return nzl_; }
  // Ids of the rows of one relation number (a relation can stand under two heirs).
  const std::vector<int>& NzlIdsOf(int no2) const;
  // Ids in the order the substitution grid shows them (SortNo, DqrbaFather, No2).
  const std::vector<int>& NzlGridOrder() const { return gridOrder_; }
  int LargestNo2() const { return static_cast<int>(byNo2_.size()) - 1; }

 private:
  std::vector<RhmRow> rhm_;                  // index No1 - 1
  std::vector<ExclusionRanges> exclusions_;  // index No1
  std::vector<RhmNzlRow> nzl_;               // index id - 1
  std::vector<std::vector<int>> byNo2_;
  std::vector<int> gridOrder_;
};

}  // namespace zalvar
