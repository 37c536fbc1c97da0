// Praises a revealed guess: picks a compliment by the rules, flies it across the board, and lands it with a sound and
// a haptic tick.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "duels/core/duel_compliments.h"
#include "engine/audio/sound_clip.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/component.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"
#include "game/board/compliments/compliment_animation_player.h"
#include "game/board/compliments/compliment_rule.h"
#include "game/records/game_mode.h"

namespace Brackenhold::Game::Board {

using ComplimentGameEventListener = GameEventListenerOf<ComplimentData>;

class ComplimentManager final : public Component {
 public:
  struct Wiring {
    LocalizedLabel& complimentText;
    /// The area the text flies across; without one, the label's parent.
    Node* animationParent = nullptr;
    /// The plate that carries the text, when it has one.
    Node* rect = nullptr;
    SoundClip audioClip;
    GameModeVariable* gameModeVariable = nullptr;
  };

  explicit ComplimentManager(const Wiring& wiring) : _wiring(wiring) {}

  /// The handler of the grid's compliment event. Shows nothing in a duel, whose mode calls in at its own moments.
  void ShowCompliment(const ComplimentData& data);
  /// Shows `term`; answers the seconds until it is gone, delay included, or 0 when it could not start.
  float PlayCompliment(const std::string& term, const ComplimentData& data);
  /// For the duel mode, at its own moments: a compliment of `moment`; answers its seconds, delay included.
  float ShowDuelCompliment(Duels::Core::DuelComplimentMoment moment, const ComplimentData& data);
  /// After a revealed duel guess that the rules praise, a good-guess compliment; else nothing and 0.
  float ShowDuelGuessCompliment(const ComplimentData& data);
  bool InDuel() const;

  // For tuning the choreographies; nothing in play calls them.
  void PreviewAnimation(ComplimentAnimationType type);
  void PreviewAllAnimations();
  void StopPreview();

  float showDelay = 0.53f;
  float minimumMatchedLetterRatio = 0.5f;
  ComplimentAnimationSettings animationSettings;
  std::vector<ComplimentAnimationType> animationTypes{
      ComplimentAnimationType::FromBottom, ComplimentAnimationType::Smash, ComplimentAnimationType::FromTop,
      ComplimentAnimationType::RightToLeft, ComplimentAnimationType::LeftToRight};
  std::vector<ComplimentRule> complimentRules = DefaultComplimentRules();

  std::optional<ComplimentAnimationType> PreviousAnimation() const { return _previousAnimation; }

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void PlayAnimation(ComplimentAnimationType type);
  void PlayImpactFeedback(ComplimentAnimationType type) const;
  void UpdateComplimentParameters();
  void ShowPreviewAnimation(ComplimentAnimationType type);
  Routine PreviewEveryAnimation();
  bool CanPreview() const;

  Wiring _wiring;
  std::unique_ptr<ComplimentAnimationPlayer> _animationPlayer;
  std::optional<ComplimentAnimationType> _previousAnimation;
  ComplimentData _currentComplimentData;
  RoutineHandle _previewRoutine;
  std::string _previousPreviewTerm;
};

/// The label and its manager, over the board's grid area.
ComplimentManager& BuildComplimentManager(Node& boardArea);

}  // namespace Brackenhold::Game::Board
