/*
 * Decides whether a popup about a friend request may show, from a list of senders and times kept
 * in Prefs as JSON under a key for each account. TryShow loads the list and drops stale entries,
 * then either finds the sender and refuses, or adds the sender and saves.
 */
#include "social/friends/friend_request_popup_limit.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Social::Friends::FriendRequestPopupLimit {
namespace {

PerRun<std::function<DateTime()>> clock{[] { return std::function<DateTime()>(&DateTime::UtcNow); }};

}  // namespace

std::function<DateTime()>& UtcNow() { return *clock; }

std::string KeyFor(const std::string& account) { return std::string(KeyPrefix) + account; }

Saved Load(const std::string& account) {
  const std::string text = Prefs::GetString(KeyFor(account));
  // An empty text means no record, so it skips the parser and the warning.
  if (text.empty()) return {};
  try {
    return FromJsonText<Saved>(text, kLightJson);
  } catch (const std::exception& error) {
    Log::Warning("[Friends] Could not read shown request popups: {}", error.what());
    return {};
  }
}

void Save(const std::string& account, const Saved& saved) {
  Prefs::SetString(KeyFor(account), ToJsonText(saved, kLightJson));
}

bool TryShow(const std::string& account, const std::string& senderUuid) {
  if (account.empty() || senderUuid.empty()) return true;
  const std::int64_t now = UtcNow()().ToUtc().ToUnixSeconds();
  Saved saved = Load(account);
  const bool pruned = std::erase_if(saved.shown, [now](const Entry& entry) {
                        // The absolute value also drops entries stamped a day or more ahead, as
                        // after the clock was set back. With now at 100000, an entry at 13600 is
                        // exactly 86400 old and goes, while one at 13601 stays and still blocks.
                        return entry.uuid.empty() || std::abs(now - entry.at) >= WindowSeconds;
                      }) > 0;
  if (std::ranges::any_of(saved.shown, [&](const Entry& entry) { return entry.uuid == senderUuid; })) {
    // A refusal leaves the sender's time as it was, so the window runs from the last showing. Only
    // a pruned list needs writing.
    if (pruned) Save(account, saved);
    return false;
  }
  saved.shown.push_back({.uuid = senderUuid, .at = now});
  Save(account, saved);
  return true;
}

}  // namespace Brackenhold::Social::Friends::FriendRequestPopupLimit
