// How one local backend is set up.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"

namespace Brackenhold::LocalBackend {

struct Options {
  /// Takes the app's id, keys and domains from the settings that the game is built with.
  static Options FromSettings(std::filesystem::path folder,
                              std::shared_ptr<IClock> clock = std::make_shared<SystemClock>());

  std::filesystem::path folder;
  std::shared_ptr<IClock> clock;
  /// The device whose clock `clock` is, such as its folder, or empty for none. What its clock was moved by is kept
  /// with the folder's time, since the device's next run may start on the clock it was moved to.
  std::string device;
  /// Whether the caller's clock moves the folder's time on. An operator's command from a process of its own reads the
  /// machine's clock, which may stand months from the devices' (drivers play on a virtual date): it works at the
  /// folder's time as it stands, and only the commands that move that time move it.
  bool clockMovesTheTime = true;

  std::string appId;
  std::string sdkToken;
  /// What the sign-in stand-ins sign their id tokens with.
  std::string idTokenKey;
  /// The API answers at any first label under these.
  std::vector<std::string> domains;

  int accessTokenSeconds = 3600;
  /// Loopback has no geography, so every player is in this country.
  std::string country = "US";
};

}  // namespace Brackenhold::LocalBackend
