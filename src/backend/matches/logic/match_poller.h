// Keeps one match fresh while a screen shows it: polls at an interval that adapts to activity, failures and the
// server's hints, follows the match when the server moves it, and stops by itself when the match is over or gone.
// It has no timer: its owner calls Update regularly.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "backend/matches/logic/matches_client.h"
#include "engine/core/object.h"

namespace Brackenhold::Pelm::Matches::Logic {

enum class MatchPollOutcome { Changed = 0, Unchanged = 1, Failed = 2, Gone = 3 };

struct MatchPollRequest {
  std::string MatchId;
  MatchPresence Presence = MatchPresence::Unknown;
  /// Read the whole match, without offering the known version.
  bool Full = false;
};

struct MatchPoll {
  MatchPollOutcome Outcome = MatchPollOutcome::Changed;
  std::optional<int> RetryAfterSeconds;
  bool Over = false;
  std::optional<std::string> MovedTo;
  std::optional<bool> OthersPlaying;
  std::optional<int> PollSeconds;
  std::optional<int> PollSecondsPlaying;
  /// Carried for the owner.
  std::shared_ptr<Match> Match;

  static MatchPoll From(const std::shared_ptr<Logic::Match>& match, MatchPollOutcome outcome,
                        std::optional<int> retryAfterSeconds);
};

using MatchPollFunc = std::function<Task<MatchPoll>(MatchPollRequest request, CancellationToken cancellation)>;
using ClockFunc = std::function<double()>;
using ReadyFunc = std::function<bool()>;

class MatchPoller final : public Object, public std::enable_shared_from_this<MatchPoller> {
 public:
  static constexpr double FastSeconds = 3;
  static constexpr double PlayingSeconds = 2;
  static constexpr double SlowSeconds = 10;
  static constexpr double QuietSeconds = 60;
  static constexpr double PlayingQuietSeconds = 120;
  static constexpr double MaxFailureSeconds = 60;
  static constexpr double NotReadySeconds = 1;
  static constexpr double MaxWaitSeconds = 300;

  /// Polls through the client, which it hears for changes and for another player signing in.
  MatchPoller(std::shared_ptr<MatchesClient> client, std::string matchId, MatchPresence presence, ClockFunc clock,
              ReadyFunc ready = nullptr);
  /// Polls through the owner's function.
  MatchPoller(MatchPollFunc poll, std::string matchId, MatchPresence presence, ClockFunc clock,
              ReadyFunc ready = nullptr);

  Event<std::shared_ptr<Match>> OnMatchChanged;
  Event<MatchPoller*> OnGone;
  Event<MatchPoller*> OnMoved;

  MatchPresence Presence = MatchPresence::Unknown;
  /// When set, a poll is a full read whenever this long has passed since the last full one.
  std::optional<double> FullReadEverySeconds;
  RandomFunc Random;
  ErrorHandler HandlerError;

  const std::string& MatchId() const { return _matchId; }
  const std::optional<std::string>& MovedFrom() const { return _movedFrom; }
  double Fast() const;
  bool Stopped() const { return _stopped; }
  bool Gone() const { return _gone; }
  bool NotFound() const { return _notFound; }
  bool Paused() const { return _paused; }
  bool Polling() const { return _polling; }
  int Failures() const { return _failures; }
  double LastChangeAt() const { return _lastChangeAt; }
  std::optional<double> LastPollAt() const { return _lastPollAt; }
  double DueAt() const { return _dueAt; }
  std::optional<double> RetryUntil() const { return _retryUntil; }

  /// The tick: true when it started a poll.
  bool Update();
  Task<> PollAsync();
  void PollNow();
  void PollIn(double seconds);
  void PollSoon();
  /// The owner changed the match (sent a move).
  void NoteChange();
  void SetPaused(bool paused);
  void SetIntervals(std::optional<int> pollSeconds, std::optional<int> pollSecondsPlaying);
  void SetOthersPlaying(bool playing) { _othersPlaying = playing; }
  void Stop();

  static double NextDelay(double secondsSinceChange, int failures, std::optional<int> retryAfterSeconds,
                          double fastSeconds);
  static bool OthersPlaying(const Match* match);

 private:
  MatchPoller(std::string matchId, MatchPresence presence, ClockFunc clock, ReadyFunc ready);

  Task<MatchPoll> PollThroughClient(MatchPollRequest request, CancellationToken cancellation);
  void OnClientMatchChanged(const std::shared_ptr<Match>& match);
  bool OthersPlayingNow() const;
  double Earliest(double at) const;
  double Now() const { return _clock(); }
  void Follow(const std::string& newId);
  void StopGone(bool notFound);
  void Learn(const MatchPoll& poll);

  std::shared_ptr<MatchesClient> _client;
  MatchPollFunc _poll;
  ClockFunc _clock;
  ReadyFunc _ready;
  CancellationSource _stop;
  std::string _matchId;
  std::optional<std::string> _movedFrom;
  double _lastFullAt = -std::numeric_limits<double>::infinity();
  bool _fullNext = false;
  bool _changedDuringPoll = false;
  std::optional<double> _retryUntil;
  std::optional<int> _pollSeconds;
  std::optional<int> _pollSecondsPlaying;
  bool _othersPlaying = false;
  bool _stopped = false;
  bool _gone = false;
  bool _notFound = false;
  bool _paused = false;
  bool _polling = false;
  int _failures = 0;
  double _lastChangeAt = 0;
  std::optional<double> _lastPollAt;
  double _dueAt = 0;
};

}  // namespace Brackenhold::Pelm::Matches::Logic
