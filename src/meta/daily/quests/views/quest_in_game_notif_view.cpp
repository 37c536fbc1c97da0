/*
 * Plays a quest's change of progress as a toast. OnShow keeps its own QuestData from the popup's
 * data, Initialize fills in text, count and rewards and sets the bar to the old progress, and
 * UpdateProgress tweens it to the new one. The bar's node is the key of its tweens, so a new run
 * or the view's end can kill them by it.
 */
#include "meta/daily/quests/views/quest_in_game_notif_view.h"

#include <algorithm>
#include <string>

#include "engine/tween/tweens.h"
#include "game/language/persian_letter_replacer.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/shop/widgets/prize_info.h"
#include "ui/framework/message_popup_ids.h"

namespace Brackenhold::Meta::Daily {

QuestInGameNotifView::QuestInGameNotifView(const Wiring& wiring)
    : SlidingPopup(Ui::MessagePopupIds::QUESTINGAMENOTIFVIEW, wiring.popup), _wiring(wiring) {}

void QuestInGameNotifView::OnShow(const Ui::PanelData& data) {
  // Data of another type fills in nothing, yet the clip mask and the hide animation below still
  // run.
  if (const auto* toast = data.As<QuestInGameNotiffPopupData>()) {
    SetHideDelay(toast->hideDelay);
    _questData = toast->questData;
    _startProgress = toast->startProgress;
    Initialize();
  }
  DoInitClipMast();
  AnimateToHide();
}

void QuestInGameNotifView::Initialize() {
  // A target of 0 counts as 1 here, in UpdateProgress and in ShowProgress, so no division is by
  // zero and the count reads "0/1".
  const int target = std::max(_questData.target, 1);
  // The old progress must be on the bar before UpdateProgress, which takes the bar's value as its
  // start. With 3 of 10 before and 5 now, the bar stands at 0.3 and runs to 0.5.
  _wiring.progressBar.SetValueSilently(_startProgress / static_cast<float>(target));
  ShowProgress(static_cast<int>(_startProgress));
  // The description's value is the quest's control value, or its target in digits when that is
  // empty.
  const std::string value =
      _questData.controlValue.empty() ? std::to_string(_questData.target) : _questData.controlValue;
  SetMessage(_questData.description, {{"value", Game::PersianLetterReplacer::ReplaceArabicLetters(value)}}, "");
  UpdateProgress(static_cast<float>(_questData.progress) / static_cast<float>(target), 0.5f);
  if (!_questData.rewards) return;
  for (const Meta::Shop::RewardDefinition& reward :
       Mosaic::MosaicShardRewardAdapter::FilterForDisplay(*_questData.rewards)) {
    // A reward without a resource has no icon to show and is passed over.
    if (reward.Resource)
      Meta::Shop::BuildPrizeInfo(_wiring.prizeContainer).SetPrize(reward.Resource->Icon, reward.amount);
  }
}

// The count follows the bar as it runs, and reads the true progress once it stops, not one below it.
void QuestInGameNotifView::UpdateProgress(float progress, float delay) {
  Node& bar = _wiring.progressBar.GetNode();
  const int target = std::max(_questData.target, 1);
  // An earlier run would go on writing to the same bar and count.
  Tweens::Kill(&bar);
  // The wait, the fill of 1 second and the shrink of 0.2 follow one another, while the swell joins
  // the fill: from Initialize that is 0.5 + 1.0 + 0.2 = 1.7 seconds.
  Tweens::Sequence(&bar)
      .AppendInterval(delay)
      .Append(Tweens::Between(&bar, _wiring.progressBar.Value(), progress, 1.0f,
                              [this, target](float value) {
                                _wiring.progressBar.SetValueSilently(value);
                                // The cast cuts off the fraction: a bar at 0.29 of a target of 10
                                // reads 2. The last step therefore writes the count from the quest
                                // itself, held between 0 and the target, so 12 of 10 ends as
                                // "10/10".
                                ShowProgress(static_cast<int>(static_cast<float>(target) * value));
                              })
                  .SetEase(Ease::OutQuad))
      .Join(Tweens::Scale(bar).To(Vec2(1.07f), 0.2f))
      .Append(Tweens::Scale(bar).To(Vec2(1), 0.2f))
      .OnComplete({this, [this] { ShowProgress(std::clamp(_questData.progress, 0, std::max(_questData.target, 1))); }});
}

void QuestInGameNotifView::ShowProgress(int shown) {
  _wiring.progressText.SetText(std::to_string(shown) + "/" + std::to_string(std::max(_questData.target, 1)));
}

// The tween's callbacks hold this view, so they must not outlive it.
void QuestInGameNotifView::OnDestroyed() { Tweens::Kill(&_wiring.progressBar.GetNode()); }

}  // namespace Brackenhold::Meta::Daily
