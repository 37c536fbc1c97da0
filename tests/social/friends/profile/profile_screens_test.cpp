/*
 * Drives the profile panel and the change-name view as a player would: panels are shown, tabs and
 * buttons tapped, text entered, and the outcome read from nodes and events. The name rules are
 * checked first without a screen, then the chart of wins, the medals, saving a name and the
 * friends tab. The language, the stored economy configuration and the function that joins a duel
 * are set from outside the views, so the tests arrange them around the opening of a panel.
 */
#include <gmock/gmock.h>

#include "backend/data/config/economy_config.h"
#include "engine/localization/localization.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text_field.h"
#include "social/friends/profile/friends/friends_page_view.h"
#include "social/friends/profile/views/change_name_view.h"
#include "social/friends/profile/views/profile_view.h"
#include "social/friends/profile/views/profile_widgets.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Friends;

TEST(ChangeNameRulesTest, ANameNeedsThreeToTwentyLettersOrDigitsWithInnerSpacesAllowed) {
  // The second value is the term of the message that refuses the name. An empty one means that no
  // message is given, which holds for a name of blanks alone as well. Both limits are inclusive: 3
  // and 20 letters pass, 2 and 21 do not.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Jo", "Msg/NameCannotBeShorterThanNCharacters"},
      {"Joe", ""},
      {std::string(20, 'a'), ""},
      {std::string(21, 'a'), "Msg/NameCannotBeLongerThanNCharacters"},
      {"Mina 7", ""},
      {"علی ۲۱", ""},
      {"Mina-7", "Msg/NameCanOnlyContainLettersAndNumbers"},
      {"<size=300>X", "Msg/NameCanOnlyContainLettersAndNumbers"},
      {"   ", ""},
  };
  for (const auto& [name, term] : cases) EXPECT_EQ(ChangeNameView::Refusal(name).first, term) << name;
  // The second part of a refusal is the limit that its message names.
  EXPECT_EQ(ChangeNameView::Refusal("Jo").second, 3);
  EXPECT_EQ(ChangeNameView::Refusal(std::string(21, 'a')).second, 20);
}

class ProfileScreensTest : public ScreenTest {};

TEST_F(ProfileScreensTest, TheDistributionFillsTiedRowsFullyAndGivesEveryWinABar) {
  ShowPanel(LurbinPanelIds::PROFILEVIEW);
  auto* chart = Scenes::Find<ProfileGuessDistributionView>();
  ASSERT_NE(chart, nullptr);
  // A row fills by its value over the largest, here 5: 3 / 5 = 0.6 and 1 / 5 = 0.2, while both
  // fives fill their rows.
  const std::vector<int> values{3, 5, 5, 0, 1, 0};
  chart->SetDistribution(values);
  EXPECT_FLOAT_EQ(chart->FillOf(0), 0.6f);
  EXPECT_FLOAT_EQ(chart->FillOf(1), 1);
  EXPECT_FLOAT_EQ(chart->FillOf(2), 1);
  EXPECT_FLOAT_EQ(chart->FillOf(3), 0);
  EXPECT_FLOAT_EQ(chart->FillOf(4), 0.2f);
  // In proportion, the first row would fill to only 0.01. A row with a win gets at least a small
  // visible bar, whereas a row of zero stays empty, as above.
  const std::vector<int> lopsided{1, 100};
  chart->SetDistribution(lopsided);
  EXPECT_FLOAT_EQ(chart->FillOf(0), 0.08f) << "a single win still shows";

  // In Persian the bars grow from the right.
  Localization::SetLanguage(Localization::kPersian);
  chart->SetDistribution(values);
  // Row names count from 1, so this is the row at index 0, filled to 0.6. Growing from the right,
  // it spans from 1 - 0.6 = 0.4 to 1.
  const Node& fill = *chart->GetNode().FindDescendant("Row1")->FindDescendant("Fill");
  EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.4f);
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1);
  Localization::SetLanguage(Localization::kEnglish);
}

TEST_F(ProfileScreensTest, TheMedalsCountUpTo999AndWithoutMedalsShowTheBestRankOrNothing) {
  ShowPanel(LurbinPanelIds::PROFILEVIEW);
  // The panel is inactive while it has nothing to show, so the search has to include inactive
  // nodes.
  auto* medals = Scenes::Find<WeeklyLeaderboardMedalPanelView>(Search::IncludeInactive);
  ASSERT_NE(medals, nullptr);
  medals->SetCounts(1200, 0, 0);
  EXPECT_TRUE(medals->GetNode().IsActiveSelf());
  EXPECT_THAT(Texts(), testing::Contains("999"));
  // Rank 0 is no rank, however high its count, so the best is 2 and not simply the lowest number.
  const std::vector<Game::LeaderboardRankRecord> silver{{.rank = 2, .count = 2}, {.rank = 0, .count = 5}};
  EXPECT_EQ(WeeklyLeaderboardMedalPanelView::GetBestRank(silver), 2);
  medals->SetCounts(0, 0, 0, 0);
  EXPECT_FALSE(medals->GetNode().IsActiveSelf());
}

TEST_F(ProfileScreensTest, SavingAValidNameRaisesTheChangeAndMarksTheNameChosen) {
  std::vector<std::string> raised;
  changeProfileAvatarGameEvent->RegisterListener(
      {this, [&raised](const AvatarModel& avatar) { raised.push_back(avatar.name + " " + avatar.avatarUrl); }});
  ShowPanel(LurbinPanelIds::CHANGENAMEVIEW,
            ChangeNameViewModel{.PlayerCurrentNameString = "Jo", .PlayerCurrentAvatarUrl = "owl"});
  auto* view = Scenes::Find<ChangeNameView>();
  // "Jo" is one letter short of the minimum, so nothing is raised and the name does not count as
  // chosen.
  view->OnSave();
  EXPECT_TRUE(raised.empty());
  EXPECT_FALSE(ChangeNameView::Chosen());
  // The picked avatar is not announced by itself; it goes out with the name in one event on
  // saving.
  Tap("Avatar_fox");
  Scenes::Find<TextField>()->SetText("Mina 7");
  view->OnSave();
  EXPECT_THAT(raised, testing::ElementsAre("Mina 7 fox"));
  EXPECT_TRUE(ChangeNameView::Chosen());
}

TEST_F(ProfileScreensTest, AnUnchangedNameMaySkipTheChecksOnlyWhenTheOpenerAllowsIt) {
  std::vector<std::string> raised;
  changeProfileAvatarGameEvent->RegisterListener(
      {this, [&raised](const AvatarModel& avatar) { raised.push_back(avatar.name); }});
  // The two-letter name breaks the length rule and passes only because of `AllowUnchanged`. The
  // same name without that flag is refused in the test above.
  ShowPanel(
      LurbinPanelIds::CHANGENAMEVIEW,
      ChangeNameViewModel{.PlayerCurrentNameString = "Jo", .PlayerCurrentAvatarUrl = "owl", .AllowUnchanged = true});
  Scenes::Find<ChangeNameView>()->OnSave();
  EXPECT_THAT(raised, testing::ElementsAre("Jo"));
}

TEST_F(ProfileScreensTest, ADuelsJoinCodeInTheFriendsFieldJoinsTheDuelInsteadOfSendingARequest) {
  std::vector<std::string> joined;
  // Records the code and returns a task that is already finished, so the view can carry on at once
  // without a server.
  FriendsPageView::JoinDuel() = [&joined](std::string typed) -> Task<> {
    joined.push_back(std::move(typed));
    const TaskSource<> done;
    done.SetResult();
    return done.GetTask();
  };
  ShowPanel(LurbinPanelIds::PROFILEVIEW);
  Tap("FriendsTab");
  RunFor(0.5);
  auto& field = *Named("CodeInput").Get<TextField>();
  auto& label = *Named("SendButton").GetInChildren<LocalizedLabel>();
  // Six characters are fewer than a friend code's eight and are taken as a join code, which
  // changes the button's label before anything is sent.
  field.SetText("K7PQ2M");
  RunFrames();
  EXPECT_EQ(label.Term(), FriendsPageView::JoinDuelTerm);
  // One button serves both purposes, and the text in the field decides which. Joining empties the
  // field, which also turns the label back to sending.
  Tap("SendButton");
  RunFrames();
  EXPECT_EQ(joined, std::vector<std::string>{"K7PQ2M"});
  EXPECT_EQ(field.Text(), "");
  EXPECT_EQ(label.Term(), FriendsPageView::SendTerm);
}

// The friends tab tells what the player's code brings in when a new player adds it: the amount that the economy's
// configuration names, in both languages.
TEST_F(ProfileScreensTest, TheFriendsTabNamesTheReferralRewardOfTheConfiguration) {
  ShowPanel(LurbinPanelIds::PROFILEVIEW);
  Tap("FriendsTab");
  RunFor(0.5);
  EXPECT_THAT(Texts(), testing::Contains("A new player who adds your code brings you 300 coins"));
  Localization::SetLanguage("Persian");
  // The open tab changes its language in place; it needs a frame but no reopening.
  RunFrames();
  const Label& line = *Named("ReferralReward").Get<Label>();
  EXPECT_THAT(line.Text(), testing::HasSubstr("300"));
  EXPECT_FALSE(line.IsOverflowing()) << line.Text();
  Localization::SetLanguage(Localization::kEnglish);

  Pelm::Config::Economy none;
  none.referralRewardAmount = 0;
  Pelm::Config::EconomyPrefs::Save(none);
  // The new configuration was saved while the panel was open, so the panel is closed, given time
  // to go and shown again to pick it up.
  Ui::PanelSignals::HidePanel->Dispatch({LurbinPanelIds::PROFILEVIEW});
  RunFor(0.6);
  ShowPanel(LurbinPanelIds::PROFILEVIEW);
  Tap("FriendsTab");
  RunFor(0.5);
  EXPECT_FALSE(Named("ReferralReward").IsActiveSelf()) << "no referral reward, no line";
}

// The button's longer text, which a join code gives it, fits it in Persian as well.
TEST_F(ProfileScreensTest, ThePersianJoinDuelTextFitsTheSendButton) {
  // No duel is joined in this test, since the button is never tapped.
  FriendsPageView::JoinDuel() = [](std::string) -> Task<> {
    const TaskSource<> done;
    done.SetResult();
    return done.GetTask();
  };
  // Set before the panel opens, so the tab is built in Persian from the start.
  Localization::SetLanguage("Persian");
  ShowPanel(LurbinPanelIds::PROFILEVIEW);
  Tap("FriendsTab");
  RunFor(0.5);
  Named("CodeInput").Get<TextField>()->SetText("K7PQ2M");
  RunFor(0.2);
  // Makes sure that the longer text is on the button; otherwise the fit would be measured on the
  // text for sending.
  EXPECT_EQ(Named("SendButton").GetInChildren<LocalizedLabel>()->Term(), FriendsPageView::JoinDuelTerm);
  const Label& text = *Named("SendButton").GetInChildren<Label>();
  EXPECT_FALSE(text.IsOverflowing()) << text.Text();
}

}  // namespace
}  // namespace Brackenhold::Testing
