/*
 * Keeps two capped lists of push ids, those waiting and those finished with, and moves ids one
 * way, from the first to the second. Add and Skip both refuse an id that either list still holds,
 * which is what stops a repeat. ToJson writes both lists through the struct that Parse reads, and
 * Parse cleans and caps them again.
 */
#include "backend/push/logic/push_opened_queue.h"

#include <algorithm>
#include <set>

#include "engine/core/json.h"

namespace Brackenhold::Pelm::Push::Logic {
namespace {

struct StoredQueue {
  std::optional<std::vector<std::string>> pending;
  std::optional<std::vector<std::string>> handled;
  LURBIN_JSON(pending, handled)
};

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::ranges::find(ids, id) != ids.end();
}

void KeepLast(std::vector<std::string>& ids, int max) {
  // Cuts from the front, so with a max of 10 and 12 ids the two oldest go.
  if (static_cast<int>(ids.size()) > max) ids.erase(ids.begin(), ids.end() - max);
}

}  // namespace

std::vector<std::string> PushOpenedQueue::Clean(const std::optional<std::vector<std::string>>& ids, int max) {
  std::vector<std::string> clean;
  std::set<std::string, std::less<>> seen;
  for (const auto& id : ids.value_or(std::vector<std::string>{})) {
    if (!id.empty() && seen.insert(id).second) clean.push_back(id);
  }
  KeepLast(clean, max);
  return clean;
}

PushOpenedQueue PushOpenedQueue::Parse(std::string_view json) {
  const StoredQueue stored = TryFromJsonText<StoredQueue>(json, kLightJson).value_or(StoredQueue{});
  PushOpenedQueue queue;
  queue._pending = Clean(stored.pending, MaxPending);
  queue._handled = Clean(stored.handled, MaxHandled);
  return queue;
}

bool PushOpenedQueue::Seen(const std::string& id) const {
  return !id.empty() && (Contains(_pending, id) || Contains(_handled, id));
}

bool PushOpenedQueue::Add(const std::string& id) {
  if (id.empty() || Seen(id)) return false;
  _pending.push_back(id);
  KeepLast(_pending, MaxPending);
  return true;
}

bool PushOpenedQueue::Skip(const std::string& id) {
  if (id.empty() || Seen(id)) return false;
  RememberHandled(id);
  return true;
}

void PushOpenedQueue::RememberHandled(const std::string& id) {
  // Erasing first moves a repeated id to the newest end instead of storing it twice.
  std::erase(_handled, id);
  _handled.push_back(id);
  KeepLast(_handled, MaxHandled);
}

void PushOpenedQueue::MarkDone(const std::string& id) {
  if (id.empty()) return;
  std::erase(_pending, id);
  RememberHandled(id);
}

void PushOpenedQueue::SkipPending() {
  // MarkDone erases from _pending, so the loop needs a copy; walking the member itself would leave
  // its iterators invalid.
  const std::vector<std::string> pending = _pending;
  for (const auto& id : pending) MarkDone(id);
}

std::string PushOpenedQueue::ToJson() const {
  return ToJsonText(StoredQueue{.pending = _pending, .handled = _handled});
}

}  // namespace Brackenhold::Pelm::Push::Logic
