#include "bot_duel.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "backend/core/pelm_services.h"
#include "drive/on_screen.h"
#include "engine/core/json_tree.h"
#include "engine/core/object.h"
#include "engine/core/text.h"
#include "local_backend/backend.h"

namespace Brackenhold::Bench {
namespace {

using Drive::OnScreen::IsShown;
using Drive::OnScreen::Reaches;

constexpr std::string_view kRoundSummary = "DuelRoundSummaryView";
constexpr std::string_view kMatchOver = "DuelMatchOverView";
/// As long as each presentation runs, with its counting and its title.
constexpr double kRoundSummarySeconds = 3;
constexpr double kMatchOverSeconds = 4;
/// Far more than a whole duel takes; a duel still going then has stopped somewhere.
constexpr int kMostSteps = 400;

/// Hands each frame's time to the duel, and to the summary that stands on the screen after it.
class FrameSorter final : public Object {
 public:
  explicit FrameSorter(Drive::Device& device) : _device(device) {
    device.frameRan.Add({this, [this] { Sort(); }});
  }

  Frames roundSummaries{.name = "a bot duel's round summaries"};
  Frames matchOver{.name = "a bot duel's match-over"};
  Frames duel{.name = "a duel against a bot, from the search to the menu"};

 private:
  void Sort() {
    for (const double milliseconds : _device.TakeFrameTimes()) {
      duel.milliseconds.push_back(milliseconds);
      if (IsShown(kRoundSummary)) roundSummaries.milliseconds.push_back(milliseconds);
      if (IsShown(kMatchOver)) matchOver.milliseconds.push_back(milliseconds);
    }
  }

  Drive::Device& _device;
};

/// The word of the round being played, from the backend's record of the player's running duel: the game is told it
/// only once the round is over.
std::string WordOfTheRound(const Drive::Driver& player) {
  const std::string records = player.device.Backend().Run("matches", {Pelm::Core::PelmServices::UserInfo().uuid});
  std::string record;
  std::string word;
  // One match after another, each closed on a line of its own.
  for (const std::string& line : Text::Split(records, "\n")) {
    record += line + "\n";
    if (line != "}") continue;
    const Json match = Json::Parse(std::exchange(record, {}));
    if (match["status"] == "active") word = match["rounds"].Items().back()["word"].ToString();
  }
  if (word.empty()) throw std::runtime_error("The backend has no running duel of the player's");
  return Text::ToUpper(word);
}

/// In the lobby, the duel's card once its turn is the player's, or once it has ended and its match-over waits.
const char* CardToOpen() {
  if (!IsShown("DuelsLobbyView")) return nullptr;
  for (const char* card : {"YourTurn/OpenButton", "Finished/OpenButton"}) {
    if (Drive::OnScreen::TapPointOf(card)) return card;
  }
  return nullptr;
}

/// One move, by what the screen shows. True once the match-over has been shown and left.
bool TakeAStep(Drive::Driver& player) {
  if (IsShown(kMatchOver)) {
    player.Wait(kMatchOverSeconds);
    player.TapWhenReady("NextButton");
    return true;
  }
  if (IsShown(kRoundSummary)) {
    player.Wait(kRoundSummarySeconds);
    player.TapWhenReady("NextButton");
  } else if (Reaches("SkipReplayButton")) {
    player.Tap("SkipReplayButton");
  } else if (Reaches("EasyButton")) {
    player.Tap("EasyButton");
  } else if (Reaches("SubmitButton") && !Drive::OnScreen::IsBoardBusy()) {
    player.Guess(WordOfTheRound(player));
  } else if (const char* card = CardToOpen()) {
    player.Tap(card);
  } else if (IsShown("DuelsLobbyView") && Reaches("RefreshButton")) {
    // The lobby hears of the bot's move when it asks.
    player.Tap("RefreshButton");
    player.Wait(1);
  } else {
    player.Wait(0.5);
  }
  return false;
}

/// From the match-over's way on, past the lobby and whatever the duel's end brought, to the menu alone.
void BackToTheMenu(Drive::Driver& player) {
  for (int step = 0; step < 20; ++step) {
    if (IsShown("Menu") && Drive::OnScreen::Panels().size() <= 1) return;
    for (const char* button : {"ClaimButton", "ContinueButton", "CloseButton"}) {
      if (!Reaches(button)) continue;
      player.Tap(button);
      break;
    }
    player.Wait(1);
  }
  throw std::runtime_error("The duel's end did not lead back to the menu");
}

}  // namespace

double Frames::P99() const {
  std::vector<double> sorted = milliseconds;
  std::ranges::sort(sorted);
  return sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
}

double Frames::Slowest() const { return milliseconds.empty() ? 0 : std::ranges::max(milliseconds); }

void SwitchDuelsOn(Drive::Driver& player) {
  player.device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":true})"});
}

std::vector<Frames> PlayABotDuel(Drive::Driver& player) {
  const FrameSorter sorter(player.device);
  player.TapWhenReady("DuelsButton");
  player.Until("DuelsLobbyView");
  player.TapWhenReady("StartButton");
  player.TapWhenReady("RandomButton");
  player.Until([] { return Reaches("CancelSearchButton"); }, "the search", 5);
  // Nobody else searches: the backend seats its bot after its wait.
  player.Until([] { return !Reaches("CancelSearchButton"); }, "the bot", 60);
  for (int step = 0; !TakeAStep(player); ++step) {
    if (step == kMostSteps) {
      throw std::runtime_error(fmt::format("The duel stopped at: {}", fmt::join(Drive::OnScreen::Texts(), " | ")));
    }
  }
  BackToTheMenu(player);
  if (sorter.roundSummaries.milliseconds.empty() || sorter.matchOver.milliseconds.empty()) {
    throw std::runtime_error("The duel showed no round summary or no match-over");
  }
  return {sorter.roundSummaries, sorter.matchOver, sorter.duel};
}

}  // namespace Brackenhold::Bench
