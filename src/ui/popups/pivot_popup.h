// A bubble that points at a spot, fits its text or content, and stays until the player presses elsewhere or goes back.
#pragma once

#include <string>

#include "engine/localization/localized_label.h"
#include "engine/tween/tween.h"
#include "engine/ui/group.h"
#include "ui/framework/message_popup.h"

namespace Brackenhold::Ui {

struct PivotPopupData {
  /// Builds one node under the given parent, to be shown in place of the text.
  Delegate<Node&> content;
  /// A term. Without one, `messageString` is shown as it is.
  std::string message;
  std::string messageString;
  bool isRightToLeftText = false;
  /// In world space; used when there is no `targetTransform`.
  Vec2 targetPosition{0};
  Handle<Node> targetTransform;
  /// The point of the target to point at, and below, the point of the bubble that sits on it.
  Vec2 targetAnchor = Anchor::kCenter;
  Vec2 positionOffset{0};
  bool useScreenPosition = false;
  /// In pixels.
  Vec2 screenPosition{0};
  Vec2 pivot = Anchor::kCenter;
  /// Zero leaves the limit to the popup.
  float minimumWidth = 0;
  float maximumWidth = 0;
  /// From zero up, the term's "value".
  int unlockLevel = -1;
};

/// Its node covers the screen, and the root block is the bubble.
class PivotPopup final : public MessagePopup {
 public:
  /// Between the bubble's edge and its content, on each side.
  static constexpr Vec2 kPadding{36, 28};

  struct Wiring {
    Node& rootBlock;
    Group& canvasGroup;
    Node& contentRoot;
    /// Drawn pointing down, with its pivot on its upper edge.
    Node& tail;
    LocalizedLabel& messageLocalize;
  };

  /// Its tick hears the back key and a press outside, which come with a frame.
  explicit PivotPopup(const Wiring& wiring)
      : MessagePopup(MessagePopupIds::PIVOTPOPUP, wiring.rootBlock), _wiring(wiring) {
    TickOnlyInFramesThatRun();
  }

  void SetPosition(Vec2 worldPosition) override;
  void AnimateToHide() override;
  void Close();

 private:
  void OnShow(const PanelData& data) override;
  void Tick() override;

  void ApplyContent(const PivotPopupData& data);
  void ApplyPivot(Vec2 pivot);
  bool TryCreateCustomContent(const Delegate<Node&>& content);
  void ResizeToContent(float minimumWidth, float maximumWidth);
  Vec2 MeasureText(float availableWidth) const;
  Vec2 MeasureCustomContent(Vec2 available) const;
  void Place(const PivotPopupData& data);
  void AimTail(Vec2 worldPoint) const;
  void ClampToVisibleArea() const;
  void PlayShowAnimation();
  /// One animation at a time; the popup's own tweens end with it anyway.
  void KillAnimation() { _animation.Kill(); }
  void Animate(float opacity, float scale, float seconds, Ease fadeEase, Ease scaleEase);

  Wiring _wiring;
  Tween _animation;
  Node* _customContent = nullptr;
  bool _isClosing = false;
};

PivotPopup& BuildPivotPopup(Node& parent);

}  // namespace Brackenhold::Ui
