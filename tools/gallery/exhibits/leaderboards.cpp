// The boards: the home's leaderboard page in its categories and scopes, the board over a game, and the rank-up popup.
#include "drive/profiles.h"
#include "engine/storage/prefs.h"
#include "gallery/exhibit.h"
#include "local_backend/backend.h"
#include "social/leaderboards/rank/rankup_fetch_result.h"
#include "social/leaderboards/screens/views/leaderboard_in_game_view.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Social::Leaderboards;

/// Eighty other players on every board, and a player past the opening of the leaderboard.
void PlayToTheBoards(Studio& studio) {
  studio.device.Backend().Run("seed-players", {"80"});
  // The features of the earlier levels were announced long ago.
  Drive::Profiles::MarkLessonsDone();
  Prefs::SetString(studio.IsPersian() ? "PlayerLevelInfo_Persian" : "PlayerLevelInfo_English",
                   R"({"CurrentJourneyLevel":24,"BestMarathonStreak":3})");
  // So is the content those levels opened, whose toast would cover the page's head.
  Prefs::SetString("Unlocked_Content", R"({"UnlockingContentName":[],"UnlockedContentName":[1,2,3,4,5,6,8,10,11,12]})");
  studio.PlayToMenu();
  studio.Tap("LeaderboardTab");
  studio.Wait(3);
}

void WeeklyPage(Studio& studio) { PlayToTheBoards(studio); }

void JourneyPage(Studio& studio) {
  PlayToTheBoards(studio);
  studio.Tap("JourneyLevelCategoryButton");
  studio.Wait(2);
}

/// The player among the others, as the list shows them around the player's own row.
void NearMePage(Studio& studio) {
  JourneyPage(studio);
  studio.Tap("RelativeTab");
  studio.Wait(2);
}

void FriendsPage(Studio& studio) {
  PlayToTheBoards(studio);
  studio.Tap("FriendsTab");
  studio.Wait(2);
}

void InGame(Studio& studio) {
  PlayToTheBoards(studio);
  studio.ShowPanel(LurbinPanelIds::LEADERBOARDINGAMEVIEW,
                   LeaderboardInGameViewData{.LeaderboardType = LeaderboardType::OverallXpRelative});
  studio.Wait(2);
}

LeaderboardProfileModel Row(std::string id, std::string name, int rank, int score, std::string avatar) {
  LeaderboardProfileModel row;
  row.playerId = std::move(id);
  row.name = std::move(name);
  row.rank = rank;
  row.scientificScore = Pelm::Leaderboard::ScientificScore{.mantissa = score, .exponent = 0};
  row.avatarUrl = std::move(avatar);
  row.avatarSprite = Sprite::Load("art/avatars/" + row.avatarUrl + ".svg");
  return row;
}

/// A climb from 12 to 9 on the weekly board, halfway up.
void RankUp(Studio& studio) {
  const char* names[] = {"Sam",     "مینا", "Kian",  "رضا",  "Nora", "پریسا",
                         "Dariush", "علی",  "Leila", "بهار", "Omid", "سارا"};
  const char* avatars[] = {"fox",    "owl",  "cat",     "panda", "rabbit", "bear",
                           "turtle", "deer", "peacock", "fish",  "camel",  "lion"};
  const auto board = [&](int ownRank) {
    LeaderboardModel model;
    model.leaderboardType = LeaderboardType::Weekly;
    int other = 0;
    for (int rank = 1; rank <= 12; ++rank) {
      if (rank == ownRank) {
        model.players.push_back(Row("own", studio.Pick("You", "تو"), rank, 600 - 20 * rank, "lion"));
        continue;
      }
      model.players.push_back(Row(names[other], names[other], rank, 600 - 20 * rank, avatars[other]));
      ++other;
    }
    model.player = model.players[ownRank - 1];
    return model;
  };
  const LeaderboardModel before = board(12);
  const LeaderboardModel after = board(9);
  const std::optional<LeaderboardRankSnapshot> previous = LeaderboardRankSnapshot::FromModel(&before);
  const std::optional<LeaderboardRankSnapshot> current = LeaderboardRankSnapshot::FromModel(&after);
  studio.ShowPopup(
      LurbinPanelIds::RANKUPPOPUP,
      std::make_shared<LeaderboardRankupFetchResult>(
          after, previous, current, LeaderboardRankChangeLogic::BuildSwapSteps(&*previous, &*current), [] {}));
  studio.Wait(0.5);
}

const Exhibits kLeaderboards{
    {"LeaderboardPage", WeeklyPage},       {"LeaderboardPageJourney", JourneyPage},
    {"LeaderboardPageNearMe", NearMePage}, {"LeaderboardPageFriends", FriendsPage},
    {"LeaderboardInGameView", InGame},     {"RankUpPopup", RankUp},
};

}  // namespace
}  // namespace Brackenhold::Gallery
