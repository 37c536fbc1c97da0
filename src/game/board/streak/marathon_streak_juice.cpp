/*
 * Animates the Marathon flame by its streak: a gain plays a squash, a jump and a burst, and then
 * an idle breathing loop runs. Activation, start and the progress event lead to `SetStreak`, which
 * stops the tweens, restores the pose saved in `OnCreated` and chooses between `PlayGain` and
 * `StartIdle`. The choice rests on `_lastShownStreak`, which can lag behind the number in the
 * label. Tweens, delays and bursts run on unscaled time.
 */
#include "game/board/streak/marathon_streak_juice.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout_hints.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr Color kUnlitGrey{0.3f, 0.3f, 0.3f, 1};

}  // namespace

float MarathonStreakJuice::HeatForStreak(int streak, int fullHeat) {
  if (streak < 1) return 0;
  // A streak of 1 already gives 0.25. With `fullHeat` at 10, a streak of 4 gives 0.25 + 0.75 * 3 /
  // 9 = 0.5. The divisor is kept at 1 or more for a `fullHeat` of 1 or less.
  return 0.25f + 0.75f * Clamp01(static_cast<float>(streak - 1) / static_cast<float>(std::max(fullHeat - 1, 1)));
}

void MarathonStreakJuice::OnCreated() {
  Picture* icon = _wiring.streakIcon;
  if (!icon) return;
  Node& iconNode = icon->GetNode();
  _iconScale = iconNode.Scale();
  _iconPosition = iconNode.Position();
  _iconRotation = iconNode.Rotation();
  _iconColor = icon->GetColor();
  if (_wiring.streakText) {
    _textScale = _wiring.streakText->GetNode().Scale();
    _textColor = _wiring.streakText->GetColor();
  }

  const bool ownUnlit = static_cast<bool>(_wiring.unlitSprite);
  // A child of the icon, so it moves and scales with it. Without a sprite of its own it shows the
  // lit one in dark grey.
  _unlitIcon = &iconNode.AddChild("UnlitFlame")
                    .Stretch()
                    .Add<Picture>({.sprite = ownUnlit ? _wiring.unlitSprite : icon->GetSprite(),
                                   .color = ownUnlit ? Color::White() : kUnlitGrey,
                                   .keepAspect = true,
                                   .blocksTouch = false});

  Node* parent = iconNode.Parent();
  if (!parent) return;
  Node& glow = parent->AddChild("StreakGlowAndEmbers");
  glow.SetAnchors(iconNode.AnchorMin(), iconNode.AnchorMax())
      .SetPivot(iconNode.Pivot())
      .SetSizeDelta(iconNode.SizeDelta())
      .SetPosition(iconNode.Position())
      .SetScale(iconNode.Scale());
  // The glow shares the icon's parent, so a layout there would otherwise give it a place of its
  // own and shift the icon.
  glow.GetOrAdd<LayoutHints>().SetIgnoreLayout(true);
  glow.SetSiblingIndex(iconNode.SiblingIndex());  // Just behind the icon.
  _effects = &glow.Add<MarathonStreakEffectsGraphic>(glow.Add<Mesh>(), iconNode);
}

void MarathonStreakJuice::OnActivated() {
  if (_wiring.progressChanged) {
    _wiring.progressChanged->RegisterListener({this, &MarathonStreakJuice::OnProgressChanged});
  }
  _readyAt = Time::UnscaledElapsed() + _wiring.entranceDelay;
  if (_wiring.playerLevelInfo) SetStreak(_wiring.playerLevelInfo->Value().CurrentMarathonStreak, true);
}

// Reads the streak once more. If it is already being presented, `SetStreak` returns early and the
// animation isn't restarted.
void MarathonStreakJuice::OnStarted() {
  if (_wiring.playerLevelInfo) SetStreak(_wiring.playerLevelInfo->Value().CurrentMarathonStreak, true);
}

void MarathonStreakJuice::OnDeactivated() {
  if (_wiring.progressChanged) {
    _wiring.progressChanged->UnregisterListener({this, &MarathonStreakJuice::OnProgressChanged});
  }
  Tweens::Kill(this);
  _presenting = false;
  if (!_unlitIcon) return;
  ResetTransforms();
  SetLit(true);
  if (_effects) _effects->Clear();
}

void MarathonStreakJuice::OnDestroyed() {
  Tweens::Kill(this);
  if (_wiring.streakIcon && _wiring.streakIcon->IsAlive()) _wiring.streakIcon->SetColor(_iconColor);
  if (_effects) _effects->GetNode().Destroy();
  if (_unlitIcon) _unlitIcon->GetNode().Destroy();
}

void MarathonStreakJuice::OnProgressChanged(const PlayerLevelInfo& info) {
  // The event carries the record of the variable it belongs to; one that came from elsewhere is not ours.
  if (_wiring.playerLevelInfo && info == _wiring.playerLevelInfo->Value()) SetStreak(info.CurrentMarathonStreak, true);
}

void MarathonStreakJuice::SetStreak(int streak, bool animate) {
  const int s = std::max(0, streak);
  if (animate && _presenting && s == _displayedStreak) return;
  const int shown = _lastShownStreak;
  _displayedStreak = s;
  if (!_wiring.streakIcon || !_unlitIcon) return;

  Tweens::Kill(this);
  // Restores the full colour as well, so it has to come before `SetLit`, which sets the alpha.
  ResetTransforms();
  if (_effects) _effects->Clear();
  if (_wiring.streakText) _wiring.streakText->SetNumber(s);
  const float heat = HeatForStreak(s, _wiring.fullHeatStreak);
  SetLit(true);

  if (s == 0) {
    _lastShownStreak = 0;
    _presenting = false;
    return;
  }
  if (IsActiveAndEnabled() && animate) {
    _presenting = true;
    // Waits out the rest of the entrance: with a delay of 1 s, a call 0.4 s after activation waits
    // 0.6 s.
    const auto delay = static_cast<float>(std::max(0.0, _readyAt - Time::UnscaledElapsed()));
    // From 0 to 1 the flame starts unlit and ignites; from 3 to 4 it stays lit and bursts; at an
    // unchanged streak it goes straight to breathing.
    if (shown < s) {
      if (shown < 1) SetLit(false);
      PlayGain(heat, shown < 1, delay);
    } else {
      if (_effects) _effects->SetHeat(heat);
      StartIdle(heat, delay);
    }
    return;
  }
  _presenting = false;
  _lastShownStreak = s;
  if (_effects) _effects->SetHeat(heat);
}

void MarathonStreakJuice::SetLit(bool lit) const {
  _wiring.streakIcon->SetColor(_iconColor.WithAlpha(lit ? _iconColor.a : 0));
  _unlitIcon->SetAlpha(lit ? 0 : 1);
}

void MarathonStreakJuice::ResetTransforms() const {
  _wiring.streakIcon->GetNode().SetScale(_iconScale).SetPosition(_iconPosition).SetRotation(_iconRotation);
  _wiring.streakIcon->SetColor(_iconColor);
  if (_wiring.streakText) {
    _wiring.streakText->GetNode().SetScale(_textScale);
    _wiring.streakText->SetColor(_textColor);
  }
}

// Squash for 0.12 s, stretch and jump for 0.18 s, landing for 0.22 s and a last 0.22 s to settle.
// The warm colour carries the icon's own alpha, so on ignition the lit flame fades in as the unlit
// one fades out.
void MarathonStreakJuice::PlayGain(float heat, bool ignition, float delay) {
  Node& icon = _wiring.streakIcon->GetNode();
  const Color warm{1, 0.96f, 0.8f, _iconColor.a};
  const Tween sequence = Tweens::Sequence(this).SetUnscaled().SetDelay(delay);
  sequence.Append(Tweens::Scale(icon).To(_iconScale * Vec2(1.12f, 0.78f), 0.12f).SetEase(Ease::InQuad))
      .AppendCallback({this,
                       [this, heat, ignition] {
                         // Recorded here and not in `SetStreak`, so a gain stopped during the
                         // delay or the squash is played again next time.
                         _lastShownStreak = _displayedStreak;
                         if (!_effects) return;
                         _effects->SetHeat(heat);
                         _effects->Burst(ignition ? 1 : 0.7f);
                       }})
      .Append(Tweens::Scale(icon).To(_iconScale * Vec2(0.92f, 1.18f), 0.18f).SetEase(Ease::OutCubic))
      .Join(Tweens::Position(icon).To(_iconPosition + Vec2(0, 12), 0.18f).SetEase(Ease::OutQuad))
      .Join(Tweens::ColorOf(*_wiring.streakIcon).To(warm, 0.1f))
      .Join(Tweens::Alpha(*_unlitIcon).To(0, 0.14f))
      .Append(Tweens::Scale(icon).To(_iconScale * 1.07f, 0.16f).SetEase(Ease::InOutSine))
      .Join(Tweens::Position(icon).To(_iconPosition, 0.22f).SetEase(Ease::OutBounce))
      .Join(Tweens::ColorOf(*_wiring.streakIcon).To(_iconColor, 0.22f))
      .Append(Tweens::Scale(icon).To(_iconScale, 0.22f).SetEase(Ease::OutBack));
  if (Label* text = _wiring.streakText) {
    Node& count = text->GetNode();
    // Timed to the flame: the count swells as the squash ends at 0.12 s and shrinks from 0.28 s,
    // when its swelling of 0.16 s is done.
    sequence.Insert(0.12f, Tweens::Scale(count).To(_textScale * 1.22f, 0.16f).SetEase(Ease::OutQuad))
        .Insert(0.12f, Tweens::ColorOf(*text).To(Color{1, 0.8f, 0.3f, _textColor.a}, 0.1f))
        .Insert(0.28f, Tweens::Scale(count).To(_textScale, 0.28f).SetEase(Ease::OutBack))
        .Insert(0.28f, Tweens::ColorOf(*text).To(_textColor, 0.25f));
  }
  sequence.OnComplete({this, [this, heat] { StartIdle(heat, 0); }});
}

void MarathonStreakJuice::StartIdle(float heat, float delay) {
  Node& icon = _wiring.streakIcon->GetNode();
  const float h = Clamp01(heat);
  // Hotter flames breathe faster: a half breath takes 1.1 s at heat 0.25 and 0.65 s at heat 1.
  const float half = 1.25f - 0.6f * h;
  Tweens::Sequence(this)
      .SetUnscaled()
      .SetDelay(delay)
      .SetLoops(Tween::kForever, Loop::Yoyo)
      .Append(Tweens::Scale(icon).To(_iconScale * Vec2(1 + 0.035f * h, 1 + 0.075f * h), half).SetEase(Ease::InOutSine))
      .Join(Tweens::Position(icon).To(_iconPosition + Vec2(0, 2 + 4 * h), half).SetEase(Ease::InOutSine))
      .Join(Tweens::Rotation(icon).To(_iconRotation + 2 * h, half).SetEase(Ease::InOutSine));
}

}  // namespace Brackenhold::Game::Board
