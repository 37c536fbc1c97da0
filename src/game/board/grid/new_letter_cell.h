// One square of the guess grid. It shows a typed letter on its front, turns over to show a revealed letter on its back
// in the colour of its status, and carries the mark of a letter that the lamp showed.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/core/per_run.h"
#include "engine/tween/effect_player.h"
#include "engine/tween/two_sided_card.h"
#include "engine/ui/label.h"
#include "engine/ui/shape.h"
#include "game/board/grid/letter_reveal_feedback.h"
#include "game/board/hints/hint_events.h"
#include "game/records/level_save_data_model.h"

namespace Brackenhold::Game::Board {

class NewLetterCell final : public Component {
 public:
  struct Wiring {
    /// The outer block, which rows size.
    Node& UIBlock;
    /// Turns over: its horizontal scale goes from 1 through 0 to -1, and a revealed cell rests at -1.
    Node& rect;
    Label& frontLetterText;
    Label& backLetterText;
    Label& hintLetterText;
    /// Clear over the front face, unless a hinted letter or a tutorial tints it.
    Shape& frontSideBg;
    Shape& backSideBg;
    Shape& backSideOutline;
    Node& hintBackground;
    Color wrongColor;
    Color correctColor;
    Color wrongPlaceColor;
    EffectPlayer& wrongFeedback;
    EffectPlayer& writeLetterFeedback;
    /// Only its length counts: it is the stagger of the win's bounce.
    EffectPlayer& submitLetterFeedback;
    EffectPlayer& deleteLetterFeedback;
    EffectPlayer& winCorrectWordFeedback;
    TwoSidedCard& twoSidedUI;
    SoundClip correctSound;
    SoundClip wrongPlaceSound;
    SoundClip revealLetterHintSound;
    float correctSoundPitch = 1;
    /// Seconds of a whole flip at speed 1.
    float revealFlipDuration = 0.22f;
    LetterRevealFeedback& revealFeedback;
    Graphic& typeIndicator;
  };

  /// The colour of every revealed letter.
  static constexpr Color SubmittedLetterColor = {230 / 255.0f, 232 / 255.0f, 236 / 255.0f, 1};
  /// A cell that carried a hint was revealed elsewhere or absent: the hint moves on to the next row.
  static inline PerRun<Event<HintData>> OnHintedLetterFail;

  explicit NewLetterCell(const Wiring& wiring) : _wiring(wiring) {}

  // Typing.
  void MakeFilled(char16_t letter);
  void MakeEmpty();
  void MakeInstantEmpty();

  // Revealing. The callback comes at the end of the flip, or of the accents of a green or yellow letter in a row that
  // did not solve the word; never for a reveal that was stopped.
  void Submit(const WordLetterValidationData& record, float delay, Callback onFinishCallback, bool newDiscovery,
              bool completeOnReveal, float speed);
  void SubmitInstantly(const WordLetterValidationData& record);
  /// Lands on the face of the status, never edge-on.
  void StopReveal();
  void SetSubmittedFace(bool submitted);
  bool IsRevealing() const { return _submitSequence.IsActive(); }
  /// Turning, celebrating or shaking.
  bool IsBusy() const {
    return IsRevealing() || _wiring.revealFeedback.IsPlaying() || _wiring.wrongFeedback.IsPlaying();
  }

  void ShowIndicator();
  void TurnOffIndicator();

  void SetHint(const HintData& hint);
  void SetHint(const HintSaveData& hint);

  void ShowWinCorrectWordFeedback(int count);
  void ShowWinEmptyFeedback(float direction, float duration, float delay);

  void WrongFeedback() { _wiring.wrongFeedback.Play(); }
  void SetFinished() { TurnOffIndicator(); }
  void SetSize(Vec2 size);
  void SetWhiteShade() { _wiring.frontSideBg.SetColor(Color::White().WithAlpha(0.4f)); }
  void RemoveWhiteShade() { _wiring.frontSideBg.SetColor(Color::White().WithAlpha(0)); }
  void SetCorrectSoundPitch(float pitch) { _wiring.correctSoundPitch = pitch; }
  void Clear() { _letter = 0; }

  Node& UIBlock() const { return _wiring.UIBlock; }
  Node& Rect() const { return _wiring.rect; }
  /// The letter carried from the start of its reveal; 0 for none. Typed letters are not stored here.
  char16_t Letter() const { return _letter; }
  bool IsOccupied() const { return _isOccupied; }
  bool IsHintEnabled() const { return _isHintEnabled; }
  LetterStatus Status() const { return _status; }
  const std::string& TypedText() const { return _wiring.frontLetterText.Text(); }

 private:
  void OnCreated() override;
  void OnDeactivated() override { StopReveal(); }
  void OnDestroyed() override;

  void ShowHintMark(const HintData& hint);
  void KeepHintUnderTypedLetter();
  void ApplyStatus(LetterStatus status);
  void PlayRevealSound(LetterStatus status) const;
  void PlayRevealHaptic(LetterStatus status, bool newDiscovery) const;
  void FinishReveal(LetterStatus status, bool newDiscovery, bool completeOnReveal, const Callback& onFinishCallback);

  Wiring _wiring;
  char16_t _letter = 0;
  bool _isOccupied = false;
  /// What the front shows while occupied.
  char16_t _typedLetter = 0;
  bool _isHintEnabled = false;
  std::optional<HintData> _hintData;
  LetterStatus _status = LetterStatus::None;
  Tween _submitSequence;
  Tween _indicatorTween;
};

/// A cell as the grid shows it; rows copy it for each letter.
NewLetterCell& BuildLetterCell(Node& parent);

}  // namespace Brackenhold::Game::Board
