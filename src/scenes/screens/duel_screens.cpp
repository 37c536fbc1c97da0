#include "duels/ui/views/duel_join_code_content.h"
#include "duels/ui/views/duel_match_record_heads_up.h"
#include "duels/ui/views/duel_search_content.h"
#include "duels/ui/views/duel_search_view.h"
#include "duels/ui/views/duel_start_content.h"
#include "duels/ui/views/duel_start_view.h"
#include "duels/ui/views/duels_lobby_view.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

namespace {

/// The start, the search and the code field stand in the lobby as in their own panels.
Duels::Ui::DuelLobbyHosts LobbyHosts() {
  return {
      .start = [](Node& parent) -> Duels::Ui::IDuelLobbyStart& { return Duels::Ui::BuildDuelStartContent(parent); },
      .search = [](Node& parent) -> Duels::Ui::IDuelLobbySearch& { return Duels::Ui::BuildDuelSearchContent(parent); },
      .codeEntry = [](Node& parent) { Duels::Ui::AddDuelJoinCodeForm(parent); }};
}

}  // namespace

void AddDuelScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::DUELSLOBBYVIEW, [](Node& parent) -> Ui::VexaPanel& {
    return Duels::Ui::BuildDuelsLobbyView(parent, LobbyHosts());
  });
  screens.panels.Add(LurbinPanelIds::DUELSTARTVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Duels::Ui::BuildDuelStartView(parent); });
  screens.panels.Add(LurbinPanelIds::DUELSEARCHVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Duels::Ui::BuildDuelSearchView(parent); });
  screens.messagePopups.Add(MessagePopupIds::DUELMATCHRECORDHEADSUP, [](Node& parent) -> Ui::MessagePopup& {
    return Duels::Ui::BuildDuelMatchRecordHeadsUp(parent);
  });
}

}  // namespace Brackenhold
