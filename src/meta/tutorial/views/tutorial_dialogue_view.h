// The guide's speech bubble: it pops in beside the guide and types its line letter by letter, chirping as it goes.
#pragma once

#include <array>
#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/text_room.h"

namespace Brackenhold::Meta::Tutorial {

/// The whole line is shaped once and then revealed in logical order, so Persian letters keep their joined forms and
/// lines never jump while it types.
class TutorialDialogueView final : public Component {
 public:
  struct Wiring {
    /// The bubble: switched on and off, placed and scaled.
    Node& dialogueBlock;
    LocalizedLabel& localize;
    Label& textBlock;
    /// On the text's node: room for the longest line of the lesson, so that the bubble keeps its size from line to
    /// line and its buttons stay under the player's finger.
    TextRoom& lessonRoom;
    /// Added to the position that a placement gives.
    Vec2 worldOffset{0};
    float showOvershootScale = 1.1f;
    float showDuration = 0.5f;
    float hideDuration = 0.3f;
    /// Of the shown size, at the end of the hide.
    float hideScale = 0;
    /// Otherwise the bubble goes at once.
    bool playHideAnimation = true;
    /// Seconds a character.
    float letterDelay = 0.035f;
    float chanceToPlaySfx = 0.5f;
  };

  explicit TutorialDialogueView(const Wiring& wiring) : _wiring(wiring) {}

  /// Pops the bubble in with its letters hidden; returns the pop.
  Tween Show(const std::string& term, const TermParameters& parameters);
  Tween HideAnimated();
  void HideInstant();
  /// Takes the placement's anchors, pivot, position and width; a hidden bubble takes them at its next show.
  void MoveTo(const Node& dialogueAnchor);

  void ShowTextLetterByLetter();
  /// The next step shows the whole line.
  void SkipTypewriter();
  void StopTypewriter();
  bool CanPlayTypewriter() const;
  bool IsTyping() const { return static_cast<bool>(_typewriterRoutine); }
  /// The bubble, or null while it is hidden.
  const Node* VisibleRect() const;

 private:
  void OnCreated() override;
  void OnDeactivated() override;

  Routine TypeLetters();
  /// Every line of the lesson that `term` belongs to, "Tutorial/<lesson>/<step>", told with `parameters`.
  void KeepRoomForLesson(const std::string& term, const TermParameters& parameters);
  void ApplyPendingAnchor();
  void KillTweens();

  Wiring _wiring;
  Vec2 _initialScale{1};
  Handle<const Node> _pendingAnchor;
  Tween _showTween;
  Tween _hideTween;
  RoutineHandle _typewriterRoutine;
  bool _skipTypewriter = false;
};

}  // namespace Brackenhold::Meta::Tutorial
