// The store's own review screen, opened inside the game.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Brackenhold::Platform {

class IStoreReview {
 public:
  /// No error when the store will show its review screen now; else why it will not.
  using RequestAnswer = std::function<void(std::optional<std::string> error)>;

  virtual ~IStoreReview() = default;

  /// Asks the store whether it will show its review screen now. `onAnswer` is called once, on the main thread and
  /// never inside this call.
  virtual void RequestReviewFlow(RequestAnswer onAnswer) = 0;
  /// Shows it, after an answer without error; `onFinished` is called once the player is done with it. The store alone
  /// knows whether the player rated.
  virtual void LaunchReviewFlow(std::function<void()> onFinished) = 0;
};

}  // namespace Brackenhold::Platform
