// Variable assets that keep their value in the preference store.
//
//   inline PerRun<Saved<bool, "Sound", true>> soundOn;
//   inline PerRun<Saved<Wallet, "Wallet">> wallet;
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/json.h"
#include "engine/storage/prefs.h"
#include "foundation/variables/variable.h"

namespace Brackenhold::inline Foundation {

/// Call it while handling the parser's exception, which it keeps as the cause. Throws `std::invalid_argument`.
[[noreturn]] void ThrowUnreadableSave(const std::string& key, const std::string& text);
/// Empty text, or JSON null: a record that was never written, or was cleared.
bool HoldsNoRecord(std::string_view text);
/// Text that cannot be read is kept under its key with this ending when its owner starts the record over.
inline constexpr std::string_view kUnreadableSuffix = ".Unreadable";
/// Moves the text under `key` aside, and says why.
void SetAsideUnreadableSave(const std::string& key, const std::string& reason);

/// Integers, floats and texts are stored as themselves, flags as 1 or 0, and everything else as JSON. Stored JSON is
/// parsed only when it has changed; JSON null holds no record, as nothing stored does. Text that cannot be parsed
/// fails every read, and only a write replaces it.
template <class T>
class SavedVariable : public VariableGeneric<T> {
 public:
  /// While nothing is stored, a flag reads `initial`, and a number or text what it last held, at first `initial`.
  /// With an empty `saveID` nothing is saved.
  explicit SavedVariable(std::string saveID, T initial = {})
      : VariableGeneric<T>(initial), _saveID(std::move(saveID)), _defaultValue(std::move(initial)) {}

  const std::string& SaveID() const { return _saveID; }

  /// For an owner that starts its record over rather than stop: text that cannot be read moves aside, for whoever
  /// repairs it, and the variable then holds no record. Tells whether there was such text.
  bool SetAsideIfUnreadable() {
    try {
      Load();
      return false;
    } catch (const std::invalid_argument& error) {
      SetAsideUnreadableSave(_saveID, error.what());
      return true;
    }
  }

  const T* Load() final {
    if (_saveID.empty()) return &_value;
    const std::uint64_t revision = Prefs::Revision(_saveID);
    if (_revision != revision) {
      Read();
      _revision = revision;
    }
    return _isKnown ? &_value : nullptr;
  }

  void Save() final {
    if (_saveID.empty() || !_isKnown) return;
    Write();
    _revision = Prefs::Revision(_saveID);
  }

 protected:
  /// Override both for another stored form. An `std::invalid_argument` marks the text as unreadable.
  virtual T DeserializeSavedValue(const std::string& json) { return FromJsonText<T>(json, kLightJson); }
  virtual std::string SerializeSavedValue(const T& state) { return ToJsonText(state, kLightJson); }

 private:
  using VariableGeneric<T>::_value;

  void OnChanged() final {
    _isKnown = true;
    _revision.reset();
  }

  void Read() {
    if constexpr (std::same_as<T, int>) {
      _value = Prefs::GetInt(_saveID, _value);
    } else if constexpr (std::same_as<T, float>) {
      _value = Prefs::GetFloat(_saveID, _value);
    } else if constexpr (std::same_as<T, std::string>) {
      _value = Prefs::GetString(_saveID, _value);
    } else if constexpr (std::same_as<T, bool>) {
      _value = Prefs::GetInt(_saveID, _defaultValue) == 1;
    } else {
      return ReadText();
    }
    _isKnown = true;
  }

  void ReadText() {
    _revision.reset();
    _isKnown = false;
    const std::string text = Prefs::GetString(_saveID);
    const bool holdsNothing = HoldsNoRecord(text);
    try {
      _value = holdsNothing ? _defaultValue : DeserializeSavedValue(text);
    } catch (const std::invalid_argument&) {
      ThrowUnreadableSave(_saveID, text);
    }
    _isKnown = !holdsNothing;
  }

  void Write() {
    if constexpr (std::same_as<T, int> || std::same_as<T, bool>) {
      Prefs::SetInt(_saveID, _value);
    } else if constexpr (std::same_as<T, float>) {
      Prefs::SetFloat(_saveID, _value);
    } else if constexpr (std::same_as<T, std::string>) {
      Prefs::SetString(_saveID, _value);
    } else {
      Prefs::SetString(_saveID, SerializeSavedValue(_value));
    }
  }

  std::string _saveID;
  T _defaultValue;
  /// The state of the store that `_value` mirrors.
  std::optional<std::uint64_t> _revision;
  /// Whether `_value` was read or written. Until then `Save` has nothing to store and must not cover what is stored.
  bool _isKnown = false;
};

/// A text as a template argument.
template <std::size_t Size>
struct SaveKey {
  constexpr SaveKey(const char (&key)[Size]) { std::copy_n(key, Size, text); }

  char text[Size];
};

/// A saved variable with its key, and optionally its initial value, in the type.
template <class T, SaveKey Key, auto... Initial>
class Saved final : public SavedVariable<T> {
 public:
  Saved() : SavedVariable<T>(Key.text, Initial...) {}
};

}  // namespace Brackenhold::inline Foundation
