// The backend's feedback service: channels, the player's own entries, and sending one entry.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/feedback/feedback_protocol.h"
#include "engine/core/task.h"

namespace Brackenhold::App {

class Feedback {
 public:
  static bool Ready();
  /// The API's base URL and "/".
  static std::string ApiBaseUrl();

  static Task<FeedbackChannelList> GetChannels();
  static Task<FeedbackList> GetMyFeedback(std::string channel);
  /// A readable refusal is an answer; only failures to reach or read the service throw `FeedbackException`.
  static Task<FeedbackSendResult> Send(std::optional<FeedbackSubmission> submission);

  using DataMap = std::map<std::string, Json>;
  static Task<FeedbackSendResult> SendMessage(std::string channel, std::string message,
                                              std::optional<std::string> target = std::nullopt,
                                              std::optional<DataMap> data = std::nullopt);
  static Task<FeedbackSendResult> SendRating(std::string channel, int rating,
                                             std::optional<std::string> reason = std::nullopt,
                                             std::optional<std::string> target = std::nullopt,
                                             std::optional<DataMap> data = std::nullopt);
  static Task<FeedbackSendResult> SendTargets(std::string channel, std::vector<std::string> targets,
                                              std::optional<DataMap> data = std::nullopt);

  /// The exception for an answer that could not be read, its code chosen by the status.
  static FeedbackException Failure(int status, std::string_view body, FeedbackOperation operation);
};

}  // namespace Brackenhold::App
