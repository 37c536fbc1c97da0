/*
 * Carries each feedback call to the service and turns the answer into a typed result or a
 * `FeedbackException`. The three coroutines go through `Call`, which yields status, body and
 * "Retry-After" text, then through a `FeedbackProtocol` parser; when the parser returns nothing,
 * `Failure` builds the exception from the same status and body. `SendMessage`, `SendRating` and
 * `SendTargets` only fill a submission and leave the request to `Send`.
 */
#include "app/feedback/feedback.h"

#include <fmt/format.h>

#include "backend/core/data_utils.h"
#include "backend/core/errors/error_body.h"
#include "backend/core/hosts/api_host.h"
#include "backend/core/pelm_services.h"
#include "backend/core/tokens/authenticate.h"

namespace Brackenhold::App {
namespace {

using Pelm::Core::PelmException;
using enum Pelm::Core::PelmExceptionErrorCode;

// `retryAfter` is the raw header text, empty when the header was absent; `ParseSend` turns it into
// seconds.
struct Answer {
  int status = 0;
  std::string body;
  std::string retryAfter;
};

/// One request over the request path, with its failures turned into `FeedbackException`.
Task<Answer> Call(std::string method, std::string route, std::string body, FeedbackOperation operation) {
  if (!Feedback::Ready()) {
    throw FeedbackException("PelmServices is not initialized. Cannot use feedback.", NotReady, operation);
  }
  // Routes are passed without a leading slash, so "feedback/channels/" becomes
  // "/feedback/channels/" here.
  Pelm::Core::ApiRequest request{.method = std::move(method), .route = "/" + std::move(route), .body = std::move(body)};
  // The token is asked for only when there is an authorization header, so a call without one still
  // goes out.
  request.withAccessToken = !Pelm::Core::Authenticate::GetAuthorizationHeader().empty();
  std::optional<HttpResponse> response;
  // Either handler below fills `failure`, so once it has been checked `response` is known to hold
  // a value.
  std::optional<FeedbackException> failure;
  try {
    response = Pelm::Core::RequireWholeAnswer(co_await Pelm::Core::DataUtils::Send(std::move(request)));
  } catch (const PelmException& error) {
    // This handler keeps the original error code; any other standard exception is reported as
    // `TransportError`.
    failure.emplace(error.what(), error.ErrorCode, operation);
  } catch (const std::exception& error) {
    failure.emplace(fmt::format("Unexpected error while calling feedback: {}", error.what()), TransportError,
                    operation);
  }
  if (failure) throw *failure;
  co_return Answer{.status = response->status,
                   .body = std::move(response->body),
                   .retryAfter = response->headers.Find("Retry-After").value_or("")};
}

}  // namespace

bool Feedback::Ready() { return Pelm::Core::PelmServices::Ready(); }

std::string Feedback::ApiBaseUrl() { return Pelm::Core::Constants::ApiUrl() + "/"; }

// A 2xx status reaches this point only with a body that could not be read, hence
// `InvalidResponse`. Statuses without a line of their own, such as 500, keep `TransportError`.
FeedbackException Feedback::Failure(int status, std::string_view body, FeedbackOperation operation) {
  Pelm::Core::PelmExceptionErrorCode code = TransportError;
  if (status >= 200 && status <= 299) code = InvalidResponse;
  if (status == 401) code = InvalidToken;
  if (status == 403) code = Forbidden;
  if (status == 429) code = TooManyRequests;
  if (status == 503) code = ServiceUnavailable;
  return {fmt::format("Feedback request failed ({}): {}", status, Pelm::Core::ErrorBody::ForMessage(body)), code,
          operation};
}

Task<FeedbackChannelList> Feedback::GetChannels() {
  const Answer answer =
      co_await Call("GET", std::string(FeedbackProtocol::ChannelsPath), "", FeedbackOperation::GetChannels);
  std::optional<FeedbackChannelList> list = FeedbackProtocol::ParseChannels(answer.status, answer.body);
  if (!list) throw Failure(answer.status, answer.body, FeedbackOperation::GetChannels);
  co_return std::move(*list);
}

// An empty channel asks for the list without a channel filter.
Task<FeedbackList> Feedback::GetMyFeedback(std::string channel) {
  const Answer answer = co_await Call("GET", FeedbackProtocol::ListPath(channel), "", FeedbackOperation::GetMyFeedback);
  std::optional<FeedbackList> list = FeedbackProtocol::ParseList(answer.status, answer.body);
  if (!list) throw Failure(answer.status, answer.body, FeedbackOperation::GetMyFeedback);
  co_return std::move(*list);
}

// A missing submission or blank channel is refused before any request. `FeedbackProtocol::Check`
// is not run here, so a caller who wants the channel's limits tested first has to call it.
Task<FeedbackSendResult> Feedback::Send(std::optional<FeedbackSubmission> submission) {
  if (!submission || Text::IsBlank(submission->Channel)) {
    throw FeedbackException("A feedback channel is required", InvalidRequest, FeedbackOperation::Send);
  }
  const Answer answer = co_await Call("POST", std::string(FeedbackProtocol::BasePath),
                                      FeedbackProtocol::ToJson(*submission), FeedbackOperation::Send);
  // The status is not tested first: a 429 with a readable detail comes back as a result, and only
  // an unreadable body throws.
  std::optional<FeedbackSendResult> result = FeedbackProtocol::ParseSend(answer.status, answer.body, answer.retryAfter);
  if (!result) throw Failure(answer.status, answer.body, FeedbackOperation::Send);
  co_return std::move(*result);
}

Task<FeedbackSendResult> Feedback::SendMessage(std::string channel, std::string message,
                                               std::optional<std::string> target, std::optional<DataMap> data) {
  // Every call makes a new client id. To resend an entry under the same id, keep the
  // `FeedbackSubmission` and pass it to `Send`.
  FeedbackSubmission submission(std::move(channel));
  submission.Message = std::move(message);
  submission.Target = std::move(target);
  submission.Data = std::move(data);
  // `Send` takes the submission by value, so its coroutine owns the data after this function has
  // returned.
  return Send(std::move(submission));
}

Task<FeedbackSendResult> Feedback::SendRating(std::string channel, int rating, std::optional<std::string> reason,
                                              std::optional<std::string> target, std::optional<DataMap> data) {
  FeedbackSubmission submission(std::move(channel));
  submission.Rating = rating;
  // The reason for a rating travels as the ordinary message.
  submission.Message = std::move(reason);
  submission.Target = std::move(target);
  submission.Data = std::move(data);
  return Send(std::move(submission));
}

Task<FeedbackSendResult> Feedback::SendTargets(std::string channel, std::vector<std::string> targets,
                                               std::optional<DataMap> data) {
  FeedbackSubmission submission(std::move(channel));
  // `Targets` is set even for an empty vector, which `ToJson` then writes as an empty array.
  submission.Targets.emplace(targets.begin(), targets.end());
  submission.Data = std::move(data);
  return Send(std::move(submission));
}

}  // namespace Brackenhold::App
