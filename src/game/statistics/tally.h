// Two small steps that all the statistics' profiles take.
#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

namespace Brackenhold::Game::Tally {

/// The entry whose `field` is `key`, appended when there is none.
template <class Entry, class Key>
Entry& EntryFor(std::vector<Entry>& entries, Key Entry::* field, const std::type_identity_t<Key>& key) {
  if (const auto found = std::ranges::find(entries, key, field); found != entries.end()) return *found;
  entries.emplace_back().*field = key;
  return entries.back();
}

/// 0 when there is nothing to divide by.
template <class Number>
Number Ratio(Number amount, int count) {
  return count < 1 ? 0 : amount / static_cast<Number>(count);
}

inline float Average(int sum, int count) { return Ratio(static_cast<float>(sum), count); }
inline float Percentage(int part, int whole) { return Ratio(static_cast<float>(part) * 100, whole); }

}  // namespace Brackenhold::Game::Tally
