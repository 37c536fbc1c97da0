// The Marathon's skip: after the player confirms, it pays from stock or with coins and asks the mode to skip the word.
#pragma once

#include "game/board/buttons/ability_button.h"

namespace Brackenhold::Game::Board {

class SkipLevelButton final : public AbilityButton {
 public:
  explicit SkipLevelButton(const Parts& parts) : AbilityButton(parts) {}

  void PlayerUsedSkipLevel(bool hasEnoughResources);
  void EconomyCallback();
  void OnAbilityUsed(bool success);

 private:
  void OnCreated() override;
  void OnClick() override;
};

}  // namespace Brackenhold::Game::Board
