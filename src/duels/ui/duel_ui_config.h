// The one record through which the duel screens and the duel game mode reach the rest of the game: the current game
// mode, the resource requests that spend, give back and check coins and hearts, the avatar catalogue and the share
// request. The scenes fill it; until they have, every use finds none and the feature that needs it does nothing.
#pragma once

#include <optional>

#include "foundation/sharing/share_request_data.h"
#include "game/records/game_mode.h"
#include "game/resources/resource_events.h"
#include "social/friends/avatar_database.h"

namespace Brackenhold::Duels::Ui {

struct DuelUiConfig {
  /// Set to Duel by a round's start; the duel flow reads it to notice that the player left the menu.
  Game::GameModeVariable* gameMode = nullptr;
  /// Coin spends of duel actions and heart spends of the entry fee.
  Game::GameEventResourceConsume* consumeResource = nullptr;
  /// Coin, heart and booster refunds.
  Game::GameEventResourceAdd* addResource = nullptr;
  /// The heart check of the entry fee.
  Game::GameEventCanConsumeResource* canConsumeResource = nullptr;
  const Social::Friends::AvatarDatabase* avatars = nullptr;
  /// Invite and round shares.
  ShareRequestGameEvent* share = nullptr;

  /// None while nothing is installed; each use asks again, so a later install is found.
  static const DuelUiConfig* Instance();
  /// For the scenes, and for tests, which take it away with none.
  static void Install(std::optional<DuelUiConfig> config);
};

}  // namespace Brackenhold::Duels::Ui
