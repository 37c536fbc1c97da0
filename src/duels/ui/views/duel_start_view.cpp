/*
 * Connects the start content's signals to the panel while it is active: a close request hides it,
 * and a search request hides it and opens the search. Showing the panel refreshes the friends.
 */
#include "duels/ui/views/duel_start_view.h"

#include "duels/ui/duel_flow.h"
#include "duels/ui/views/duel_start_content.h"

namespace Brackenhold::Duels::Ui {

DuelStartView::DuelStartView(const Wiring& wiring)
    : VexaPanel(Brackenhold::Ui::LurbinPanelIds::DUELSTARTVIEW, wiring.frame), _content(wiring.content) {}

void DuelStartView::OnActivated() {
  VexaPanel::OnActivated();
  _content.CloseRequested().Add({this, &DuelStartView::OnCloseRequested});
  _content.SearchRequested().Add({this, &DuelStartView::OpenSearch});
}

// Removes the two handlers that OnActivated added, so that a reactivated panel doesn't answer one
// request twice.
void DuelStartView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _content.CloseRequested().Remove({this, &DuelStartView::OnCloseRequested});
  _content.SearchRequested().Remove({this, &DuelStartView::OpenSearch});
}

void DuelStartView::OnPanelShow(const Brackenhold::Ui::PanelData& /*data*/) { _content.RefreshFriends(); }

void DuelStartView::OpenSearch() {
  Hide();
  DuelFlow::OpenSearch();
}

}  // namespace Brackenhold::Duels::Ui
