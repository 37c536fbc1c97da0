/*
 * Turns each Transaction into an analytics event, which is raised at once when the reporter is
 * open and otherwise kept, in order, until Open raises it.
 */
#include "game/resources/transaction_reporter.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "game/records/game_mode.h"
#include "game/records/player_level_info.h"

namespace Brackenhold::Game {
namespace {

using Model = AnalyticsResourceEventModel;

const char* AnalyticsNameOf(GameMode mode) {
  switch (mode) {
    case GameMode::None: return "menu";
    case GameMode::Journey: return "journey";
    case GameMode::Marathon: return "marathon";
    case GameMode::DailyChallenge: return "daily_challenge";
    case GameMode::Duel: return "duel";
  }
  return "unknown";
}

// The level, the mode and a new id are taken here, at emission, so a report that waits for Open
// still carries the values from the time it was made. A request of -3 is reported as 0 requested.
Model Describe(const Transaction& transaction) {
  return {
      .sourceFlow = transaction.flow,
      .itemType = EnumName(transaction.type) + (transaction.isUnlimitedGrant ? Model::kUnlimitedSuffix : ""),
      .amount = static_cast<float>(transaction.applied),
      .reason = transaction.reason,
      .source = transaction.source,
      .transaction_id = Text::Replace(Random::Uuid(), "-", ""),
      .resource_type = EnumName(transaction.type),
      .flow = transaction.flow == BrackenholdResourceFlowType::SinkFlow ? "sink" : "source",
      .requested_amount = std::max(0, transaction.requested),
      .applied_amount = transaction.applied,
      .balance_before = transaction.balanceBefore,
      .balance_after = transaction.balanceAfter,
      .status = transaction.status,
      .covered_by_unlimited = transaction.status == Model::StatusCoveredByUnlimited,
      .is_offline_regeneration = transaction.isOfflineRegeneration,
      .player_level = playerLevelInfoVariable->Value().CurrentJourneyLevel,
      .game_mode = AnalyticsNameOf(gameModeVariable->Value()),
  };
}

}  // namespace

// 0 requested is rejected, 5 requested with 2 applied is capped, and 5 with 5 is applied.
const char* TransactionReporter::GetSourceStatus(int requested, int applied) {
  if (requested < 1) return Model::StatusRejected;
  return applied < requested ? Model::StatusCapped : Model::StatusApplied;
}

void TransactionReporter::EmitTransaction(const Transaction& transaction) { RaiseOrDefer(Describe(transaction)); }

void TransactionReporter::RaiseOrDefer(Model model) {
  if (_listenersReady) {
    sendAnalyticsResourceGameEvent->Raise(model);
  } else {
    _deferredTransactions.push_back(std::move(model));
  }
}

void TransactionReporter::Open() {
  // The flag is set before the loop and the exchange empties the list, so a report that a listener
  // causes meanwhile goes straight out instead of into the list, and a second Open sends nothing
  // twice.
  _listenersReady = true;
  for (const Model& model : std::exchange(_deferredTransactions, {})) sendAnalyticsResourceGameEvent->Raise(model);
}

}  // namespace Brackenhold::Game
