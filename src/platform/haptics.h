// The phone's vibration motor, as the haptics package drives it.
#pragma once

#include <string>
#include <string_view>

namespace Brackenhold::Platform {

class IHaptics {
 public:
  virtual ~IHaptics() = default;

  /// Prepares the motor. `fallbackPreset` names the preset played where a designed clip cannot be. May throw.
  virtual void Initialize(std::string_view fallbackPreset) = 0;
  /// The package's one switch: while off it plays nothing.
  virtual void SetEnabled(bool enabled) = 0;

  virtual bool HasClip(const std::string& clip) const = 0;
  virtual void PlayClip(const std::string& clip) = 0;
  /// `amplitude` and `frequency` run from 0 to 1.
  virtual void PlayConstant(float amplitude, float frequency, float seconds) = 0;
};

}  // namespace Brackenhold::Platform
