// The tutorial panel: the guide, its speech bubble, the pointing hand and the overlay, with skip and continue.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "meta/tutorial/core/tutorial_panel.h"
#include "meta/tutorial/hooks/tutorial_above_overlay.h"
#include "meta/tutorial/hooks/tutorial_keep_clear.h"
#include "meta/tutorial/hooks/tutorial_target.h"
#include "meta/tutorial/views/guide_clearance.h"
#include "meta/tutorial/views/tutorial_character_view.h"
#include "meta/tutorial/views/tutorial_dialogue_view.h"
#include "meta/tutorial/views/tutorial_guide_hand_view.h"
#include "meta/tutorial/views/tutorial_overlay_view.h"
#include "ui/framework/vexa_panel.h"
#include "ui/views/confirm_view.h"

namespace Brackenhold::Meta::Tutorial {

/// How the guide and its bubble stand: the rectangles whose anchors, pivot, position and size they take, and where on
/// the bubble's edge its tail stands, with its turn from pointing down.
struct TutorialStance {
  const Node& characterAnchor;
  const Node& dialogueAnchor;
  Vec2 tailPoint = Anchor::kBottomLeft;
  float tailRotation = 0;
};

/// One place of the guide, for one display mode, with where its bubble goes.
struct TutorialPlacement {
  TutorialPlacementId id;
  TutorialCharacterDisplayMode displayMode;
  /// Rectangles whose anchors, pivot, position and size the guide and the bubble take.
  const Node& characterAnchor;
  const Node& dialogueAnchor;
  float characterRotationZ = 0;
  TutorialCharacterMoveDirection defaultEnterFrom = TutorialCharacterMoveDirection::Left;
  TutorialCharacterMoveDirection defaultExitTo = TutorialCharacterMoveDirection::Left;
  /// Where on the bubble's edge its tail stands, and its turn from pointing down.
  Vec2 tailPoint = Anchor::kBottomLeft;
  float tailRotation = 0;
  /// For a guide that stands over or under its bubble: the guide beside it instead, shorter if narrower, where the
  /// screen leaves it no clear place otherwise.
  std::optional<TutorialStance> sideBySide;
};

/// Layers, in drawing and for touches: the screen, the overlay, lifted targets, the guide's picture, the praise for a
/// guess, the bubble and the hand, and a skip confirmation.
class TutorialUIView final : public Ui::VexaPanel, public ITutorialPanel {
 public:
  /// The guide's picture stands below the praise that flies over the board, so that the praise stays readable.
  static constexpr int kCharacterOrder = TutorialTarget::kLiftedOrder + 1;
  static_assert(kCharacterOrder < TutorialAboveOverlay::kOrder);
  static constexpr int kGuideOrder = TutorialAboveOverlay::kOrder + 1;
  static constexpr int kConfirmOrder = kGuideOrder + 1;
  /// How long the guide and its bubble take to move aside for a new line.
  static constexpr float kGlideSeconds = 0.25f;

  struct Wiring {
    Ui::PanelFrame frame;
    /// The guide and its bubble, which it moves up or down together so that they leave readable what the lesson is
    /// about: what it lifts or points at and what screens mark with `TutorialKeepClear`.
    Node& guideGroup;
    /// Where the group may stand.
    const Node& guideRoom;
    float keepClearGap = 0;
    TutorialCharacterView& characterView;
    TutorialDialogueView& dialogueView;
    TutorialGuideHandView& guideHandView;
    TutorialOverlayView& overlayView;
    Node& bubbleTail;
    Button& skipButton;
    Button& continueButton;
    /// Shown with the continue button.
    Node& nextTextParent;
    std::vector<TutorialPlacement> placements;
  };

  explicit TutorialUIView(Wiring wiring);

  const Component& PanelComponent() const override { return *this; }

  void ShowOverlay() override { _wiring.overlayView.Show(); }
  void HideOverlay() override { _wiring.overlayView.Hide(); }
  void PlayDialogue(const std::string& term, const TermParameters& parameters) override;
  Routine PlayDialogueRoutine(std::string term, TermParameters parameters) override;
  void HideDialogue() override { _wiring.dialogueView.HideInstant(); }
  Routine HideDialogueRoutine() override;
  void PlayCharacter(const TutorialCharacterState& state) override { ShowCharacterAt(state); }
  Routine PlayCharacterRoutine(TutorialCharacterState state) override;
  void HideCharacter() override { _wiring.characterView.Hide(); }
  void HideCharacter(TutorialCharacterMoveDirection exitTo) override { _wiring.characterView.Hide(exitTo); }
  Routine HideCharacterRoutine() override;
  Routine HideCharacterRoutine(TutorialCharacterMoveDirection exitTo) override;
  void SetCharacterExpression(TutorialCharacterExpression expression) override;
  void PointTo(TutorialTargetId targetId) override;
  void PointTo(TutorialTargetId targetId, int index) override;
  void PointToWithoutHighlight(TutorialTargetId targetId) override;
  void HidePointer() override { _wiring.guideHandView.Hide(); }
  void PlayHandIdleAnimation() override { _wiring.guideHandView.PlayIdleAnimation(); }
  void StopHandIdleAnimation() override { _wiring.guideHandView.StopIdleAnimation(true); }
  void EnableTarget(TutorialTargetId targetId) override;
  void DisableTarget(TutorialTargetId targetId) override;
  void SetContinueButtonActive(bool isActive) override;
  void SetSkipButtonActive(bool isActive) override { ShowSkipButton(isActive); }
  /// A lesson that no longer offers the skip takes back its question too.
  void ShowSkipButton(bool show) override;
  /// The panel has no ability buttons of its own: the board's are lifted instead.
  void SetAbilityButtonsVisible(bool /*isVisible*/) override {}
  void HideAll() override;

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void Tick() override;
  void LateTick() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  /// Returns the guide's entrance.
  Tween ShowCharacterAt(const TutorialCharacterState& state);
  /// The placement's own stance, or its side-by-side one once that has been taken.
  TutorialStance Stance() const;
  void StandSideBySide();
  void PlaceTail(const TutorialStance& stance);
  /// Where the group moves the guide and its bubble, from where it `stands`, to clear every row of a list or its
  /// highest, and where `whereRoom` counts what it leaves readable where it has the room; none while neither shows.
  std::optional<Clearing> FindPlace(TutorialKeepClear::OfAKind ofAKind, TutorialKeepClear::WhereRoom whereRoom,
                                    std::optional<float> stands) const;
  void MoveGroup(const std::optional<Clearing>& place);
  /// Where the guide and its bubble stand without the group's move; none while neither shows.
  std::optional<Rect> GuideRestBounds() const;
  std::vector<Rect> KeepClearBounds(TutorialKeepClear::OfAKind ofAKind, TutorialKeepClear::WhereRoom whereRoom) const;
  const TutorialPlacement* GetPlacement(TutorialPlacementId id, TutorialCharacterDisplayMode displayMode) const;
  void PointAndLift(TutorialTarget* target, TutorialTargetId targetId, bool lift);
  void Lift(TutorialTarget& target);
  void ClearAllTargetLayers();
  void ReportUnavailable() const;

  void OnContinueClicked() const;
  /// Asks once: a second tap that lands before the question covers the button is not a second question.
  void OnSkipClicked();
  void CloseSkipConfirmation();
  bool IsAskingToSkip() const;

  Wiring _wiring;
  const TutorialPlacement* _placement = nullptr;
  /// Kept for the rest of the placement, so that the guide does not change its stance from line to line.
  bool _sideBySide = false;
  /// Where the group stands or glides to; none while neither the guide nor its bubble shows.
  std::optional<float> _groupShift;
  /// The guide has taken another placement, where it looks for the place nearest to its own again.
  bool _newPlacement = false;
  Tween _groupGlide;
  std::vector<Handle<TutorialTarget>> _liftedTargets;
  /// The question of this view, which stands above the guide. A tap on skip while an earlier one is still fading
  /// away opens another instance beside it.
  Handle<Ui::ConfirmView> _skipQuestion;
};

TutorialUIView& BuildTutorialUIView(Node& parent);

}  // namespace Brackenhold::Meta::Tutorial
