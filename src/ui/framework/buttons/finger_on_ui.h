// A hand that follows the mouse over the interface and reacts to its button.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Ui {

enum class PointerStyle { CartoonHand = 0, WhiteGlove = 1, WhiteGloveWithOutLine = 2 };

struct PointerSet {
  Ui::PointerStyle PointerStyle = Ui::PointerStyle::CartoonHand;
  Sprite HoveringSprite;
  Sprite OnMouseDownSprite;
};

class FingerOnUI final : public Component {
 public:
  struct Wiring {
    PointerStyle pointerStyle = PointerStyle::CartoonHand;
    Node& movingUI;
    Picture& hoveringImage;
    Picture& onMouseDownImage;
    bool onlyShowOnMouseDown = false;
    bool differentImageOnClickDown = true;
    bool scaleDownOnClickDown = true;
    float scalingDownAmount = 0.15f;
    /// Per second.
    float scalingSpeed = 1.5f;
    std::vector<PointerSet> pointerSets;
  };

  /// It follows the pointer, whose moves bring frames.
  explicit FingerOnUI(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

 private:
  void OnCreated() override { InitializePointerImages(); }
  void Tick() override;

  void InitializePointerImages() const;
  void MoveFinger(Vec2 mousePosition) const { _wiring.movingUI.SetWorldPosition(mousePosition); }
  void SwitchImages() const;
  void ShowImages(bool isDown) const;
  void ScalePointerImages();

  Wiring _wiring;
  /// How far the images are scaled down now.
  float _currentScaleChanges = 0;
};

}  // namespace Brackenhold::Ui
