/*
 * Keeps at most one drawn prize as JSON under a single preferences key, beside an animation flag
 * that lives only in memory. TryBegin writes the record and raises the flag, TryGet reads and
 * checks it, and Remove deletes it by id. FinishAnimation lowers the flag and leaves the record to
 * be claimed.
 */
#include "meta/shop/wheel/prize_spinner_pending_reward.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Meta::Shop::PrizeSpinnerPendingReward {
namespace {

PerRun<bool> animationInProgress;

void Delete() {
  Prefs::DeleteKey(PrefsKey);
  Prefs::Flush();
}

bool IsValid(const Json& record, const Snapshot& snapshot) {
  return record.IsObject() && !snapshot.id.empty() && IsEnumMember(snapshot.type) && snapshot.amount >= 1;
}

}  // namespace

bool IsAnimationInProgress() { return *animationInProgress; }

bool HasPending() {
  Snapshot snapshot;
  return TryGet(snapshot);
}

bool TryGet(Snapshot& snapshot) {
  const Prefs::Value* stored = Prefs::Find(PrefsKey);
  if (!stored) return false;
  const std::string* text = std::get_if<std::string>(stored);
  // An empty string counts as nothing saved and stays in place, while a value of another type
  // falls through to the deletion below.
  if (text && text->empty()) return false;
  // Read into a local, so the caller's snapshot stays unchanged on failure.
  Snapshot read;
  bool valid = false;
  if (text) {
    try {
      const Json record = Json::Parse(*text);
      if (record.IsObject()) ReadJsonInto(record, read, kLightJson);
      valid = IsValid(record, read);
    } catch (const std::exception& error) {
      Log::Warning("Invalid saved spinner reward: {}", error.what());
    }
  }
  if (!valid) {
    Delete();
    return false;
  }
  snapshot = std::move(read);
  return true;
}

bool TryBegin(const PrizeSpinnerReward& reward, std::string& id) {
  id.clear();
  if (reward.amount <= 0 || HasPending()) return false;
  std::string uuid = Random::Uuid();
  std::erase(uuid, '-');
  Snapshot record{.id = uuid, .type = reward.type, .amount = reward.amount};
  Prefs::SetString(PrefsKey, ToJsonText(record));
  Prefs::Flush();
  *animationInProgress = true;
  id = std::move(uuid);
  return true;
}

void FinishAnimation() { *animationInProgress = false; }

void Remove(const std::string& id) {
  Snapshot snapshot;
  // An outdated id must not remove a newer prize or end its animation.
  if (!TryGet(snapshot) || snapshot.id != id) return;
  Delete();
  *animationInProgress = false;
}

}  // namespace Brackenhold::Meta::Shop::PrizeSpinnerPendingReward
