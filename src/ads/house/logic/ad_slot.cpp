/*
 * Runs one state machine per player format, driven by the client's calls, the player's events and
 * Tick. A new creative is sent to the player, its Loaded answer marks the slot prepared, and the
 * Loaded notice follows once the gate is open. Showing uses up a fullscreen creative, so it is
 * loaded again after the show ends or fails. The timeouts are checked only in Tick, so the owner
 * has to keep calling it. AdSlots finds the slot by format name and refuses a second fullscreen
 * show.
 */
#include "ads/house/logic/ad_slot.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/time.h"

namespace Brackenhold::Ads::House {

namespace {

// Stands in for a missing gate, so the slot can call _isGated without testing it for empty.
const AdSlotGate& NeverGated() {
  static const AdSlotGate never = [] { return false; };
  return never;
}

std::string ErrorOrInternal(const std::optional<std::string>& error) {
  return error.value_or(std::string(NativeAdErrors::Internal));
}

}  // namespace

// The game's monotonic clock, as everything else reads it, so that the watchdogs keep to a test's clock too.
double AdSlot::RealTime() { return Time::RealtimeSinceStartup(); }

// _isFullscreen is worked out from _format, since the parameter has been moved from by then. This
// relies on _format being declared first. The player is held by reference and must outlive the
// slot.
AdSlot::AdSlot(std::string format, IAdPlayer& player, AdSlotGate isGated, AdSlotClock clock, AdSlotHandlerError onError)
    : _format(std::move(format)),
      _isFullscreen(AdFormats::IsFullscreen(_format)),
      _player(player),
      _isGated(isGated ? std::move(isGated) : NeverGated()),
      _now(clock ? std::move(clock) : AdSlotClock(&RealTime)),
      _onHandlerError(std::move(onError)) {}

bool AdSlot::IsReady() const { return _isPrepared && !(_isFullscreen && _isShowing) && !_isGated(); }

void AdSlot::BeginCaching() { _isCaching = true; }

void AdSlot::SetCreative(std::optional<AdCreative> creative) {
  _creative = std::move(creative);
  _isCaching = false;
  // Remembered so that a later RequestLoad can answer no_fill instead of not_loaded.
  _noFill = !_creative;
  if (_creative) {
    Prepare();
    return;
  }
  ClearPreparation();
  _announced = false;
  // A creative on screen is left alone until its show ends; with _creative empty, nothing is
  // loaded after it.
  if (!_isShowing) _player.Destroy(_format);
  FailPendingLoad(NativeAdErrors::NoFill);
}

// With an older creative still held, the failure is not reported: the slot falls back to that
// creative and loads it again if it is idle. A pending load request stays open and is answered by
// that load.
void AdSlot::CachingFailed(std::string_view error) {
  _isCaching = false;
  if (!_creative) {
    FailPendingLoad(error);
  } else if (!_isPrepared && !_isPreparing && !_isShowing) {
    Prepare();
  }
}

// There are three cases. With nothing held or on its way, the request fails at once. With
// something prepared, under way or showing, the flag stays set until a Tick can answer it.
// Otherwise an idle creative is held, for example after a load that timed out, and it is loaded
// again.
void AdSlot::RequestLoad() {
  _loadRequested = true;
  if (!_creative && !_isCaching && !_isPrepared && !_isPreparing) {
    _loadRequested = false;
    Raise(AdSlotNotice::LoadFailed, std::string(_noFill ? NativeAdErrors::NoFill : NativeAdErrors::NotLoaded));
  } else if (_isPrepared || _isPreparing || _isCaching || _isShowing) {
    Tick();
  } else {
    Prepare();
  }
}

void AdSlot::Tick() {
  CheckWatchdogs();
  if (IsReady() && (!_announced || _loadRequested)) {
    // Both flags change before the notice, because a handler may call Show from inside it. Show
    // clears _announced for a fullscreen format, and setting it afterwards would undo that.
    _loadRequested = false;
    _announced = true;
    Raise(AdSlotNotice::Loaded);
  }
}

double AdSlot::SecondsUntilDue() const {
  if (IsReady() && (!_announced || _loadRequested)) return 0;
  double soonest = std::numeric_limits<double>::infinity();
  // A load begun at 100 and a show begun at 115 have 30 and 15 seconds left when the clock reads
  // 130, so the answer is 15. An overdue watchdog would give a negative number, which becomes 0.
  if (_isPreparing) soonest = std::min(soonest, _prepareStartedAt + PrepareTimeoutSeconds - _now());
  if (_awaitingShowAnswer) soonest = std::min(soonest, _showStartedAt + ShowAnswerTimeoutSeconds - _now());
  return std::max(soonest, 0.0);
}

bool AdSlot::WaitsForItsGate() const {
  // This mirrors IsReady and the announcement test in Tick with the gate reversed, so the three
  // have to change together. SecondsUntilDue cannot foresee a gate opening.
  return _isPrepared && !(_isFullscreen && _isShowing) && (!_announced || _loadRequested) && _isGated();
}

void AdSlot::Show(std::string_view optionsJson) {
  // Tested before _isPrepared, which a fullscreen show has already cleared; the other order would
  // report not_loaded here.
  if (_isFullscreen && _isShowing) {
    Raise(AdSlotNotice::ShowFailed, std::string(NativeAdErrors::AlreadyShowing));
    return;
  }
  if (!_isPrepared) {
    Raise(AdSlotNotice::ShowFailed, std::string(NativeAdErrors::NotLoaded));
    return;
  }
  _isShowing = true;
  if (_isFullscreen) {  // A banner stays prepared, so it may be shown again elsewhere.
    _announced = false;
    _isPrepared = false;
    _awaitingShowAnswer = true;
    _showAbandoned = false;
    _showStartedAt = _now();
  }
  // Called last, so that an event arriving during the call finds the new state and is not
  // overwritten by it.
  _player.Show(_format, optionsJson);
}

void AdSlot::Hide() { _player.Hide(_format); }

void AdSlot::RejectShow(std::string_view error) { Raise(AdSlotNotice::ShowFailed, std::string(error)); }

void AdSlot::HandleEvent(const NativeAdEvent& event) {
  // Late answers to a show that timed out must not reach the switch, where they would change the
  // state of the creative prepared since.
  if (_isFullscreen && IsAnswerToAbandonedShow(event.Type)) return;
  switch (event.Type) {
    case NativeAdEventType::Loaded:
      // An answer that comes after the load timed out or was cleared is ignored.
      if (!_isPreparing) return;
      _isPreparing = false;
      _isPrepared = true;
      _media = event.Media;
      Tick();
      return;
    case NativeAdEventType::LoadFailed:
      if (!_isPreparing) return;
      _isPreparing = false;
      _isPrepared = false;
      _loadRequested = false;
      Raise(AdSlotNotice::LoadFailed, ErrorOrInternal(event.Error));
      return;
    case NativeAdEventType::Shown:
      _awaitingShowAnswer = false;
      Raise(AdSlotNotice::Shown);
      return;
    case NativeAdEventType::ShowFailed:
      _awaitingShowAnswer = false;
      _isShowing = false;
      Raise(AdSlotNotice::ShowFailed, ErrorOrInternal(event.Error));
      // A fullscreen creative was used up in Show and is loaded again, while a banner is still
      // prepared and stays as it is. A load that a handler started during the notice is not
      // started twice.
      PrepareAgainIfConsumed();
      return;
    case NativeAdEventType::Clicked: Raise(AdSlotNotice::Clicked); return;
    case NativeAdEventType::Rewarded: Raise(AdSlotNotice::Rewarded); return;
    case NativeAdEventType::Closed:
      _awaitingShowAnswer = false;
      _isShowing = false;
      // A banner is used up by closing. A fullscreen slot gave up its creative in Show, and what
      // is prepared now arrived during the show and must be kept.
      if (!_isFullscreen) {
        _isPrepared = false;
        _announced = false;
      }
      Raise(AdSlotNotice::Closed);
      PrepareAgainIfConsumed();
      // Announces a creative that became prepared while the old one was still on screen.
      Tick();
      return;
    case NativeAdEventType::Unknown: return;
  }
}

// Needs _creative to be set, which each caller ensures. Load comes last, since HandleEvent drops
// an answer that finds _isPreparing unset.
void AdSlot::Prepare() {
  _media.reset();
  _isPreparing = true;
  _isPrepared = false;
  _announced = false;
  _prepareStartedAt = _now();
  _player.Load(_format, _creative->ToJson());
}

void AdSlot::PrepareAgainIfConsumed() {
  if (_creative && !_isPrepared && !_isPreparing) Prepare();
}

void AdSlot::FailPendingLoad(std::string_view error) {
  if (!_loadRequested) return;
  _loadRequested = false;
  Raise(AdSlotNotice::LoadFailed, std::string(error));
}

void AdSlot::ClearPreparation() {
  _media.reset();
  _isPreparing = false;
  _isPrepared = false;
}

void AdSlot::CheckWatchdogs() {
  if (_isPreparing && _now() - _prepareStartedAt >= PrepareTimeoutSeconds) {
    ClearPreparation();
    _loadRequested = false;
    if (!_isShowing) _player.Destroy(_format);
    Raise(AdSlotNotice::LoadFailed, std::string(NativeAdErrors::Timeout));
  }
  // Only fullscreen shows set this flag, so a banner is never timed out here. The failure is
  // reported now, and _showAbandoned makes the slot swallow whatever the player still says about
  // this show.
  if (_awaitingShowAnswer && _now() - _showStartedAt >= ShowAnswerTimeoutSeconds) {
    _awaitingShowAnswer = false;
    _isShowing = false;
    _showAbandoned = true;
    _player.Hide(_format);
    Raise(AdSlotNotice::ShowFailed, std::string(NativeAdErrors::Timeout));
    PrepareAgainIfConsumed();
  }
}

// Swallows show events until ShowFailed or Closed ends the abandoned show. Load events pass
// through, because the next creative may already be loading.
bool AdSlot::IsAnswerToAbandonedShow(NativeAdEventType type) {
  if (!_showAbandoned) return false;
  switch (type) {
    case NativeAdEventType::Shown:
      _player.Hide(_format);  // The player put the creative up too late.
      return true;
    case NativeAdEventType::Clicked:
    case NativeAdEventType::Rewarded: return true;
    case NativeAdEventType::ShowFailed:
    case NativeAdEventType::Closed: _showAbandoned = false; return true;
    default: return false;
  }
}

void AdSlot::Raise(AdSlotNotice notice, std::optional<std::string> error) {
  // The handlers run from a snapshot, so they may subscribe or unsubscribe during the notice; one
  // removed meanwhile is skipped.
  const auto handlers = Notice.Snapshot();
  if (!handlers) return;
  for (const auto& handler : *handlers) {
    if (handler->removed) continue;
    try {
      handler->delegate(notice, error);
    } catch (const std::exception& failure) {
      if (!_onHandlerError) continue;
      try {
        _onHandlerError(failure);
      } catch (...) {  // NOLINT(bugprone-empty-catch): a failing error callback must not stop the slot.
      }
    }
  }
}

AdSlots::AdSlots(IAdPlayer& player, AdSlotGate isRewardedGated, AdSlotClock clock, AdSlotHandlerError onError,
                 AdSlotGate isInterstitialGated)
    : _slots{std::make_unique<AdSlot>(std::string(AdFormats::Banner), player, nullptr, clock, onError),
             std::make_unique<AdSlot>(std::string(AdFormats::Interstitial), player, std::move(isInterstitialGated),
                                      clock, onError),
             std::make_unique<AdSlot>(std::string(AdFormats::Rewarded), player, std::move(isRewardedGated), clock,
                                      onError)} {}

AdSlot* AdSlots::Item(std::optional<std::string_view> format) {
  for (const auto& slot : _slots) {
    // A missing format is compared as empty text, which matches none of the three names.
    if (slot->Format() == format.value_or("")) return slot.get();
  }
  return nullptr;
}

bool AdSlots::IsFullscreenShowing() const {
  for (const auto& slot : _slots) {
    if (slot->IsFullscreen() && slot->IsShowing()) return true;
  }
  return false;
}

void AdSlots::Show(std::string_view format, std::string_view optionsJson) {
  AdSlot* slot = Item(format);
  if (!slot) return;
  // Refuses only when another fullscreen format is up. A slot that is itself showing goes on to
  // AdSlot::Show, which reports the same error.
  if (slot->IsFullscreen() && IsFullscreenShowing() && !slot->IsShowing()) {
    slot->RejectShow(NativeAdErrors::AlreadyShowing);
    return;
  }
  slot->Show(optionsJson);
}

void AdSlots::HandleEvent(const NativeAdEvent& event) {
  if (AdSlot* slot = Item(event.Format)) slot->HandleEvent(event);
}

void AdSlots::Tick() {
  for (const auto& slot : _slots) slot->Tick();
}

}  // namespace Brackenhold::Ads::House
