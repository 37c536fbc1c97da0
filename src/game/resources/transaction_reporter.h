// Reports every outcome of the economy to analytics, also the refusals.
#pragma once

#include <string>
#include <vector>

#include "foundation/analytics/analytics_events.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Game {

struct Transaction {
  ResourceType type{};
  BrackenholdResourceFlowType flow = BrackenholdResourceFlowType::SourceFlow;
  /// The two amounts are then hours.
  bool isUnlimitedGrant = false;
  int requested = 0;
  int applied = 0;
  int balanceBefore = 0;
  int balanceAfter = balanceBefore;
  /// One of `AnalyticsResourceEventModel`'s.
  std::string status;
  bool isOfflineRegeneration = false;
  std::string reason;
  std::string source;
};

/// Holds its reports back until it is opened, because the first are made before anything listens.
class TransactionReporter {
 public:
  /// The status of a gain.
  static const char* GetSourceStatus(int requested, int applied);

  void EmitTransaction(const Transaction& transaction);
  void Open();

 private:
  void RaiseOrDefer(AnalyticsResourceEventModel model);

  std::vector<AnalyticsResourceEventModel> _deferredTransactions;
  bool _listenersReady = false;
};

}  // namespace Brackenhold::Game
