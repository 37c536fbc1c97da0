/*
 * Runs the screen on which a picture is restored with shards, from showing it to celebrating its
 * completion. OnPanelShow takes the session from the request, fits the board, builds a button for
 * each shard and subscribes to the session, whose events then drive the buttons and title. Holding
 * the restore button runs a routine that launches tiles in position order. The last region starts
 * a chain: the desk leaves, the frame assembles, then particles and shine follow, with each link
 * checking that the same picture is still shown. RefreshInteractionState derives what can be used
 * from the flags, so it has to run after they change.
 */
#include "meta/mosaic/screens/views/mosaic_fill_panel.h"

#include <algorithm>

#include "backend/data/config/economy_config.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"
#include "engine/ui/particle_emitter.h"
#include "engine/ui/shape.h"
#include "foundation/feedback/sound_events.h"
#include "game/resources/views/resource_display_visibility.h"
#include "meta/mosaic/screens/views/mosaic_fill_panel_opener.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"
#include "ui/popups/text_message_popup.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

/// How far past the screen's lowest edge the desk goes, at least.
constexpr float kDeskClearance = 32;
// The smallest distance the desk travels down, even if it already lies below the screen's edge.
constexpr float kShortestDeskExit = 64;

// The handle needs the session's owning Object, which the interface does not give, hence the
// cross-cast. A null session, or one that is no Object, gives a null handle.
Handle<IMosaicRestorationSession> HandleOf(IMosaicRestorationSession* session) {
  const auto* owner = dynamic_cast<const Object*>(session);
  return owner ? Handle<IMosaicRestorationSession>(*session, *owner) : nullptr;
}

/// The id with a trailing "-mosaic" taken off and every character but a letter or a digit made "_".
std::string CleanedId(std::string id) {
  // The suffix goes before the replacing, which would turn its hyphen into "_": "blue-bird-mosaic"
  // becomes "blue_bird". Only ASCII letters and digits are kept, so each byte of any other
  // character becomes its own "_".
  constexpr std::string_view kSuffix = "-mosaic";
  if (id.ends_with(kSuffix)) id.resize(id.size() - kSuffix.size());
  std::ranges::replace_if(
      id, [](char c) { return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')); }, '_');
  return id;
}

Node& ScreenRoot(const Node& node) {
  const Node* top = &node;
  while (top->Parent()) top = top->Parent();
  return const_cast<Node&>(*top);
}

}  // namespace

// The base is constructed before the members, so wiring.frame is read before the wiring is moved
// from.
MosaicFillPanel::MosaicFillPanel(Wiring wiring)
    : VexaPanel(Ui::LurbinPanelIds::MOSAICFILLPANEL, wiring.frame), _wiring(std::move(wiring)) {}

// Showing and hiding.

void MosaicFillPanel::OnPanelShow(const Ui::PanelData& data) {
  // The reset must come before _session is replaced, because DetachSessionHandlers unsubscribes
  // from the session still stored there.
  ResetForShow();
  const auto* request = data.As<MosaicFillPanelData>();
  IMosaicRestorationSession* session = request ? request->Session() : nullptr;
  // A request without a usable session leaves the panel marked as not shown, with no handlers
  // attached.
  if (!session || !session->ActivePattern()) {
    return Log::Warning("MosaicFillPanel requires an initialized restoration session.");
  }
  _session = HandleOf(session);
  _activePattern = session->ActivePattern();
  _panelIsShown = true;
  if (_wiring.freeShardButton) _wiring.freeShardButton->Initialize(session);
  UpdateTitle();
  FitArtworkToPattern();
  _wiring.mosaicRenderer.Configure(&_wiring.artWorkImage, session);
  SetUpRegionInput();
  BuildShardButtons();
  // The buttons are built first, because the handlers look them up by shard.
  AttachSessionHandlers();
  RegisterFlyingPresentation();
  WireAutoCreateButton();
  RefreshInteractionState();
  if (IsPatternComplete()) {
    // A finished picture is shown finished, never celebrated again.
    _patternsWithCompletionFeedback.insert(_activePattern);
    ShowCompletedPresentationInstantly();
    RefreshInteractionState();
  }
}

void MosaicFillPanel::ResetForShow() {
  _panelIsShown = false;
  // Animations are stopped before the colours and positions are put back; a tween still running
  // would write over them.
  StopCompletionPresentation();
  StopAutoCreate();
  DetachSessionHandlers();
  ResetCompletionPresentation();
  RegisterResourceDisplayBlocker();
  if (_wiring.freeShardButton) _wiring.freeShardButton->DeInitialize();
  StopCompletionParticles();
  StopCompletionShine();
}

void MosaicFillPanel::OnShowTransitionComplete() { SendPatternDesignEvent(PatternShownDesignEvent); }

// The session, the pattern and the shard buttons outlive hiding. The buttons are replaced on the
// next show, and all three are dropped in OnDestroyed.
void MosaicFillPanel::OnPanelHide() {
  _panelIsShown = false;
  StopCompletionPresentation();
  UnregisterResourceDisplayBlocker();
  if (_wiring.freeShardButton) _wiring.freeShardButton->DeInitialize();
  StopCompletionParticles();
  StopCompletionShine();
  StopAutoCreate();
  if (_autoCreateInput) _autoCreateInput->Clear();
  _autoCreateInput = nullptr;
  DetachSessionHandlers();
}

void MosaicFillPanel::OnDeactivated() {
  _panelIsShown = false;
  StopCompletionPresentation();
  StopAutoCreate();
  StopCompletionParticles();
  StopCompletionShine();
  DetachSessionHandlers();
  VexaPanel::OnDeactivated();
}

void MosaicFillPanel::OnDestroyed() {
  // Hiding comes first, since it unsubscribes through _session, which is let go only at the end.
  OnPanelHide();
  _wiring.mosaicRenderer.ClearSession();
  if (_session) {
    _session->EndInventoryPress();
    _session->ClearShardSelection();
  }
  DestroyShardButtons();
  _activePattern = nullptr;
  _session = nullptr;
  VexaPanel::OnDestroyed();
}

void MosaicFillPanel::RegisterResourceDisplayBlocker() {
  // The flag pairs each registration with one removal, so showing twice in a row registers once
  // and hiding twice removes once.
  if (std::exchange(_resourceDisplayBlockerRegistered, true)) return;
  Game::ResourceDisplayVisibility::RegisterForegroundBlocker(_wiring.frame.rootBlock ? *_wiring.frame.rootBlock
                                                                                     : GetNode());
}

void MosaicFillPanel::UnregisterResourceDisplayBlocker() {
  if (!std::exchange(_resourceDisplayBlockerRegistered, false)) return;
  Game::ResourceDisplayVisibility::UnregisterForegroundBlocker(_wiring.frame.rootBlock ? *_wiring.frame.rootBlock
                                                                                       : GetNode());
}

// The board and its controls.

void MosaicFillPanel::FitArtworkToPattern() {
  Node& artwork = _wiring.artWorkImage.GetNode();
  const SharedTexture& picture = _activePattern->RegionIdMaskTexture();
  // Without a mask of at least one pixel each way there is no shape to fit, and the division below
  // would fail.
  if (!artwork.Parent() || !picture || picture->Size().x < 1 || picture->Size().y < 1) return;
  // The parent's size is read right after this, so its layout has to be up to date now rather than
  // at the next pass.
  Layout::RebuildNow(*artwork.Parent());
  const Vec2 room = artwork.Parent()->Size();
  const Vec2 pixels(picture->Size());
  artwork.SetAnchors(Anchor::kCenter, Anchor::kCenter).SetPosition(Vec2(0));
  // The smaller ratio keeps the picture whole and in proportion: a 512 by 512 mask in a room of
  // 1000 by 800 scales by 1.5625 to 800 by 800.
  artwork.SetSize(pixels * std::min(room.x / pixels.x, room.y / pixels.y));
}

void MosaicFillPanel::SetUpRegionInput() {
  Node& artwork = _wiring.artWorkImage.GetNode();
  // An input layer already in the panel is used, active or not. Only when there is none is one
  // laid over the artwork, and it is kept for later shows.
  if (!_artworkInputLayer)
    _artworkInputLayer = GetNode().GetInChildren<MosaicRegionInputLayer>(Search::IncludeInactive);
  if (!_artworkInputLayer) {
    Node& layer = artwork.AddChild("MosaicRegionInputLayer").Stretch();
    _artworkInputLayer = &layer.Add<MosaicRegionInputLayer>();
  }
  // The layer goes in front of its siblings on each show, as others may have been added since.
  _artworkInputLayer->GetNode().BringToFront();
  _artworkInputLayer->Configure(&_artworkInputLayer->GetNode(), _session.Get());
}

void MosaicFillPanel::RegisterFlyingPresentation() {
  if (_session) _session->RegisterFlyingPresentation(&ScreenRoot(GetNode()), &_wiring.artWorkImage.GetNode());
}

void MosaicFillPanel::BuildShardButtons() {
  // Buttons of an earlier picture are removed before the checks, so a failed build leaves none of
  // them behind.
  DestroyShardButtons();
  if (!_activePattern || !_wiring.shardButtonTemplate) {
    return Log::Warning("MosaicFillPanel needs a shard button template and container.");
  }
  const auto showEmpty = [this](ShardButton& button, Vec2 at) {
    ShowMessage(NoShardsToRestoreTerm, button.GetNode(), at);
  };
  const auto showRestored = [this](ShardButton& button, Vec2 at) {
    ShowMessage(ShardFamilyAlreadyRestoredTerm, button.GetNode(), at);
  };
  for (const TileShardSO* shard : _session->AvailableShards()) {
    if (!shard) continue;
    ShardButton& button = _wiring.shardButtonTemplate(_wiring.shardButtonContainer);
    button.Initialize(shard, _session->GetShardAmount(shard), _session.Get(), GetNode(), showEmpty, showRestored);
    button.SetPatternAvailability(_session->HasIncompleteRegionForShard(shard));
    _shardButtons[shard] = &button;
  }
  // The buttons get their places at once, rather than at the next layout pass.
  Layout::RebuildNow(_wiring.shardButtonContainer);
}

void MosaicFillPanel::DestroyShardButtons() {
  for (const auto& [shard, button] : _shardButtons) button->GetNode().Destroy();
  // The nodes are destroyed above, so the map must not keep pointers to their buttons.
  _shardButtons.clear();
}

void MosaicFillPanel::WireAutoCreateButton() {
  if (!_wiring.autoCreateButton) return;
  _autoCreateInput = &_wiring.autoCreateButton->GetNode().GetOrAdd<MosaicOrderedRestoreButtonInput>();
  _autoCreateInput->Configure([this](Vec2 at) { OnAutoCreatePressed(at); }, [this] { OnAutoCreateReleased(); });
}

void MosaicFillPanel::UpdateTitle() {
  if (!_wiring.titleText || !_activePattern) return;
  // A complete picture shows its own name; otherwise the number is set before the term.
  if (IsPatternComplete()) return _wiring.titleText->SetTerm(_activePattern->DisplayName());
  _wiring.titleText->SetParameter("number", std::to_string(_activePattern->CollectionNumber()));
  _wiring.titleText->SetTerm(IncompletePatternTitleTerm);
}

bool MosaicFillPanel::IsPatternComplete() const {
  if (!_session || !_activePattern) return false;
  // A pattern whose entries are all empty has nothing to restore and does not count as complete.
  bool any = false;
  for (const auto& region : _activePattern->Regions()) {
    if (!region) continue;
    if (!_session->IsRegionCompleted(region->Position())) return false;
    any = true;
  }
  return any;
}

bool MosaicFillPanel::HasShardToRestore() const {
  if (!_session || !_activePattern) return false;
  return std::ranges::any_of(_activePattern->Regions(), [this](const TilePatternSO::Region& region) {
    // A region counts only if it is unrestored, needs a shard, and that shard is in stock.
    // HasOwnedShard looks at stock alone; the difference decides which message a press in vain
    // gets.
    return region && region->RequiredShard() && !_session->IsRegionCompleted(region->Position()) &&
           _session->GetShardAmount(region->RequiredShard()) > 0;
  });
}

bool MosaicFillPanel::HasOwnedShard() const {
  if (!_session) return false;
  return std::ranges::any_of(_session->AvailableShards(),
                             [this](const TileShardSO* shard) { return _session->GetShardAmount(shard) > 0; });
}

bool MosaicFillPanel::CanInteract() const {
  return _session && _activePattern && !_completionPreviewActive && !IsPatternComplete();
}

void MosaicFillPanel::RefreshInteractionState() {
  const bool canInteract = CanInteract();
  // Completing the picture ends interaction at once, but the controls must stay visible while the
  // desk carries them off.
  const bool controlsShown = canInteract || _deskExitInProgress;
  // During an ordered run the shard buttons are off while the restore button stays on, since the
  // run lasts only as long as that button is held.
  for (const auto& [shard, button] : _shardButtons) button->SetInputEnabled(canInteract && !_autoCreateSequenceRunning);
  if (_wiring.autoCreateButton) {
    _wiring.autoCreateButton->SetInteractable(canInteract);
    _wiring.autoCreateButton->GetNode().SetActive(controlsShown);
  }
  _wiring.shardButtonContainer.SetActive(controlsShown);
  if (_wiring.freeShardButton) {
    _wiring.freeShardButton->GetNode().SetActive(controlsShown &&
                                                 Pelm::Config::EconomyPrefs::CurrentInstance().hasFreeShard);
  }
}

void MosaicFillPanel::ShowMessage(const char* term, const Node& anchor, Vec2 position) const {
  Ui::PanelSignals::ShowPopupMessage->Dispatch(
      {Ui::MessagePopupIds::TEXTMESSAGEPOPUP,
       Ui::TextMessagePopupData{.message = term,
                                .targetPosition = position.x || position.y ? position : anchor.WorldPosition()},
       Handle<Node>(const_cast<Node&>(anchor)), Ui::PanelShowMode::Stack});
}

// The session's events.

void MosaicFillPanel::AttachSessionHandlers() {
  // The flag keeps a second call from subscribing twice, which would handle each event twice.
  if (_subscribed || !_session) return;
  _subscribed = true;
  _session->SubscribeInventoryChanged({this, &MosaicFillPanel::HandleInventoryChanged});
  _session->SubscribeShardSelected({this, &MosaicFillPanel::HandleShardSelected});
  _session->SubscribeRegionCompleted({this, &MosaicFillPanel::HandleRegionCompleted});
  _session->SubscribePatternCompleted({this, &MosaicFillPanel::HandlePatternCompleted});
}

void MosaicFillPanel::DetachSessionHandlers() {
  // The flag is cleared even when the session is already gone, so the next session can be
  // subscribed to.
  if (!std::exchange(_subscribed, false) || !_session) return;
  _session->UnsubscribeInventoryChanged({this, &MosaicFillPanel::HandleInventoryChanged});
  _session->UnsubscribeShardSelected({this, &MosaicFillPanel::HandleShardSelected});
  _session->UnsubscribeRegionCompleted({this, &MosaicFillPanel::HandleRegionCompleted});
  _session->UnsubscribePatternCompleted({this, &MosaicFillPanel::HandlePatternCompleted});
}

void MosaicFillPanel::HandleInventoryChanged(const InventoryChangedEvent& event) {
  // A shard without a button on this panel is ignored.
  if (const auto found = _shardButtons.find(event.Shard); found != _shardButtons.end()) {
    found->second->SetAmount(event.Amount);
  }
}

void MosaicFillPanel::HandleShardSelected(const ShardSelectedEvent& event) {
  // Each button is told, so the one selected before is cleared too. A null shard matches none of
  // them and clears them all.
  for (const auto& [shard, button] : _shardButtons) button->SetSelected(shard == event.Shard);
}

void MosaicFillPanel::HandleRegionCompleted(const RegionCompletedEvent& event) {
  UpdateTitle();
  const auto found = _shardButtons.find(event.Shard);
  if (found == _shardButtons.end() || !_session) return;
  // Once no region needs the shard, its button is marked so, and a selection of it is dropped
  // because it has nowhere left to go.
  const bool stillNeeded = _session->HasIncompleteRegionForShard(event.Shard);
  found->second->SetPatternAvailability(stillNeeded);
  if (!stillNeeded && _session->SelectedShard() == event.Shard) _session->ClearShardSelection();
}

void MosaicFillPanel::HandlePatternCompleted(const PatternCompletedEvent& event) {
  // The insert is tried last, so an event for another picture, or while the panel is hidden, does
  // not use up the celebration. A second event for the same picture finds it in the set and stops
  // here.
  if (!_panelIsShown || event.Pattern != _activePattern ||
      !_patternsWithCompletionFeedback.insert(event.Pattern).second) {
    return;
  }
  PlayCompletionSound();
  // A running preview is cleared before the flag below is set, because clearing it resets that
  // flag.
  if (_completionPreviewActive) ClearPreviewEffects();
  // Set before StopAutoCreate, which refreshes the controls; without the flag they would vanish
  // before the desk has moved.
  _deskExitInProgress = true;
  StopAutoCreate();
  if (_session) {
    _session->EndInventoryPress();
    _session->ClearShardSelection();
  }
  RefreshInteractionState();
  SendPatternDesignEvent(PatternCompletedDesignEvent);
  AnimateCompletionPresentation(event.Pattern);
}

// Restoring in order while the button is held.

void MosaicFillPanel::OnAutoCreatePressed(Vec2 position) {
  if (!CanInteract()) return;
  if (!HasShardToRestore()) {
    const Node& anchor = _wiring.autoCreateButton->GetNode();
    // The player either owns shards that fit no open region, or owns none at all.
    return ShowMessage(HasOwnedShard() ? ShardFamilyAlreadyRestoredTerm : NoShardsToRestoreTerm, anchor, position);
  }
  // A press during a run only marks the button as held again; no second routine is started.
  _autoCreateHeld = true;
  if (_autoCreateSequenceRunning) return;
  // The run picks its own shards, so a press or selection already under way is ended first.
  _session->EndInventoryPress();
  _session->ClearShardSelection();
  _autoCreateSequenceRunning = true;
  RefreshInteractionState();
  RoutineHandle run = StartRoutine(RestoreRegionsInOrder(_session.Get(), _activePattern));
  // The routine can finish inside StartRoutine, for instance when no tile can be launched. It has
  // then cleared its own handle, and storing this one would bring back a finished run.
  if (_autoCreateSequenceRunning) _autoCreateRoutine = run;
}

void MosaicFillPanel::StopAutoCreate() {
  // The flags fall before the routine is stopped, and the refresh comes last so that it sees the
  // run as over.
  _autoCreateHeld = false;
  _autoCreateSequenceRunning = false;
  StopRoutine(_autoCreateRoutine);
  _autoCreateRoutine = {};
  RefreshInteractionState();
}

bool MosaicFillPanel::IsOrderedRunGoing(const IMosaicRestorationSession* activeSession,
                                        const TilePatternSO* activePattern) const {
  // The session and pattern the run started with are compared with the panel's own, so a run ends
  // when the panel moves on to another picture.
  return _autoCreateHeld && _autoCreateSequenceRunning && _session.Get() == activeSession &&
         _activePattern == activePattern;
}

Routine MosaicFillPanel::RestoreRegionsInOrder(IMosaicRestorationSession* activeSession,
                                               const TilePatternSO* activePattern) {
  std::vector<const TilePatternRegionDefinition*> regions;
  for (const auto& region : activePattern->Regions()) {
    if (region) regions.push_back(&*region);
  }
  // Regions are restored by position, whatever their order in the pattern; those at equal
  // positions keep that order.
  std::ranges::stable_sort(regions, {}, &TilePatternRegionDefinition::Position);
  bool hasLaunchedTile = false;
  for (const TilePatternRegionDefinition* region : regions) {
    if (!IsOrderedRunGoing(activeSession, activePattern)) break;
    const TileShardSO* shard = region->RequiredShard();
    const auto button = shard ? _shardButtons.find(shard) : _shardButtons.end();
    // A region is passed over if it is done, has no shard in stock, or has no button for its tile
    // to fly from. The run goes through the list once and does not come back to it.
    if (activeSession->IsRegionCompleted(region->Position()) || !shard || activeSession->GetShardAmount(shard) <= 0 ||
        button == _shardButtons.end() || !button->second->SourceRect()) {
      continue;
    }
    // The session may refuse a launch for a while. Waiting frame by frame keeps the region's turn
    // and still notices a release.
    while (!activeSession->CanLaunchFlyingTile() && IsOrderedRunGoing(activeSession, activePattern)) {
      co_await NextFrame();
    }
    if (!IsOrderedRunGoing(activeSession, activePattern)) break;
    // Stock may have been spent during the wait, so it is checked again. A refused launch moves on
    // without the pause below.
    if (activeSession->GetShardAmount(shard) < 1 ||
        !activeSession->TryLaunchRegionFlight(region->Position(), button->second->SourceRect())) {
      continue;
    }
    // The first tile is followed by the longer-hold delay and later ones by the repeat interval,
    // as with a held key. Tiles that were not launched don't count.
    const float wait =
        hasLaunchedTile ? activeSession->FlyingTileRepeatInterval() : activeSession->FlyingTileInitialHoldDelay();
    hasLaunchedTile = true;
    // The hold is checked every frame, so a release ends the pause on the next one. Unscaled time
    // keeps the pace apart from the game's time scale.
    for (float waited = 0; waited < wait && IsOrderedRunGoing(activeSession, activePattern);) {
      waited += Time::UnscaledDelta();
      co_await NextFrame();
    }
  }
  // The routine clears its own state when it ends by itself, which StopAutoCreate does when it is
  // cut short.
  _autoCreateHeld = false;
  _autoCreateSequenceRunning = false;
  _autoCreateRoutine = {};
  RefreshInteractionState();
}

// The completion presentation.

void MosaicFillPanel::CaptureOriginals() {
  // Taken once, before the first presentation changes anything. A later capture could take the
  // darkened colour or the lowered desk for the original.
  if (std::exchange(_completionPresentationInitialized, true)) return;
  if (_wiring.background) _originalBackgroundColor = _wiring.background->GetColor();
  if (_wiring.mosaicDeskWork) _originalDeskPosition = _wiring.mosaicDeskWork->Position();
}

Color MosaicFillPanel::DarkenedBackground() const {
  // An amount of 0.4 keeps 0.6 of each colour channel, so 0.5 becomes 0.3. Alpha is not darkened.
  const float keep = 1 - _wiring.completedBackgroundDarkenAmount;
  const Color original = _originalBackgroundColor;
  return {original.r * keep, original.g * keep, original.b * keep, original.a};
}

Vec2 MosaicFillPanel::DeskExitPosition() const {
  Node& desk = *_wiring.mosaicDeskWork;
  const Node* parent = desk.Parent();
  const Node& root = ScreenRoot(GetNode());
  if (!parent) return _originalDeskPosition - Vec2(0, desk.Size().y + 1920);
  // Both rectangles are measured in the parent's space, where the desk's position is set. With the
  // desk's top at 300 and the screen's bottom at -960, the desk goes down 300 + 960 + 32 = 1292,
  // which puts its top 32 below the edge.
  float highestDesk = -1e30f;
  for (const Vec2 corner : desk.WorldCorners()) highestDesk = std::max(highestDesk, parent->WorldToLocal(corner).y);
  float lowestRoot = 1e30f;
  for (const Vec2 corner : root.WorldCorners()) lowestRoot = std::min(lowestRoot, parent->WorldToLocal(corner).y);
  return _originalDeskPosition - Vec2(0, std::max(kShortestDeskExit, highestDesk - lowestRoot + kDeskClearance));
}

void MosaicFillPanel::AnimateCompletionPresentation(const TilePatternSO* pattern) {
  CaptureOriginals();
  Tween sequence = Tweens::Sequence(this).SetUnscaled();
  if (_wiring.completionPresentationDelay > 0) sequence.AppendInterval(_wiring.completionPresentationDelay);
  if (_wiring.background || _wiring.mosaicDeskWork) {
    // Dimming and the desk's exit share a group and start together after the delay; the longer of
    // the two decides when the frame's turn comes.
    Tween group = Tweens::Sequence(this);
    if (_wiring.background) {
      group.Join(Tweens::ColorOf(*_wiring.background)
                     .To(DarkenedBackground(), _wiring.backgroundDimDuration)
                     .SetEase(Ease::InOutSine));
    }
    if (_wiring.mosaicDeskWork) {
      group.Join(Tweens::Position(*_wiring.mosaicDeskWork)
                     .To(DeskExitPosition(), _wiring.deskExitDuration)
                     .SetEase(Ease::InBack, 0.5f));
    }
    sequence.Append(group);
  }
  _completionPresentationSequence = sequence.OnComplete({this, [this, pattern] { OnDeskLeft(pattern); }});
}

void MosaicFillPanel::OnDeskLeft(const TilePatternSO* pattern) {
  _completionPresentationSequence = {};
  // The flag is cleared before the check, so the controls are no longer held visible even if the
  // rest is given up.
  _deskExitInProgress = false;
  if (!MayFinishPresentation(pattern)) return;
  if (_wiring.mosaicDeskWork) _wiring.mosaicDeskWork->SetActive(false);
  RefreshInteractionState();
  // Without a frame the chain goes straight to its last step.
  if (!_wiring.mosaicCompleteFrame) return FinishPresentation(pattern);
  _wiring.mosaicCompleteFrame->AnimateAssembly({this, [this, pattern] { FinishPresentation(pattern); }});
}

bool MosaicFillPanel::MayFinishPresentation(const TilePatternSO* pattern) const {
  // Asked anew after each animation, since the panel may have been hidden or given another picture
  // meanwhile. A preview passes without the picture being complete.
  return _panelIsShown && IsActiveAndEnabled() && _activePattern == pattern &&
         (_completionPreviewActive || IsPatternComplete());
}

void MosaicFillPanel::TestCompletionAnimation() {
  if (!_panelIsShown || !IsActiveAndEnabled()) {
    return Log::Warning("Open the mosaic fill panel while the game runs to preview its completion.");
  }
  // Clearing comes first because it also resets the two flags set below. The set of celebrated
  // pictures is not touched, so a preview doesn't use up the real celebration.
  ClearPreviewEffects();
  PlayCompletionSound();
  _deskExitInProgress = true;
  _completionPreviewActive = true;
  if (_session) {
    _session->EndInventoryPress();
    _session->ClearShardSelection();
  }
  RefreshInteractionState();
  AnimateCompletionPresentation(_activePattern);
}

void MosaicFillPanel::ResetCompletionPreview() {
  ClearPreviewEffects();
  // Clearing puts the desk and background back, so a picture that really is complete must get its
  // finished look again.
  if (IsPatternComplete()) ShowCompletedPresentationInstantly();
  RefreshInteractionState();
}

void MosaicFillPanel::ClearPreviewEffects() {
  StopCompletionPresentation();
  StopAutoCreate();
  StopCompletionShine();
  StopCompletionParticles();
  ResetCompletionPresentation();
  _completionPreviewActive = false;
}

void MosaicFillPanel::FinishPresentation(const TilePatternSO* pattern) {
  // The frame's assembly took time, so the conditions are checked once more before the particles
  // start.
  if (!MayFinishPresentation(pattern)) return;
  UpdateTitle();
  PlayCompletionParticles();
  ScheduleCompletionShine();
}

void MosaicFillPanel::StopCompletionPresentation() {
  if (_completionPresentationSequence) _completionPresentationSequence.Kill();
  // Both flags fall with the sequence; otherwise the controls would be held visible, or
  // interaction blocked, by a presentation that no longer runs.
  _completionPresentationSequence = {};
  _deskExitInProgress = false;
  _completionPreviewActive = false;
  if (_wiring.mosaicCompleteFrame) _wiring.mosaicCompleteFrame->StopAnimation();
}

void MosaicFillPanel::ShowCompletedPresentationInstantly() {
  // Gives the end state of the animated presentation without its sound, particles or shine. The
  // originals are needed first, as the dark colour is worked out from them.
  CaptureOriginals();
  if (_wiring.background) _wiring.background->SetColor(DarkenedBackground());
  if (_wiring.mosaicDeskWork) _wiring.mosaicDeskWork->SetActive(false);
  if (_wiring.mosaicCompleteFrame) _wiring.mosaicCompleteFrame->TurnOnInstantly();
}

void MosaicFillPanel::ResetCompletionPresentation() {
  CaptureOriginals();
  if (_wiring.background) _wiring.background->SetColor(_originalBackgroundColor);
  // The desk was switched off where it left the screen, so it needs both its position and its
  // activity back.
  if (_wiring.mosaicDeskWork) _wiring.mosaicDeskWork->SetPosition(_originalDeskPosition).SetActive(true);
  if (_wiring.mosaicCompleteFrame) _wiring.mosaicCompleteFrame->HideInstantly();
}

void MosaicFillPanel::PlayCompletionParticles() const {
  for (Node* root : _wiring.completionParticleRoots) {
    if (!root) continue;
    for (ParticleEmitter* emitter : root->GetAllInChildren<ParticleEmitter>(Search::IncludeInactive)) {
      // Stopping and clearing first makes a replay begin without particles from the last one.
      emitter->Stop();
      emitter->Clear();
      emitter->Play();
    }
  }
}

void MosaicFillPanel::StopCompletionParticles() const {
  for (Node* root : _wiring.completionParticleRoots) {
    if (!root) continue;
    for (ParticleEmitter* emitter : root->GetAllInChildren<ParticleEmitter>(Search::IncludeInactive)) {
      emitter->Stop();
      emitter->Clear();
    }
  }
}

void MosaicFillPanel::PlayCompletionSound() const {
  if (_wiring.completionAudioClip) onAudioClipPlayed->Raise(_wiring.completionAudioClip, 1, 1);
}

void MosaicFillPanel::ScheduleCompletionShine() {
  // An earlier delay still waiting is stopped, so one shine at most is pending.
  StopRoutine(_completionShineRoutine);
  _completionShineRoutine = StartRoutine(ShineAfterDelay(_activePattern));
}

Routine MosaicFillPanel::ShineAfterDelay(const TilePatternSO* pattern) {
  // The delay runs in real time, independent of the time scale.
  if (_wiring.completionShineDelay > 0) co_await DelayRealtime(_wiring.completionShineDelay);
  _completionShineRoutine = {};
  // The picture may have changed during the delay. A preview of an unfinished picture ends here
  // without a shine.
  if (_activePattern == pattern && IsPatternComplete()) ApplyCompletionShine();
}

void MosaicFillPanel::ApplyCompletionShine() {
  if (!_wiring.completedPatternShineMaterial || !_activePattern) return;
  // The overlay is made once, as a child of the artwork, and reused. It lets touches through to
  // what lies below.
  if (!_completionShineOverlay) {
    Node& overlay = _wiring.artWorkImage.GetNode().AddChild("CompletedPatternShine").Stretch();
    _completionShineOverlay = &overlay.Add<Shape>({.blocksTouch = false});
    overlay.SetActive(false);
  }
  const Material& source = *_wiring.completedPatternShineMaterial;
  // The shine gets a material of its own, so the values set here don't alter the one in the
  // wiring.
  Material shine(source.Name(), source.Code(), source.GetProperties());
  const auto set = [&shine](const char* name, Material::Value value) {
    // Properties the shader does not have are skipped, so materials with fewer settings can be
    // used.
    if (shine.Has(name)) shine.Set(name, std::move(value));
  };
  set("_MainTex", _activePattern->PatternTexture());
  set("_ShineSpeed", _wiring.completionShineSpeed);
  set("_ShineWidth", _wiring.completionShineWidth);
  set("_ShineStrength", _wiring.completionShineStrength);
  set("_RandomTiming", 0.0f);
  set("_Delay", 0.0f);
  set("_OverlayOnly", 1.0f);
  _completionShineOverlay->SetMaterial(std::move(shine));
  _completionShineOverlay->GetNode().BringToFront();
  _completionShineOverlay->GetNode().SetActive(true);
}

void MosaicFillPanel::StopCompletionShine() {
  StopRoutine(_completionShineRoutine);
  _completionShineRoutine = {};
  // The overlay is only hidden; ApplyCompletionShine gives it a new material before showing it
  // again.
  if (_completionShineOverlay) _completionShineOverlay->GetNode().SetActive(false);
}

void MosaicFillPanel::SendPatternDesignEvent(const char* eventName) const {
  if (!_wiring.patternDesignEventAnalytics || !_activePattern) return;
  const std::string id = _activePattern->PatternId();
  const int regionCount = static_cast<int>(_activePattern->Regions().size());
  const CustomFields fields{{"PatternId", id},
                            {"PatternName", _activePattern->DisplayName()},
                            {"CollectionNumber", _activePattern->CollectionNumber()},
                            {"RegionCount", regionCount},
                            {"PanelID", std::string(Ui::LurbinPanelIds::MOSAICFILLPANEL)},
                            TimestampField()};
  // Each event is raised twice with the same fields but different steps: first with the id as it
  // is, then under "Mosaic" with the cleaned id.
  _wiring.patternDesignEventAnalytics->Raise({.costumFIelds = fields, .steps = {"GameInteraction", eventName, id}});
  // Compared as text, since two pointers to equal names need not be the same.
  const bool completed = std::string_view(eventName) == PatternCompletedDesignEvent;
  _wiring.patternDesignEventAnalytics->Raise(
      {.costumFIelds = fields, .steps = {"Mosaic", completed ? "Completed" : "Shown", CleanedId(id)}});
}

}  // namespace Brackenhold::Meta::Mosaic
