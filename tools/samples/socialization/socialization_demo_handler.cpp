/*
 * Runs the older friends screen, which shows either the friends or their leaderboard in one shared
 * container. Adding or removing a friend leads on to a fresh friends list, and reporting a score
 * leads on to the board; each second step starts only when the first has succeeded. Both views
 * begin with Reset, which destroys the rows of either kind. Errors are kept as text across the
 * wait, and the controls are touched again only after IsAlive has been checked.
 */
#include "samples/socialization/socialization_demo_handler.h"

#include "backend/core/pelm_services.h"
#include "backend/leaderboard/leaderboard.h"
#include "backend/socialization/socialization.h"
#include "engine/scene/node.h"
#include "samples/sample_kit.h"

namespace Brackenhold::Pelm::Socialization::Demo {
namespace {

namespace PelmServices = Core::PelmServices;
using Models::FriendshipStatus;

// An answer without a detail counts as FriendshipExists, which LoadFriendsAsync takes as a loaded
// list. ChangeFriend looks for created or deleted, so there the same answer counts as not done.
FriendshipStatus CodeOf(const Models::FriendsResponse& answer) {
  return answer.detail ? answer.detail->code : FriendshipStatus::FriendshipExists;
}

std::string MessageOf(const Models::FriendsResponse& answer) { return answer.detail ? answer.detail->message : ""; }

// A template because friend rows and leaderboard rows are kept in separate vectors of different
// types.
template <class Row>
void DestroyRows(std::vector<Row*>& rows) {
  for (Row* row : rows) row->GetNode().Destroy();
  rows.clear();
}

}  // namespace

void SocializationDemoHandler::OnStarted() {
  SetRelativeText();
  _wiring.headerText.SetText("Initializing...");
  _wiring.statusText.SetText("Initializing...");
  Reset();
  PelmServices::OnServicesReady->Add({this, &SocializationDemoHandler::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Add({this, &SocializationDemoHandler::OnPelmServicesInitializationFailed});
  _wiring.addButton.onClick.Add({this, &SocializationDemoHandler::AddFriend});
  _wiring.removeButton.onClick.Add({this, &SocializationDemoHandler::RemoveFriend});
  _wiring.friendsButton.onClick.Add({this, &SocializationDemoHandler::LoadFriends});
  _wiring.setRelativeButton.onClick.Add({this, &SocializationDemoHandler::SetRelativeMode});
  _wiring.getLeaderboardButton.onClick.Add({this, &SocializationDemoHandler::ReportScore});
  if (PelmServices::Ready()) {
    OnPelmServicesReady();
  } else {
    PelmServices::InitializeAsync();
  }
}

// The service events outlive the component, so its subscriptions are taken back. From the buttons
// only this component's listeners go, and others stay.
void SocializationDemoHandler::OnDestroyed() {
  PelmServices::OnServicesReady->Remove({this, &SocializationDemoHandler::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Remove({this, &SocializationDemoHandler::OnPelmServicesInitializationFailed});
  for (Button* button : {&_wiring.addButton, &_wiring.removeButton, &_wiring.friendsButton, &_wiring.setRelativeButton,
                         &_wiring.getLeaderboardButton}) {
    if (button->IsAlive()) button->onClick.RemoveAllOf(this);
  }
}

void SocializationDemoHandler::OnPelmServicesReady() {
  _wiring.headerText.SetText("Ready");
  _wiring.statusText.SetText("Ready");
}

void SocializationDemoHandler::OnPelmServicesInitializationFailed(const Core::PelmException& exception) {
  _wiring.statusText.SetText(std::string("SDK initialization failed: ") + exception.what());
}

void SocializationDemoHandler::SetRelativeText() {
  if (Label* text = Samples::CaptionOf(_wiring.setRelativeButton)) {
    text->SetText(std::string("Relative:") + (_relativeMode ? "Yes" : "No"));
  }
}

// Only flips the flag and the caption; the next request for the board reads the new mode.
void SocializationDemoHandler::SetRelativeMode() {
  _relativeMode = !_relativeMode;
  SetRelativeText();
}

// Clears both kinds of row, as either may fill the container when the view changes.
void SocializationDemoHandler::Reset() {
  _wiring.headerText.SetText("");
  DestroyRows(_leaderboardRows);
  DestroyRows(_friendRows);
}

Task<> SocializationDemoHandler::AddFriendAsync() { return ChangeFriend(true); }

Task<> SocializationDemoHandler::RemoveFriendAsync() { return ChangeFriend(false); }

// Shared by adding and removing, which differ in the call made and in the code that counts as
// success.
Task<> SocializationDemoHandler::ChangeFriend(bool add) {
  _wiring.statusText.SetText("Working...");
  // As typed, blanks and all.
  std::string uuid = _wiring.idInput.Text();
  std::string failure;
  Models::FriendsResponse answer;
  try {
    answer = add ? co_await Socialization::AddFriendWithUUID(std::move(uuid))
                 : co_await Socialization::RemoveFriendWithUUID(std::move(uuid));
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // The screen may have been left while the request ran.
  if (!IsAlive()) co_return;
  // An empty failure text stands for a call that did not throw.
  if (!failure.empty()) {
    _wiring.statusText.SetText(failure);
    co_return Reset();
  }
  const FriendshipStatus done = add ? FriendshipStatus::FriendshipCreated : FriendshipStatus::FriendshipDeleted;
  // Any other code is a refusal: its message is shown, and the rows on the screen stay.
  if (CodeOf(answer) != done) co_return _wiring.statusText.SetText(MessageOf(answer));
  _wiring.statusText.SetText("");
  LoadFriendsAsync().Forget();
}

// The buttons that LoadFriendsAsync locks while it waits.
std::vector<Button*> SocializationDemoHandler::Controls() const {
  return {&_wiring.friendsButton, &_wiring.addButton, &_wiring.removeButton, &_wiring.setRelativeButton,
          &_wiring.getLeaderboardButton};
}

// Empties the view first, so a refusal or an error leaves its message over an empty list. Every
// path that finds the screen alive reaches the end, where caption and controls are restored.
Task<> SocializationDemoHandler::LoadFriendsAsync() {
  Reset();
  // Kept as a handle and tested again after the wait, since the label may be gone by then.
  Handle<Label> friendsLabel = Samples::CaptionOf(_wiring.friendsButton);
  const std::string friendsCaption = friendsLabel ? friendsLabel->Text() : "";
  if (friendsLabel) friendsLabel->SetText("Refreshing...");
  // Also keeps a second press from reading "Refreshing..." as the caption to put back.
  for (Button* button : Controls()) button->SetInteractable(false);
  _wiring.statusText.SetText("Refreshing...");

  std::string failure;
  Models::FriendsResponse answer;
  try {
    answer = co_await Socialization::GetFriends();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!IsAlive()) co_return;
  if (!failure.empty()) {
    _wiring.statusText.SetText(failure);
    Reset();
  } else if (CodeOf(answer) != FriendshipStatus::FriendshipExists) {
    _wiring.statusText.SetText(MessageOf(answer));
  } else {
    GetFriendsSuccess(answer.friends);
  }
  if (friendsLabel) friendsLabel->SetText(friendsCaption);
  for (Button* button : Controls()) button->SetInteractable(true);
}

void SocializationDemoHandler::GetFriendsSuccess(const std::vector<Models::FriendInfo>& friends) {
  _wiring.headerText.SetText("Friends");
  for (const Models::FriendInfo& friendInfo : friends) {
    FriendRow& row = _wiring.friendRowTemplate(_wiring.rowsContainer);
    row.SetData(friendInfo);
    _friendRows.push_back(&row);
  }
  _wiring.statusText.SetText(friends.empty() ? "No friends" : "");
}

// The first half of the leaderboard button's work: the board is requested only once the score has
// been accepted without an error.
Task<> SocializationDemoHandler::ReportScoreAsync() {
  _wiring.statusText.SetText("Reporting score...");
  std::string failure;
  try {
    co_await Leaderboard::Leaderboard::ReportScore(static_cast<double>(_wiring.score), _wiring.LeaderboardID);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!IsAlive()) co_return;
  if (!failure.empty()) {
    _wiring.statusText.SetText(failure);
    co_return Reset();
  }
  GetLeaderboardAsync().Forget();
}

// The relative mode is read when the request is made, so a later toggle does not affect this
// answer.
Task<> SocializationDemoHandler::GetLeaderboardAsync() {
  Reset();
  _wiring.statusText.SetText("Working...");
  std::string failure;
  Leaderboard::LeaderboardResponse answer;
  try {
    answer = co_await Socialization::GetFriendsLeaderboard(_wiring.LeaderboardID, _wiring.resultCount, _relativeMode);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!IsAlive()) co_return;
  // A failure of the board keeps the header and the rows.
  if (!failure.empty()) co_return _wiring.statusText.SetText(failure);
  // An answer without scores is shown as an empty board, with "No Scores" in the status.
  GetLeaderboardSuccess(answer.user_scores.value_or(std::vector<Leaderboard::UserScore>{}));
}

// Compares each score's uuid with the signed-in player's, so that the player's own row can be
// marked.
void SocializationDemoHandler::GetLeaderboardSuccess(const std::vector<Leaderboard::UserScore>& rows) {
  _wiring.headerText.SetText("Leaderboard");
  const std::string& player = PelmServices::UserInfo().uuid;
  for (const Leaderboard::UserScore& score : rows) {
    Leaderboard::Demo::LeaderboardRow& row = _wiring.leaderboardRowTemplate(_wiring.rowsContainer);
    row.SetData(score);
    row.SetPlayer(score.uuid == player);
    _leaderboardRows.push_back(&row);
  }
  _wiring.statusText.SetText(rows.empty() ? "No Scores" : "");
}

}  // namespace Brackenhold::Pelm::Socialization::Demo
