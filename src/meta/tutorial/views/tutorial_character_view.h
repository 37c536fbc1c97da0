// The guide: it slides in from an edge of the screen to its place, changes its face, and slides out again.
#pragma once

#include <optional>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/picture.h"
#include "meta/tutorial/views/tutorial_character_state.h"

namespace Brackenhold::Meta::Tutorial {

/// One of its two pictures shows at a time: the whole bird, or its head.
class TutorialCharacterView final : public Component {
 public:
  struct Wiring {
    Picture& fullBodyUIBlock;
    Picture& headOnlyUIBlock;
    float enterDuration = 0.45f;
    float exitDuration = 0.35f;
    Ease enterEase = Ease::OutBack;
    Ease exitEase = Ease::InBack;
    /// How far beside its place a slide starts or ends, in canvas units.
    float offscreenWorldOffset = 700;
  };

  explicit TutorialCharacterView(const Wiring& wiring) : _wiring(wiring) {}

  /// Places the picture on `characterAnchor` and slides it in; returns the slide, or an empty tween.
  Tween Show(const TutorialCharacterState& state, const Node* characterAnchor, float rotationZ,
             TutorialCharacterMoveDirection enterFrom, TutorialCharacterMoveDirection exitTo);
  /// Towards the direction it came with.
  Tween Hide() { return Hide(_currentExitTo); }
  Tween Hide(TutorialCharacterMoveDirection exitTo);
  void HideInstant();

  /// Keeps the display mode; does nothing before a state was shown.
  void SetExpression(TutorialCharacterExpression expression);
  /// The picture shown now, or null when hidden.
  const Node* VisibleRect() const;
  bool HasState() const { return _currentState.has_value(); }
  /// Takes the anchor's place at once with no enter direction, or slides in towards it.
  Tween MoveToAnchor(const Node& anchor, TutorialCharacterMoveDirection enterFrom);
  /// Takes the anchor's place from where it is drawn now, gliding there.
  Tween GlideToAnchor(const Node& anchor, float seconds);

 private:
  void OnDeactivated() override { ForceKillTweens(); }

  Picture& GetActiveCharacterBlock() const;
  void SetDisplayMode(TutorialCharacterDisplayMode displayMode) const;
  void SetExpression(TutorialCharacterExpression expression, TutorialCharacterDisplayMode displayMode) const;
  Vec2 GetOffscreenWorldPosition(Vec2 targetWorldPosition, TutorialCharacterMoveDirection direction) const;
  void ForceKillTweens() { _moveTween.Kill(); }

  Wiring _wiring;
  std::optional<TutorialCharacterState> _currentState;
  TutorialCharacterMoveDirection _currentExitTo = TutorialCharacterMoveDirection::None;
  Tween _moveTween;
};

}  // namespace Brackenhold::Meta::Tutorial
