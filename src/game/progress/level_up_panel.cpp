/*
 * Answers from the panel manager's state at the moment of the call and remembers nothing between
 * calls. Without a manager the level-up counts as gone.
 */
#include "game/progress/level_up_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/scenes.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Game {

bool LevelUpIsGone() {
  const auto* panels = Scenes::Find<Ui::VexaPanelManager>();
  return !panels || !panels->IsPanelActiveOrTransitioning(Ui::LurbinPanelIds::LEVELUPVIEW);
}

bool LevelUpStandsInFrontOf(std::string_view panelId) {
  const auto* panels = Scenes::Find<Ui::VexaPanelManager>();
  if (!panels) return false;
  const std::vector<std::string> ids = panels->ActivePanelIds();
  const auto levelUp = std::ranges::find(ids, Ui::LurbinPanelIds::LEVELUPVIEW);
  // A later place in the list counts as further in front. An inactive `panelId` gives end(), which
  // no found position exceeds, so the answer is false.
  return levelUp != ids.end() && levelUp > std::ranges::find(ids, panelId);
}

}  // namespace Brackenhold::Game
