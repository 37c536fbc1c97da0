/*
 * Shows and runs the friend actions for one bound player. Only the target is stored; relation and
 * busy state are read from FriendsService whenever they are needed. A change in the friends or
 * nudge service leads to Refresh, which redraws every button, while a click goes through RunIf,
 * which checks the state again and hands a copy of the target to Act. Blocking and removing put a
 * question in between.
 */
#include "social/friends/profile/friends/public_profile_friend_button.h"

#include "social/friends/profile/friends/friends_page_view.h"
#include "social/friends/profile/friends/friends_toast.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold::Social::Friends {
namespace {

/// Outcomes arrive after the buttons may have gone, so the action runs on its own.
Task<> Act(FriendAction action, FriendEntry target) {
  const FriendActionOutcome outcome = co_await FriendsService::Act(action, std::move(target));
  // An outcome without a message becomes an empty term, for which Show does nothing.
  FriendsToast::Show(outcome.MessageTerm.value_or(""));
}

}  // namespace

std::string_view PublicProfileFriendButton::TermFor(FriendRelation relation) {
  switch (relation) {
    case FriendRelation::Friend: return FriendTerm;
    case FriendRelation::Incoming: return AcceptTerm;
    case FriendRelation::Outgoing: return SentTerm;
    case FriendRelation::Blocked: return UnblockTerm;
    // None and Self share the add term after the switch. Naming them instead of using a default
    // lets a compiler warn when a new relation is left out.
    case FriendRelation::None:
    case FriendRelation::Self: break;
  }
  return AddTerm;
}

void PublicProfileFriendButton::Bind(const FriendProfile& target) {
  _target = target;
  Refresh();
  // The buttons are already drawn from the relation known so far; if the lists bring another one,
  // Changed draws them again.
  if (CanShow()) FriendsService::RefreshAll(false).Forget();
}

void PublicProfileFriendButton::Unbind() {
  _target.reset();
  Refresh();
}

bool PublicProfileFriendButton::CanShow() const {
  // The target is tested first because the later conditions read through it. The player's own
  // profile and one without a uuid show no buttons.
  return _target && !FriendsService::Unavailable() && !_target->uuid.empty() &&
         FriendsService::RelationOf(_target->uuid) != FriendRelation::Self;
}

FriendRelation PublicProfileFriendButton::Relation() const {
  // None also stands for "nothing to show", so OnAdd's own test passes without a target; it is
  // CanShow in RunIf that stops it there.
  return CanShow() ? FriendsService::RelationOf(_target->uuid) : FriendRelation::None;
}

bool PublicProfileFriendButton::IsBusy() const { return _target && FriendsService::IsBusy(_target->uuid); }

void PublicProfileFriendButton::Refresh() {
  // Read once, so that all buttons are drawn from the same state. An incoming request, for
  // example, shows accept, decline and block; a blocked player shows unblock alone.
  const bool shown = CanShow();
  const FriendRelation relation = Relation();
  const bool busy = IsBusy();
  _wiring.label.SetTerm(std::string(AddTerm));
  const auto show = [shown, busy](Button& button, bool fits) {
    button.GetNode().SetActive(shown && fits);
    // While an action runs on the player the fitting buttons stay visible but cannot be pressed.
    button.SetInteractable(!busy);
  };
  show(_wiring.button, relation == FriendRelation::None);
  show(_wiring.acceptButton, relation == FriendRelation::Incoming);
  show(_wiring.declineButton, relation == FriendRelation::Incoming);
  show(_wiring.cancelButton, relation == FriendRelation::Outgoing);
  show(_wiring.blockButton, relation != FriendRelation::Blocked);
  show(_wiring.unblockButton, relation == FriendRelation::Blocked);
  show(_wiring.removeButton, relation == FriendRelation::Friend);
  // Bound before its State is read below, so that the choice between nudge and friend status is
  // made for this player. An empty uuid stands for nobody.
  if (_wiring.nudgeButton) _wiring.nudgeButton->Bind(shown ? _target->uuid : std::string());
  // The friend status takes the nudge's place when no nudge is offered.
  const bool nudgeHidden = !_wiring.nudgeButton || _wiring.nudgeButton->State() == NudgeButtonState::Hidden;
  _wiring.statusLabel.SetTerm(std::string(TermFor(relation)));
  _wiring.statusLabel.GetNode().SetActive(shown && relation == FriendRelation::Friend && nudgeHidden);
}

void PublicProfileFriendButton::RunIf(FriendAction action, bool relationFits) {
  // relationFits was worked out by the caller just before; the other two tests are repeated here
  // because a confirmed question may be answered long after the click.
  if (!CanShow() || IsBusy() || !relationFits) return;
  FriendEntry target;
  // Fills only the profile part of the entry; its other fields keep their defaults. Being a copy,
  // it is not touched by a later Bind or Unbind while the action runs.
  static_cast<FriendProfile&>(target) = *_target;
  Act(action, std::move(target)).Forget();
}

void PublicProfileFriendButton::OnBlock() {
  const FriendRelation relation = Relation();
  if (!CanShow() || IsBusy() || relation == FriendRelation::Blocked) return;
  FriendsToast::Confirm(FriendsPageView::ConfirmBlockTerm,
                        {this, [this] {
                           // The relation is read anew when the player confirms, since it may have
                           // changed while the question stood open.
                           const FriendRelation now = Relation();
                           RunIf(FriendAction::Block, now != FriendRelation::Self && now != FriendRelation::Blocked);
                         }});
}

void PublicProfileFriendButton::OnRemove() {
  if (!CanShow() || IsBusy() || Relation() != FriendRelation::Friend) return;
  // Checked again on confirming: if the friendship ended while the question was open, Relation no
  // longer gives Friend and nothing is sent.
  FriendsToast::Confirm(FriendsPageView::ConfirmRemoveTerm,
                        {this, [this] { RunIf(FriendAction::Remove, Relation() == FriendRelation::Friend); }});
}

void PublicProfileFriendButton::OnActivated() {
  FriendsService::Changed().Add({this, &PublicProfileFriendButton::Refresh});
  FriendNudgeService::Changed().Add({this, &PublicProfileFriendButton::Refresh});
  _wiring.button.onClick.Add({this, &PublicProfileFriendButton::OnAdd});
  _wiring.acceptButton.onClick.Add({this, &PublicProfileFriendButton::OnAccept});
  _wiring.declineButton.onClick.Add({this, &PublicProfileFriendButton::OnDecline});
  _wiring.cancelButton.onClick.Add({this, &PublicProfileFriendButton::OnCancel});
  _wiring.blockButton.onClick.Add({this, &PublicProfileFriendButton::OnBlock});
  _wiring.unblockButton.onClick.Add({this, &PublicProfileFriendButton::OnUnblock});
  _wiring.removeButton.onClick.Add({this, &PublicProfileFriendButton::OnRemove});
  // Changes made while the component was inactive were not heard, so the buttons are brought up to
  // date once the handlers are in place.
  Refresh();
}

// Mirrors OnActivated: each handler added there needs its Remove here with the same object and
// method, or it would stay registered while the buttons are inactive.
void PublicProfileFriendButton::OnDeactivated() {
  FriendsService::Changed().Remove({this, &PublicProfileFriendButton::Refresh});
  FriendNudgeService::Changed().Remove({this, &PublicProfileFriendButton::Refresh});
  _wiring.button.onClick.Remove({this, &PublicProfileFriendButton::OnAdd});
  _wiring.acceptButton.onClick.Remove({this, &PublicProfileFriendButton::OnAccept});
  _wiring.declineButton.onClick.Remove({this, &PublicProfileFriendButton::OnDecline});
  _wiring.cancelButton.onClick.Remove({this, &PublicProfileFriendButton::OnCancel});
  _wiring.blockButton.onClick.Remove({this, &PublicProfileFriendButton::OnBlock});
  _wiring.unblockButton.onClick.Remove({this, &PublicProfileFriendButton::OnUnblock});
  _wiring.removeButton.onClick.Remove({this, &PublicProfileFriendButton::OnRemove});
}

}  // namespace Brackenhold::Social::Friends
