// The player's own profile: a name and an avatar, which every screen that shows the player reads.
#pragma once

#include <string>

#include "engine/core/json.h"
#include "engine/render/sprite.h"
#include "foundation/events/game_event.h"
#include "foundation/variables/saved_variable.h"

namespace Brackenhold::Social::Friends {

/// The name of the profile made before the first registration.
inline constexpr std::string_view kUnregisteredName = "You";

struct ProfileModel {
  std::string name;
  /// A catalogue avatar's key, or the address of a remote picture.
  std::string profilePicUrl;
  /// The player's uuid; empty for the profile made before the first registration.
  std::string id;
  /// Resolved from `profilePicUrl` whenever the profile is initialised; never stored.
  Sprite profilePic;

  LURBIN_JSON(name, profilePicUrl, id)
};

/// Writing it raises `onValueSet`, which is the profile's change event.
using PlayerProfileVariable = Saved<ProfileModel, "Profile.Player">;
using ChangePlayerProfileGameEvent = GameEventGeneric<ProfileModel>;

inline PerRun<PlayerProfileVariable> playerProfileVariable;

/// What the change-name panel asks for.
struct AvatarModel {
  std::string name;
  std::string avatarUrl;
};

using ChangeProfileAvatarGameEvent = GameEventGeneric<AvatarModel>;

/// Raised by the change-name panel when the player saves.
inline PerRun<ChangeProfileAvatarGameEvent> changeProfileAvatarGameEvent;

}  // namespace Brackenhold::Social::Friends
