// The menu's small XP bar: the player's level and the XP inside it. It plays every step that the progression
// announces, one after another, and flies the XP in for a gain that passed no level.
#pragma once

#include <deque>

#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/progress/progression_data_model.h"
#include "game/resources/animations/base_resource_transition_animation.h"
#include "social/friends/progression/progression_step.h"

namespace Brackenhold::Social::Friends {

class PlayerXpProgressBar final : public Component {
 public:
  struct Wiring {
    Slider& progressBar;
    Label* levelText = nullptr;
    Label* totalXp = nullptr;
    Game::ProgressionVariable& progressionVariable;
    ChangePlayerXpGameEvent& changePlayerXpGameEvent;
    Game::BaseResourceTransitionAnimation& mainTransitionAnimation;
  };

  explicit PlayerXpProgressBar(const Wiring& wiring) : _wiring(wiring) {}

  void UpdateUI(ProgressionStep step);
  void ListenToResourceChanged(Game::ProgressionDataModel model);
  void UpdateInstantProgressBar();
  bool IsPlaying() const { return _isPlaying; }

 private:
  void OnCreated() override;
  void OnActivated() override { UpdateInstantProgressBar(); }
  void OnDestroyed() override;

  void PlayNext();
  void UpdateProgress(const ProgressionStep& step, Callback onComplete);
  void ResetProgress(int level);
  void ShowTotal(float value, int total);

  Wiring _wiring;
  std::deque<ProgressionStep> _stepQueue;
  bool _isPlaying = false;
  Tween _progressSequence;
};

}  // namespace Brackenhold::Social::Friends
