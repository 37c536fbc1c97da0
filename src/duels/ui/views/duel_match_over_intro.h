// The short celebration over the match-over screen once it has appeared: the title, the outcome's picture, the player
// cards, the winner's round dots, the crown, the compliment and the buttons come in one after another, in one of four
// choreographies. It never changes what the screen shows in the end: stopping it at any moment shows the final poses.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"

namespace Brackenhold::inline Engine {
class Group;
class Label;
class Mesh;
class ParticleEmitter;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::Duels::Ui {

class DuelRoundIndicator;

/// How an ended duel went for the player.
enum class DuelMatchOutcome { Unknown = 0, Win = 1, Lose = 2, Draw = 3 };

class DuelMatchOverIntro final : public Component {
 public:
  struct Wiring {
    Label* title = nullptr;
    Label* compliment = nullptr;
    Node* myCard = nullptr;
    Node* theirCard = nullptr;
    Node* myCrown = nullptr;
    Node* theirCrown = nullptr;
    /// What shakes: the screen's content.
    Node* shakeTarget = nullptr;
    /// Played when the winner's crown lands.
    std::vector<ParticleEmitter*> confetti;
    /// Revealed at the end; they take no tap before.
    std::vector<Node*> actions;
    Node* rematch = nullptr;
    Color victoryGold;
    GameEventAudioClipFloatFloat* onSfxPlayed = nullptr;
    SoundClip winClip;
    SoundClip crownClip;
    SoundClip loseClip;
    SoundClip drawClip;
    GameEventHapticPresetType* onHapticPlayed = nullptr;
  };

  static constexpr float CardSlide = 0.32f;
  static constexpr float CardStagger = 0.06f;
  static constexpr float CardSettle = 0.16f;
  static constexpr float ActionsIn = 0.22f;
  static constexpr float LapStep = 0.09f;
  static constexpr float CrownFall = 0.5f;
  static constexpr float LoseHeroAlpha = 0.82f;

  explicit DuelMatchOverIntro(Wiring wiring) : _wiring(std::move(wiring)) {}

  /// When the screen is shown; `hero` is the outcome's picture, none for Unknown.
  void Prepare(DuelMatchOutcome outcome, Node* hero);
  /// When the screen's show transition is complete; runs a prepared intro once.
  void Play();
  /// Ends the intro at once, every element in its final pose.
  void Stop();

  bool Pending() const { return _pending; }
  bool Running() const { return _intro.IsActive(); }

 private:
  void OnDeactivated() override { Stop(); }
  void OnDestroyed() override { Stop(); }
  void OnAppPaused(bool paused) override {
    if (paused) Stop();
  }

  struct Rest {
    Vec2 scale{1};
    Vec2 position{0};
  };
  struct CrownRest {
    Node* parent = nullptr;
    int sibling = 0;
    float rotation = 0;
  };

  void Capture();
  void Record(Node* node);
  void RestoreTransforms();
  void RestoreCrown(Node& crown);
  void SetUsable(Group& group, bool usable, float alpha);
  void Haptic(HapticPreset preset);
  void Sfx(const SoundClip& clip);
  void Shake(float at, float strength);
  void DimOpponentRounds(float at);
  void Completed();

  float SmashTitle(float at);
  float RiseTitle(float at);
  float SlamHero(float at);
  float DropHero(float at);
  float SwingHero(float at);
  void SlideCard(Node* card, float side, float at);
  float SlideCards(float at);
  float VictoryLap(float at);
  float DropCrown(Node* crown, Node* card, float at, bool celebrate);
  float SmashCompliment(float at);
  float RiseCompliment(float at);
  void RevealActions(float at);

  float PlayWin();
  float PlayLose();
  float PlayDraw();
  float PlayEnded();

  Wiring _wiring;
  std::map<const Node*, Rest> _rests;
  std::map<const Node*, CrownRest> _crowns;
  std::vector<DuelRoundIndicator*> _dots;
  std::vector<Group*> _dimmed;
  Vec2 _shakeHome{0};
  bool _shaking = false;
  Tween _intro;
  DuelMatchOutcome _outcome = DuelMatchOutcome::Unknown;
  Node* _hero = nullptr;
  bool _captured = false;
  bool _pending = false;
  bool _myCrownShown = false;
  bool _theirCrownShown = false;
};

/// A soft round glow with optional rays, as decoration behind the outcome's picture.
class DuelVictoryGlow final : public Component {
 public:
  struct Wiring {
    bool rays = false;
    Color color;
  };

  explicit DuelVictoryGlow(const Wiring& wiring) : _wiring(wiring) {}

  const Mesh& Shape() const { return *_mesh; }

 private:
  void OnCreated() override;
  void OnRectResized() override { Rebuild(); }
  void Rebuild();

  Wiring _wiring;
  Mesh* _mesh = nullptr;
};

}  // namespace Brackenhold::Duels::Ui
