// The matches client: reading a list of 50 word-duel matches, one watch pass over 20 pollers and a lobby refresher
// with nothing due, a move through the in-process local backend, and the memory of 50 stored copies.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <filesystem>
#include <optional>

#include "backend/matches/logic/lobby_refresher.h"
#include "backend/matches/logic/match_poller.h"
#include "backend/matches/other_device.h"
#include "backend/matches/scripted_transport.h"
#include "engine/runtime.h"
#include "engine/scene/scenes.h"
#include "temp_folder/temp_folder.h"

namespace Brackenhold::Pelm::Matches::Logic {
namespace {

/// A word duel as the service sends it, three rounds in, with six guesses in the current round.
std::string DuelJson(int index) {
  // Ends as {"word":"word0","pattern":"21010"},{"word":"word1",... up to word5: the comma comes
  // before each guess but the first, and fmt turns the doubled braces into single ones.
  std::string guesses;
  for (int guess = 0; guess < 6; ++guess) {
    guesses += fmt::format(R"({}{{"word":"word{}","pattern":"21010"}})", guess ? "," : "", guess);
  }
  // Twenty scores that run 0 to 6 and start over, so the list ends at 19 % 7 = 5. Both seats below
  // receive this same list.
  std::string rounds;
  for (int score = 0; score < 20; ++score) rounds += fmt::format("{}{}", score ? "," : "", score % 7);
  // The arguments are placed by number because two of them are used twice: {0} is both the id's
  // suffix and the version, so index 7 gives "match-7" at version 7, and {1} fills both seats'
  // round scores.
  return fmt::format(
      R"({{"id":"match-{0}","ruleset":"word_duel","language":"fa","origin":"friend","status":"active","version":{0},)"
      R"("my_seat":0,"turn_seat":1,"phase":"guess","is_my_turn":false,"round":3,"poll_seconds":3,)"
      R"("poll_seconds_playing":2,"created_at":"2026-10-05T12:00:00Z","updated_at":"2026-10-05T12:30:00Z",)"
      R"("turn_started_at":"2026-10-05T12:30:00Z","seats":[)"
      R"({{"index":0,"player":{{"uuid":"u-a","public_id":"pa","name":"آرش"}},"score":14,"is_me":true,"presence":"watching",)"
      R"("stats":{{"guess_total":9,"rounds_played":2,"round_scores":[{1}]}}}},)"
      R"({{"index":1,"player":{{"uuid":"u-b","public_id":"pb","name":"Sara"}},"score":9,"presence":"playing",)"
      R"("stats":{{"guess_total":11,"rounds_played":2,"round_scores":[{1}]}}}}],)"
      R"("opponent_presence":"playing","nudge":{{"allowed":false,"next_at":"2026-10-05T16:30:00Z"}},"unseen":true,)"
      R"("fee":{{"item":"heart","amount":1,"status":"paid"}},"pair_record":{{"seats":{{"0":{{"wins":2,"forfeits":0}},)"
      R"("1":{{"wins":1,"forfeits":1}}}},"draws":1,"rounds":14}},)"
      R"("word_duel":{{"word_length":5,"max_guesses":6,"words_each":3,"dart_letters":3,"rounds_together":14,)"
      R"("current":{{"number":3,"setter_seat":0,"guesser_seat":1,"status":"guessing","tier":"medium","word":"salam",)"
      R"("guesses":[{2}],"hints":[{{"index":0,"letter":"s"}}],"darts":["q","z","x"]}},)"
      R"("unlocks":{{"very_hard":true,"custom":false,"very_hard_after":4,"custom_after":6}},)"
      R"("prices":{{"very_hard":100,"custom":150,"refresh":50}}}}}})",
      index, rounds, guesses);
}

// Counts from 1, so the ids are distinct and no version is 0; a count of 0 would give an empty but
// valid array.
std::string ListJson(int count) {
  std::string matches;
  for (int index = 1; index <= count; ++index) matches += (index > 1 ? "," : "") + DuelJson(index);
  return fmt::format(R"({{"detail":{{"code":0,"message":"ok"}},"your_turn_count":3,"etag":"e1","matches":[{}]}})",
                     matches);
}

/// A run for the tasks and waits, on a virtual clock.
class Run {
 public:
  Run() {
    // The runtime shares its clock with whoever calls Clock(), so a backend built on that clock
    // sees the same time as the runtime's tasks.
    _runtime.emplace(Runtime::Options{.dataFolder = _folder.Path(), .clock = _clock, .seed = 1});
    // Registered before Start, which names this scene as the first one to open.
    Scenes::Register("Bench", [](Node&) {});
    _runtime->Start({.firstScene = "Bench"});
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

 private:
  // Members are destroyed in reverse order, so the runtime ends before the folder that holds its
  // data is removed.
  TempFolder _folder{"matches-bench"};
  std::shared_ptr<VirtualClock> _clock = std::make_shared<VirtualClock>();
  std::optional<Runtime> _runtime;

 public:
  const std::shared_ptr<VirtualClock>& Clock() const { return _clock; }
};

void ReadAListOfFifty(benchmark::State& state) {
  // Built outside the loop, so that the time is that of parsing alone.
  const std::string body = ListJson(50);
  for (auto _ : state) {
    const std::optional<MatchListResult> list = MatchesProtocol::Parse<MatchListResult>(200, body, std::nullopt);
    benchmark::DoNotOptimize(list->matches.size());
  }
}
BENCHMARK(ReadAListOfFifty)->Unit(benchmark::kMillisecond);

// One iteration is the whole pass, 20 pollers and the refresher together, so the reported time is
// not that of a single poller.
void AWatchPassWithNothingDue(benchmark::State& state) {
  const Run run;
  auto transport = std::make_shared<Testing::ScriptedTransport>();
  auto client = std::make_shared<MatchesClient>(transport, nullptr, "1.0+1");
  // Time stands still at 0, so a poll set 60 ahead does not come due however many iterations the
  // library chooses to run.
  const ClockFunc clock = [] { return 0.0; };
  std::vector<std::shared_ptr<MatchPoller>> pollers;
  for (int index = 0; index < 20; ++index) {
    auto poller = std::make_shared<MatchPoller>(client, fmt::format("match-{}", index), MatchPresence::Watching, clock);
    poller->PollIn(60);
    pollers.push_back(std::move(poller));
  }
  const auto refresher = std::make_shared<LobbyRefresher>(client, "word_duel", clock);
  refresher->SetShown(false);
  for (auto _ : state) {
    for (const auto& poller : pollers) benchmark::DoNotOptimize(poller->Update());
    benchmark::DoNotOptimize(refresher->Update());
  }
}
BENCHMARK(AWatchPassWithNothingDue)->Unit(benchmark::kMicrosecond);

/// The owner of a room that a second player joined asks for other words, again and again: each move is judged and
/// answered by the local backend in the same frame.
void AMoveThroughTheLocalBackend(benchmark::State& state) {
  // Declared before the backend, which takes its clock, and so destroyed after it.
  const Run run;
  Testing::TestBackend backend(run.Clock());
  // Each client gets a transport bound to one player, so the backend sees the owner and the joiner
  // as two devices.
  const auto clientOf = [&backend](const Testing::TestBackend::Player& player) {
    return std::make_shared<MatchesClient>(std::make_shared<Testing::OtherDevice>(backend, player), nullptr, "1.0+1");
  };
  const auto owner = clientOf(backend.RegisterPlayer());
  const auto joiner = clientOf(backend.RegisterPlayer());
  // The tasks' results are taken at once, here and below, with no frame run in between; this
  // relies on the backend answering within the call.
  const MatchResult room = owner->CreateRoomAsync("word_duel", "en", 2).Result();
  joiner->JoinByCodeAsync(owner->CreateRoomJoinCodeAsync(room.match->id).Result().code).Result();
  const std::string id = room.match->id;
  // The join went through the other client, so the owner reads the match again before sending its
  // version with a move.
  owner->GetAsync(id).Result();
  owner->MoveAsync(id, owner->Latest(id)->version, "offers", std::nullopt, MatchesClient::NewClientId()).Result();
  for (auto _ : state) {
    // The version comes from the owner's latest copy on every pass, not once before the loop,
    // because the moves already made can have changed it.
    const MatchMoveResult refreshed =
        owner->MoveAsync(id, owner->Latest(id)->version, "refresh", std::nullopt).Result();
    // A refused move reports the backend's raw answer as the error, so that a refusal is not
    // mistaken for a quick move.
    if (!refreshed.Succeeded()) state.SkipWithError(refreshed.Raw.Dump().c_str());
  }
}
BENCHMARK(AMoveThroughTheLocalBackend)->Unit(benchmark::kMillisecond);

void FiftyStoredCopies(benchmark::State& state) {
  const Run run;
  const std::string body = ListJson(50);
  for (auto _ : state) {
    // Read before the client exists, so the figure includes the client and its transport as well
    // as the matches; the JSON text was allocated earlier and is left out.
    const std::size_t before = mallinfo2().uordblks;
    auto client = std::make_shared<MatchesClient>(std::make_shared<Testing::ScriptedTransport>(), nullptr, "");
    {
      // The parsed list lives only in this block. It is freed before the second reading, which
      // leaves what the client itself keeps.
      const std::optional<MatchListResult> list = MatchesProtocol::Parse<MatchListResult>(200, body, std::nullopt);
      for (const auto& match : list->matches) client->Observe(match, false);
    }
    // Taken while the client is still alive; a growth of 3,145,728 bytes shows as 3.0.
    state.counters["megabytes"] = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
  }
}
// The result is the counter, which each pass would overwrite, so a single pass is enough.
BENCHMARK(FiftyStoredCopies)->Iterations(1);

}  // namespace
}  // namespace Brackenhold::Pelm::Matches::Logic
