/*
 * Takes a leaderboard screen from the backend's start-up through a score report to a drawn board.
 * Once the services are ready, the Get button starts a chain of coroutines: report the wired
 * score, fetch the board in the current mode, then rebuild the rows. Deleting a score is a
 * separate request outside that chain. One result label carries the progress or the error of each
 * step, and after each await the code checks that the component is still alive before it touches a
 * label or a row.
 */
#include "samples/leaderboard/leaderboard_demo_handler.h"

#include "backend/core/pelm_services.h"
#include "backend/core/user/user_prefs.h"
#include "backend/leaderboard/leaderboard.h"
#include "engine/core/date_time.h"
#include "engine/localization/localization.h"
#include "engine/scene/node.h"
#include "samples/sample_kit.h"

namespace Brackenhold::Pelm::Leaderboard::Demo {
namespace {

namespace PelmServices = Core::PelmServices;

}  // namespace

// GetLeaderboardAsync passes -1 when the answer has no reset time, so -1 and 0 both read "N/A",
// while 1 is the first value formatted as a date.
std::string ResetText(std::int64_t nextReset) {
  if (nextReset < 1) return "N/A";
  return DateTime::FromUnixSeconds(nextReset).ToLocal().ToLocaleShortText(Localization::LanguageCode());
}

void LeaderboardDemoHandler::OnStarted() {
  SetRelativeText();
  // Written before the ready check, because OnPelmServicesReady may run at once below and its text
  // has to be the last one.
  _wiring.resultText.SetText("Initializing...");
  // Both listeners are in place before InitializeAsync, so an outcome raised during that call
  // still reaches them.
  PelmServices::OnServicesReady->Add({this, &LeaderboardDemoHandler::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Add({this, &LeaderboardDemoHandler::OnPelmServicesInitializationFailed});
  if (PelmServices::Ready()) {
    OnPelmServicesReady();
  } else {
    PelmServices::InitializeAsync();
  }
  _wiring.setRelativeButton.onClick.Add({this, &LeaderboardDemoHandler::SetRelativeMode});
  _wiring.getLeaderboardButton.onClick.Add({this, &LeaderboardDemoHandler::ReportScore});
  _wiring.deleteScoreButton.onClick.Add({this, &LeaderboardDemoHandler::DeleteScore});
}

void LeaderboardDemoHandler::OnDestroyed() {
  PelmServices::OnServicesReady->Remove({this, &LeaderboardDemoHandler::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Remove({this, &LeaderboardDemoHandler::OnPelmServicesInitializationFailed});
  // The buttons sit on other nodes and may be gone before this component, so each is checked
  // before its listener is taken off.
  if (_wiring.setRelativeButton.IsAlive()) {
    _wiring.setRelativeButton.onClick.Remove({this, &LeaderboardDemoHandler::SetRelativeMode});
  }
  if (_wiring.getLeaderboardButton.IsAlive()) {
    _wiring.getLeaderboardButton.onClick.Remove({this, &LeaderboardDemoHandler::ReportScore});
  }
  if (_wiring.deleteScoreButton.IsAlive()) {
    _wiring.deleteScoreButton.onClick.Remove({this, &LeaderboardDemoHandler::DeleteScore});
  }
}

void LeaderboardDemoHandler::SetRelativeText() {
  if (Label* text = Samples::CaptionOf(_wiring.setRelativeButton)) {
    text->SetText(std::string("Relative:") + (_relativeMode ? "Yes" : "No"));
  }
}

void LeaderboardDemoHandler::SetRelativeMode() {
  _relativeMode = !_relativeMode;
  SetRelativeText();
}

void LeaderboardDemoHandler::OnPelmServicesReady() {
  _wiring.resultText.SetText("Ready. Press Get Leaderboard");
  SetYourScore();
}

void LeaderboardDemoHandler::OnPelmServicesInitializationFailed(const Core::PelmException& exception) {
  _wiring.resultText.SetText(std::string("SDK initialization failed: ") + exception.what());
}

void LeaderboardDemoHandler::SetYourScore() {
  _wiring.yourScore.SetText(Core::UserPrefs::UserInfoInstance().name + ":" + std::to_string(_wiring.score));
}

void LeaderboardDemoHandler::ReportScore() { ReportScoreAsync().Forget(); }

Task<> LeaderboardDemoHandler::ReportScoreAsync() {
  _wiring.resultText.SetText("Reporting score...");
  std::string failure;
  try {
    // The cast is exact for scores up to 2^53; the default 100 goes out as 100.0.
    co_await Leaderboard::ReportScore(static_cast<double>(_wiring.score), _wiring.LeaderboardID);
  } catch (const std::exception& error) {
    // Only the text is kept here, so success and failure both pass the alive check below before a
    // label is written.
    failure = error.what();
  }
  // The screen may have been left while the request ran.
  if (!IsAlive()) co_return;
  // The label is written and the coroutine ends here, so a failed report fetches no board and
  // leaves the old rows.
  if (!failure.empty()) co_return _wiring.resultText.SetText(failure);
  GetLeaderboard(std::nullopt);
}

void LeaderboardDemoHandler::DeleteScore() { DeleteScoreAsync().Forget(); }

Task<> LeaderboardDemoHandler::DeleteScoreAsync() {
  _wiring.resultText.SetText("Deleting score...");
  std::string failure;
  try {
    co_await Leaderboard::DeleteScore(_wiring.LeaderboardID);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!IsAlive()) co_return;
  // The rows stay until the next fetch.
  _wiring.resultText.SetText(failure.empty() ? "Score deleted. Press Get Leaderboard to refresh." : failure);
}

void LeaderboardDemoHandler::GetLeaderboard(std::optional<UserScore> userScore) {
  GetLeaderboardAsync(std::move(userScore)).Forget();
}

Task<> LeaderboardDemoHandler::GetLeaderboardAsync(std::optional<UserScore> /*userScore*/) {
  _wiring.resultText.SetText("Loading...");
  std::string failure;
  LeaderboardResponse answer;
  try {
    // The mode is read when the fetch starts, not when the button was pressed: a switch made
    // during the report still counts, a later one waits for the next fetch.
    answer = co_await Leaderboard::FetchLeaderboardAsync(_wiring.LeaderboardID, _wiring.resultCount, _relativeMode);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!IsAlive()) co_return;
  // A failure keeps the rows.
  if (!failure.empty()) co_return _wiring.resultText.SetText(failure);
  GetLeaderboardSuccess(answer.user_scores.value_or(std::vector<UserScore>{}), answer.next_reset.value_or(-1));
}

void LeaderboardDemoHandler::GetLeaderboardSuccess(const std::vector<UserScore>& rows, std::int64_t nextReset) {
  SetYourScore();
  _wiring.resultText.SetText("OK");
  // Appends to the "OK" just written; without a reset time the line becomes "OK, Next Reset: N/A".
  _wiring.resultText.SetText(_wiring.resultText.Text() + ", Next Reset: " + ResetText(nextReset));
  // The nodes are destroyed through these pointers first; clearing then drops the pointers, so the
  // next fetch can't destroy the same rows twice.
  for (LeaderboardRow* row : _rows) row->GetNode().Destroy();
  _rows.clear();
  const std::string& player = Core::UserPrefs::UserInfoInstance().uuid;
  for (const UserScore& entry : rows) {
    LeaderboardRow& row = _wiring.leaderboardRowTemplate(_wiring.leaderboardContainer);
    row.SetData(entry);
    // Compared by uuid, so another player with the same name isn't marked as this one.
    row.SetPlayer(entry.uuid == player);
    _rows.push_back(&row);
  }
}

void LeaderboardDemoHandler::Failed(const std::string& error) { _wiring.resultText.SetText(error); }

}  // namespace Brackenhold::Pelm::Leaderboard::Demo
