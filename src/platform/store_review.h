// The store's own review screen, opened inside the game.
#pragma once

namespace Brackenhold::Platform {

class IStoreReview {
 public:
  virtual ~IStoreReview() = default;

  /// Asks the store whether it will show its review screen now.
  virtual bool RequestReviewFlow() = 0;
  /// Shows it; the store alone knows whether the player rated.
  virtual void LaunchReviewFlow() = 0;
};

}  // namespace Brackenhold::Platform
