// A duel service whose word moves, nudges, reads and rematches answer what the test queued, in order; an unqueued
// call waits until the test answers it. It keeps the id of a pending move the way the matches client does.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "../hub/fake_duel_service.h"

namespace Brackenhold::Testing {

template <class Result>
class AnswerQueue {
 public:
  std::deque<Result> queued;
  std::optional<TaskSource<Result>> waiting;
  int calls = 0;

  Task<Result> Next() {
    ++calls;
    if (!queued.empty()) {
      Result result = std::move(queued.front());
      queued.pop_front();
      co_return result;
    }
    waiting.emplace();
    co_return co_await waiting->GetTask();
  }
  void Answer(Result result) {
    if (!waiting) throw std::logic_error("nothing waits for an answer");
    TaskSource<Result> source = *waiting;
    waiting.reset();
    source.SetResult(std::move(result));
  }
};

class QueuedDuelService final : public FakeDuelService {
 public:
  using DuelCode = Duels::Core::DuelCode;
  using DuelMoveKind = Duels::Core::DuelMoveKind;
  using DuelTier = Duels::Core::DuelTier;

  AnswerQueue<Duels::Core::DuelOffersResult> offers;
  AnswerQueue<Duels::Core::DuelOffersResult> refreshes;
  AnswerQueue<Duels::Core::DuelMatchResult> setWords;
  AnswerQueue<Duels::Core::DuelNudgeResult> nudges;
  AnswerQueue<Duels::Core::DuelMatchResult> reads;
  AnswerQueue<Duels::Core::DuelMatchResult> rematches;
  /// The words sent, with their tiers.
  std::vector<std::pair<std::string, DuelTier>> sentWords;
  /// Moves that went out and got no answer: by kind, the word and tier of the last one.
  std::map<DuelMoveKind, std::pair<std::string, DuelTier>> pendingMoves;
  /// Whether a move sent is pending until the test says otherwise, as one that went out is; else it never left.
  bool movesGoOut = false;

  Task<Duels::Core::DuelOffersResult> Offers(std::string, int) override { return offers.Next(); }
  Task<Duels::Core::DuelOffersResult> RefreshOffers(std::string, int) override {
    if (movesGoOut) pendingMoves[DuelMoveKind::Refresh] = {};
    return refreshes.Next();
  }
  Task<Duels::Core::DuelMatchResult> SetWord(std::string, int, std::string word, DuelTier tier) override {
    sentWords.emplace_back(word, tier);
    if (movesGoOut) pendingMoves[DuelMoveKind::SetWord] = {word, tier};
    return setWords.Next();
  }
  Task<Duels::Core::DuelNudgeResult> Nudge(std::string) override { return nudges.Next(); }
  Task<Duels::Core::DuelMatchResult> Get(std::string, std::optional<int>,
                                         std::optional<Duels::Core::DuelPresence>) override {
    return reads.Next();
  }
  Task<Duels::Core::DuelMatchResult> Rematch(std::string) override { return rematches.Next(); }
  std::optional<std::string> PendingMoveId(const std::string& matchId, DuelMoveKind move, const std::string& word,
                                           DuelTier tier) override {
    const auto found = pendingMoves.find(move);
    if (found == pendingMoves.end()) return std::nullopt;
    if (move == DuelMoveKind::SetWord && found->second != std::pair(word, tier)) return std::nullopt;
    return matchId + "/" + EnumName(move) + "/" + found->second.first;
  }
};

}  // namespace Brackenhold::Testing
