// The daily reward's button on the home screen: the day that the next claim takes, the time until it or "Ready",
// and a heartbeat while a reward waits. It opens the daily reward's panel.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/localization/localized_label.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/clock/wall_clock_seconds.h"
#include "game/content/unlockable.h"
#include "meta/shop/rewards/daily_reward_events.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Game {
class UnlockableContent;
}

namespace Brackenhold::Meta::Shop {

class DailyRewardButton final : public Component, public Game::IUnlockable {
 public:
  struct Wiring {
    Label& timerText;
    /// The part that beats; without it nothing does.
    Node* iconBlock = nullptr;
    /// "value" is the number of the day that the next claim takes.
    LocalizedLabel& streakText;
    DailyRewardVariable& dailyRewardVariable;
    DailyRewardGameEvent& dailyRewardGameEvent;
    /// Where the block comes in from, relative to where it stands.
    Vec2 outPos;
    float heartbeatDuration = 1.2f;
    float scaleMultiplier = 1.15f;
    int heartbeatFrequency = 2;
    Button& button;
    /// Everything that shows, hidden while the daily reward is locked.
    Node& dailyRewardBlock;
  };

  explicit DailyRewardButton(const Wiring& wiring) : _wiring(wiring) {}

  bool isDailyRewardReady() const;
  void AnimateFromOut();
  Tween IdleAnimation();
  void RefreshHeartbeatAnimation();
  void StartHeartbeatAnimation();
  void StopHeartbeatAnimation();
  void OpenDailyReward();
  void UpdateUI(DailyRewardVariable* rewardVariable);
  void UnlockContent() override;

  bool IsBeating() const { return _heartbeatSequence.IsActive(); }

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void LateTick() override { _stillBehindPanels.Hold(_heartbeatSequence); }

  bool CanBeat() const;
  void OnRecordChanged(DailyRewardVariable* rewardVariable);
  /// Writes the time left again at each of its whole seconds.
  void CountDown();
  std::optional<std::int64_t> ShowTimeLeft();

  Wiring _wiring;
  Vec2 _currentPos{0};
  Vec2 _originalScale{1};
  bool _started = false;
  bool _isEntering = false;
  bool _reportedNoRecord = false;
  Tween _heartbeatSequence;
  Countdown _countdown;
  Ui::StillBehindPanels _stillBehindPanels;
  DailyRewardGameEventListener* dailyRewardGameEventListener = nullptr;
  Game::UnlockableContent* _unlockableContent = nullptr;
};

DailyRewardButton& BuildDailyRewardButton(Node& parent);

}  // namespace Brackenhold::Meta::Shop
