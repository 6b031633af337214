/*
 * MainView holds the window's ViewState and, after every change to it, tells the case model how
 * far a refresh reaches through ApplyToCase. Each setter changes its flag and then calls
 * ApplyToCase, so the model's scope always matches the flags. SetView also sets panel visibility
 * and layout from the mode, then shows every input or computes the result.
 */
#include "files/main_view.h"

namespace zalvar {

MainView::MainView(CaseModel& model) : model_(model) {
  // The default state has the panel visible and HeirsLayout true, so a new view starts with the
  // Inputs scope.
  ApplyToCase();
}

void MainView::ApplyToCase() {
  // A hidden panel needs only the notes. A visible panel with the grid layout and no pending start
  // also needs the result. Otherwise only the inputs are refreshed. For example, EstateView gives
  // NotesOnly, and HeirsAndEstateView without a pending start gives InputsAndResult.
  if (!state_.HeirPanelVisible)
    model_.SetRefreshScope(RefreshScope::NotesOnly);
  else if (!state_.HeirsLayout && !state_.StartPending)
    model_.SetRefreshScope(RefreshScope::InputsAndResult);
  else
    model_.SetRefreshScope(RefreshScope::Inputs);
}

void MainView::SetView(ViewMode v) {
  state_.view = v;
  state_.HeirPanelVisible = v != ViewMode::EstateView;
  state_.HeirsLayout = v == ViewMode::HeirsView;
  ApplyToCase();
  if (v == ViewMode::HeirsView) {
    model_.AllShow();
    return;
  }
  // A failed result is stored as the case's last error, in the model's language, instead of
  // leaving SetView.
  try {
    model_.FindTrk();
  } catch (const std::exception& e) {
    model_.SetLastError(FailureText(e, model_.Arabic()));
  }
}

void MainView::EnterRememberedView() {
  SetView(state_.HeirsLayout ? ViewMode::HeirsView : ViewMode::HeirsAndEstateView);
}

void MainView::SetHeirPanelVisible(bool visible) {
  state_.HeirPanelVisible = visible;
  ApplyToCase();
}

void MainView::SetHeirsLayout(bool heirsLayout) {
  state_.HeirsLayout = heirsLayout;
  ApplyToCase();
}

void MainView::SetStartPending(bool pending) {
  state_.StartPending = pending;
  ApplyToCase();
}

void MainView::Restore(const ViewState& state) {
  state_ = state;
  ApplyToCase();
}

}  // namespace zalvar
