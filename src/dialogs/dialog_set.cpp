// Wiring of the detail dialogs to the case model and to each other.
#include "dialogs/dialog_set.h"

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
  nephews = other.nephews;
  uncles = other.uncles;
  grandfathers = other.grandfathers;
  grandmothers = other.grandmothers;
  descendants = other.descendants;
}

}  // namespace zalvar
