// The store's review screen on the desktop: it asks the player through `ask` when it has one, and writes the stars
// given into the journal. Without `ask` it answers `stars`. Its entry "storeReview" of the settings' "vendors" makes
// the request fail or hang, or the store refuse it.
#pragma once

#include <functional>

#include "platform/store_review.h"

namespace Brackenhold::Platform::Desktop {

/// Shows the review sheet and calls back once with the stars given, 0 for none.
using AskToReview = std::function<void(std::function<void(int stars)>)>;

class DesktopStoreReview final : public IStoreReview {
 public:
  explicit DesktopStoreReview(AskToReview ask = {}) : _ask(std::move(ask)) {}

  void RequestReviewFlow(RequestAnswer onAnswer) override;
  void LaunchReviewFlow(std::function<void()> onFinished) override;

  /// What a player without a sheet to see gives; scripts and tests change it.
  int stars = 5;

 private:
  AskToReview _ask;
};

}  // namespace Brackenhold::Platform::Desktop
