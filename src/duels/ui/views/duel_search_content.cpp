/*
 * Runs the search for a random opponent, from the request to the handover to the match.
 * BeginSearch resets the visuals and starts the Search coroutine, which asks the service for a
 * match and then either waits on an open seat or goes straight to ShowFound. A waiting seat is
 * followed through hub updates and a poller, even when it moves into another match. Each search
 * has a number, and StopSearch changes it, so a coroutine that resumes late finds itself outdated
 * and leaves. While searching, Tick drives the clock, spinner, avatars and sound, until the
 * match-found animation takes over those elements.
 */
#include "duels/ui/views/duel_search_content.h"

#include <cmath>

#include "backend/core/pelm_services.h"
#include "backend/core/tokens/jwt_utils.h"
#include "backend/matches/logic/match_poller.h"
#include "duels/core/duel_analytics.h"
#include "duels/core/duel_messages.h"
#include "duels/hub/duel_hub.h"
#include "duels/runtime/duel_runtime.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/duel_hearts.h"
#include "duels/ui/duel_text.h"
#include "duels/ui/duel_ui_config.h"
#include "duels/ui/views/duel_search_view.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/tween/tweens.h"
#include "social/friends/profile_model.h"

namespace Brackenhold::Duels::Ui {

using Core::DuelCode;
using Core::DuelMatch;
using Core::DuelStatus;

namespace {

constexpr std::string_view kMessageTerm = "Duels/Search/Message";
constexpr std::string_view kMatchFoundTerm = "Duels/Search/MatchFound";
constexpr std::string_view kMatchReadyTerm = "Duels/Search/MatchReady";
constexpr std::string_view kStillLookingTerm = "Duels/Search/StillLooking";
constexpr std::string_view kFailedTerm = "Duels/Msg/Failed";
constexpr std::string_view kNoEstimate = "\u2014";
constexpr float kSoundVolume = 0.8f;
/// Degrees per second, clockwise.
constexpr float kSpinnerSpeed = -120;

// Real time, so the timers here do not depend on the game's time scale.
double Now() { return Time::RealtimeSinceStartup(); }

// An answer that the player already has a match counts as success too, provided the match came
// with it.
bool Made(const Core::DuelMatchResult& answer) {
  return answer.Match && (answer.Code == DuelCode::Created || answer.Code == DuelCode::MatchExists);
}

/// My seat waits for a random opponent.
bool SeatWaits(const DuelMatch& match) {
  // An open match of another origin does not wait here; Search passes it to ShowFound, which
  // announces it as ready instead of found.
  return match.Status == DuelStatus::Open && match.Origin == Core::DuelOrigin::Random;
}

void ToastFor(DuelCode code) { Core::DuelToast::Show(Core::DuelMessages::For(code).value_or(kFailedTerm)); }

}  // namespace

void DuelSearchContent::OnActivated() { _wiring.cancelButton.onClick.Add({this, &DuelSearchContent::CancelByPlayer}); }

void DuelSearchContent::OnDeactivated() {
  _wiring.cancelButton.onClick.Remove({this, &DuelSearchContent::CancelByPlayer});
  // Stopping comes first, so no tween is left running to overwrite the values the reset puts back.
  StopSearch();
  ResetPresentation();
}

// Coroutines check this after a wait before touching the view. The number matters as well as the
// flag: if search 5 is stopped and a new one begins, _searching is true again but _search is 7, so
// the old coroutine still leaves.
bool DuelSearchContent::IsCurrent(int search) const { return IsActiveAndEnabled() && _searching && search == _search; }

void DuelSearchContent::BeginSearch() {
  StopSearch();
  // The look must be captured before the reset, which does nothing without it.
  PreparePresentation();
  ResetPresentation();
  ShowOwnAvatar();
  _searching = true;
  SetTicking(true);
  _startedAt = Now();
  // Due immediately, so the first tick already shows an avatar instead of waiting out
  // AvatarSeconds.
  _nextAvatarAt = _startedAt;
  _avatarIndex = 0;
  _wiring.timer.SetText(std::string(kNoEstimate));
  _wiring.elapsedTimer.SetText(DuelSearchView::FormatTimer(0));
  _wiring.spinner.SetRotation(0);
  PlayReveal();
  PlaySearchSound();
  Search(++_search).Forget();
}

Task<> DuelSearchContent::Search(int search) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  if (!service) {
    // EndStart is called on all three outcomes of the request: no service, an answer and an
    // exception. A path added here needs it too.
    DuelHearts::EndStart();
    StopSearch();
    _closeRequested.Raise();
    co_return;
  }
  Core::DuelMatchResult answer;
  try {
    // Keeping the match and spending the heart happen before the IsCurrent check, because the
    // server may have created the match even if the player has left the search meanwhile.
    answer = DuelHub::Keep(co_await service->CreateRandom(DuelHub::Language()));
    DuelHearts::SpendIfCreated(answer, DuelHearts::SourceRandom);
    DuelHearts::EndStart();
  } catch (...) {
    DuelHearts::EndStart();
    // A failure of an abandoned search stays silent; the toast would otherwise appear over
    // whatever the player is doing now.
    if (!IsCurrent(search)) co_return;
    Log::Exception(std::current_exception());
    Cancel();
    Core::DuelToast::Show(kFailedTerm);
    co_return;
  }
  if (!IsCurrent(search)) co_return;
  const bool waits = Made(answer) && SeatWaits(*answer.Match);
  // Shown before the minimum delay, so the estimate does not have to wait for it. The later call
  // from Wait then returns early and keeps this deadline.
  if (waits) ShowEstimate(*answer.Match);
  // Keeps a quick answer from flashing past: only the rest of MinimumSeconds is waited, and
  // nothing if the request took longer. The search may end during the delay, hence the second
  // check below.
  if (const double left = DuelSearchView::MinimumSeconds - (Now() - _startedAt); left > 0) {
    co_await DelayRealtime(left);
  }
  if (!IsCurrent(search)) co_return;
  if (!Made(answer)) {
    StopSearch();
    _closeRequested.Raise();
    // A code without a message closes the search without a toast, whereas ToastFor falls back to
    // the general failure text.
    if (const std::optional<std::string_view> term = Core::DuelMessages::For(answer.Code)) Core::DuelToast::Show(*term);
    co_return;
  }
  if (waits) {
    Wait(*answer.Match);
  } else {
    co_await ShowFound(*answer.Match, search);
  }
}

// Between searches, and once a match is made, nothing of it moves until the next search begins.
void DuelSearchContent::Tick() {
  // Ticking turns itself off here and is turned on again only by BeginSearch.
  if (!_searching || _lockedIn) return SetTicking(false);
  const double now = Now();
  if (now >= _nextSearchSoundAt) PlaySearchSound();
  const double elapsed = now - _startedAt;
  // The label is set only when the formatted text differs, not on every frame.
  if (std::string text = DuelSearchView::FormatTimer(elapsed); _wiring.elapsedTimer.Text() != text) {
    _wiring.elapsedTimer.SetText(std::move(text));
  }
  if (_hasEstimate && !_estimateExpired && now >= _deadline) {
    _estimateExpired = true;
    _wiring.message.SetTerm(kStillLookingTerm);
  }
  // One turn takes three seconds. The remainder keeps the sign and stays within a turn: after 4 s,
  // -480 becomes -120.
  _wiring.spinner.SetRotation(static_cast<float>(std::fmod(kSpinnerSpeed * elapsed, 360.0)));
  CycleAvatar(now);
}

void DuelSearchContent::CycleAvatar(double now) {
  if (now < _nextAvatarAt) return;
  _nextAvatarAt = now + AvatarSeconds;
  const DuelUiConfig* config = DuelUiConfig::Instance();
  if (!config || !config->avatars) return;
  const std::vector<Social::Friends::AvatarAssetModel> avatars = config->avatars->GetAvatars();
  if (avatars.empty()) return;
  // The index keeps counting up and wraps through the modulo: with three avatars, index 4 shows
  // the second one.
  _wiring.avatar.SetSprite(avatars[_avatarIndex++ % avatars.size()].avatar);
}

void DuelSearchContent::ShowEstimate(const DuelMatch& match) {
  if (_hasEstimate) return;
  // The match's fill time is the server's, and so is the time it is counted from.
  const double seconds = DuelSearchView::WaitSeconds(match, Pelm::Core::JwtUtils::ServerUtcNow());
  _hasEstimate = true;
  _estimateExpired = false;
  // The remaining seconds are measured on the server's clock but counted down on local real time:
  // 45 s at Now() = 100 gives a deadline of 145. After that, a difference between the two clocks
  // no longer matters.
  _deadline = Now() + seconds;
  _wiring.timer.SetText(DuelSearchView::FormatEstimate(seconds));
}

void DuelSearchContent::Wait(const DuelMatch& match) {
  _waitingFor = match.Id;
  ShowEstimate(match);
  DuelHub::MatchUpdated().Add({this, &DuelSearchContent::OnWaitedMatch});
  _poller = DuelRuntime::Watch(match.Id, std::nullopt, this);
  if (_poller) _poller->OnMoved.Add({this, &DuelSearchContent::OnSeatMoved});
  // The match may have filled before the subscription above, in which case no further update need
  // come. Checking the known state after subscribing closes that gap.
  if (const std::optional<DuelMatch> known = DuelHub::Get(match.Id); known && known->Status != DuelStatus::Open) {
    OnWaitedMatch(*known);
  }
}

void DuelSearchContent::OnWaitedMatch(const DuelMatch& match) {
  // The hub reports other matches as well, and an empty _waitingFor means the wait is already
  // over.
  if (_waitingFor.empty() || match.Id != _waitingFor || match.Status == DuelStatus::Open) return;
  if (!match.MovedTo.empty()) {
    FollowMove(match.MovedTo);
    return;
  }
  // Ends the wait before the animation starts, so a further update of this match cannot start a
  // second ShowFound.
  StopWaiting();
  if (!match.IsLive()) {
    Cancel();
    ToastFor(DuelCode::MatchEnded);
    return;
  }
  ShowFound(match, _search).Forget();
}

void DuelSearchContent::OnSeatMoved(Pelm::Matches::Logic::MatchPoller* poller) {
  if (poller) FollowMove(poller->MatchId());
}

// Both the hub update and the poller can report the same move. The comparison with _waitingFor
// lets the first one through and drops the repeat.
void DuelSearchContent::FollowMove(const std::string& matchId) {
  if (_waitingFor.empty() || matchId.empty() || matchId == _waitingFor) return;
  Log::Info("[Duels] The waiting seat {} moved into {}.", _waitingFor, matchId);
  _waitingFor = matchId;
  if (const std::optional<DuelMatch> known = DuelHub::Get(matchId); known && known->Status != DuelStatus::Open) {
    OnWaitedMatch(*known);
  } else if (!_poller || _poller->Stopped()) {
    // A poller that is still running is left to bring the new match; only without one is the match
    // read once by hand.
    ReadMoved(matchId).Forget();
  }
}

// Takes the id by value, since the coroutine can outlive the caller's string.
Task<> DuelSearchContent::ReadMoved(std::string matchId) {
  if (const std::shared_ptr<Core::IDuelService> service = DuelHub::Service()) {
    DuelHub::Keep(co_await service->Get(matchId, std::nullopt, std::nullopt));
  }
}

void DuelSearchContent::StopWaiting() {
  DuelHub::MatchUpdated().Remove({this, &DuelSearchContent::OnWaitedMatch});
  if (_poller) {
    _poller->OnMoved.Remove({this, &DuelSearchContent::OnSeatMoved});
    _poller->Stop();
    _poller.reset();
  }
  _waitingFor.clear();
}

// The match is a copy because it is used after the wait and after StopSearch, when the caller's
// reference may be gone. With matchFoundDuration at zero or below there is no tween, and the match
// opens at once.
Task<> DuelSearchContent::ShowFound(DuelMatch match, int search) {
  if (const Tween presentation = PlayMatchMade(match)) co_await presentation.Finished();
  if (!IsCurrent(search)) co_return;
  // Must come after the check above: stopping changes _search, so IsCurrent would fail from here
  // on.
  StopSearch();
  _closeRequested.Raise();
  DuelFlow::OpenMatchmakingResult(&match);
}

void DuelSearchContent::Cancel() {
  StopSearch();
  _closeRequested.Raise();
}

void DuelSearchContent::CancelByPlayer() {
  // Reported before Cancel, which clears both _searching and _hasEstimate.
  if (_searching) Core::DuelAnalytics::SearchCancelled(Now() - _startedAt, _hasEstimate);
  Cancel();
}

void DuelSearchContent::StopSearch() {
  _searching = false;
  _hasEstimate = false;
  // Outdates the coroutines still waiting. BeginSearch raises the number once more for its own
  // search.
  ++_search;
  StopWaiting();
  _lockedIn = false;
  _matchMade.Pause();
  _matchMade.Kill();
  _reveal.Kill();
  // Follows the kill of _reveal, which would otherwise go on resizing the root.
  RestoreLayout();
}

void DuelSearchContent::PlaySearchSound() {
  _nextSearchSoundAt = Now() + SearchSoundInterval;
  PlaySound(_wiring.searchingClip);
}

void DuelSearchContent::PlaySound(const SoundClip& clip) const {
  if (_wiring.onSfxPlayed && clip) _wiring.onSfxPlayed->Raise(clip, kSoundVolume, 1);
}

void DuelSearchContent::ShowOwnAvatar() const {
  const Social::Friends::ProfileModel* profile = Social::Friends::playerProfileVariable->Load();
  std::string key = profile ? profile->profilePicUrl : "";
  if (key.empty()) key = Pelm::Core::PelmServices::UserInfo().avatar_asset;
  DuelText::SetAvatar(&_wiring.playervatar, key, nullptr);
}

void DuelSearchContent::PlayReveal() {
  Node* root = _wiring.revealRoot;
  if (!_wiring.animateReveal || !root || _wiring.revealDuration <= 0) return;
  // Saved only when no reveal is under way; a half-grown root would otherwise be recorded as the
  // normal layout.
  if (!_revealing) _revealLayout = {.size = root->Size(), .position = root->Position(), .pivot = root->Pivot()};
  _revealing = true;
  if (_wiring.revealMask) _wiring.revealMask->SetEnabled(true);
  const RevealLayout& saved = _revealLayout;
  // The bottom edge stays where it is while the root grows up from it.
  root->SetPivot({saved.pivot.x, 0});
  // Moving the pivot to the bottom would shift the root, so the position drops by the same
  // distance: pivot 0.5, height 400 and scale 1 lower it by 200.
  root->SetPosition(saved.position - Vec2(0, saved.pivot.y * saved.size.y * root->Scale().y));
  root->SetSize({saved.size.x, 0});
  _reveal = Tweens::Size(*root)
                .To(saved.size, _wiring.revealDuration)
                .SetEase(Ease::OutCubic)
                .SetUnscaled()
                .OnComplete({this, &DuelSearchContent::RestoreLayout});
}

void DuelSearchContent::RestoreLayout() {
  // Reached both from the tween's completion and from StopSearch; the flag makes the second call
  // do nothing.
  if (!_revealing) return;
  _revealing = false;
  if (Node* root = _wiring.revealRoot) {
    root->SetSize(_revealLayout.size);
    root->SetPivot(_revealLayout.pivot);
    root->SetPosition(_revealLayout.position);
  }
  if (_wiring.revealMask) _wiring.revealMask->SetEnabled(false);
}

Tween DuelSearchContent::PlayMatchMade(const DuelMatch& match) {
  // Silences the repeating search sound even when the animation is skipped below and Tick keeps
  // running.
  _nextSearchSoundAt = std::numeric_limits<double>::infinity();
  if (_wiring.matchFoundDuration <= 0) return {};
  PreparePresentation();
  const Look& look = *_look;
  // Makes Tick stop, so it does not turn the spinner or change the avatar against the tweens
  // below.
  _lockedIn = true;
  const Core::DuelPlayer* opponent = match.OpponentPlayer();
  const bool found = opponent && match.Status != DuelStatus::Open;
  _wiring.message.SetTerm(found ? kMatchFoundTerm : kMatchReadyTerm);
  DuelText::SetAvatar(&_wiring.avatar, found ? opponent->AvatarAsset : "", nullptr);
  _wiring.cancelGroup.SetInteractable(false);
  _wiring.cancelGroup.SetBlocksTouch(false);

  Node& spinner = _wiring.spinner;
  // Keeps the angle within one turn, so easing to 0 does not unwind several.
  spinner.SetRotation(std::fmod(spinner.Rotation(), 360.0f));
  Tween sequence = Tweens::Sequence(this).SetUnscaled();
  sequence.Insert(0, Tweens::Rotation(spinner).To(0, 0.16f).SetEase(Ease::OutCubic))
      .Insert(0, Tweens::Alpha(_wiring.timer).To(0, 0.16f))
      .Insert(0, Tweens::Alpha(_wiring.elapsedTimer).To(0, 0.16f))
      .Insert(0, Tweens::Opacity(_wiring.cancelGroup).To(0, 0.16f));
  if (found) {
    Node& root = _wiring.opponentRoot;
    Label& name = _wiring.opponentName;
    name.SetText(DuelText::OpponentName(&match, &name));
    name.SetAlpha(0);
    name.GetNode().SetScale(look.nameScale * 0.9f);
    sequence.Insert(0.16f, Tweens::Scale(root).To(look.opponentScale * 1.1f, 0.12f).SetEase(Ease::OutQuad))
        .Insert(0.28f, Tweens::Scale(root).To(look.opponentScale, 0.22f).SetEase(Ease::OutBack))
        .Insert(0.18f, Tweens::Alpha(name).To(1, 0.18f))
        .Insert(0.18f, Tweens::Scale(name.GetNode()).To(look.nameScale, 0.22f).SetEase(Ease::OutBack))
        .Insert(0.16f, Tweens::Alpha(_wiring.matchRing).To(0.7f, 0.08f))
        .Insert(0.24f, Tweens::Alpha(_wiring.matchRing).To(0, 0.42f))
        .Insert(0.16f, Tweens::Scale(_wiring.matchRing.GetNode()).To(1.5f, 0.5f).SetEase(Ease::OutCubic))
        .InsertCallback(0.16f, {this, [this] {
                                  // The search can be stopped in the 0.16 s before this fires;
                                  // then neither sound nor haptic should follow.
                                  if (!_searching || !IsActiveAndEnabled()) return;
                                  PlaySound(_wiring.matchFoundClip);
                                  if (_wiring.onHapticPlayed) _wiring.onHapticPlayed->Raise(HapticPreset::LightImpact);
                                }});
  }
  // The ring's tweens end last, at 0.24 + 0.42 = 0.66 s, so a shorter configured duration is
  // raised to that. A duration of 1 s adds a pad of 0.34 s; without an opponent the fades end at
  // 0.16 s and 0.49 s is added.
  const float length = found ? std::max(_wiring.matchFoundDuration, 0.66f) : 0.65f;
  if (const float pad = length - sequence.Duration(); pad > 0) sequence.AppendInterval(pad);
  _matchMade = sequence;
  return sequence;
}

void DuelSearchContent::PreparePresentation() {
  // Captured once, before the first animation. Capturing again later could record faded timers and
  // a disabled cancel group as the normal look.
  if (_look) return;
  _look = Look{.opponentScale = _wiring.opponentRoot.Scale(),
               .nameScale = _wiring.opponentName.GetNode().Scale(),
               .timerAlpha = _wiring.timer.Alpha(),
               .elapsedAlpha = _wiring.elapsedTimer.Alpha(),
               .cancelOpacity = _wiring.cancelGroup.Opacity(),
               .cancelInteractable = _wiring.cancelGroup.IsInteractable(),
               .cancelBlocksTouch = _wiring.cancelGroup.BlocksTouch()};
}

void DuelSearchContent::ResetPresentation() {
  if (!_look) return;
  const Look& look = *_look;
  _wiring.spinner.SetRotation(0);
  _wiring.opponentRoot.SetScale(look.opponentScale);
  _wiring.opponentName.GetNode().SetScale(look.nameScale);
  _wiring.opponentName.SetText("");
  // The name stays blank and transparent until PlayMatchMade fills it and fades it in.
  _wiring.opponentName.SetAlpha(0);
  _wiring.timer.SetAlpha(look.timerAlpha);
  _wiring.elapsedTimer.SetAlpha(look.elapsedAlpha);
  _wiring.cancelGroup.SetOpacity(look.cancelOpacity);
  _wiring.cancelGroup.SetInteractable(look.cancelInteractable);
  _wiring.cancelGroup.SetBlocksTouch(look.cancelBlocksTouch);
  _wiring.matchRing.SetAlpha(0);
  _wiring.matchRing.GetNode().SetScale(1);
  _wiring.message.SetTerm(kMessageTerm);
}

}  // namespace Brackenhold::Duels::Ui
