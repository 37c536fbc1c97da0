/*
 * Raises the refund for a booster's payment and remembers the payment record, so a second request
 * for the same record is turned down. Records are told apart by ownership, not by content, and are
 * held weakly, so remembering one does not keep it alive.
 */
#include "duels/mode/duel_booster_refunds.h"

#include <set>

#include "duels/ui/duel_ui_config.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Duels::DuelBoosterRefunds {
namespace {

using Refunded = std::set<std::weak_ptr<const Game::ConsumeResourceModel>,
                          std::owner_less<std::weak_ptr<const Game::ConsumeResourceModel>>>;

PerRun<Refunded> refunded;

/// A record that nobody holds any more can never be offered again.
void ForgetDropped() {
  std::erase_if(*refunded, [](const auto& entry) { return entry.expired(); });
}

}  // namespace

bool Give(const DuelGameMode::Payment& paid, Game::ResourceType booster) {
  const std::optional<Game::AddResourceModel> refund = DuelGameMode::RefundFor(paid, booster);
  if (!refund) return false;
  ForgetDropped();
  // Entered before the event is raised, so a listener that asks again for the same record gets
  // false.
  if (!refunded->insert(paid).second) return false;
  const Ui::DuelUiConfig* config = Ui::DuelUiConfig::Instance();
  if (config && config->addResource) config->addResource->Raise(*refund);
  return true;
}

}  // namespace Brackenhold::Duels::DuelBoosterRefunds
