// Variable assets: one shared value that components read and write without referring to one another.
//
//   inline PerRun<IntVariable> wordLength;                     for this run only; saved ones are in saved_variable.h
//   wordLength->SetValue(5);
//   Listen(this, wordLength->onValueSet, &Grid::Rebuild);
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/events/game_event.h"

namespace Brackenhold::inline Foundation {

template <class T>
concept Summable = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

template <class T>
class VariableGeneric {
 public:
  VariableGeneric() = default;
  explicit VariableGeneric(T initial) : _value(std::move(initial)) {}
  VariableGeneric(const VariableGeneric&) = delete;
  VariableGeneric& operator=(const VariableGeneric&) = delete;
  virtual ~VariableGeneric() = default;

  /// The value, or null for a saved record of which nothing is stored yet.
  virtual const T* Load() { return &_value; }
  /// Stores the value as `Edit` left it, if the variable is saved. Raises nothing.
  virtual void Save() {}

  /// A fresh record when there is none. The reference follows the variable: copy what must outlast a write.
  const T& Value() {
    Load();
    return _value;
  }

  /// Reads, for a change in place. A saved variable forgets the change at the next read unless `Save` comes first.
  T& Edit() {
    Load();
    OnChanged();
    return _value;
  }

  /// Stores and raises, also when the value is the same.
  void SetValue(const T& value) {
    const T written = value;  // `value` may be this variable's own, and a listener may write again.
    _value = written;
    OnChanged();
    Save();
    onValueSet.Raise(written);
  }
  void SetValue(VariableGeneric& other) { SetValue(other.Value()); }

  /// Stores and raises what `Edit` changed, without the copy that `SetValue` makes of a large record. Listeners get the
  /// variable's own value, so one that writes the variable changes what the later ones see.
  void Publish() {
    Save();
    onValueSet.Raise(_value);
  }

  void ApplyChange(T amount)
    requires Summable<T>
  {
    SetValue(Value() + amount);
  }
  void ApplyChange(VariableGeneric& other)
    requires Summable<T>
  {
    ApplyChange(other.Value());
  }

  GameEventGeneric<T> onValueSet;

 protected:
  virtual void OnChanged() {}

  T _value{};
};

/// Either a constant or a variable, for a component that serves both.
template <class T>
class VariableReferenceGeneric {
 public:
  VariableReferenceGeneric(T constant) : _constantValue(std::move(constant)) {}
  VariableReferenceGeneric(VariableGeneric<T>& variable) : _variable(&variable) {}

  const T& Value() const { return _variable ? _variable->Value() : _constantValue; }
  operator const T&() const { return Value(); }
  /// Null for a constant, which never changes.
  VariableGeneric<T>* Variable() const { return _variable; }

 private:
  T _constantValue{};
  VariableGeneric<T>* _variable = nullptr;
};

using BoolVariable = VariableGeneric<bool>;
using IntVariable = VariableGeneric<int>;
using FloatVariable = VariableGeneric<float>;
using LongVariable = VariableGeneric<std::int64_t>;
using StringVariable = VariableGeneric<std::string>;
using ListOfCharVariable = VariableGeneric<std::vector<char16_t>>;

using BoolReference = VariableReferenceGeneric<bool>;
using IntReference = VariableReferenceGeneric<int>;
using FloatReference = VariableReferenceGeneric<float>;
using StringReference = VariableReferenceGeneric<std::string>;
using ListOfCharReference = VariableReferenceGeneric<std::vector<char16_t>>;
using ListOfStringReference = VariableReferenceGeneric<std::vector<std::string>>;

}  // namespace Brackenhold::inline Foundation
