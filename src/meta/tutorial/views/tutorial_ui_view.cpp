/*
 * Carries a lesson's commands to the guide, bubble, hand and overlay, and each frame shifts the
 * guide's group off whatever must stay readable. ShowCharacterAt picks the placement; LateTick
 * then measures where guide and bubble would rest without the shift, asks ClearingShift for a
 * place and hands it to MoveGroup. Lifted targets are remembered both to be dropped together and
 * to be kept clear. The panel registers with TutorialManager when shown and withdraws when hidden,
 * deactivated or destroyed.
 */
#include "meta/tutorial/views/tutorial_ui_view.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/sorting_override.h"
#include "meta/tutorial/core/tutorial_manager.h"
#include "meta/tutorial/hooks/tutorial_events.h"
#include "meta/tutorial/hooks/tutorial_keep_clear.h"
#include "meta/tutorial/views/guide_clearance.h"
#include "ui/views/confirm_view.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

// An empty tween, such as HideAnimated returns when it hides the bubble at once, ends the wait
// immediately.
Routine UntilFinished(Tween tween) {
  if (tween) co_await tween.Finished();
}

}  // namespace

TutorialUIView::TutorialUIView(Wiring wiring)
    : VexaPanel(Ui::LurbinPanelIds::TUTORVIEW, wiring.frame), _wiring(std::move(wiring)) {}

// Life.

void TutorialUIView::OnCreated() {
  VexaPanel::OnCreated();
  HideAll();
}

void TutorialUIView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.skipButton.onClick.Add({this, &TutorialUIView::OnSkipClicked});
  _wiring.continueButton.onClick.Add({this, &TutorialUIView::OnContinueClicked});
}

void TutorialUIView::OnDeactivated() {
  ReportUnavailable();
  HideAll();
  CloseSkipConfirmation();
  VexaPanel::OnDeactivated();
  _wiring.skipButton.onClick.Remove({this, &TutorialUIView::OnSkipClicked});
  _wiring.continueButton.onClick.Remove({this, &TutorialUIView::OnContinueClicked});
}

void TutorialUIView::OnDestroyed() {
  ReportUnavailable();
  VexaPanel::OnDestroyed();
}

// The back key belongs to the tutorial while it shows: leaving would cancel the lesson and drop a held win.
void TutorialUIView::Tick() {
  VexaPanel::Tick();
  if (Input::BackPressedThisFrame() && !EscapeConsumedThisFrame()) ConsumeEscape();
}

// Every frame, since a target or a marked text may move; a still screen is still a still picture. Every row of a list
// readable, and what is kept clear where there is room, come before the placement's own stance: side by side, the
// guide is shorter and its bubble narrower, and finds room beside every row, or below the counters at the top, where
// standing tall it finds it only beside the highest row, or over the counters.
void TutorialUIView::LateTick() {
  using enum TutorialKeepClear::OfAKind;
  using WhereRoom = TutorialKeepClear::WhereRoom;
  // After a change of placement the old shift is withheld, so the search does not start from where
  // the last placement had moved the group. The exchange clears the flag, so this holds for one
  // frame only.
  std::optional<float> stands = std::exchange(_newPlacement, false) ? std::nullopt : _groupShift;
  std::optional<Clearing> place = FindPlace(Every, WhereRoom::Counts, stands);
  // Reached only when the present stance cannot clear everything and the placement offers another.
  // The flag then stays set until another placement or HideAll, so the extra layout pass is not
  // repeated each frame.
  if (place && !place->clear && !_sideBySide && _placement && _placement->sideBySide) {
    StandSideBySide();
    Layout::RebuildPending();  // laid out at once, to be measured again
    stands = std::nullopt;
    place = FindPlace(Every, WhereRoom::Counts, stands);
  }
  // The demands are eased one at a time: first what is kept clear only where there is room, then
  // all rows but the highest. If even that leaves no clear place, the last one found is still
  // used.
  if (place && !place->clear) place = FindPlace(Every, WhereRoom::Ignored, stands);
  if (place && !place->clear) place = FindPlace(Highest, WhereRoom::Ignored, stands);
  MoveGroup(place);
}

// The guide takes its first place at once and glides to every later one, as it moves everywhere else: a new line or
// a change of stance never makes it jump.
void TutorialUIView::MoveGroup(const std::optional<Clearing>& place) {
  Node& group = _wiring.guideGroup;
  // No place means that neither guide nor bubble shows: the group returns to 0 and the shift is
  // emptied, which lets the next place be taken without a glide.
  if (!place || !_groupShift) {
    _groupGlide.Kill();
    group.SetPosition({0, place ? place->shift : 0});
    _groupShift = place ? std::optional(place->shift) : std::nullopt;
    return;
  }
  // Differences below 1 are ignored, so small changes in the measurements do not restart the
  // glide. From 120, a new shift of 120.6 is dropped and one of 122 is followed.
  if (std::abs(place->shift - *_groupShift) < 1) return;
  // The end of the glide is stored, not the present position, so the frames in between compare
  // with where the group is going.
  _groupShift = place->shift;
  _groupGlide.Kill();
  _groupGlide = Tweens::PositionY(group).To(place->shift, kGlideSeconds).SetEase(Ease::InOutSine).SetOwner(this);
}

std::optional<Clearing> TutorialUIView::FindPlace(TutorialKeepClear::OfAKind ofAKind,
                                                  TutorialKeepClear::WhereRoom whereRoom,
                                                  std::optional<float> stands) const {
  const std::optional<Rect> guide = GuideRestBounds();
  if (!guide) return std::nullopt;
  return ClearingShift(*guide, KeepClearBounds(ofAKind, whereRoom), RestBounds(_wiring.guideRoom), _wiring.keepClearGap,
                       stands);
}

std::optional<Rect> TutorialUIView::GuideRestBounds() const {
  std::optional<Rect> bounds;
  const auto add = [&bounds](const Rect& rect) { bounds = bounds ? Union(*bounds, rect) : rect; };
  // The guide's place, not where its entrance has brought it so far.
  if (_placement && _wiring.characterView.VisibleRect()) add(RestBounds(Stance().characterAnchor));
  if (const Node* bubble = _wiring.dialogueView.VisibleRect()) {
    // The bubble moves with the group, so the group's offset is taken out again; otherwise each
    // shift would feed into the next measurement. With the group at 80, a lower edge at 300 counts
    // as 220. The live position is read instead of _groupShift, which is already at its end value
    // during a glide.
    const Vec2 moved{0, _wiring.guideGroup.Position().y};
    const Rect placed = RestBounds(*bubble);
    add({placed.min - moved, placed.max - moved});
  }
  return bounds;
}

std::vector<Rect> TutorialUIView::KeepClearBounds(TutorialKeepClear::OfAKind ofAKind,
                                                  TutorialKeepClear::WhereRoom whereRoom) const {
  std::vector<Rect> bounds;
  for (const Handle<TutorialTarget>& target : _liftedTargets) {
    // A lifted target may be gone or switched off by now, so the handle, its block and the block's
    // visibility are tested in that order.
    if (const Node* block = target ? target->UIBlock() : nullptr; block && block->IsActiveInHierarchy()) {
      bounds.push_back(RestBounds(*block));
    }
  }
  if (const Node& hand = _wiring.guideHandView.GetNode(); hand.IsActiveInHierarchy())
    bounds.push_back(RestBounds(hand));
  for (const Node* marked : TutorialKeepClear::Active(ofAKind, whereRoom)) {
    if (marked->IsActiveInHierarchy()) bounds.push_back(RestBounds(*marked));
  }
  return bounds;
}

void TutorialUIView::OnPanelShow(const Ui::PanelData& /*data*/) {
  if (TutorialManager* manager = TutorialManager::Instance()) manager->SetActiveView(*this);
  HideAll();
}

void TutorialUIView::OnPanelHide() {
  ReportUnavailable();
  HideAll();
  CloseSkipConfirmation();
}

void TutorialUIView::ReportUnavailable() const {
  if (TutorialManager* manager = TutorialManager::Instance()) manager->ClearActiveView(*this);
}

// The bubble.

void TutorialUIView::PlayDialogue(const std::string& term, const TermParameters& parameters) {
  _wiring.dialogueView.Show(term, parameters);
}

// The term and parameters are taken by value because the routine outlives the call: references
// could dangle after the first wait.
Routine TutorialUIView::PlayDialogueRoutine(std::string term, TermParameters parameters) {
  TutorialDialogueView& dialogue = _wiring.dialogueView;
  co_await UntilFinished(dialogue.Show(term, parameters));
  // The wait below also ends when the bubble goes out of sight, so it does not depend on the
  // typing alone to finish.
  dialogue.ShowTextLetterByLetter();
  while (dialogue.IsTyping() && dialogue.CanPlayTypewriter()) co_await NextFrame();
}

Routine TutorialUIView::HideDialogueRoutine() { co_await UntilFinished(_wiring.dialogueView.HideAnimated()); }

// The guide.

Tween TutorialUIView::ShowCharacterAt(const TutorialCharacterState& state) {
  const TutorialPlacement* placement = GetPlacement(state.placementId, state.displayMode);
  // An unknown placement leaves guide and bubble as they are, and a routine waiting for the
  // entrance goes on at once.
  if (!placement) return {};
  // The state's own values count only with their flags: a rotationZ of 15 without overrideRotation
  // is ignored in favour of the placement's.
  const float rotation = state.overrideRotation ? state.rotationZ : placement->characterRotationZ;
  const auto enterFrom = state.overrideEnterDirection ? state.enterFrom : placement->defaultEnterFrom;
  const auto exitTo = state.overrideExitDirection ? state.exitTo : placement->defaultExitTo;
  // Placements are compared by address, and _placement points into _wiring.placements, so that
  // vector must not change after construction. Showing the same placement again keeps the stance
  // and the shift it already has.
  if (placement != _placement) {
    _sideBySide = false;
    _newPlacement = true;
  }
  // Stance reads this member, so it must be set before the call below.
  _placement = placement;
  const TutorialStance stance = Stance();
  const Tween entrance = _wiring.characterView.Show(state, &stance.characterAnchor, rotation, enterFrom, exitTo);
  _wiring.dialogueView.MoveTo(stance.dialogueAnchor);
  PlaceTail(stance);
  return entrance;
}

TutorialStance TutorialUIView::Stance() const {
  // The optional is not tested here: _sideBySide is set only after LateTick has found this stance
  // in the current placement, and ShowCharacterAt clears the flag before it takes another. Callers
  // must also make sure that a placement has been set.
  if (_sideBySide) return *_placement->sideBySide;
  return {.characterAnchor = _placement->characterAnchor,
          .dialogueAnchor = _placement->dialogueAnchor,
          .tailPoint = _placement->tailPoint,
          .tailRotation = _placement->tailRotation};
}

void TutorialUIView::StandSideBySide() {
  _sideBySide = true;
  const TutorialStance stance = Stance();
  // The bubble can show without the guide; then there is nothing to glide, but bubble and tail
  // still take the new stance.
  if (_wiring.characterView.VisibleRect()) _wiring.characterView.GlideToAnchor(stance.characterAnchor, kGlideSeconds);
  _wiring.dialogueView.MoveTo(stance.dialogueAnchor);
  PlaceTail(stance);
}

void TutorialUIView::PlaceTail(const TutorialStance& stance) {
  // With both anchors on one point and no offset, the tail stays at the same fraction of the
  // bubble's edge whatever size the bubble takes.
  _wiring.bubbleTail.SetAnchors(stance.tailPoint, stance.tailPoint)
      .SetPosition({0, 0})
      .SetRotation(stance.tailRotation);
}

const TutorialPlacement* TutorialUIView::GetPlacement(TutorialPlacementId id,
                                                      TutorialCharacterDisplayMode displayMode) const {
  // Both the id and the display mode must match; among duplicates the first entry wins.
  const auto found = std::ranges::find_if(_wiring.placements, [&](const TutorialPlacement& placement) {
    return placement.id == id && placement.displayMode == displayMode;
  });
  if (found != _wiring.placements.end()) return &*found;
  Log::Warning("Tutorial placement not found: {}, {}", id, displayMode);
  return nullptr;
}

Routine TutorialUIView::PlayCharacterRoutine(TutorialCharacterState state) {
  co_await UntilFinished(ShowCharacterAt(state));
}

Routine TutorialUIView::HideCharacterRoutine() { co_await UntilFinished(_wiring.characterView.Hide()); }

Routine TutorialUIView::HideCharacterRoutine(TutorialCharacterMoveDirection exitTo) {
  co_await UntilFinished(_wiring.characterView.Hide(exitTo));
}

void TutorialUIView::SetCharacterExpression(TutorialCharacterExpression expression) {
  _wiring.characterView.SetExpression(expression);
}

// Targets.

void TutorialUIView::PointTo(TutorialTargetId targetId) {
  PointAndLift(TutorialTargetRegistry::Get(targetId), targetId, true);
}

void TutorialUIView::PointTo(TutorialTargetId targetId, int index) {
  const std::vector<TutorialTarget*> targets = TutorialTargetRegistry::GetAll(targetId);
  // This test must precede the clamp, whose upper bound would be -1 for an empty list, below its
  // lower bound.
  if (targets.empty()) return PointAndLift(nullptr, targetId, true);
  // Out of range indices go to the nearest end: with three targets, 7 picks the last and -1 the
  // first.
  PointAndLift(targets[std::clamp(index, 0, static_cast<int>(targets.size()) - 1)], targetId, true);
}

void TutorialUIView::PointToWithoutHighlight(TutorialTargetId targetId) {
  PointAndLift(TutorialTargetRegistry::Get(targetId), targetId, false);
}

void TutorialUIView::PointAndLift(TutorialTarget* target, TutorialTargetId targetId, bool lift) {
  // A target without a block is neither pointed at nor lifted, and the hand stays as it was.
  if (!target || !target->UIBlock()) return Log::Warning("Tutorial target not found when pointing: {}", targetId);
  _wiring.guideHandView.PointTo(target->UIBlock());
  if (lift) Lift(*target);
}

void TutorialUIView::EnableTarget(TutorialTargetId targetId) {
  const std::vector<TutorialTarget*> targets = TutorialTargetRegistry::GetAll(targetId);
  if (targets.empty()) return Log::Warning("Tutorial target not found when enabling: {}", targetId);
  for (TutorialTarget* target : targets) Lift(*target);
}

void TutorialUIView::DisableTarget(TutorialTargetId targetId) {
  const std::vector<TutorialTarget*> targets = TutorialTargetRegistry::GetAll(targetId);
  if (targets.empty()) return Log::Warning("Tutorial target not found when disabling: {}", targetId);
  // Goes through the registry's list backwards, opposite to EnableTarget. Every target with this
  // id is dropped, including those that this panel has not listed as lifted.
  for (TutorialTarget* target : std::views::reverse(targets)) {
    target->Drop();
    std::erase(_liftedTargets, Handle<TutorialTarget>(target));
  }
}

void TutorialUIView::Lift(TutorialTarget& target) {
  target.Lift();
  // A target lifted again is still listed once, so ClearAllTargetLayers drops it once.
  if (std::ranges::find(_liftedTargets, Handle<TutorialTarget>(target)) == _liftedTargets.end()) {
    _liftedTargets.emplace_back(target);
  }
}

void TutorialUIView::ClearAllTargetLayers() {
  // The list is emptied before the first Drop, so a call that came back here meanwhile would find
  // nothing left to drop.
  for (const Handle<TutorialTarget>& target : std::exchange(_liftedTargets, {})) {
    if (target) target->Drop();
  }
}

// Buttons.

// Skipping stays where the lesson offers it: a line that waits for the player to act takes only continue away.
void TutorialUIView::SetContinueButtonActive(bool isActive) {
  _wiring.continueButton.GetNode().SetActive(isActive);
  _wiring.nextTextParent.SetActive(isActive);
}

// The skip button and its question are left alone; OnPanelHide and OnDeactivated close the
// question themselves.
void TutorialUIView::HideAll() {
  _sideBySide = false;
  ClearAllTargetLayers();
  _wiring.overlayView.Hide();
  _wiring.dialogueView.HideInstant();
  _wiring.guideHandView.Hide();
  _wiring.characterView.Hide();
  SetContinueButtonActive(false);
}

// One tap shows the whole line and asks to go on; a wait that begins after the typing counts only a later tap.
void TutorialUIView::OnContinueClicked() const {
  _wiring.dialogueView.SkipTypewriter();
  TutorialEvents::RaiseContinueRequested();
}

void TutorialUIView::ShowSkipButton(bool show) {
  _wiring.skipButton.GetNode().SetActive(show);
  if (!show) CloseSkipConfirmation();
}

void TutorialUIView::OnSkipClicked() {
  if (IsAskingToSkip()) return;
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::CONFIRMVIEW,
       Ui::ConfirmViewPanelData{.onConfirm = {this,
                                              [this] {
                                                CloseSkipConfirmation();
                                                // The manager is looked up when the player answers,
                                                // not when the question is asked, since it may be
                                                // gone by then.
                                                if (auto* manager = TutorialManager::Instance()) {
                                                  manager->SkipCurrentTutorial();
                                                }
                                              }},
                                .onCancel = {this, &TutorialUIView::CloseSkipConfirmation},
                                .messageTerm = "Tutorial/SkipTutorial"}});
  // Dispatching the signal hands back no view, so the new question is searched for among those in
  // the scenes. One that is leaving is an earlier question still fading out.
  const std::vector<Ui::ConfirmView*> questions = Scenes::FindAll<Ui::ConfirmView>();
  const auto asked = std::ranges::find_if(questions, [](const Ui::ConfirmView* view) { return !view->IsLeaving(); });
  if (asked == questions.end()) return;
  // Kept so that this question alone is raised above the guide and later closed. If none was
  // found, the handle is left as it was and the next tap can ask again.
  _skipQuestion = **asked;
  (*asked)->GetNode().GetOrAdd<SortingOverride>().SetOrder(kConfirmOrder);
}

// Only the question that this view asked: another screen's stays.
void TutorialUIView::CloseSkipConfirmation() {
  // The hide signal carries only the panel's id, so this test is what ties it to our own question.
  // It also makes repeated calls harmless, as when the panel is hidden and then deactivated.
  if (!IsAskingToSkip()) return;
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::CONFIRMVIEW});
  // Other screens ask their questions in the ordinary order.
  if (auto* sorting = _skipQuestion->GetNode().Get<SortingOverride>()) sorting->DestroyComponent();
  _skipQuestion = nullptr;
}

// The panels may have taken it away without an answer, as a change of scene does.
bool TutorialUIView::IsAskingToSkip() const {
  // The handle is tested first, because the other two conditions read through it.
  return _skipQuestion && _skipQuestion->GetNode().IsActiveInHierarchy() && !_skipQuestion->IsLeaving();
}

}  // namespace Brackenhold::Meta::Tutorial
