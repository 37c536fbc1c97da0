/*
 * Limits the free spin by a stored instant and undoes a spend whose spin does not start. TryUse
 * saves the next local midnight before it calls the starter, and a snapshot of the key restores
 * the old state on a refusal or an exception.
 */
#include "meta/shop/wheel/prize_spinner_daily_spin.h"

#include <optional>
#include <utility>

#include "engine/core/text.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Meta::Shop {
namespace {

/// How the key stood before a spin, to be put back when the spin does not start.
class KeptKey {
 public:
  explicit KeptKey(std::string key) : _key(std::move(key)) {
    if (const Prefs::Value* value = Prefs::Find(_key)) _value = *value;
  }

  void PutBack() const {
    // The key was missing, so it is removed again instead of being left with an empty value.
    if (!_value) {
      Prefs::DeleteKey(_key);
    } else if (const int* number = std::get_if<int>(&*_value)) {
      Prefs::SetInt(_key, *number);
    } else if (const float* fraction = std::get_if<float>(&*_value)) {
      Prefs::SetFloat(_key, *fraction);
    } else {
      Prefs::SetString(_key, std::get<std::string>(*_value));
    }
    Prefs::Flush();
  }

 private:
  std::string _key;
  std::optional<Prefs::Value> _value;
};

}  // namespace

PrizeSpinnerDailySpin::PrizeSpinnerDailySpin(std::string saveKey, Clock clock)
    : _saveKey(std::move(saveKey)), _clock(std::move(clock)) {
  if (!_clock) _clock = [] { return DateTime::UtcNow(); };
}

std::int64_t PrizeSpinnerDailySpin::NextFreeSpinTimestamp() const {
  const std::optional<std::int64_t> ticks = Text::ParseInt64(Prefs::GetString(_saveKey));
  // Text that does not parse, zero, negatives and values past the calendar's end all count as no
  // limit, so the spin is available.
  if (!ticks || *ticks <= 0 || *ticks > DateTime::Max().Ticks()) return 0;
  return *ticks;
}

bool PrizeSpinnerDailySpin::IsAvailable() const { return _clock().Ticks() >= NextFreeSpinTimestamp(); }

bool PrizeSpinnerDailySpin::TryUse(const std::function<bool()>& startSpin) {
  const DateTime now = _clock().WithKind(TimeKind::Utc);
  if (now.Ticks() < NextFreeSpinTimestamp()) return false;
  const KeptKey before(_saveKey);
  // The day is added to the local date and only then turned into UTC: a spin at 23:30 local time
  // frees the next one half an hour later.
  const DateTime next = (now.ToLocal().Date() + TimeSpan::FromDays(1)).ToUtc();
  Prefs::SetString(_saveKey, std::to_string(next.Ticks()));
  Prefs::Flush();
  try {
    if (startSpin()) return true;
  } catch (...) {
    before.PutBack();
    throw;
  }
  before.PutBack();
  return false;
}

}  // namespace Brackenhold::Meta::Shop
