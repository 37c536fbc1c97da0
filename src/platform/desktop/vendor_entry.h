// One vendor's entry in the settings' "vendors" section, which makes its desktop stand-in misbehave: find no ad, fail,
// hang or throw. `failing` lists the actions that throw, `hanging` those that never answer.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "engine/core/json_tree.h"
#include "engine/storage/settings.h"
#include "platform/desktop/journal.h"

namespace Brackenhold::Platform::Desktop {

struct Vendor {
  const Json& Entry() const { return Settings::Section("vendors")[name]; }
  bool Flag(std::string_view flag, bool fallback) const { return Entry()[flag].AsBool().value_or(fallback); }
  double Number(std::string_view key, double fallback) const { return Entry()[key].AsDouble().value_or(fallback); }
  bool Lists(std::string_view list, std::string_view action) const {
    return std::ranges::count(Entry()[list].Items(), Json(action)) > 0;
  }

  void FailIfAsked(std::string_view action) const {
    if (Lists("failing", action)) throw std::runtime_error(fmt::format("{} refused {}", name, action));
  }

  /// Records the call; throws when the settings ask for it, and tells whether the call is to hang.
  bool Receive(std::string_view action, std::initializer_list<JsonMember> details = {}) const {
    FailIfAsked(action);
    Journal::Record(name, action, details);
    return Lists("hanging", action);
  }

  std::string_view name;
};

}  // namespace Brackenhold::Platform::Desktop
