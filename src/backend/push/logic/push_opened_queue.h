// The opened pushes still to report to the backend, and those already reported or passed over, so that each is
// reported once at most. Stored as {"pending": [ids], "handled": [ids]}.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::Pelm::Push::Logic {

class PushOpenedQueue {
 public:
  static constexpr int MaxPending = 10;
  static constexpr int MaxHandled = 50;

  /// An empty, unreadable or null text is an empty queue; repeated and empty ids are dropped.
  static PushOpenedQueue Parse(std::string_view json);
  /// Without empty and repeated ids (the first stays), and only the last `max`.
  static std::vector<std::string> Clean(const std::optional<std::vector<std::string>>& ids, int max);

  bool Seen(const std::string& id) const;
  /// Queues an id for reporting; the oldest go past ten.
  bool Add(const std::string& id);
  /// Remembers an id as handled without reporting it.
  bool Skip(const std::string& id);
  void MarkDone(const std::string& id);
  void SkipPending();
  std::string ToJson() const;

  const std::vector<std::string>& Pending() const { return _pending; }
  const std::vector<std::string>& Handled() const { return _handled; }
  bool HasPending() const { return !_pending.empty(); }

 private:
  void RememberHandled(const std::string& id);

  std::vector<std::string> _pending;
  std::vector<std::string> _handled;
};

}  // namespace Brackenhold::Pelm::Push::Logic
