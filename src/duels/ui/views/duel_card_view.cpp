/*
 * Fills a lobby card from a match and passes taps on its buttons to the handlers given with that
 * match. Bind copies both into the card, so a card can be bound again to another match and a tap
 * acts on what was bound last. The wait and the time shown come from the `now` given to Bind and
 * do not count on by themselves. Sharing an invite can outlast a bind, so `_bindVersion` tells its
 * callback whether the card has moved on.
 */
#include "duels/ui/views/duel_card_view.h"

#include <cmath>

#include "backend/core/tokens/jwt_utils.h"
#include "duels/core/duel_messages.h"
#include "duels/runtime/duel_runtime.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/duel_text.h"
#include "ui/framework/buttons/disabled_tap_relay.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Duels::Ui {
namespace {

using Core::DuelCardPhase;
using Core::DuelMatch;

/// The seat's score, 0 without the seat.
int ScoreOf(const Core::DuelSeat* seat) { return seat ? seat->Score : 0; }

}  // namespace

// Runs on each Bind but adds the listeners once. Without the flag, a card bound three times would
// act three times on one tap.
void DuelCardView::Wire() {
  if (_wired) return;
  _wired = true;
  _wiring.openButton.onClick.Add({this, &DuelCardView::Open});
  _wiring.nudgeButton.onClick.Add({this, &DuelCardView::OnNudge});
  _wiring.deleteButton.onClick.Add({this, &DuelCardView::OnDelete});
  Brackenhold::Ui::DisabledTapRelay::Attach(_wiring.nudgeButton, {this, &DuelCardView::NudgeTooSoon});
  _wiring.inviteButton.onClick.Add({this, &DuelCardView::Invite});
}

void DuelCardView::Open() {
  if (_onOpen && _match) _onOpen(*_match);
}

void DuelCardView::OnNudge() {
  if (_onNudge && _match) _onNudge(*_match);
}

void DuelCardView::OnDelete() {
  if (_onDelete && _match) _onDelete(*_match);
}

void DuelCardView::Bind(const DuelMatch& match, DateTime now, Core::DuelLobby::RoundReplayed roundReplayed,
                        Handler onOpen, Handler onNudge, Handler onDelete) {
  Wire();
  // Raised even when the same match is bound again, so the toast of an invite shared before this
  // bind stays away.
  ++_bindVersion;
  _match = match;
  _onOpen = std::move(onOpen);
  _onNudge = std::move(onNudge);
  _onDelete = std::move(onDelete);

  const bool waiting = match.IsWaitingRoom();
  const Core::DuelPlayer* opponent = match.OpponentPlayer();
  _wiring.turn.SetActive(!waiting);
  _wiring.inviteContainer.SetActive(waiting);
  _wiring.openButton.SetInteractable(!waiting);

  DuelText::SetAvatar(&_wiring.theirAvatar, opponent ? opponent->AvatarAsset : std::string());
  DuelText::SetAvatar(&_wiring.myAvatar, DuelSelf::AvatarAsset(match).value_or(""));

  _wiring.nameText.SetText(waiting ? DuelText::Name(Localization::Translate(WaitingNameTerm))
                                   : DuelText::OpponentName(&match, &_wiring.nameText));
  _wiring.onlineDot.SetActive(!waiting && match.IsLive() && match.OpponentPresence != Core::DuelPresence::Offline);
  _wiring.round.SetTerm(RoundTerm, {{"value", DuelText::RoundPair(match.Round)}});

  // Worked out for a waiting room too, but unused there: the term, colour and font below each test
  // `waiting` first.
  const DuelCardPhase phase = Core::DuelLobby::PhaseOf(&match, roundReplayed);
  _wiring.phase.SetTerm(waiting ? std::string(WaitingStatusTerm) : Core::DuelLobby::PhaseTerm(phase, &match));
  Label& phaseText = _wiring.phase.GetLabel();
  phaseText.SetColor(waiting ? TheirTurnColor : PhaseColor(match, phase));
  // A result stands out from the live phases.
  phaseText.SetFont(!waiting && phase == DuelCardPhase::Finished ? Font::Bold : Font::Medium);

  const Core::DuelTimeAgo::Label ago = Core::DuelTimeAgo::Format(Core::DuelLobby::ActivityAt(&match), now);
  _wiring.time.SetTerm(ago.term, {{"value", ago.value}});

  _wiring.myScore.SetText(std::to_string(ScoreOf(match.Me())));
  _wiring.theirScore.SetText(std::to_string(ScoreOf(match.Opponent())));
  _wiring.roundStrip.Bind(match);
  // Without a leader both crowns are off. With one, exactly one is on: if MySeat is 1 and the
  // leader is 0, it is theirs.
  const std::optional<int> leader = Core::DuelLobby::LeaderSeat(&match);
  _wiring.myCrown.SetActive(leader && *leader == match.MySeat);
  _wiring.theirCrown.SetActive(leader && *leader != match.MySeat);

  BindNudge(match, now, waiting);
  _wiring.deleteLabel.SetTerm(DeleteButtonTerm(&match));
}

void DuelCardView::BindNudge(const DuelMatch& match, DateTime now, bool waiting) {
  // There is someone to nudge only in a live match where the opponent has the turn.
  const bool shown = !waiting && match.IsLive() && !match.IsMyTurn && match.OpponentPlayer();
  _wiring.nudgeButton.GetNode().SetActive(shown);
  // The label and the wait sit inside the button, so they are hidden with it and can keep their
  // old texts until a later bind shows it.
  if (!shown) return;
  _wiring.nudgeButton.SetInteractable(match.NudgeAllowed);
  // The wait stays empty when a nudge is allowed, when no time is known and when the time has
  // passed. In the last two cases the button can be disabled and still read as a plain nudge, as
  // the label and the wait take turns.
  const std::string wait = match.NudgeAllowed || !match.NudgeNextAt
                               ? std::string()
                               : FormatWait(match.NudgeNextAt, now, Core::DuelLanguage::IsRtl(match.Language));
  _wiring.nudgeCaption.SetText(wait);
  _wiring.nudgeCaption.GetNode().SetActive(!wait.empty());
  _wiring.nudgeLabel.GetNode().SetActive(wait.empty());
}

Color DuelCardView::PhaseColor(const DuelMatch& match, DuelCardPhase phase) {
  switch (phase) {
    case DuelCardPhase::YourTurn:
    case DuelCardPhase::SeeResults: return MyTurnColor;
    case DuelCardPhase::Finished: return EndColor(Core::DuelLobby::EndTerm(&match));
    default: return TheirTurnColor;
  }
}

// Matches the exact terms that EndTerm gives. A term not listed here falls through to
// FinishedColor, so a renamed or new ending must be entered here as well.
Color DuelCardView::EndColor(std::string_view endTerm) {
  if (endTerm == "Duels/Phase/Won" || endTerm == "Duels/Phase/TheyResigned" || endTerm == "Duels/Phase/TheyTimedOut") {
    return WonColor;
  }
  if (endTerm == "Duels/Phase/Lost" || endTerm == "Duels/Phase/YouResigned" || endTerm == "Duels/Phase/YouTimedOut") {
    return LostColor;
  }
  if (endTerm == "Duels/Phase/Draw") return DrawColor;
  return FinishedColor;
}

std::string_view DuelCardView::DeleteButtonTerm(const DuelMatch* match) {
  if (!match) return DeleteTerm;
  // Tested first, so a match that would be lost by leaving says so even while it is live.
  if (match->LeavingLoses()) return ResignTerm;
  if (match->IsLive()) return match->IsWaitingRoom() ? DeleteTerm : EndTerm;
  return DeleteTerm;
}

std::string DuelCardView::WaitText(std::optional<DateTime> nextAt, DateTime now, bool persian) {
  if (!nextAt) return {};
  const TimeSpan span = *nextAt - now;
  // Because a wait of zero or less ends here, rounding up below gives at least 1 and never "0m".
  if (span.Ticks() <= 0) return {};
  // The unit is chosen before rounding: 61 minutes are 1.02 hours and give "2h", 59.5 minutes stay
  // under an hour and give "60m", and 20 seconds give "1m".
  if (span.TotalHours() >= 1) {
    const auto hours = static_cast<int>(std::ceil(span.TotalHours()));
    return persian ? std::to_string(hours) + " ساعت" : std::to_string(hours) + "h";
  }
  const auto minutes = static_cast<int>(std::ceil(span.TotalMinutes()));
  return persian ? std::to_string(minutes) + " دقیقه" : std::to_string(minutes) + "m";
}

std::string DuelCardView::FormatWait(std::optional<DateTime> nextAt, DateTime now, bool persian) {
  std::string wait = WaitText(nextAt, now, persian);
  // An empty wait is returned as it is, since BindNudge takes empty to mean that there is no wait
  // to show.
  return persian && !wait.empty() ? DuelText::Name(wait) : wait;
}

std::pair<std::string_view, std::optional<std::string>> DuelCardView::TooSoon(const DuelMatch& match, DateTime now) {
  // Takes the plain text rather than FormatWait's, as it goes into a toast's term as a value.
  const std::string wait = WaitText(match.NudgeNextAt, now, Core::DuelLanguage::IsRtl(match.Language));
  if (wait.empty()) return {Core::DuelMessages::NudgeTooSoon, std::nullopt};
  return {Core::DuelMessages::NudgeIn, wait};
}

// A match without a time does not count as over, so its tap ends in the toast without a wait. The
// exact moment counts as over, which agrees with WaitText being empty then.
bool DuelCardView::WaitIsOver(const DuelMatch& match, DateTime now) {
  return match.NudgeNextAt && *match.NudgeNextAt <= now;
}

void DuelCardView::NudgeTooSoon() {
  if (!_match) return;
  const DateTime now = Pelm::Core::JwtUtils::ServerUtcNow();
  // The button keeps the state of the last Bind while the clock runs on. Bound at 12:00 with a
  // nudge due at 12:10, a tap at 12:11 still lands here and is sent as a nudge.
  if (WaitIsOver(*_match, now)) {
    OnNudge();
    return;
  }
  const auto [term, wait] = TooSoon(*_match, now);
  if (wait) {
    Core::DuelToast::Show(term, {{"value", *wait}});
  } else {
    Core::DuelToast::Show(term);
  }
}

void DuelCardView::Invite() {
  // The flag belongs to the card and not to the match: a new bind does not clear it, so one card
  // shares one invite at a time.
  if (_inviting || !_match || !_match->IsWaitingRoom()) return;
  InviteAsync().Forget();
}

Task<> DuelCardView::InviteAsync() {
  const int version = _bindVersion;
  _inviting = true;
  _wiring.inviteButton.SetInteractable(false);
  try {
    // The card may be destroyed, hidden or bound anew while the player is sharing. The handle
    // covers the first, and the active check and the version cover the others.
    co_await DuelFlow::ShareInvite([card = Handle<DuelCardView>(this), version] {
      DuelCardView* view = card.Get();
      if (view && view->IsActiveAndEnabled() && view->_bindVersion == version) {
        Core::DuelToast::Show("Duels/Msg/WaitingForFriend");
      }
    });
  } catch (...) {
    // Restored on a failure too before the exception goes on; otherwise the card would refuse
    // invites from then on.
    _inviting = false;
    if (IsAlive()) _wiring.inviteButton.SetInteractable(true);
    throw;
  }
  _inviting = false;
  // The button is touched only while the card is alive, as the wait may have outlasted it.
  if (IsAlive()) _wiring.inviteButton.SetInteractable(true);
}

}  // namespace Brackenhold::Duels::Ui
