// Brings the Marathon flame to life: the higher the streak, the hotter it glows and breathes; a growing streak makes it
// squash, jump and burst into sparks, and a streak that starts from nothing lights a grey flame.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "game/board/streak/marathon_streak_effects_graphic.h"
#include "game/records/player_level_info.h"

namespace Brackenhold::Game::Board {

class MarathonStreakJuice final : public Component {
 public:
  struct Wiring {
    /// Without it the component does nothing. It moves, so give it a slot of its own rather than a place in a row.
    Picture* streakIcon = nullptr;
    Label* streakText = nullptr;
    /// Without it the icon's own picture is shown grey.
    Sprite unlitSprite;
    PlayerLevelInfoVariable* playerLevelInfo = nullptr;
    PlayerLevelInfoGameEvent* progressChanged = nullptr;
    int fullHeatStreak = 10;
    /// Seconds after activation before an animation may start, while the screen comes in.
    float entranceDelay = 0.95f;
  };

  explicit MarathonStreakJuice(const Wiring& wiring) : _wiring(wiring) {}

  /// 0 below a streak of 1, then from 0.25 up to 1 at `fullHeat`.
  static float HeatForStreak(int streak, int fullHeat);

  void SetStreak(int streak, bool animate);
  int DisplayedStreak() const { return _displayedStreak; }

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnStarted() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

  void OnProgressChanged(const PlayerLevelInfo& info);
  void PlayGain(float heat, bool ignition, float delay);
  void StartIdle(float heat, float delay);
  void SetLit(bool lit) const;
  void ResetTransforms() const;

  Wiring _wiring;
  Picture* _unlitIcon = nullptr;
  MarathonStreakEffectsGraphic* _effects = nullptr;
  Vec2 _iconScale{1};
  Vec2 _iconPosition{0};
  float _iconRotation = 0;
  Vec2 _textScale{1};
  Color _iconColor;
  Color _textColor;
  double _readyAt = 0;
  int _lastShownStreak = -1;
  bool _presenting = false;
  int _displayedStreak = 0;
};

}  // namespace Brackenhold::Game::Board
