// The case as it was before a user's action: the model, the view the window showed
// and the choices of its detail dialogs, put back when the action fails.
#pragma once

#include <memory>

#include "dialogs/dialog_set.h"
#include "files/main_view.h"

namespace zalvar::app {

class CaseSnapshot {
 public:
  CaseSnapshot(const CaseModel& model, const MainView& view, const DialogSet& dialogs)
      : model_(model),
        view_(view.State()),
        nephews_(dialogs.nephews),
        uncles_(dialogs.uncles),
        grandfathers_(dialogs.grandfathers),
        grandmothers_(dialogs.grandmothers),
        descendants_(dialogs.descendants) {}

  void Restore(CaseModel& model, MainView& view, DialogSet& dialogs) const {
    model = model_;  // the model keeps its own listener, the dialog set below
    view.Restore(view_);
    Replace(dialogs.nephews, nephews_);
    Replace(dialogs.uncles, uncles_);
    Replace(dialogs.grandfathers, grandfathers_);
    Replace(dialogs.grandmothers, grandmothers_);
    Replace(dialogs.descendants, descendants_);
  }

 private:
  // The dialog models refer to their case and cannot be assigned; a copy made in
  // place refers to the same case and the same dialog set.
  template <class Dialog>
  static void Replace(Dialog& target, const Dialog& saved) {
    std::destroy_at(&target);
    std::construct_at(&target, saved);
  }

  CaseModel model_;
  ViewState view_;
  TEbnAkhDialog nephews_;
  TAmDialog uncles_;
  TJdDialog grandfathers_;
  TJdatDialog grandmothers_;
  TPranchDialog descendants_;
};

}  // namespace zalvar::app
