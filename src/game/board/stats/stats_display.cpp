/*
 * Fills the record's labels and chart from the saved statistics when the component starts, and
 * keeps the content hidden while the lock covers it. The unlock animation brings the content back
 * through a callback.
 */
#include "game/board/stats/stats_display.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "game/content/unlockable_content.h"

namespace Brackenhold::Game::Board {

std::vector<int> StatsDisplay::WinsByGuessCount(const StatsSaveDataModel& stats, int bars) {
  std::vector<int> counts;
  for (int bar = 0; bar < bars; ++bar) {
    const int guesses = bar + 1;
    // With six bars the first five count wins in exactly one to five guesses, and the last counts
    // six or more.
    counts.push_back(bar == bars - 1 ? stats.CountWinsAtAttemptOrMore(guesses) : stats.CountWinsAtAttempt(guesses));
  }
  return counts;
}

void StatsDisplay::InitializeStats() {
  const StatsSaveDataModel& stats = _wiring.statsDataReference.Value();
  const std::vector<int> counts = WinsByGuessCount(stats, static_cast<int>(_wiring.chartBars.size()));
  // `std::ranges::max` needs at least one element, so a chart without bars takes 0.
  const int maxCount = counts.empty() ? 0 : std::ranges::max(counts);
  for (std::size_t bar = 0; bar < counts.size(); ++bar) _wiring.chartBars[bar]->SetSizeAndText(counts[bar], maxCount);

  if (_wiring.totalGuessesParam) _wiring.totalGuessesParam->SetParameter("value", stats.TotalWordsGuessed());
  if (_wiring.winRateParam) _wiring.winRateParam->SetParameter("value", stats.WinRate());
  if (_wiring.averageGuessesParam) {
    _wiring.averageGuessesParam->SetParameter("value", ToText(stats.AverageGuess(), "0.##"));
  }
}

void StatsDisplay::OnCreated() {
  _unlockableContent = GetNode().Get<UnlockableContent>();
  _wiring.contentContainer.SetActive(!_wiring.lock.CoverWhileLocked(_unlockableContent));
}

void StatsDisplay::UnlockAnimation() {
  // The content is shown from the callback, so `PlayUnlock` decides when it appears.
  _wiring.lock.PlayUnlock(*this, GetNode().Name(), {this, [this] { _wiring.contentContainer.SetActive(true); }});
}

}  // namespace Brackenhold::Game::Board
