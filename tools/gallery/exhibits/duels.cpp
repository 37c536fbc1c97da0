// The pieces that the duel screens share: round slots in every state and both styles, and the busy spinner over a
// button, on a screen fitted by the duel layout.
#include "duels/ui/duel_busy_spinner.h"
#include "duels/ui/duel_round_indicator.h"
#include "duels/ui/duel_screen_layout.h"
#include "duels/ui/views/duel_match_record_heads_up.h"
#include "engine/scene/screen.h"
#include "gallery/exhibit.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;
using Duels::Ui::DuelRoundIndicatorState;
using Duels::Ui::DuelRoundIndicatorStyle;

struct Slot {
  DuelRoundIndicatorState state;
  std::optional<int> score;
};

void AddStrip(Node& parent, std::string captionTerm, DuelRoundIndicatorStyle style, const std::vector<Slot>& slots) {
  Node& row = AddRow(parent, "Strip", {.spacing = kStep});
  Fix(AddText(row, std::move(captionTerm), {.align = Side::Start}).GetNode(), {240, 72});
  int round = 1;
  for (const Slot& slot : slots) {
    Duels::Ui::AddRoundIndicator(row).SetState(round++, slot.state, false, style, slot.score);
  }
}

void AddStrips(Node& parent, DuelRoundIndicatorStyle style) {
  Node& card = AddCard(parent, "Rounds").GetNode();
  MakeColumn(card, {.spacing = kStep, .padding = Insets::All(kMargin)});
  AddStrip(card, "Duels/Card/You", style,
           {{DuelRoundIndicatorState::Solved, 5},
            {DuelRoundIndicatorState::Lost, 0},
            {DuelRoundIndicatorState::Current, std::nullopt},
            {DuelRoundIndicatorState::Upcoming, std::nullopt},
            {DuelRoundIndicatorState::Unavailable, std::nullopt}});
  AddStrip(card, "Duels/Opponent", style,
           {{DuelRoundIndicatorState::Completed, 4},
            {DuelRoundIndicatorState::Solved, 3},
            {DuelRoundIndicatorState::Running, std::nullopt},
            {DuelRoundIndicatorState::Upcoming, std::nullopt},
            {DuelRoundIndicatorState::Unavailable, std::nullopt}});
}

void Pieces(Studio& studio) {
  AddBackground(studio.Stage());
  Node& screen = AddSafeArea(studio.Stage());
  Node& content = screen.AddChild("Content").SetSize({Screen::kCanvasWidth, 2080});
  screen.Add<Duels::Ui::DuelScreenLayout>(
      Duels::Ui::DuelScreenLayout::Wiring{.contentRoot = &content, .referenceSize = {Screen::kCanvasWidth, 2080}});
  MakeColumn(content, {.spacing = 2 * kStep, .padding = Insets::All(kMargin)});
  AddText(content, "Duels/Title", {.type = Type::Title});
  AddText(content, "Duels/Hud/Round", {.type = Type::Heading}).SetParameters({{"value", 3}});
  AddStrips(content, DuelRoundIndicatorStyle::Icons);
  AddStrips(content, DuelRoundIndicatorStyle::NumberOnly);
  Node& buttons = AddRow(content, "Buttons");
  TextButtonParts send = AddButton(buttons, "SendButton", {.term = "Duels/Picker/Send", .color = kPlum});
  AddButton(buttons, "RematchButton", {.term = "Duels/Summary/Rematch", .color = kPlum});
  Duels::Ui::DuelBusySpinner::On(&send.button.GetNode(), true)->Show(true, &send.text.GetLabel());
}

const Exhibits kDuels{
    {"DuelPieces", Pieces},
};

void RecordHeadsUp(Studio& studio) {
  studio.ShowMessage(MessagePopupIds::DUELMATCHRECORDHEADSUP,
                     Duels::Ui::DuelMatchRecordHeadsUpData{
                         .Record = Duels::Core::DuelPairRecord{.MyWins = 4, .TheirWins = 2, .Draws = 1},
                         .OpponentName = studio.Pick("Shirin_7", "شیرین")},
                     1.2);
}

const Exhibits kDuelLobby{
    {"DuelMatchRecordHeadsUp", RecordHeadsUp},
};

}  // namespace
}  // namespace Brackenhold::Gallery
