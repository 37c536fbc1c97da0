/*
 * Drives the friend-requests screen from button press to status text. A press becomes an action
 * that Run or RunReferral starts as a coroutine; it claims the busy flag, awaits the backend and
 * turns the answer or the exception into a sentence. Friend actions then reload the current list,
 * while the referral calls change only the status line. Loads rebuild the rows and the tab counts,
 * and SetActions binds each new row back to Run. After each wait the coroutines test IsAlive
 * before they touch the controls, because the screen may have gone meanwhile.
 */
#include "samples/socialization/friend_requests_demo_handler.h"

#include <fmt/format.h>

#include <cctype>

#include "backend/core/pelm_services.h"
#include "backend/socialization/socialization.h"
#include "backend/socialization/socialization_exception.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/scene/node.h"
#include "samples/sample_kit.h"
#include "samples/socialization/friend_row.h"

namespace Brackenhold::Pelm::Socialization::Demo {
namespace {

namespace PelmServices = Core::PelmServices;
using Logic::FriendStatus;
using Logic::ReferralStatus;

// Shown as the wait when a throttled answer brings no time of its own.
constexpr int kDefaultRetrySeconds = 60;

// An empty text passes, so callers check the length first.
bool IsHex(std::string_view text) {
  for (const char letter : text) {
    // The cast matters: isxdigit is undefined for negative values, which a plain char can hold for
    // letters beyond ASCII.
    if (!std::isxdigit(static_cast<unsigned char>(letter))) return false;
  }
  return true;
}

/// 8-4-4-4-12 hexadecimal digits.
bool IsHyphenatedGuid(std::string_view text) {
  // A text of 36 characters with hyphens after the 8th, 12th, 16th and 20th digits gives five
  // groups.
  const std::vector<std::string> groups = Text::Split(text, "-");
  constexpr std::size_t kLengths[] = {8, 4, 4, 4, 12};
  // Has to come before the loop, which indexes kLengths by group and would run past its end on a
  // sixth group.
  if (groups.size() != std::size(kLengths)) return false;
  for (std::size_t group = 0; group < groups.size(); ++group) {
    if (groups[group].size() != kLengths[group] || !IsHex(groups[group])) return false;
  }
  return true;
}

// A wait of 30 gives 30; no value gives 60.
int RetrySeconds(const std::optional<int>& retryAfter) { return retryAfter.value_or(kDefaultRetrySeconds); }

// Takes a pointer so that a caller whose answer has no detail can pass null. Null and an empty
// message both end in the general text.
std::string DetailMessage(const std::string* message) {
  return message && !message->empty() ? *message : "Something went wrong";
}

}  // namespace

// Makes the two extra buttons first, since the listeners below are added to them. The service
// events are subscribed before Ready is asked, so an initialization started here finds its
// listeners in place; services that are already up get the ready step by a direct call.
void FriendRequestsDemoHandler::OnStarted() {
  _wiring.headerText.SetText("Initializing...");
  _wiring.statusText.SetText("Initializing...");
  ClearRows();
  _redeemButton = &CopyButton(_wiring.refreshButton, "Enter invite code");
  _referralInfoButton = &CopyButton(_wiring.refreshButton, "Invites");
  PelmServices::OnServicesReady->Add({this, &FriendRequestsDemoHandler::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Add({this, &FriendRequestsDemoHandler::OnPelmServicesInitializationFailed});
  _wiring.sendRequestButton.onClick.Add({this, &FriendRequestsDemoHandler::SendRequest});
  _wiring.blockButton.onClick.Add({this, &FriendRequestsDemoHandler::BlockTyped});
  _wiring.friendsTab.onClick.Add({this, &FriendRequestsDemoHandler::ShowFriends});
  _wiring.incomingTab.onClick.Add({this, &FriendRequestsDemoHandler::ShowIncoming});
  _wiring.outgoingTab.onClick.Add({this, &FriendRequestsDemoHandler::ShowOutgoing});
  _wiring.blockedTab.onClick.Add({this, &FriendRequestsDemoHandler::ShowBlocked});
  _wiring.copyCodeButton.onClick.Add({this, &FriendRequestsDemoHandler::CopyMyCode});
  _wiring.refreshButton.onClick.Add({this, &FriendRequestsDemoHandler::Refresh});
  _redeemButton->onClick.Add({this, &FriendRequestsDemoHandler::RedeemTyped});
  _referralInfoButton->onClick.Add({this, &FriendRequestsDemoHandler::ShowReferralInfo});
  if (PelmServices::Ready()) {
    OnPelmServicesReady();
  } else {
    PelmServices::InitializeAsync();
  }
}

// The service events outlive this component, so both subscriptions are taken back here. Buttons
// already destroyed with the scene are skipped.
void FriendRequestsDemoHandler::OnDestroyed() {
  PelmServices::OnServicesReady->Remove({this, &FriendRequestsDemoHandler::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Remove({this, &FriendRequestsDemoHandler::OnPelmServicesInitializationFailed});
  for (Button* button : Buttons()) {
    if (button->IsAlive()) button->onClick.Clear();
  }
}

// The list that both SetBusy and OnDestroyed walk: a new button of the screen has to be added here
// to be locked during calls and cleared at the end.
std::vector<Button*> FriendRequestsDemoHandler::Buttons() const {
  std::vector<Button*> buttons = {&_wiring.sendRequestButton, &_wiring.blockButton,  &_wiring.friendsTab,
                                  &_wiring.incomingTab,       &_wiring.outgoingTab,  &_wiring.blockedTab,
                                  &_wiring.copyCodeButton,    &_wiring.refreshButton};
  // The two made buttons are null until OnStarted has run.
  for (Button* made : {_redeemButton, _referralInfoButton}) {
    if (made) buttons.push_back(made);
  }
  return buttons;
}

// The label serves as both node name and caption. The model button must have a parent, which is
// dereferenced unchecked by this call.
Button& FriendRequestsDemoHandler::CopyButton(const Button& like, std::string_view label) const {
  // Made as the original was, as the last child of its parent.
  return _wiring.buttonTemplate(*like.GetNode().Parent(), std::string(label), label).button;
}

// Runs from the event or straight from OnStarted. UserInfo is read only here and in CopyMyCode, in
// both cases once the services are ready.
void FriendRequestsDemoHandler::OnPelmServicesReady() {
  _wiring.headerText.SetText("My code: " + PelmServices::UserInfo().public_id);
  _wiring.statusText.SetText("Ready");
  LoadListAsync(false).Forget();
}

void FriendRequestsDemoHandler::OnPelmServicesInitializationFailed(const Core::PelmException& exception) {
  _wiring.statusText.SetText(std::string("SDK initialization failed: ") + exception.what());
}

// The gate for backend calls: a coroutine that gets false must leave without calling
// SetBusy(false), or it would free the controls under the call that holds the flag. Releasing
// succeeds in any state.
bool FriendRequestsDemoHandler::SetBusy(bool busy) {
  if (busy && _busy) return false;
  _busy = busy;
  for (Button* button : Buttons()) {
    if (button->IsAlive()) button->SetInteractable(!busy);
  }
  // Rows come and go with each list, so they are not part of Buttons and are locked separately.
  for (FriendRequestRow* row : _rows) {
    if (!row->IsAlive()) continue;
    row->PrimaryButton().SetInteractable(!busy);
    row->SecondaryButton().SetInteractable(!busy);
  }
  return true;
}

// The choice is stored before the load asks for the busy flag. If the load is refused, the next
// one still picks up this list.
void FriendRequestsDemoHandler::Show(FriendListKind list) {
  _list = list;
  LoadListAsync(false).Forget();
}

// With keepStatus the status line is left alone on success, so the result of the action before it
// stays readable; a failure replaces it in either case.
Task<> FriendRequestsDemoHandler::LoadListAsync(bool keepStatus) {
  if (!SetBusy(true)) co_return;
  if (!keepStatus) _wiring.statusText.SetText("Refreshing...");
  // A tab pressed meanwhile does not change this load.
  const FriendListKind kind = _list;
  std::exception_ptr failure;
  Logic::FriendList list;
  try {
    list = co_await Socialization::GetFriendList(kind);
  } catch (...) {
    failure = std::current_exception();
  }
  // Stands before the first use of the wiring after the wait, for failure and success alike.
  if (!IsAlive()) co_return;
  if (failure) {
    // The tabs keep the counts of the last load.
    _wiring.statusText.SetText(Message(failure));
    // Rows of the earlier list must not stay under a failed load, where they could be taken for
    // the list just asked for.
    ClearRows();
    SetBusy(false);
    co_return;
  }
  // Released before the rows are replaced: SetBusy reaches only the rows in _rows, and the new
  // ones are made with no call running.
  SetBusy(false);
  ShowList(list, kind, keepStatus);
}

// Replaces the rows and the tab labels with one answer. An answer without counts gets a default
// FriendCounts. An empty list reads, for example, as "No one in sent requests"; a filled one
// blanks the status, unless keepStatus holds it.
void FriendRequestsDemoHandler::ShowList(const Logic::FriendList& list, FriendListKind kind, bool keepStatus) {
  ClearRows();
  SetTabLabels(list.counts.value_or(Logic::FriendCounts{}), kind);
  for (const Logic::FriendEntry& entry : list.users) {
    FriendRequestRow& row = _wiring.rowTemplate(_wiring.rowsContainer);
    row.SetData(entry, Since(entry.since));
    SetActions(row, entry, kind);
    _rows.push_back(&row);
  }
  if (!keepStatus) _wiring.statusText.SetText(list.users.empty() ? "No one in " + Title(kind) : "");
}

// Destroys the nodes and then drops the pointers, so that SetBusy no longer reaches rows of an
// earlier list.
void FriendRequestsDemoHandler::ClearRows() {
  for (FriendRequestRow* row : _rows) {
    if (row->IsAlive()) row->GetNode().Destroy();
  }
  _rows.clear();
}

void FriendRequestsDemoHandler::SetTabLabels(const Logic::FriendCounts& counts, FriendListKind kind) {
  SetLabel(_wiring.friendsTab, fmt::format("Friends ({})", counts.friends), kind == FriendListKind::Friends);
  SetLabel(_wiring.incomingTab, fmt::format("Received ({})", counts.incoming), kind == FriendListKind::Incoming);
  SetLabel(_wiring.outgoingTab, fmt::format("Sent ({})", counts.outgoing), kind == FriendListKind::Outgoing);
  SetLabel(_wiring.blockedTab, fmt::format("Blocked ({})", counts.blocked), kind == FriendListKind::Blocked);
}

// Tags are switched on because the selected tab is marked by bold tags inside its text: three
// friends on the open tab give "<b>Friends (3)</b>". A button without a caption is left as it is.
void FriendRequestsDemoHandler::SetLabel(const Button& button, const std::string& text, bool selected) {
  Label* caption = Samples::CaptionOf(button);
  if (!caption) return;
  caption->SetTags(true);
  caption->SetText(selected ? "<b>" + text + "</b>" : text);
}

// Worded to follow "No one in ". Friends leaves the switch for the last return, which also answers
// for a value outside the enumerators.
std::string FriendRequestsDemoHandler::Title(FriendListKind list) {
  switch (list) {
    case FriendListKind::Incoming: return "received requests";
    case FriendListKind::Outgoing: return "sent requests";
    case FriendListKind::Blocked: return "blocked players";
    case FriendListKind::Friends: break;
  }
  return "friends";
}

// Picks the actions that fit the list. Both buttons are set in every case, and the lists with a
// single action pass no label for the second.
void FriendRequestsDemoHandler::SetActions(FriendRequestRow& row, const Logic::FriendEntry& entry,
                                           FriendListKind kind) {
  using Call = Task<Logic::FriendActionResult> (*)(std::string uuid);
  // Copies the uuid into the listener, because the entry belongs to the list that LoadListAsync
  // holds and is gone by the time of a press. The press hands Run a function that starts the
  // chosen call, so the call begins only after the busy flag has been won.
  const auto action = [this, uuid = entry.uuid](Call call) -> Callback {
    return {this, [this, uuid, call] { Run([uuid, call] { return call(uuid); }); }};
  };
  switch (kind) {
    case FriendListKind::Friends:
      row.SetAction(true, "Remove", action(&Socialization::RemoveFriend));
      row.SetAction(false, "Block", action(&Socialization::BlockPlayer));
      break;
    case FriendListKind::Incoming:
      row.SetAction(true, "Accept", action(&Socialization::AcceptFriendRequest));
      row.SetAction(false, "Decline", action(&Socialization::DeclineFriendRequest));
      break;
    case FriendListKind::Outgoing:
      row.SetAction(true, "Cancel", action(&Socialization::CancelFriendRequest));
      row.SetAction(false, std::nullopt, nullptr);
      break;
    case FriendListKind::Blocked:
      row.SetAction(true, "Unblock", action(&Socialization::UnblockPlayer));
      row.SetAction(false, std::nullopt, nullptr);
      break;
  }
}

// The action is taken by value and so lives in the coroutine's frame across the wait, along with
// the uuid or code it captured. A refusal by the backend is an ordinary result here, not a
// failure: it is described and the list is reloaded just the same.
Task<> FriendRequestsDemoHandler::RunAsync(Action action) {
  if (!SetBusy(true)) co_return;
  _wiring.statusText.SetText("Working...");
  std::exception_ptr failure;
  Logic::FriendActionResult result;
  try {
    result = co_await action();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!IsAlive()) co_return;
  _wiring.statusText.SetText(failure ? Message(failure) : Describe(result));
  // Must come before the reload, since LoadListAsync claims the flag itself and would leave at
  // once if it were still set.
  SetBusy(false);
  // The list comes back and the result's text stays.
  if (!failure) co_await LoadListAsync(true);
}

// Follows RunAsync up to the status text, but an answer and an error both end as one string and
// the list is not reloaded.
Task<> FriendRequestsDemoHandler::RunReferralAsync(ReferralAction action) {
  if (!SetBusy(true)) co_return;
  _wiring.statusText.SetText("Working...");
  std::string text;
  try {
    text = co_await action();
  } catch (...) {
    text = Message(std::current_exception());
  }
  if (!IsAlive()) co_return;
  _wiring.statusText.SetText(text);
  SetBusy(false);
}

// Blanks around the text are dropped, so a field of blanks counts as empty for the callers.
std::string FriendRequestsDemoHandler::TypedText() const { return Text::Trim(_wiring.idInput.Text()); }

// The form of the text chooses the call: anything IsGuid accepts goes out as a uuid, the rest as a
// player code.
void FriendRequestsDemoHandler::SendRequest() {
  const std::string typed = TypedText();
  if (typed.empty()) return _wiring.statusText.SetText("Type a player code or UUID");
  if (IsGuid(typed)) return Run([typed] { return Socialization::SendFriendRequest(typed); });
  Run([typed] { return Socialization::SendFriendRequestByCode(typed); });
}

// An empty field needs no check of its own, as IsGuid refuses it and the same hint appears.
void FriendRequestsDemoHandler::BlockTyped() {
  const std::string typed = TypedText();
  if (!IsGuid(typed)) {
    return _wiring.statusText.SetText("Block needs a UUID. Use a row's Block button for players in a list.");
  }
  Run([typed] { return Socialization::BlockPlayer(typed); });
}

namespace {

// Takes the code by value so that the string belongs to this coroutine's own frame. Awaiting here
// turns the typed result into the text that RunReferral expects.
Task<std::string> RedeemAndDescribe(std::string code) {
  co_return FriendRequestsDemoHandler::Describe(co_await Socialization::RedeemReferralCode(std::move(code)));
}

Task<std::string> DescribeReferralInfo() {
  co_return FriendRequestsDemoHandler::Describe(co_await Socialization::GetReferralInfo());
}

}  // namespace

// The text goes out as a code whatever its form; there is no uuid branch as in SendRequest.
void FriendRequestsDemoHandler::RedeemTyped() {
  const std::string typed = TypedText();
  if (typed.empty()) return _wiring.statusText.SetText("Type the code of the player who invited you");
  RunReferral([typed] { return RedeemAndDescribe(typed); });
}

void FriendRequestsDemoHandler::ShowReferralInfo() { RunReferral(&DescribeReferralInfo); }

// Makes no backend call and so bypasses Run. Until the services are ready the code is empty, and a
// press changes nothing.
void FriendRequestsDemoHandler::CopyMyCode() {
  const std::string code = PelmServices::Ready() ? PelmServices::UserInfo().public_id : "";
  if (code.empty()) return;
  CopyToClipboard(code, "Player code");
  _wiring.statusText.SetText("Copied " + code);
}

// Rethrows the stored exception to get its type back, so the pointer must not be null. The
// socialization handler stands first because it alone can add the wait: with 30 seconds the second
// line is "Try again in 30s".
std::string FriendRequestsDemoHandler::Message(const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const Data::SocializationException& error) {
    if (error.RetryAfterSeconds) return fmt::format("{}\nTry again in {}s", error.what(), *error.RetryAfterSeconds);
    return error.what();
  } catch (const std::exception& error) {
    return error.what();
  }
}

// Prefers the name, then the username. The last resort is worded to fit inside a sentence, as in
// "Removed the player".
std::string FriendRequestsDemoHandler::Name(const std::optional<Logic::FriendProfile>& profile) {
  if (profile && !profile->name.empty()) return profile->name;
  if (profile && !profile->username.empty()) return profile->username;
  return "the player";
}

// An answer that also carries an invite gets a second line, in which the same user is named as the
// inviter.
std::string FriendRequestsDemoHandler::Describe(const Logic::FriendActionResult& result) {
  std::string text = DescribeRequest(result);
  if (result.invite) text += "\nInvite: " + Describe(*result.invite, result.user);
  return text;
}

// Gives the sentence for the request alone. A status without a case here falls through to the
// backend's own message, and to the general text if that is absent or empty.
std::string FriendRequestsDemoHandler::DescribeRequest(const Logic::FriendActionResult& result) {
  const std::string name = Name(result.user);
  switch (result.Status()) {
    case FriendStatus::FriendshipExists: return "You and " + name + " are already friends";
    case FriendStatus::FriendshipCreated: return "You and " + name + " are now friends";
    case FriendStatus::FriendshipDeleted: return "Removed " + name;
    case FriendStatus::FriendNotFound: return "No player with that code in this game";
    case FriendStatus::FriendshipIllegalSelf: return "That is you";
    case FriendStatus::Throttled:
      return fmt::format("Too many requests. Try again in {}s", RetrySeconds(result.RetryAfterSeconds));
    case FriendStatus::RequestSent: return "Request sent to " + name;
    case FriendStatus::RequestDeclined: return "Declined " + name + "'s request";
    case FriendStatus::RequestCancelled: return "Cancelled the request to " + name;
    case FriendStatus::RequestNotFound: return "That request is gone";
    case FriendStatus::UserBlocked: return "Blocked " + name;
    case FriendStatus::UserUnblocked: return "Unblocked " + name;
    case FriendStatus::FriendBlocked: return "You blocked " + name + ". Unblock them first";
    case FriendStatus::FriendLimitReached: return "A friend list is full";
    case FriendStatus::RequestLimitReached: return "Too many requests waiting for an answer";
    case FriendStatus::BlockLimitReached: return "Too many blocked players";
    case FriendStatus::SocializationRestricted: return "You can't add friends right now";
    case FriendStatus::RequestCooldown: return "You asked " + name + " recently. Try again tomorrow";
    default: break;
  }
  return DetailMessage(result.detail ? &result.detail->message : nullptr);
}

// Shared by both ways an invite arrives: as part of a friend action and from a redeemed code. The
// reward is optional, and the sentence about it is left off when there is none.
std::string FriendRequestsDemoHandler::Describe(const Logic::ReferralInvite& invite,
                                                const std::optional<Logic::FriendProfile>& inviter) {
  const std::string name = Name(inviter);
  switch (invite.Status()) {
    case ReferralStatus::Invited:
      if (!invite.reward) return name + " is now your inviter";
      return fmt::format("{} is now your inviter. You got {} {}", name, invite.reward->amount, invite.reward->currency);
    case ReferralStatus::CodeNotFound: return "No player with that code in this game";
    case ReferralStatus::OwnCode: return "That is your own code";
    case ReferralStatus::AlreadyInvited: return "You already have an inviter";
    case ReferralStatus::WindowClosed: return "Too late to enter a code";
    case ReferralStatus::MutualInvite: return "You invited that player, so they cannot be your inviter";
    case ReferralStatus::ReferralError: return "Could not enter the code. Try again with Enter invite code";
    // Ends without a full stop because the overload for redeemed codes goes on from here with the
    // wait.
    case ReferralStatus::Throttled: return "Too many tries";
    default: break;
  }
  return DetailMessage(invite.detail ? &invite.detail->message : nullptr);
}

// The two-argument call selects the invite overload above, so this does not call itself. A
// throttled answer without a time reads "Too many tries. Try again in 60s".
std::string FriendRequestsDemoHandler::Describe(const Logic::ReferralRedeemResult& result) {
  const std::string text = Describe(result, result.inviter);
  if (result.Status() != ReferralStatus::Throttled) return text;
  return fmt::format("{}. Try again in {}s", text, RetrySeconds(result.RetryAfterSeconds));
}

// Builds three lines: who invited the player, whether a code can still be entered, and how many
// the player invited. Being invited without an invited_by profile is reported as a deleted
// account.
std::string FriendRequestsDemoHandler::Describe(const Logic::ReferralInfo& info) {
  std::string who = "No one invited you";
  if (info.invited) {
    who = info.invited_by ? "Invited by " + Name(info.invited_by) + " (" + info.invited_by->public_id + ")"
                          : "Invited by a deleted account";
  }
  std::string redeem = "You cannot enter a code";
  if (info.can_redeem) {
    // The end of the window is optional; without it the sentence names no time.
    const std::optional<DateTime> until = info.RedeemUntilUtc();
    redeem =
        until ? "You can enter a code until " + until->ToLocal().ToString("yyyy-MM-dd HH:mm") : "You can enter a code";
  }
  return fmt::format("{}\n{}\nYou invited {} player(s)", who, redeem, info.invited_count);
}

// The date is the player's local one: 23:30 UTC shows as the next day where clocks are two hours
// ahead. Text that does not parse is shown unchanged.
std::string FriendRequestsDemoHandler::Since(std::string_view iso) {
  // A time without a zone counts as UTC.
  const std::optional<DateTime> since = DateTime::Parse(iso, TimeKind::Utc);
  return since ? since->ToLocal().ToString("yyyy-MM-dd") : std::string(iso);
}

// Accepts 32 bare digits, the hyphenated form, and the hyphenated form in braces or parentheses.
bool FriendRequestsDemoHandler::IsGuid(std::string_view text) {
  constexpr std::size_t kDigits = 32;
  // Exactly 32 characters can only be the bare form, as the hyphenated one has 36 and the wrapped
  // one 38.
  if (text.size() == kDigits) return IsHex(text);
  // The size test keeps front and back from being called on an empty text. The pair must match:
  // with "{" and ")" nothing is stripped, and the text then fails on its first group of nine
  // characters.
  const bool wrapped =
      text.size() >= 2 && ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'));
  return IsHyphenatedGuid(wrapped ? text.substr(1, text.size() - 2) : text);
}

}  // namespace Brackenhold::Pelm::Socialization::Demo
