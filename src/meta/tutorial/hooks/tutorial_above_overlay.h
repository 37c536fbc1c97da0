// Marks what stays in full light while a lesson dims the screen, such as the praise that flies over the board after a
// guess: it stands above the overlay and the lifted targets, and above the guide's picture, which may stand where it
// flies, but below the guide's bubble, which the player reads.
//
//   sky.Add<TutorialAboveOverlay>();
#pragma once

#include "engine/scene/component.h"
#include "meta/tutorial/hooks/tutorial_target.h"

namespace Brackenhold::Meta::Tutorial {

class TutorialAboveOverlay final : public Component {
 public:
  /// Above the lifted targets and the guide's picture, which the praise may fly past, and below the guide's bubble
  /// and hand.
  static constexpr int kOrder = TutorialTarget::kLiftedOrder + 2;

  /// The tutorial's overlay has come or gone.
  static void SetOverlayShown(bool shown);

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  /// Out of the tree's order only while the overlay shows, so that at other times the screens in front of the marked
  /// node still cover it.
  void Follow(bool overlayShown);
};

}  // namespace Brackenhold::Meta::Tutorial
