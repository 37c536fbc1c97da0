/*
 * Pins down how PublicProfileModel travels through JSON and which profiles count as unusable. One
 * test compares the written text exactly, since member order and the null or zero defaults are
 * part of it; the others feed short or null stored text and spoiled models.
 */
#include "cloud_save/public_profile/public_profile_model.h"

#include <gtest/gtest.h>

namespace Brackenhold::Testing {
namespace {

using namespace CloudSave::PublicProfile;

TEST(PublicProfileModelTest, EveryMemberIsWrittenInOrderAndComesBackThroughTheServersEcho) {
  PublicProfileModel profile;
  profile.playerId = "p-1";
  profile.name = "سارا";
  profile.level = 7;
  profile.winRate = 66;
  profile.averageGuesses = 3.4f;
  profile.guessDistribution = {0, 10, 0, 0, 0, 3};
  profile.weeklyLeaderboardRankRecords = {{.rank = 3, .count = 2}};
  const std::string text = ToJsonText(profile);
  // Members left unset are written too, publicId as null and totalWins as 0, and the whole winRate
  // of 66 keeps its fraction as 66.0.
  EXPECT_EQ(text, R"({"playerId":"p-1","publicId":null,"name":"سارا","avatarUrl":null,"level":7,"marathonRank":0,)"
                  R"("leaderboardScore":null,"totalWins":0,"winRate":66.0,"bestStreak":0,"totalCups":0,)"
                  R"("dailyChallengeDaysCompleted":0,"earnedBadgeCount":0,"averageGuesses":3.4,"journeyLevel":0,)"
                  R"("guessDistribution":[0,10,0,0,0,3],"weeklyLeaderboardRankRecords":[{"rank":3,"count":2}],)"
                  R"("bestWeeklyLeaderboardRank":0})");
  // The backend answers with its own parse of the text; the tree must not change, or every level would post again.
  EXPECT_EQ(Json::Parse(Json::Parse(text).Dump()), ToJson(profile));
  EXPECT_EQ(FromJsonText<PublicProfileModel>(text).averageGuesses, 3.4f);
}

TEST(PublicProfileModelTest, AStoredProfileWithAShortOrNullDistributionReads) {
  for (const char* distribution : {"null", "[4]", "[]"}) {
    // The upper-case NAME key must still fill name, so reading does not depend on the case of
    // keys.
    const auto profile = FromJsonText<PublicProfileModel>(
        std::string(R"({"playerId":"p","NAME":"x","guessDistribution":)") + distribution + "}");
    EXPECT_EQ(profile.name, "x");
    EXPECT_EQ(WinsInBucket(profile, 6), 0) << distribution;
  }
  // Buckets count from 1, so the lone entry 4 belongs to bucket 1, while bucket 6 above lies past
  // its end and reads as 0.
  EXPECT_EQ(WinsInBucket(FromJsonText<PublicProfileModel>(R"({"guessDistribution":[4]})"), 1), 4);
}

TEST(PublicProfileModelTest, AProfileWithoutIdOrNameOrWithANegativeLevelIsInvalid) {
  PublicProfileModel profile{.playerId = "p", .name = "n"};
  EXPECT_FALSE(IsInitialOrInvalidProfile(&profile));
  EXPECT_TRUE(IsInitialOrInvalidProfile(nullptr));
  // The unary plus turns each lambda into a plain function pointer, giving the list one element
  // type.
  for (auto spoil : {+[](PublicProfileModel& p) { p.playerId.clear(); }, +[](PublicProfileModel& p) { p.name.clear(); },
                     +[](PublicProfileModel& p) { p.level = -1; }}) {
    PublicProfileModel spoiled = profile;
    spoil(spoiled);
    EXPECT_TRUE(IsInitialOrInvalidProfile(&spoiled));
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
