// The desktop has no store, so a review screen only goes into the journal.
#pragma once

#include "platform/desktop/journal.h"
#include "platform/store_review.h"

namespace Brackenhold::Platform::Desktop {

class DesktopStoreReview final : public IStoreReview {
 public:
  bool RequestReviewFlow() override {
    Journal::Record("storeReview", "requestReviewFlow");
    return true;
  }
  void LaunchReviewFlow() override { Journal::Record("storeReview", "launchReviewFlow"); }
};

}  // namespace Brackenhold::Platform::Desktop
