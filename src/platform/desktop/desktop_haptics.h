// A motor that notes in the journal what it was asked to play.
#pragma once

#include "platform/haptics.h"

namespace Brackenhold::Platform::Desktop {

class DesktopHaptics final : public IHaptics {
 public:
  void Initialize(std::string_view fallbackPreset) override;
  void SetEnabled(bool enabled) override;
  bool HasClip(const std::string& clip) const override { return !clip.empty(); }
  void PlayClip(const std::string& clip) override;
  void PlayConstant(float amplitude, float frequency, float seconds) override;

 private:
  bool _enabled = true;
};

}  // namespace Brackenhold::Platform::Desktop
