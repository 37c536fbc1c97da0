/*
 * Holds the catalogue of shipped avatars and finds them by key. ShippedAvatars makes the database
 * through Build, which loads one drawing for each key, and GetAvatar falls back to the default
 * entry, so a lookup has no failing result.
 */
#include "social/friends/avatar_database.h"

#include <algorithm>
#include <array>

#include "engine/core/per_run.h"
#include "engine/core/text.h"

namespace Brackenhold::Social::Friends {

// Trimming serves only the test for blank. The search uses `id` as given, so " fox " with its
// spaces matches no entry and gives the default one. The reference points into this database and
// lasts no longer than it does.
const AvatarAssetModel& AvatarDatabase::GetAvatar(std::string_view id) const {
  if (Text::Trim(id).empty()) return _defaultAvatar;
  const auto found = std::ranges::find(_avatars, id, &AvatarAssetModel::avatarUrl);
  return found == _avatars.end() ? _defaultAvatar : *found;
}

namespace {

/// The keys are the drawings' names: "art/avatars/<key>.svg".
constexpr std::array<std::string_view, 12> kAvatarKeys{"fox",  "owl",    "cat",  "lion",    "panda", "rabbit",
                                                       "bear", "turtle", "deer", "peacock", "fish",  "camel"};

AvatarAssetModel Entry(std::string_view key) {
  return {.avatar = Sprite::Load("art/avatars/" + std::string(key) + ".svg"), .avatarUrl = std::string(key)};
}

AvatarDatabase Build() {
  std::vector<AvatarAssetModel> avatars;
  // The order of kAvatarKeys becomes the display order of GetAvatars.
  for (const std::string_view key : kAvatarKeys) avatars.push_back(Entry(key));
  // The default entry is not in the list, so GetAvatar("default") finds no match and reaches it
  // through the fallback.
  return {std::move(avatars), {.avatar = Sprite::Load("art/avatar_default.svg"), .avatarUrl = "default"}};
}

}  // namespace

const AvatarDatabase& ShippedAvatars() {
  static PerRun<AvatarDatabase> database{&Build};
  return *database;
}

}  // namespace Brackenhold::Social::Friends
