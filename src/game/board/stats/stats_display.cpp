#include "game/board/stats/stats_display.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "game/content/unlockable_content.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Game::Board {

std::vector<int> StatsDisplay::WinsByGuessCount(const StatsSaveDataModel& stats, int bars) {
  std::vector<int> counts;
  for (int bar = 0; bar < bars; ++bar) {
    const int guesses = bar + 1;
    counts.push_back(bar == bars - 1 ? stats.CountWinsAtAttemptOrMore(guesses) : stats.CountWinsAtAttempt(guesses));
  }
  return counts;
}

void StatsDisplay::InitializeStats() {
  const StatsSaveDataModel& stats = _wiring.statsDataReference.Value();
  const std::vector<int> counts = WinsByGuessCount(stats, static_cast<int>(_wiring.chartBars.size()));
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
  _wiring.contentContainer.SetActive(true);
  _wiring.shadeBlock2D.GetNode().SetActive(false);
  if (_unlockableContent && !_unlockableContent->ShouldShowContent()) {
    _wiring.shadeBlock2D.GetNode().SetActive(true);
    _wiring.contentContainer.SetActive(false);
    _wiring.lockTextBlock.SetParameter("level", _unlockableContent->LevelToUnlock());
  }
}

void StatsDisplay::UnlockAnimation() {
  Picture& lock = _wiring.lockBlock2D;
  Node& lockNode = lock.GetNode();
  const Vec2 lowered = lockNode.Position() - Vec2(0, 50);
  Tweens::Kill(GetNode().Name());
  Tweens::Sequence(this)
      .SetId(GetNode().Name())
      .SetDelay(1)
      .Append(Ui::VexaTweenHelper::AnimateUIBlockShake(lockNode, 0.5f, 20, 6, 90, true, Ease::OutQuart))
      .AppendCallback({this,
                       [this] {
                         _wiring.contentContainer.SetActive(true);
                         _wiring.lockBlock2D.SetSprite(_wiring.unlockIcon);
                       }})
      .Append(Ui::VexaTweenHelper::AnimateUIBlockPosition(lockNode, lowered, 0.5f, Ease::InBack))
      .Join(Ui::VexaTweenHelper::DoFadeColor(lock, 0, 0.5f, Ease::InBack))
      .Join(Ui::VexaTweenHelper::DoFadeColor(_wiring.shadeBlock2D, 0, 0.5f, Ease::InBack))
      .Join(Ui::VexaTweenHelper::DoFadeColor(_wiring.lockTextBlock.GetLabel(), 0, 0.5f, Ease::InBack))
      .AppendCallback({this, [this] { _wiring.shadeBlock2D.GetNode().SetActive(false); }});
}

}  // namespace Brackenhold::Game::Board
