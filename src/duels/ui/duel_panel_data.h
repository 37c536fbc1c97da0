// What the duel flow hands the word picker, the summaries and the head-to-head banner when it opens them.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "duels/core/duel_records.h"
#include "engine/core/enum_names.h"

namespace Brackenhold::Duels::Ui {

/// The word picker's panel data.
struct DuelPickerRequest {
  Core::DuelMatch Match;
  /// Once: when the picker closes without having sent a word, or right after a word was accepted.
  std::function<void()> OnDone;
};

/// Waiting selects the waiting summary, MatchOver the match-over screen, every other the round summary.
enum class DuelSummaryContext { AfterMyGuess = 0, AfterWatch = 1, AfterReplay = 2, Waiting = 3, MatchOver = 4 };
LURBIN_ENUM_NAMES(DuelSummaryContext, AfterMyGuess, AfterWatch, AfterReplay, Waiting, MatchOver);

/// Every summary panel's data.
struct DuelSummaryRequest {
  /// As last known; a request without one shows nothing.
  std::optional<Core::DuelMatch> Match;
  /// None when no round was played yet.
  std::optional<Core::DuelRound> Round;
  DuelSummaryContext Context = DuelSummaryContext::AfterMyGuess;
  /// After Next has closed the summary.
  std::function<void()> OnNext;
  /// After Back (the back key, the lobby button) has closed it.
  std::function<void()> OnBack;
};

/// The head-to-head banner of a rematch.
struct DuelMatchRecordHeadsUpData {
  /// From the player's side; none shows as all zero.
  std::optional<Core::DuelPairRecord> Record;
  /// As the server sends it; shown as "-" when blank.
  std::string OpponentName;
  /// Seconds the banner stays down.
  float HideDelay = 2.5f;
};

}  // namespace Brackenhold::Duels::Ui
