#include "app/sharing/share_controller.h"
#include "engine/core/service.h"
#include "engine/storage/files.h"
#include "foundation/sharing/share_request_data.h"
#include "journeys/economy_journey_test.h"
#include "journeys/journey_test.h"
#include "platform/clipboard.h"
#include "platform/desktop/desktop_share_sheet.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/screens/share_sheet_screen.h"

namespace Brackenhold::Testing {
namespace {

using Platform::ShareResult;

/// From the menu, as a screen there would ask.
class SharingJourneyTest : public JourneyTest {
 protected:
  void SetUp() override {
    Prefs::SetString("Intro_Key", R"({"isChangeLanguageShown":true})");
    player->Until("Menu");
    player->Wait(1);
  }

  static void Answer(ShareResult answer) {
    dynamic_cast<Platform::Desktop::DesktopShareSheet&>(Service<Platform::IShareSheet>()).answer = answer;
  }
};

TEST_F(SharingJourneyTest, AJourneyShareHandsOverTheLevelThePatternAndTheStoreLinks) {
  shareRequestGameEvent->Raise({.messageTerm = "Share/Journey/Message",
                                .placement = SharingPlacement::Journey,
                                .shareOnly = true,
                                .messageArguments = {"7", "🟩🟨⬛🟩🟩"}});
  player->Wait(0.5);
  const std::string shared = Service<Platform::IClipboard>().Text();
  EXPECT_THAT(shared, testing::HasSubstr("۷")) << "a Persian player shares in Persian digits";
  EXPECT_THAT(shared, testing::HasSubstr("🟩🟨⬛🟩🟩"));
  EXPECT_THAT(shared, testing::HasSubstr("https://"));
  EXPECT_EQ(Prefs::GetInt("inviteCount"), 1);

  Answer(ShareResult::NotShared);
  shareRequestGameEvent->Raise({.messageTerm = "Share/Marathon/Message", .placement = SharingPlacement::Marathon});
  player->Wait(0.5);
  EXPECT_EQ(Prefs::GetInt("inviteCount"), 1);
}

TEST_F(SharingJourneyTest, AskingAFriendAttachesAPictureOfTheScreen) {
  Prefs::SetInt("BH_Analytics_UserDebugMode", 1);  // The feature flag's debug switch.
  askFriendRequestGameEvent->Raise({.messageTerm = "Share/AskFriend/Message",
                                    .subjectTerm = "Share/AskFriend/Subject",
                                    .shareOnly = true,
                                    .attacheScreenshot = true});
  player->Wait(0.5);
  EXPECT_TRUE(std::filesystem::exists(DataFolder() / "screenshot.png"));
  // The desktop's sheet notes what it was handed.
  EXPECT_THAT(Files::Read(DataFolder() / "journal.jsonl"), testing::HasSubstr("screenshot.png"));
  EXPECT_EQ(Prefs::GetInt("inviteCount"), 1);
}

// The sheet's subject goes with every share, a win's as much as a plea for help, and a count of one reads as one.
class WinSharingJourneyTest : public EconomyJourneyTest {};

TEST_F(WinSharingJourneyTest, AWinAtTheFirstGuessIsSharedInWordsThatFitIt) {
  OpenMenu();
  player->TapWhenReady("JourneyButton");
  WaitForBoard();
  Guess(Answer());
  player->Until("JourneyWinView");
  player->TapWhenReady("ShareButton");
  player->Wait(0.5);

  const std::vector<Json> sheets = Platform::Desktop::Journal::Read("share", "sheet");
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_THAT(sheets[0]["subject"].AsString().value_or(""), testing::Not(testing::HasSubstr("Help me")));
  EXPECT_THAT(sheets[0]["text"].AsString().value_or(""), testing::HasSubstr("on guess 1!"));
}

// A phone draws its share sheet with its own fonts; the desktop's is drawn by the game, so Persian reads as Persian.
class ShareSheetJourneyTest : public JourneyTest {
 protected:
  void SetUp() override {
    BeAPersianPlayer();
    Prefs::SetString("Intro_Key", R"({"isChangeLanguageShown":true})");
    player->Until("Menu");
    player->Wait(1);
    Provide<Platform::IShareSheet>(
        std::make_shared<Platform::Desktop::DesktopShareSheet>(Platform::Desktop::ShowShareSheet));
  }

  void ShareAWin() {
    shareRequestGameEvent->Raise({.messageTerm = "Share/Journey/Message",
                                  .subjectTerm = "Share/AskFriend/Subject",
                                  .placement = SharingPlacement::Journey,
                                  .shareOnly = true,
                                  .messageArguments = {"7", "3", "🟩🟨⬛🟩"}});
    player->Wait(0.5);
  }

  static std::vector<std::string> Results() {
    std::vector<std::string> results;
    for (const Json& sheet : Platform::Desktop::Journal::Read("share", "sheet")) {
      results.push_back(sheet["result"].AsString().value_or(""));
    }
    return results;
  }
};

TEST_F(ShareSheetJourneyTest, ThePlayerReadsWhatIsSharedAndSharesOrCancelsIt) {
  ShareAWin();
  // Numbers in Persian digits: the text is read in other apps, which draw digits as they stand.
  EXPECT_TRUE(Shows("مرحله‌ی ۷ لوربین را با ۳ حدس حل کردم!"));
  EXPECT_TRUE(Shows("🟩🟨⬛🟩"));
  EXPECT_TRUE(Results().empty()) << "the sheet waits for the player";
  player->Tap("ShareButton");
  player->Wait(0.5);
  EXPECT_EQ(Prefs::GetInt("inviteCount"), 1);

  ShareAWin();
  player->Tap("CancelButton");
  player->Wait(0.5);
  EXPECT_THAT(Results(), testing::ElementsAre("Shared", "NotShared"));
  EXPECT_EQ(Prefs::GetInt("inviteCount"), 1);
  EXPECT_FALSE(Shows("🟩🟨⬛🟩")) << "the sheet is gone";

  // The back key cancels, as on a phone, and reaches nothing behind the sheet.
  ShareAWin();
  player->Back();
  player->Wait(0.5);
  EXPECT_THAT(Results(), testing::ElementsAre("Shared", "NotShared", "NotShared"));
  EXPECT_FALSE(Shows("🟩🟨⬛🟩"));
  EXPECT_THAT(OnScreen::Panels(), testing::Not(testing::Contains("QuitConfirmView")));
}

}  // namespace
}  // namespace Brackenhold::Testing
