// The pieces that the duel screens share: round slots in every state and both styles, and the busy spinner over a
// button, on a screen fitted by the duel layout.
#include "drive/on_screen.h"
#include "drive/profiles.h"
#include "duels/ui/duel_busy_spinner.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/duel_round_indicator.h"
#include "duels/ui/duel_screen_layout.h"
#include "duels/ui/duel_ui_config.h"
#include "duels/ui/views/duel_match_record_heads_up.h"
#include "engine/scene/screen.h"
#include "engine/storage/prefs.h"
#include "gallery/exhibit.h"
#include "local_backend/backend.h"
#include "social/friends/profile/friends/friends_toast.h"
#include "social/friends/service/friends_service.h"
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

/// The friends that the start screen lists, as the friends service would have them.
class GalleryFriends final : public Social::Friends::IFriendsApi {
 public:
  explicit GalleryFriends(std::vector<Social::Friends::FriendEntry> friends) : _friends(std::move(friends)) {}

  bool Ready() const override { return true; }
  std::string SelfUuid() const override { return "gallery"; }
  std::string SelfCode() const override { return "GALLERY8"; }
  Task<Social::Friends::FriendList> GetList(Social::Friends::FriendListKind kind) override {
    Social::Friends::FriendList list;
    list.detail = Pelm::Socialization::Logic::FriendStatusDetail{.code = 17};
    if (kind == Social::Friends::FriendListKind::Friends) list.users = _friends;
    co_return list;
  }
  Task<Social::Friends::FriendActionResult> Act(Social::Friends::FriendAction, std::string) override { co_return {}; }
  Task<Social::Friends::FriendActionResult> SendByCode(std::string) override { co_return {}; }

 private:
  std::vector<Social::Friends::FriendEntry> _friends;
};

Social::Friends::FriendEntry Friend(std::string uuid, std::string name, std::string avatar) {
  Social::Friends::FriendEntry entry;
  entry.uuid = uuid;
  entry.public_id = "P" + uuid;
  entry.name = std::move(name);
  entry.avatar_asset = std::move(avatar);
  return entry;
}

void Start(Studio& studio) {
  Social::Friends::FriendsService::Api() = std::make_shared<GalleryFriends>(std::vector{
      Friend("1", studio.Pick("Shirin", "شیرین"), "fox"), Friend("2", studio.Pick("Arash_92", "آرش ۹۲"), "owl"),
      Friend("3", studio.Pick("Nima", "نیما"), "lion"), Friend("4", "Zed", "panda")});
  // The menu scene installs the duels' configuration; this stage only needs its avatars.
  Duels::Ui::DuelUiConfig::Install(Duels::Ui::DuelUiConfig{.avatars = &Social::Friends::ShippedAvatars()});
  studio.ShowPanel(LurbinPanelIds::DUELSTARTVIEW);
  studio.Wait(1);
}

/// The search's status line says that an opponent was found.
bool Found() {
  const std::vector<std::string> texts = Drive::OnScreen::Texts();
  return std::ranges::any_of(
      texts, [](const std::string& text) { return text == "Opponent found!" || text == "حریف پیدا شد!"; });
}

/// The menu of a player who may duel and has chosen a name, against the local backend with duels on.
void ToADuellersMenu(Studio& studio) {
  studio.device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":true})"});
  Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel":6})");
  Prefs::SetString("PlayerLevelInfo_Persian", R"({"CurrentJourneyLevel":6})");
  Prefs::SetInt("Profile.NameChosen", 1);
  Drive::Profiles::MarkLessonsDone();
  studio.PlayToMenu();
  // The unlock news of a player this far goes by first.
  studio.Wait(10);
}

/// Searching alone, which the backend answers with a seat kept for a bot.
void Search(Studio& studio) {
  ToADuellersMenu(studio);
  studio.ShowPanel(LurbinPanelIds::DUELSEARCHVIEW);
  studio.Wait(4.5);
}

/// The lobby's list with the field for an invite code.
void LobbyCodeEntry(Studio& studio) {
  ToADuellersMenu(studio);
  studio.Tap("DuelsButton");
  studio.Wait(1.5);
}

/// A friend's duel code, typed or opened from a link: the game asks before the duel, and its heart, are taken.
void FriendChallenge(Studio& studio) {
  ToADuellersMenu(studio);
  Social::Friends::FriendsToast::Confirm(Duels::Ui::DuelFlow::ConfirmStartFromTerm, Delegate<>::Unowned([] {}),
                                         {{"name", studio.Pick("Shirin_7", "شیرین")}});
  studio.Wait(1);
}

/// A code typed: Join can be tapped, beside New duel, the lobby's main action.
void LobbyCodeTyped(Studio& studio) {
  LobbyCodeEntry(studio);
  studio.Tap("JoinCodeInput");
  studio.Type("K7QX");
  studio.Wait(0.5);
}

void LobbyStart(Studio& studio) {
  LobbyCodeEntry(studio);
  studio.Tap("StartButton");
  studio.Wait(1);
}

void LobbySearch(Studio& studio) {
  LobbyStart(studio);
  studio.Tap("RandomButton");
  studio.Wait(4.5);
}

/// The bot that the backend sends after its wait, half through the presentation.
void LobbySearchFound(Studio& studio) {
  LobbySearch(studio);
  studio.Until([] { return Found(); }, "the bot", 40);
  studio.Wait(0.5);
}

void RecordHeadsUp(Studio& studio) {
  studio.ShowMessage(MessagePopupIds::DUELMATCHRECORDHEADSUP,
                     Duels::Ui::DuelMatchRecordHeadsUpData{
                         .Record = Duels::Core::DuelPairRecord{.MyWins = 4, .TheirWins = 2, .Draws = 1},
                         .OpponentName = studio.Pick("Shirin_7", "شیرین")},
                     1.2);
}

const Exhibits kDuelLobby{
    {"DuelStartView", Start},
    {"DuelSearchView", Search},
    {"DuelsLobbyViewCodeEntry", LobbyCodeEntry},
    {"DuelsLobbyViewCodeTyped", LobbyCodeTyped},
    {"DuelFriendChallenge", FriendChallenge},
    {"DuelsLobbyViewStart", LobbyStart},
    {"DuelsLobbyViewSearch", LobbySearch},
    {"DuelsLobbyViewSearchFound", LobbySearchFound},
    {"DuelMatchRecordHeadsUp", RecordHeadsUp},
};

}  // namespace
}  // namespace Brackenhold::Gallery
