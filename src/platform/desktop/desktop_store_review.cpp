#include "platform/desktop/desktop_store_review.h"

#include <utility>

#include "engine/core/json_tree.h"
#include "engine/core/workers.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/vendor_entry.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr Vendor kStoreReview{"storeReview"};

}  // namespace

void DesktopStoreReview::RequestReviewFlow(RequestAnswer onAnswer) {
  if (kStoreReview.Receive("request")) return;
  // A store that has shown its screen often lately says no.
  std::optional<std::string> error;
  if (kStoreReview.Flag("refused", false)) error = "The store shows no review screen now";
  PostToMainThread([onAnswer = std::move(onAnswer), error = std::move(error)] { onAnswer(error); });
}

void DesktopStoreReview::LaunchReviewFlow(std::function<void()> onFinished) {
  if (kStoreReview.Receive("launch")) return;
  const auto answer = [onFinished = std::move(onFinished)](int given) {
    Journal::Record(kStoreReview.name, "review", Json::Object({{"stars", given}}));
    onFinished();
  };
  if (!_ask) return PostToMainThread([answer, given = stars] { answer(given); });
  // The sheet answers from a tap, never inside this call.
  _ask(answer);
}

}  // namespace Brackenhold::Platform::Desktop
