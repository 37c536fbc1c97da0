/*
 * Registers the duel panels and the match record popup with the screen table. The lobby's builder
 * also receives a set of host functions, through which it can build the start, search, word picker
 * and code form under a node of its choosing. The lobby thus gets these parts from here, as
 * interfaces, rather than as panels opened by id.
 */
#include "duels/ui/views/duel_join_code_content.h"
#include "duels/ui/views/duel_match_over_view.h"
#include "duels/ui/views/duel_match_record_heads_up.h"
#include "duels/ui/views/duel_picker_view.h"
#include "duels/ui/views/duel_round_summary_view.h"
#include "duels/ui/views/duel_search_content.h"
#include "duels/ui/views/duel_search_view.h"
#include "duels/ui/views/duel_start_content.h"
#include "duels/ui/views/duel_start_view.h"
#include "duels/ui/views/duel_waiting_summary_view.h"
#include "duels/ui/views/duel_word_picker.h"
#include "duels/ui/views/duel_word_picker_layout.h"
#include "duels/ui/views/duels_lobby_view.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

namespace {

/// The start, the search, the word picker and the code field stand in the lobby as in their own panels.
Duels::Ui::DuelLobbyHosts LobbyHosts() {
  // Each function builds its part under the node it is given. The first three return a reference
  // to the lobby's interface for that part, while the code form is only added and nothing is
  // handed back.
  return {
      .start = [](Node& parent) -> Duels::Ui::IDuelLobbyStart& { return Duels::Ui::BuildDuelStartContent(parent); },
      .search = [](Node& parent) -> Duels::Ui::IDuelLobbySearch& { return Duels::Ui::BuildDuelSearchContent(parent); },
      .picker = [](Node& parent) -> Duels::Ui::IDuelLobbyPicker& {
        // The host argument tells the picker that it stands in the lobby.
        return Duels::Ui::BuildDuelWordPicker(parent, Duels::Ui::PickerHost::Lobby);
      },
      .codeEntry = [](Node& parent) { Duels::Ui::AddDuelJoinCodeForm(parent); }};
}

}  // namespace

void AddDuelScreens(Ui::ScreenTable& screens) {
  // The hosts are made anew each time the lobby is built and capture nothing, so they hold no
  // state between builds.
  screens.panels.Add(LurbinPanelIds::DUELSLOBBYVIEW, [](Node& parent) -> Ui::VexaPanel& {
    return Duels::Ui::BuildDuelsLobbyView(parent, LobbyHosts());
  });
  // The written return type matters in these lambdas: without it the type would be deduced as a
  // value, not as a reference to the panel that was built.
  screens.panels.Add(LurbinPanelIds::DUELSTARTVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Duels::Ui::BuildDuelStartView(parent); });
  screens.panels.Add(LurbinPanelIds::DUELSEARCHVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Duels::Ui::BuildDuelSearchView(parent); });
  screens.panels.Add(LurbinPanelIds::DUELPICKERVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Duels::Ui::BuildDuelPickerView(parent); });
  screens.panels.Add(LurbinPanelIds::DUELROUNDSUMMARYVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Duels::Ui::BuildDuelRoundSummaryView(parent); });
  screens.panels.Add(LurbinPanelIds::DUELWAITINGSUMMARYVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Duels::Ui::BuildDuelWaitingSummaryView(parent); });
  screens.panels.Add(LurbinPanelIds::DUELMATCHOVERVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Duels::Ui::BuildDuelMatchOverView(parent); });
  // This one is a message popup, so it goes into the other table, with an id from
  // `MessagePopupIds` and a builder that returns a `Ui::MessagePopup`.
  screens.messagePopups.Add(MessagePopupIds::DUELMATCHRECORDHEADSUP, [](Node& parent) -> Ui::MessagePopup& {
    return Duels::Ui::BuildDuelMatchRecordHeadsUp(parent);
  });
}

}  // namespace Brackenhold
