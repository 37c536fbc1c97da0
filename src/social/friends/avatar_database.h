// The avatars that ship with the game, each under a plain key, and the one shown when a key names none of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace Brackenhold::Social::Friends {

struct AvatarAssetModel {
  Sprite avatar;
  /// The avatar's key; despite the name, an identifier, not an address.
  std::string avatarUrl;
};

class AvatarDatabase {
 public:
  AvatarDatabase(std::vector<AvatarAssetModel> avatars, AvatarAssetModel defaultAvatar)
      : _avatars(std::move(avatars)), _defaultAvatar(std::move(defaultAvatar)) {}

  /// The entry of that key; the default one for a blank key or a key of no entry.
  const AvatarAssetModel& GetAvatar(std::string_view id) const;
  const AvatarAssetModel& GetDefaultAvatar() const { return _defaultAvatar; }
  /// A copy, in display order, without the default one.
  std::vector<AvatarAssetModel> GetAvatars() const { return _avatars; }

 private:
  std::vector<AvatarAssetModel> _avatars;
  AvatarAssetModel _defaultAvatar;
};

/// The game's catalogue.
const AvatarDatabase& ShippedAvatars();

}  // namespace Brackenhold::Social::Friends
