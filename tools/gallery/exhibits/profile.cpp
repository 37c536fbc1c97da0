// The player's profile and level.
#include "backend/core/pelm_services.h"
#include "drive/profiles.h"
#include "drive/sample_players.h"
#include "engine/core/enum_names.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "gallery/exhibit.h"
#include "game/records/content_events.h"
#include "game/statistics/stats_data_variable.h"
#include "local_backend/backend.h"
#include "meta/mosaic/model/mosaic_pattern_collection.h"
#include "social/friends/profile/progression/player_progression.h"
#include "social/friends/profile/progression/shipped_progression.h"
#include "social/friends/profile/views/change_name_view.h"
#include "social/friends/profile/views/public_profile_view_request.h"
#include "ui/framework/message_popup_ids.h"
#include "ui/popups/notiff_message_popup.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Social::Friends;

/// Level 3 reached from level 2, then a fifth of level 3: its rewards listed with the mosaic's picture that it grants,
/// the claim offered.
void LevelUp(Studio& studio) {
  Meta::Mosaic::MosaicPatternCollectionData collection;
  collection.QueueReward("medallion", 3);
  Meta::Mosaic::collectionVariable->SetValue(collection);
  const ProgressionConfig& config = ShippedProgressionConfig();
  studio.ShowPanel(LurbinPanelIds::LEVELUPVIEW,
                   LevelUpViewData{.steps = {{2, 1, false, config.GetXPForLevel(2), {}},
                                             {3, 0, true, config.GetXPForLevel(3), *config.GetRewardsForLevel(3)},
                                             {3, 0.2f, false, config.GetXPForLevel(3), {}}}});
  studio.Wait(8);
}

/// A player far into the game, on the menu.
void FarIntoTheGame(Studio& studio) {
  Prefs::SetString(studio.Pick("PlayerLevelInfo_English", "PlayerLevelInfo_Persian"), R"({"CurrentJourneyLevel":24})");
  // Everything open already, which no toast announces over the profile.
  Game::UnlockedContentModel unlocked;
  for (const Game::ContentName name : EnumValues<Game::ContentName>()) unlocked.UnlockedContentName.push_back(name);
  Game::unlockedContentVariable->SetValue(unlocked);
  Game::statsVariable->SetValue(Drive::SamplePlayers::Statistics());
  Drive::Profiles::MarkLessonsDone();
  studio.PlayToMenu();
}

/// The profile of a player far into the game, from the avatar in the menu's head.
void Profile(Studio& studio) {
  FarIntoTheGame(studio);
  studio.Tap("PlayerAvatar");
  studio.Wait(1);
}

/// The Friends tab, with the player's code and four friends of the backend's seeded players.
void ProfileFriends(Studio& studio) {
  FarIntoTheGame(studio);
  LocalBackend::Backend& backend = studio.device.Backend();
  const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
  for (const std::string& line : Text::Lines(backend.Run("seed-players", {"4"}))) {
    backend.Run("befriend", {self, Json::Parse(line)["uuid"].ToString()});
  }
  studio.Tap("PlayerAvatar");
  studio.Wait(1);
  studio.Tap("FriendsTab");
  studio.Wait(32);  // the open page's next poll
}

void ChangeName(Studio& studio) {
  studio.ShowPanel(
      LurbinPanelIds::CHANGENAMEVIEW,
      ChangeNameViewModel{.PlayerCurrentNameString = studio.Pick("Mina 7", "مینا ۷"), .PlayerCurrentAvatarUrl = "owl"});
}

/// A name refused as it is saved: its toast comes down over the form, which stands clear of it.
void ChangeNameRefused(Studio& studio) {
  ChangeName(studio);
  studio.Wait(0.5);
  studio.ShowMessage(Ui::MessagePopupIds::NOTIFFMESSAGEPOPUP,
                     Ui::NotiffMessagePopupData{.message = "Msg/NameCanOnlyContainLettersAndNumbers", .hideDelay = 2});
}

/// Another player's profile from the weekly board, with the statistics they published and medals.
void PublicProfile(Studio& studio) {
  const Social::Leaderboards::LeaderboardProfileModel row =
      Drive::SamplePlayers::BoardRow(studio.Pick("Mina 7", "علی 21"), 2, 5120);
  studio.ShowPanel(LurbinPanelIds::PUBLICPROFILEVIEW,
                   PublicProfileViewRequest(row, Social::Leaderboards::LeaderboardType::Weekly,
                                            Drive::SamplePlayers::Published(row), false, nullptr, true));
}

/// A player who never published a profile: the row's name and standing, and why there is nothing more.
void PublicProfileUnavailable(Studio& studio) {
  Social::Leaderboards::LeaderboardProfileModel row;
  row.playerId = "a6f1c2d0-0000-4000-8000-000000000002";
  row.name = studio.Pick("Sam", "سارا");
  row.rank = 41;
  row.scientificScore = Pelm::Leaderboard::ScientificScore{.mantissa = 38};
  studio.ShowPanel(
      LurbinPanelIds::PUBLICPROFILEVIEW,
      PublicProfileViewRequest(row, Social::Leaderboards::LeaderboardType::Global, std::nullopt, true, nullptr, true));
}

const Exhibits kProfile{
    {"LevelUpView", LevelUp},
    {"ProfileView", Profile},
    {"ChangeNameView", ChangeName},
    {"ChangeNameViewRefused", ChangeNameRefused},
    {"ProfileViewFriends", ProfileFriends},
    {"PublicProfileView", PublicProfile},
    {"PublicProfileViewUnavailable", PublicProfileUnavailable},
};

}  // namespace
}  // namespace Brackenhold::Gallery
