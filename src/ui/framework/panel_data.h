// Whatever a request hands to the panel or message popup that it opens.
#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace Brackenhold::Ui {

/// Holds a copy of any value, or nothing. Text of every kind is held as a `std::string`.
///
///   if (const auto* offer = data.As<OfferData>()) ...
class PanelData {
 public:
  PanelData() = default;
  PanelData(std::nullptr_t) {}

  template <class T>
    requires(!std::same_as<T, PanelData>)
  PanelData(T value) {
    if constexpr (std::convertible_to<T, std::string_view>) {
      _value = std::string(std::move(value));
    } else {
      _value = std::move(value);
    }
  }

  /// Null unless the value is exactly a `T`.
  template <class T>
  const T* As() const {
    return std::any_cast<T>(&_value);
  }

  template <class T>
  T ValueOr(T fallback) const {
    return As<T>() ? *As<T>() : std::move(fallback);
  }

  explicit operator bool() const { return _value.has_value(); }

 private:
  std::any _value;
};

}  // namespace Brackenhold::Ui
