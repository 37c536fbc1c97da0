// Shares equal things that are costly to make, and keeps a bounded number of those that nobody holds any more.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brackenhold::inline Engine {

template <class T>
class SharedCache {
 public:
  explicit SharedCache(std::size_t spareLimit) : _spareLimit(spareLimit) {}

  /// The value under `key`; `make` returns it as a shared pointer when there is none yet.
  template <class Make>
  std::shared_ptr<const T> Get(const std::string& key, const Make& make) {
    auto found = _entries.find(key);
    if (found == _entries.end()) {
      if (++_additions % kAdditionsPerTrim == 0) Trim();
      found = _entries.emplace(key, Entry{make()}).first;
    }
    found->second.lastUse = ++_uses;
    return found->second.value;
  }

  /// The value under `key` if there is one, without making it.
  std::shared_ptr<const T> Find(const std::string& key) {
    const auto found = _entries.find(key);
    if (found == _entries.end()) return nullptr;
    found->second.lastUse = ++_uses;
    return found->second.value;
  }

  std::size_t Count() const { return _entries.size(); }
  /// Those that somebody holds, without the spare ones.
  std::size_t HeldCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(_entries, [](const auto& item) { return !item.second.IsSpare(); }));
  }

 private:
  static constexpr std::size_t kAdditionsPerTrim = 16;

  struct Entry {
    std::shared_ptr<const T> value;
    std::uint64_t lastUse = 0;

    bool IsSpare() const { return value.use_count() <= 1; }
  };

  /// Drops the spare entries beyond the limit, the longest unused first.
  void Trim() {
    std::vector<std::uint64_t> uses;
    for (const auto& [key, entry] : _entries) {
      if (entry.IsSpare()) uses.push_back(entry.lastUse);
    }
    if (uses.size() <= _spareLimit) return;
    const auto newestDropped = uses.end() - static_cast<std::ptrdiff_t>(_spareLimit) - 1;
    std::ranges::nth_element(uses, newestDropped);
    std::erase_if(_entries,
                  [&](const auto& item) { return item.second.IsSpare() && item.second.lastUse <= *newestDropped; });
  }

  std::unordered_map<std::string, Entry> _entries;
  std::size_t _spareLimit;
  std::size_t _additions = 0;
  std::uint64_t _uses = 0;
};

}  // namespace Brackenhold::inline Engine
