// The five detail dialogs of one case, attached to its model: the hooks the
// engine calls, the main window's handlers that involve a dialog, and the steps
// with which start-up and the case-file loader bring the dialogs into line.
#pragma once

#include <functional>

#include "dialogs/descendants_dialog.h"
#include "dialogs/grandfathers_dialog.h"
#include "dialogs/grandmothers_dialog.h"
#include "dialogs/nephews_dialog.h"
#include "dialogs/uncles_dialog.h"

namespace zalvar {

class DialogSet : public CaseListener {
 public:
  // Attaches itself as the model's listener; detaches when destroyed.
  explicit DialogSet(CaseModel& model);
  ~DialogSet() override;
  DialogSet(const DialogSet&) = delete;
  DialogSet& operator=(const DialogSet&) = delete;

  CaseModel& model;
  TEbnAkhDialog nephews;
  TAmDialog uncles;
  TJdDialog grandfathers;
  TJdatDialog grandmothers;
  TPranchDialog descendants;

  // While one lives, an apply step that finds the exclusion pass's inputs (see
  // PassInputs) as the last refresh of an apply step left them does not refresh: that
  // refresh would find what the last one found and only write the panels and the notes
  // again, which the steps that follow do not read. The refresh is owed; it runs when
  // the scope ends, unless a later step's own refresh made it unnecessary. Likewise
  // the dialogs' rows, which only the absent-relatives text reads, reach the case once
  // when the scope ends, and only those that differ from the case's. Inside the scope
  // only the dialogs' steps change the case. `refreshed`: the case has just been
  // refreshed; else it stands as the last scope of this set left it, or the scope holds
  // refreshes only after the first one it sees run. A scope opened while another lives
  // does nothing: the outer one holds the steps of both, and its end runs what they
  // owe, so a refresh owed by the first steps can be made unnecessary by the later ones.
  class HeldRefreshes {
   public:
    HeldRefreshes(DialogSet& set, bool refreshed);
    ~HeldRefreshes();
    HeldRefreshes(const HeldRefreshes&) = delete;
    HeldRefreshes& operator=(const HeldRefreshes&) = delete;

   private:
    DialogSet& set_;
    bool outer_;  // false inside another scope
  };

  // ---- hooks of the engine ---------------------------------------------------
  void MadhhabChanged() override;
  void BeforeFindTrk() override;
  void ClearAll() override;
  void CountChanged(int input) override;
  bool HoldRefresh() override;
  void Refreshed() override;
  bool HoldRows(const std::vector<DetailRow>& rows) override;

  // ---- main window -----------------------------------------------------------
  // The father's and the mother's check boxes.
  void abChk(bool checked) { model.SetCount(ab, checked ? 1 : 0); }
  void OmChk(bool checked) { model.SetCount(om, checked ? 1 : 0); }
  // Releasing the mouse on the grandfather's check box.
  void jdChkMouseUp() { Open(grandfathers); }
  // A click on an input that has a dialog: 1..4 and 27, 10, 16..17, 18..21.
  void InputClick(int input);
  void CloseNephewsAndUncles();
  // Where the empty marker file of the grandmothers dialog goes.
  void SetMarkerWriter(std::function<void()> write) { grandmothers.writeMarker = std::move(write); }

  // ---- start-up and case loading ------------------------------------------------
  // Each dialog opened and closed once, so that each shows the case's state.
  void Prepare();
  // The grandfather level read from a case file: ticked and applied.
  void RestoreGrandfather();
  // The grandmother grid read from a case file: ticked and applied.
  void RestoreGrandmothers(const GrandmotherGrid& grid);
  // The descendants dialog shown and applied on the case's levels and counts.
  void ApplyDescendants();
  // The uncles and nephews dialogs opened and closed: their labels follow the
  // loaded generations and depths.
  void SyncUnclesAndNephews();
  // Takes over the choices and captions of another set's dialogs; each dialog stays
  // tied to this set and its case. Cheaper than a new set: the rows keep their storage.
  void TakeChoicesOf(const DialogSet& other);

 private:
  template <class Dialog>
  void Open(Dialog& d) {
    if (!d.open) d.FormShow();
  }

  // The state of HeldRefreshes: whether a scope lives, the pass's inputs of the last
  // refresh it saw (when `settled_`), and whether a refresh is owed.
  bool holding_ = false;
  bool settled_ = false;
  bool owed_ = false;
  PassInputs settledInputs_;
  // The dialogs whose rows changed while held, by their first list.
  std::vector<const ChoiceRows*> rowsOwed_;
  // Publishes the rows owed that differ from the case's.
  void PublishChangedRows();
};

}  // namespace zalvar
