/*
 * Runs the three ways to start a duel and keeps the friend rows in step with the friends service.
 * A friend start asks the duel service and opens the resulting match, a random start asks the host
 * to show the search, and an invite goes through the share flow. Work that outlives a call holds a
 * handle to the content and the show version it began with, so a late answer does not act on a
 * screen that was closed or reopened. While a friend start runs, redrawing the rows is put off
 * until it ends.
 */
#include "duels/ui/views/duel_start_content.h"

#include "duels/core/duel_messages.h"
#include "duels/hub/duel_hub.h"
#include "duels/ui/duel_busy_spinner.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/duel_hearts.h"
#include "engine/core/waits.h"
#include "engine/ui/layout.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold::Duels::Ui {

using Core::DuelCode;
using Core::DuelMatch;
namespace FriendsService = Social::Friends::FriendsService;

namespace {

constexpr std::string_view kFailedTerm = "Duels/Msg/Failed";

}  // namespace

bool DuelMatchmakingPreview::IsPreview(const Core::IDuelService* /*service*/) { return false; }

bool DuelStartContent::CanChallenge(const Social::Friends::FriendEntry* entry) {
  return entry && !entry->uuid.empty() && entry->can_play_matches.value_or(true);
}

Node* DuelStartContent::BusyAnchorOf(DuelFriendView* row) { return row ? &row->BusyAnchor() : nullptr; }

std::string_view DuelStartContent::StartedTermFor(const std::optional<DuelMatch>& match) {
  return match && match->IsMyTurn && match->Phase == Core::DuelPhase::Pick ? StartedYouPickTerm : StartedTerm;
}

void DuelStartContent::OnActivated() {
  // Raised on both activation and deactivation. A request begun at version 1 finds version 3 after
  // a hide and a new show, so it counts as stale although the content is active again.
  ++_showVersion;
  _wiring.inviteButton.onClick.Add({this, &DuelStartContent::Invite});
  _wiring.randomButton.onClick.Add({this, &DuelStartContent::Random});
  FriendsService::Changed().Add({this, &DuelStartContent::RenderFriends});
  RefreshFriends();
}

void DuelStartContent::OnDeactivated() {
  ++_showVersion;
  // Makes a spinner still waiting for its delay give up when it wakes.
  ++_spinnerTicket;
  _wiring.inviteButton.onClick.Remove({this, &DuelStartContent::Invite});
  _wiring.randomButton.onClick.Remove({this, &DuelStartContent::Random});
  FriendsService::Changed().Remove({this, &DuelStartContent::RenderFriends});
}

void DuelStartContent::RefreshFriends() {
  // Draws what the service already holds, so the list does not wait for the refresh below; later
  // changes arrive through `Changed`.
  RenderFriends();
  if (ScrollView* scroll = _wiring.scroll) {
    scroll->StopMovement();
    scroll->ScrollToTop();
  }
  if (FriendsService::Ready()) FriendsService::Refresh(false, {Social::Friends::FriendListKind::Friends}).Forget();
}

void DuelStartContent::RenderFriends() {
  if (_busy) {
    // The rows must survive a running start, since one of them anchors its spinner. Ending the
    // start draws the list if this is set.
    _renderLater = true;
    return;
  }
  _renderLater = false;
  for (const Handle<DuelFriendView>& row : _rows) {
    if (row) row->GetNode().Destroy();
  }
  _rows.clear();

  std::vector<Social::Friends::FriendEntry> friends;
  for (const Social::Friends::FriendEntry& entry :
       FriendsService::State().Get(Social::Friends::FriendListKind::Friends)) {
    if (CanChallenge(&entry)) friends.push_back(entry);
  }
  // Cut after filtering, so friends who cannot be challenged take no place: of 8 entries with 2
  // unable, 5 of the remaining 6 are shown.
  if (!_wiring.scroll && friends.size() > MaxFriends) friends.resize(MaxFriends);
  _wiring.friendsHeader.SetActive(!friends.empty());

  for (const Social::Friends::FriendEntry& entry : friends) {
    DuelFriendView& row = _wiring.friendTemplate(_wiring.friendsList);
    row.GetNode().SetName("Friend_" + entry.public_id);
    row.Bind(entry.name, entry.avatar_asset);
    const Handle<DuelFriendView> handle(row);
    // The id is captured by value because `friends` ends with this method, and the row by handle
    // because a later redraw destroys it.
    row.GetButton().onClick.Add({this, [this, uuid = entry.uuid, handle] { WithFriend(uuid, handle).Forget(); }});
    _rows.push_back(handle);
  }
  Layout::RebuildNow(_wiring.friendsList);
}

void DuelStartContent::SetStarting(bool starting) {
  for (const Handle<DuelFriendView>& row : _rows) {
    if (row) row->GetButton().SetInteractable(!starting);
  }
  _wiring.randomButton.SetInteractable(!starting);
}

Task<> DuelStartContent::WithFriend(std::string uuid, Handle<DuelFriendView> row) {
  const std::shared_ptr<Core::IDuelService> service = DuelHub::Service();
  // The start is claimed last, so a missing service or a busy content returns without holding a
  // claim that nobody would end.
  if (!service || _busy || !DuelHearts::TryBeginStart(DuelHearts::SourceFriend)) co_return;
  const Handle<DuelStartContent> alive(this);
  const int showVersion = _showVersion;
  _busy = true;
  SetStarting(true);
  Node* anchorNode = BusyAnchorOf(row ? &*row : nullptr);
  const Handle<Node> anchor = anchorNode ? Handle<Node>(*anchorNode) : Handle<Node>();
  const int ticket = ++_spinnerTicket;
  ShowSpinnerSoon(anchor, ticket).Forget();

  // Whatever the answer, even an exception, the start ends and the rows come back.
  struct Ended {
    DuelStartContent& content;
    const Handle<DuelStartContent>& alive;
    const Handle<Node>& anchor;
    ~Ended() {
      // Comes before the check of `alive`, because the claim must be released even when the
      // content is gone.
      DuelHearts::EndStart();
      if (!alive) return;
      // Must be cleared before RenderFriends below, which would otherwise put itself off again.
      // The new ticket cancels a spinner not yet shown: with an answer after 0.1 s, the one waking
      // at 0.25 s finds its ticket outdated.
      content._busy = false;
      ++content._spinnerTicket;
      if (DuelBusySpinner* spinner = anchor ? DuelBusySpinner::On(&*anchor, false) : nullptr) {
        spinner->Show(false, nullptr);
      }
      content.SetStarting(false);
      if (content._renderLater) content.RenderFriends();
    }
  };
  Core::DuelMatchResult answer;
  {
    // The block ends the start before any toast or screen change, yet after the heart is accounted
    // for. That accounting runs even if the content was closed meanwhile.
    const Ended ended{*this, alive, anchor};
    answer = DuelHub::Keep(co_await service->CreateWithFriend(uuid, DuelHub::Language()));
    DuelHearts::SpendIfCreated(answer, DuelHearts::SourceFriend);
  }
  if (!alive || !StillShown(showVersion)) co_return;
  if (answer.Code == DuelCode::Created) {
    // Closing may take this content off the screen, so what follows uses the local answer and no
    // members.
    _closeRequested.Raise();
    Core::DuelToast::Show(StartedTermFor(answer.Match));
    if (answer.Match) DuelFlow::OpenMatchmakingResult(&*answer.Match);
  } else if (answer.Code == DuelCode::MatchExists && answer.Match) {
    _closeRequested.Raise();
    DuelFlow::OpenMatch(&*answer.Match);
  } else if (const std::optional<std::string_view> term = Core::DuelMessages::For(answer.Code)) {
    Core::DuelToast::Show(*term);
  }
}

Task<> DuelStartContent::ShowSpinnerSoon(Handle<Node> anchor, int ticket) {
  const Handle<DuelStartContent> alive(this);
  co_await DelayRealtime(SpinnerDelaySeconds);
  if (!alive || !anchor || ticket != _spinnerTicket) co_return;
  if (DuelBusySpinner* spinner = DuelBusySpinner::On(&*anchor, true)) spinner->Show(true, nullptr);
}

void DuelStartContent::Random() {
  if (_busy) return;
  if (DuelHearts::TryBeginStart(DuelHearts::SourceRandom)) {
    // The claim is left open here while the host shows the search. When it is refused because
    // another start is running, the player gets the throttled message; for other refusals this
    // method shows nothing.
    _searchRequested.Raise();
  } else if (DuelHearts::Starting()) {
    Core::DuelToast::Show(Core::DuelMessages::For(DuelCode::Throttled).value_or(kFailedTerm));
  }
}

Task<> DuelStartContent::RunInvite() {
  if (_inviting) co_return;
  const Handle<DuelStartContent> alive(this);
  const int showVersion = _showVersion;
  // Separate from `_busy`, so sharing does not lock the friend rows. `Ended` clears it on every
  // way out, exceptions included.
  _inviting = true;
  _wiring.inviteButton.SetInteractable(false);
  struct Ended {
    DuelStartContent& content;
    const Handle<DuelStartContent>& alive;
    ~Ended() {
      if (!alive) return;
      content._inviting = false;
      content._wiring.inviteButton.SetInteractable(true);
    }
  } ended{*this, alive};
  // The callback captures copies, as it may run after the content has gone; `OnShared` then
  // compares the version.
  co_await DuelFlow::ShareInvite([alive, showVersion] {
    if (alive) alive->OnShared(showVersion);
  });
}

void DuelStartContent::OnShared(int showVersion) {
  if (!StillShown(showVersion)) return;
  Core::DuelToast::Show(WaitingForFriendTerm);
  _closeRequested.Raise();
}

}  // namespace Brackenhold::Duels::Ui
