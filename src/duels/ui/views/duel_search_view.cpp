/*
 * Hosts the search content in a panel and holds the arithmetic of its two clocks. Showing the
 * panel begins a search, hiding it stops the search, and a close request from the content hides
 * the panel.
 */
#include "duels/ui/views/duel_search_view.h"

#include <cmath>

#include "duels/ui/views/duel_search_content.h"
#include "engine/core/format.h"

namespace Brackenhold::Duels::Ui {

namespace {

/// Whole seconds, none for what is negative or endless.
long long Whole(double seconds, bool up) {
  if (!std::isfinite(seconds) || seconds < 0) return 0;
  return static_cast<long long>(up ? std::ceil(seconds) : std::floor(seconds));
}

// Minutes are not carried into hours: 65 gives "1:05" and 3600 gives "60:00".
std::string MinutesAndSeconds(long long seconds) { return fmt::format("{}:{:02}", seconds / 60, seconds % 60); }

}  // namespace

DuelSearchView::DuelSearchView(const Wiring& wiring)
    : VexaPanel(Brackenhold::Ui::LurbinPanelIds::DUELSEARCHVIEW, wiring.frame), _content(wiring.content) {}

std::string DuelSearchView::FormatTimer(double seconds) { return MinutesAndSeconds(Whole(seconds, false)); }

// The estimate stands beside the time searched, so it reads the same way; only its rounding differs.
std::string DuelSearchView::FormatEstimate(double seconds) { return MinutesAndSeconds(Whole(seconds, true)); }

double DuelSearchView::WaitSeconds(const Core::DuelMatch& match, DateTime now) {
  if (!match.FillBy) return DefaultWaitSeconds;
  // The server's own window caps the wait, so a `now` that lags behind the server's clock cannot
  // inflate it. With a window of 40 s and 30 s left the result is 35; with 90 s left by a late
  // clock it is 45. A fill time already past leaves the slack alone.
  const double window =
      match.CreatedAt ? std::max(0.0, (*match.FillBy - *match.CreatedAt).TotalSeconds()) : DefaultWaitSeconds;
  const double left = (*match.FillBy - now).TotalSeconds();
  if (left < 0) return FillSlackSeconds;
  return std::min(window, left) + FillSlackSeconds;
}

void DuelSearchView::OnActivated() {
  VexaPanel::OnActivated();
  _content.CloseRequested().Add({this, &DuelSearchView::OnCloseRequested});
}

void DuelSearchView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _content.CloseRequested().Remove({this, &DuelSearchView::OnCloseRequested});
}

void DuelSearchView::OnPanelShow(const Brackenhold::Ui::PanelData& /*data*/) { _content.BeginSearch(); }

void DuelSearchView::OnPanelHide() { _content.StopSearch(); }

}  // namespace Brackenhold::Duels::Ui
