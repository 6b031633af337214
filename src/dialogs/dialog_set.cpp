// Wiring of the detail dialogs to the case model and to each other.
#include "dialogs/dialog_set.h"

#include <algorithm>

namespace zalvar {

DialogSet::DialogSet(CaseModel& m)
    : model(m),
      nephews(m, *this),
      uncles(m),
      grandfathers(m, *this),
      grandmothers(m),
      descendants(m) {
  nephews.Publish();
  uncles.Publish();
  grandfathers.Publish();
  grandmothers.Publish();
  descendants.Publish();
  model.SetListener(this);
}

DialogSet::~DialogSet() {
  if (model.Listener() == this) model.SetListener(nullptr);
}

void DialogSet::MadhhabChanged() {
  // The school decides which grandmothers inherit; a grid chosen under another
  // school would otherwise keep grandmothers this one excludes. A school change is
  // not an edit of the case.
  KeepModified keep(model);
  grandmothers.SortJda();
}

void DialogSet::BeforeFindTrk() {
  descendants.Close();
}

void DialogSet::ClearAll() {
  descendants.ClearAll();
  descendants.OKBtnClick();
  model.SetGrandfatherLevel(0);
  model.StoreCount(jda, 0);
  OfferAll(grandfathers.rows);
  grandfathers.Publish();
  uncles.ResetAm();
  nephews.ResetEbnAkh();
  grandmothers.ClearAndApply();
}

void DialogSet::CountChanged(int input) {
  const bool present = model.Count(input) >= 1;
  switch (input) {
    case om:
      if (present && grandmothers.open) {
        grandmothers.ClearAndApply();
        grandmothers.Close();
      }
      break;
    case ab:
      if (!present) break;
      if (grandfathers.open) grandfathers.Reset();
      // Re-sorted even while closed: a father's mother chosen before the father
      // would otherwise keep her share beside him.
      grandmothers.SortJda();
      CloseNephewsAndUncles();
      break;
    case shg:
    case akhab:
      if (present) CloseNephewsAndUncles();
      break;
    default:
      break;
  }
}

bool DialogSet::HoldRefresh() {
  if (!holding_ || !settled_ || PassInputsOf(model) != settledInputs_) return false;
  owed_ = true;
  return true;
}

void DialogSet::Refreshed() {
  owed_ = false;
  if (!holding_) return;
  settled_ = true;
  settledInputs_ = PassInputsOf(model);
}

bool DialogSet::HoldRows(const std::vector<DetailRow>& rows) {
  if (!holding_) return false;
  if (std::find(rowsOwed_.begin(), rowsOwed_.end(), &rows) == rowsOwed_.end())
    rowsOwed_.push_back(&rows);
  return true;
}

void DialogSet::PublishChangedRows() {
  // Rows the case already has are not written: the case's reset need not copy them back.
  const DetailLists& published = model.ChoiceRows();
  for (const ChoiceRows* rows : rowsOwed_) {
    if (rows == &descendants.male) {
      if (!SameRows(published.male, descendants.male) ||
          !SameRows(published.female, descendants.female))
        descendants.Publish();
    } else if (rows == &grandfathers.rows) {
      if (!SameRows(published.grandfathers, grandfathers.rows)) grandfathers.Publish();
    } else if (rows == &grandmothers.rows) {
      if (!SameRows(published.grandmothers, grandmothers.rows)) grandmothers.Publish();
    } else if (rows == &nephews.rows) {
      if (!SameRows(published.nephews, nephews.rows)) nephews.Publish();
    } else if (rows == &uncles.rows) {
      if (!SameRows(published.uncles, uncles.rows)) uncles.Publish();
    }
  }
  rowsOwed_.clear();
}

DialogSet::HeldRefreshes::HeldRefreshes(DialogSet& set, bool refreshed)
    : set_(set), outer_(!set.holding_) {
  if (!outer_) return;
  set_.holding_ = true;
  set_.owed_ = false;
  if (!refreshed) return;
  set_.settled_ = true;
  set_.settledInputs_ = PassInputsOf(set_.model);
}

DialogSet::HeldRefreshes::~HeldRefreshes() {
  if (!outer_) return;
  if (set_.owed_) {
    // Run, not held again. The facts are unchanged, so nothing marks the case
    // modified, and RefreshAfterApply catches what the refresh throws.
    set_.settled_ = false;
    RefreshAfterApply(set_.model, FactsOf(set_.model));
  }
  set_.holding_ = false;
  set_.PublishChangedRows();
}

void DialogSet::InputClick(int input) {
  switch (input) {
    case ebn:
    case bnt:
    case ebnebn:
    case bntebn:
    case BntEbnEbn:
      Open(descendants);
      break;
    case jda:
      if (grandfathers.open) grandfathers.MyOk();
      Open(grandmothers);
      break;
    case ebnshg:
    case ebnakhab:
      Open(nephews);
      break;
    case amshg:
    case amab:
    case ebnamshg:
    case ebnamab:
      Open(uncles);
      break;
    default:
      break;
  }
}

void DialogSet::CloseNephewsAndUncles() {
  nephews.Close();
  uncles.Close();
}

void DialogSet::Prepare() {
  KeepModified keep(model);
  uncles.FormShow();
  uncles.Close();
  nephews.FormShow();
  nephews.Close();
  grandmothers.FormShow();
  grandmothers.Close();
  grandfathers.FormShow();
  grandfathers.FormClose();
  descendants.FormShow();
  descendants.FormClose();
}

void DialogSet::RestoreGrandfather() {
  KeepModified keep(model);
  grandfathers.MyJdRepare();
  grandfathers.MyOk();
}

void DialogSet::RestoreGrandmothers(const GrandmotherGrid& grid) {
  KeepModified keep(model);
  grandmothers.JdatArrayToChk(grid);
  grandmothers.SortJda();
}

void DialogSet::ApplyDescendants() {
  KeepModified keep(model);
  descendants.FormShow();
  descendants.OKBtnClick();
}

void DialogSet::SyncUnclesAndNephews() {
  KeepModified keep(model);
  uncles.FormShow();
  uncles.OKBtnClick();
  nephews.FormShow();
  nephews.OKBtnClick();
}

void DialogSet::TakeChoicesOf(const DialogSet& other) {
  // The case is another one now.
  settled_ = owed_ = false;
  rowsOwed_.clear();
  nephews = other.nephews;
  uncles = other.uncles;
  grandfathers = other.grandfathers;
  grandmothers = other.grandmothers;
  descendants = other.descendants;
}

}  // namespace zalvar
