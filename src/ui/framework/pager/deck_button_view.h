// One button of the tab bar. It grows and brightens as its page comes into view.
#pragma once

#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "meta/tutorial/hooks/tutorial_target_id.h"

namespace Brackenhold::Ui {

class DeckButtonView : public Component {
 public:
  struct Wiring {
    Button& button;
    Vec2 activeSize{80};
    Vec2 inactiveSize{60};
    Color activeColor{1, 1, 1, 1};
    Color inactiveColor{1, 1, 1, 0.5f};
    Color lockedColor{0.5f, 0.5f, 0.5f, 0.3f};
    Vec2 activeIconOffset{0};
    Vec2 inactiveIconOffset{0};
    Vec2 activeIconSize{50};
    Vec2 inactiveIconSize{40};
    /// A picture, or a label in the icon font.
    Graphic* iconImage = nullptr;
    /// What is moved and sized; without one, the icon's own node.
    Node* iconRect = nullptr;
    /// A word under the icon, coloured as the icon is and faded in with its page.
    Graphic* caption = nullptr;
    Meta::Tutorial::TutorialTargetId tutorialTargetId = Meta::Tutorial::TutorialTargetId::None;
  };

  explicit DeckButtonView(const Wiring& wiring) : _wiring(wiring) {}

  Button& GetButton() const { return _wiring.button; }
  Meta::Tutorial::TutorialTargetId TutorialTargetId() const { return _wiring.tutorialTargetId; }

  /// A click calls it with `PageIndex`.
  void Setup(Delegate<int> onButtonClicked) { _onButtonClicked = std::move(onButtonClicked); }

  void UpdateVisualState(float activeProgress, bool isLocked);
  void SetLockedState() { UpdateVisualState(0, true); }

  int PageIndex = 0;

 protected:
  void OnActivated() override { _wiring.button.onClick.Add({this, &DeckButtonView::OnClicked}); }
  void OnDeactivated() override { _wiring.button.onClick.Remove({this, &DeckButtonView::OnClicked}); }

 private:
  void OnClicked() const { _onButtonClicked(PageIndex); }

  Wiring _wiring;
  Delegate<int> _onButtonClicked;
};

}  // namespace Brackenhold::Ui
