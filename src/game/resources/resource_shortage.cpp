/*
 * Opens the panel for the resource that ran out and tracks the shortage, for coins and hearts; for
 * other types a call has no effect.
 */
#include "game/resources/resource_shortage.h"

#include "backend/data/config/economy_config.h"
#include "foundation/attribution/attribution.h"
#include "game/board/views/no_heart_view_data.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game {

void NotEnoughResourceHandler::ShowNotEnoughResourcePanel(ResourceType type) {
  constexpr int kHeartsOffered = 5;
  if (type == ResourceType::Coin) {
    Attribution::TrackToken(Attribution::EventToken("coinShortage"));
    Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::NOCOINVIEW});
  } else if (type == ResourceType::Heart) {
    // The price is read from the economy config on each call, so the offer carries the value that
    // holds when the panel is asked for.
    const Board::NoHeartViewData offer{.heartToAdd = kHeartsOffered,
                                       .cost = Pelm::Config::EconomyPrefs::CurrentInstance().HeartRechargePrice};
    Attribution::TrackToken(Attribution::EventToken("heartShortage"));
    Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::NOHEARTVIEW, offer});
  }
}

}  // namespace Brackenhold::Game
