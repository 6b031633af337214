// What the main window shows of its case: the heirs panel, the result grid or
// both, the layout the case commands come back to and the start-up state. The
// window draws from it; it tells the case how far a refresh goes.
#pragma once

#include "engine/case_model.h"

namespace zalvar {

enum class ViewMode { HeirsView, HeirsAndEstateView, EstateView };

struct ViewState {
  ViewMode view = ViewMode::HeirsView;
  // False in the estate view and while the about panel covers the window.
  bool HeirPanelVisible = true;
  // The view the case commands enter: the heirs view (true), or the heirs with the
  // result grid (false) once a view with the grid was chosen.
  bool HeirsLayout = true;
  // Until the about panel of the first start is dismissed nothing is computed.
  bool StartPending = false;
  friend bool operator==(const ViewState&, const ViewState&) = default;
};

class MainView {
 public:
  explicit MainView(CaseModel& model);
  MainView(const MainView&) = delete;
  MainView& operator=(const MainView&) = delete;

  ViewMode View() const { return state_.view; }
  bool HeirPanelVisible() const { return state_.HeirPanelVisible; }
  bool HeirsLayout() const { return state_.HeirsLayout; }
  bool StartPending() const { return state_.StartPending; }
  // The result grid is on view and holds the case as it stands.
  bool ShowsResult() const { return state_.view != ViewMode::HeirsView && !state_.StartPending; }

  // Shows the heirs panel, the result, or both: the heirs view refreshes the panel,
  // the others compute the result (a failure is kept in the case's lastError).
  void SetView(ViewMode v);
  // The view the case commands enter, as HeirsLayout remembers it.
  void EnterRememberedView();
  // The about panel hides the heir panel while it is shown.
  void SetHeirPanelVisible(bool visible);
  void SetHeirsLayout(bool heirsLayout);
  void SetStartPending(bool pending);

  const ViewState& State() const { return state_; }
  // Puts back a state taken before an action that failed.
  void Restore(const ViewState& state);

 private:
  // Tells the case what a refresh has to bring up to date for what is shown.
  void ApplyToCase();

  CaseModel& model_;
  ViewState state_;
};

}  // namespace zalvar
