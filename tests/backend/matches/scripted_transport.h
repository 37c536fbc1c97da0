// A transport that answers from a script and keeps every request it was given.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "backend/matches/logic/matches_client.h"

namespace Brackenhold::Testing {

using Pelm::Matches::Logic::MatchesHttpRequest;
using Pelm::Matches::Logic::MatchesHttpResponse;

class ScriptedTransport final : public Pelm::Matches::Logic::IMatchesTransport {
 public:
  using Answer = std::function<MatchesHttpResponse(const MatchesHttpRequest&)>;

  Task<MatchesHttpResponse> SendAsync(MatchesHttpRequest request, CancellationToken cancellation) override {
    cancellation.ThrowIfCanceled();
    requests.push_back(request);
    if (held) {
      const TaskSource<MatchesHttpResponse> waiting;
      waits.push_back(waiting);
      return waiting.GetTask();
    }
    return Answered(Next(request));
  }

  /// Answers in turn; the last one stays.
  void Then(Answer answer) { answers.push_back(std::move(answer)); }
  void Then(MatchesHttpResponse response) {
    Then([response](const MatchesHttpRequest&) { return response; });
  }

  static MatchesHttpResponse Json(std::int64_t status, std::string body) {
    return {.Status = status, .Body = std::move(body)};
  }

  std::vector<MatchesHttpRequest> requests;
  std::deque<Answer> answers;
  /// While set, answers wait in `waits` until the test gives them.
  bool held = false;
  std::vector<TaskSource<MatchesHttpResponse>> waits;

 private:
  static Task<MatchesHttpResponse> Answered(MatchesHttpResponse response) { co_return response; }

  MatchesHttpResponse Next(const MatchesHttpRequest& request) {
    if (answers.empty()) return {};
    Answer answer = answers.front();
    if (answers.size() > 1) answers.pop_front();
    return answer(request);
  }
};

}  // namespace Brackenhold::Testing
