// Names one of the shipped sounds. It is only a name, so it is free to copy and to keep in constants.
#pragma once

#include <string_view>

namespace Brackenhold::inline Engine {

/// `constexpr SoundClip kClick{"click"}` is the shipped file `sounds/click.wav`. The default value is no clip.
struct SoundClip {
  std::string_view name;

  constexpr explicit operator bool() const { return !name.empty(); }
  bool operator==(const SoundClip&) const = default;
};

}  // namespace Brackenhold::inline Engine
