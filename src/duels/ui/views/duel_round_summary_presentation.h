// Animates a round or waiting summary once its popup has appeared: the two player cards slide in, the round's result
// is stamped onto the guesser's slot, the points fly to the score and count up, the leader's crown hops, changes hands
// or lands, the buttons pop in and the word pops. Everything is one sequence on real time, and a tap skips to the end.
// It starts every element from a displaced pose and ends it where the summary put it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "duels/ui/duel_round_indicator.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"

namespace Brackenhold::inline Engine {
class Graphic;
class Group;
class Label;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::Duels::Ui {

class DuelRoundSummaryPresentation final : public Component {
 public:
  struct Wiring {
    Node* wordRow = nullptr;
    Node* myCard = nullptr;
    Node* theirCard = nullptr;
    Label* word = nullptr;
    Label* result = nullptr;
    Label* title = nullptr;
    Label* myScore = nullptr;
    Label* theirScore = nullptr;
    /// The points won, shown while they fly to the score.
    Label* myGain = nullptr;
    Label* theirGain = nullptr;
    float scoreDuration = 0.65f;
    Node* myCrown = nullptr;
    /// A glow behind the word, or the word label itself.
    Graphic* wordGlow = nullptr;
    Node* theirCrown = nullptr;
    bool animateLeadership = false;
    Node* nextAction = nullptr;
    std::vector<Node*> actions;
    Group* scoreboardGroup = nullptr;
    GameEventAudioClipFloatFloat* onSfxPlayed = nullptr;
    SoundClip winClip;
    SoundClip rewardClip;
    SoundClip stampClip;
    GameEventHapticPresetType* onHapticPlayed = nullptr;
    Color successColor{1, 0.84f, 0.28f, 1};
  };

  static constexpr float CardSlide = 0.32f;
  static constexpr float CardStagger = 0.06f;
  static constexpr float CardSettle = 0.16f;
  static constexpr float ActionsIn = 0.22f;
  static constexpr float ResultSlam = 0.12f;
  static constexpr float ResultSettle = 0.2f;

  /// The pointer went down in this frame; the pointer is held. Replaceable for tests.
  static std::function<bool()>& TappedThisFrame();
  static std::function<bool()>& PressHeld();

  explicit DuelRoundSummaryPresentation(Wiring wiring) : _wiring(std::move(wiring)) { TickOnlyInFramesThatRun(); }

  /// Before `Prepare`: the guesser's slot of the round, which the stamp lands on.
  void SetResultIndicator(DuelRoundIndicator* indicator);
  /// Right after the summary bound the match: the scores show their final values and the crowns the leader.
  void Prepare(bool hasFinishedRound, bool myCorrectWord, int myPoints, int theirPoints);
  /// Once the popup has appeared.
  void Play();
  /// Jumps to the final state.
  void Stop();

  bool Staged() const { return _wiring.myCard && _wiring.theirCard; }
  bool Playing() const { return _pending || _intro.IsActive(); }
  /// The press that skips the animation opens nothing else.
  bool TakesTheTap() const { return Playing() || _settlingPress; }
  int MyPoints() const { return _myPoints; }
  int TheirPoints() const { return _theirPoints; }

 private:
  void Tick() override;
  void OnDeactivated() override { Stop(); }
  void OnDestroyed() override { Stop(); }
  void OnAppPaused(bool paused) override {
    if (paused) Stop();
  }

  struct CrownRest {
    Node* parent = nullptr;
    int sibling = 0;
    Vec2 position{0};
    float rotation = 0;
    Vec2 scale{1};
  };

  void Capture();
  void CaptureScale(Node* node);
  void ApplyStyle();
  void ShowResult();
  void RestoreCrowns();
  /// The scores and crowns as the round left them, the gains gone.
  void ShowFinalScores();
  void Finished();
  void SetButtonsUsable(bool usable, float opacity);

  float CountScore(Label* label, const std::string& final, int points, Label* gain, bool heroReward);
  float AnimateLeadership(float scoreDone);
  float LandCrown(Node& crown, float at, Vec2 home, Vec2 finalScale, float finalRotation, Vec2 up);
  void SlideCard(Node& card, float side, float at);
  float StampResult(float at);
  void RevealActions(float at);
  void Sfx(const SoundClip& clip, float volume, float pitch);
  void Haptic(HapticPreset preset);
  Node* CrownOf(int leader) const;

  Wiring _wiring;
  std::map<const Node*, Vec2> _scales;
  std::map<const Graphic*, Color> _colors;
  std::map<const Node*, Vec2> _gainPositions;
  std::map<const Node*, CrownRest> _crowns;
  std::map<Node*, Vec2> _cardHomes;
  Tween _intro;
  DuelRoundIndicator* _resultIndicator = nullptr;
  DuelRoundIndicatorState _resultState = DuelRoundIndicatorState::Upcoming;
  std::optional<int> _resultScore;
  Vec2 _resultScale{1};
  int _resultRound = 0;
  DuelRoundIndicatorStyle _resultStyle = DuelRoundIndicatorStyle::Icons;
  std::string _myFinal;
  std::string _theirFinal;
  int _myPoints = 0;
  int _theirPoints = 0;
  float _scoreboardAlpha = 1;
  float _stage = 0;
  bool _captured = false;
  bool _success = false;
  bool _pending = false;
  bool _hasRound = false;
  bool _myCrownActive = false;
  bool _theirCrownActive = false;
  int _previousLeader = 0;
  int _finalLeader = 0;
  float _wordAlpha = 1;
  bool _settlingPress = false;
};

}  // namespace Brackenhold::Duels::Ui
