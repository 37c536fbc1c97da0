/*
 * Keeps the handler lists, the latest token, the start flag and a short message queue behind one
 * lock. Reporting or requesting updates this state and copies the handlers under the lock, then
 * calls the copies after releasing it; adding a handler registers it and picks up earlier news in
 * the same way. A handler removed after such a copy was taken can therefore still be called once
 * more.
 */
#include "backend/push/logic/push_hub.h"

#include <deque>
#include <mutex>
#include <vector>

namespace Brackenhold::Pelm::Push::Logic::PushHub {
namespace {

struct State {
  std::mutex lock;
  std::optional<std::string> token;
  std::vector<Delegate<std::string>> tokenReceived;
  std::vector<Delegate<PushMessage>> messageReceived;
  std::vector<Delegate<>> firebaseStart;
  bool firebaseStartRequested = false;
  std::deque<PushMessage> waiting;
};

/// Process-wide, as the messaging service is: its threads may outlive a run of the game.
State& Hub() {
  static State state;
  return state;
}

template <class Handler>
void Remove(std::vector<Handler>& handlers, const Handler& handler) {
  // Takes out the first equal entry only, so a handler added twice must be removed twice; an
  // unknown one is ignored.
  const auto found = std::ranges::find(handlers, handler);
  if (found != handlers.end()) handlers.erase(found);
}

}  // namespace

void AddTokenReceived(Delegate<std::string> handler) {
  std::optional<std::string> token;
  {
    const std::scoped_lock guard(Hub().lock);
    Hub().tokenReceived.push_back(handler);
    token = Hub().token;
  }
  if (token && !token->empty()) handler(*token);
}

void RemoveTokenReceived(const Delegate<std::string>& handler) {
  const std::scoped_lock guard(Hub().lock);
  Remove(Hub().tokenReceived, handler);
}

void AddMessageReceived(Delegate<PushMessage> handler) {
  std::deque<PushMessage> waiting;
  {
    const std::scoped_lock guard(Hub().lock);
    Hub().messageReceived.push_back(handler);
    // Registering and emptying the queue under one lock means a message is either replayed here or
    // delivered by ReportMessage, not both.
    waiting.swap(Hub().waiting);
  }
  for (const auto& message : waiting) handler(message);
}

void RemoveMessageReceived(const Delegate<PushMessage>& handler) {
  const std::scoped_lock guard(Hub().lock);
  Remove(Hub().messageReceived, handler);
}

void AddFirebaseStartRequested(Delegate<> handler) {
  bool requested = false;
  {
    const std::scoped_lock guard(Hub().lock);
    Hub().firebaseStart.push_back(handler);
    requested = Hub().firebaseStartRequested;
  }
  if (requested) handler();
}

void RemoveFirebaseStartRequested(const Delegate<>& handler) {
  const std::scoped_lock guard(Hub().lock);
  Remove(Hub().firebaseStart, handler);
}

void RequestFirebaseStart() {
  std::vector<Delegate<>> handlers;
  {
    const std::scoped_lock guard(Hub().lock);
    if (Hub().firebaseStartRequested) return;
    // Set before the handlers run, so a handler that asks again returns at the check above instead
    // of recursing.
    Hub().firebaseStartRequested = true;
    handlers = Hub().firebaseStart;
  }
  for (const auto& handler : handlers) handler();
}

void ReportToken(const std::string& token) {
  if (token.empty()) return;
  std::vector<Delegate<std::string>> handlers;
  {
    const std::scoped_lock guard(Hub().lock);
    // A repeat of the known token is dropped: reports of A, A, B call the handlers twice.
    if (Hub().token == token) return;
    Hub().token = token;
    handlers = Hub().tokenReceived;
  }
  for (const auto& handler : handlers) handler(token);
}

void ReportCurrentToken(const std::string& token) {
  if (token.empty()) return;
  {
    const std::scoped_lock guard(Hub().lock);
    if (Hub().token) return;
  }
  ReportToken(token);
}

void ReportMessage(const std::optional<PushMessage>& message) {
  if (!message) return;
  std::vector<Delegate<PushMessage>> handlers;
  {
    const std::scoped_lock guard(Hub().lock);
    handlers = Hub().messageReceived;
    // Queued only while no handler is registered. With five waiting, a sixth pushes out the
    // oldest, leaving messages two to six.
    if (handlers.empty()) {
      while (static_cast<int>(Hub().waiting.size()) >= MaxWaiting) Hub().waiting.pop_front();
      Hub().waiting.push_back(*message);
    }
  }
  for (const auto& handler : handlers) handler(*message);
}

void Reset() {
  const std::scoped_lock guard(Hub().lock);
  // The handlers go too, so whoever still wants events must be added again after this call.
  Hub().tokenReceived.clear();
  Hub().messageReceived.clear();
  Hub().firebaseStart.clear();
  Hub().firebaseStartRequested = false;
  Hub().waiting.clear();
  Hub().token.reset();
}

std::optional<std::string> Token() {
  const std::scoped_lock guard(Hub().lock);
  return Hub().token;
}

}  // namespace Brackenhold::Pelm::Push::Logic::PushHub
