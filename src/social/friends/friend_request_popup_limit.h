// At most one popup a day per sender about a friend request, on this device, even when a request is withdrawn and
// sent again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/json.h"

namespace Brackenhold::Social::Friends::FriendRequestPopupLimit {

inline constexpr std::int64_t WindowSeconds = 86400;
inline constexpr std::string_view KeyPrefix = "Friends.RequestPopups.";

struct Entry {
  std::string uuid;
  /// Unix seconds when its popup showed.
  std::int64_t at = 0;

  LURBIN_JSON(uuid, at)
};

struct Saved {
  std::vector<Entry> shown;

  LURBIN_JSON(shown)
};

/// The clock; tests replace it.
std::function<DateTime()>& UtcNow();

/// Whether the popup about `senderUuid` may show now; records the showing when it may. Without an account or a
/// sender it may, and nothing is stored.
bool TryShow(const std::string& account, const std::string& senderUuid);
std::string KeyFor(const std::string& account);
/// A damaged record is logged and read as empty.
Saved Load(const std::string& account);
void Save(const std::string& account, const Saved& saved);

}  // namespace Brackenhold::Social::Friends::FriendRequestPopupLimit
