#include "app/sharing/share_controller.h"
#include "engine/core/service.h"
#include "engine/render/image.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_backend.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/ui/label.h"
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

/// The sheet that the game draws in its window, which builds itself while a picture to share is written.
void UseTheWindowsSheet() {
  Provide<Platform::IShareSheet>(std::make_shared<Platform::Desktop::DesktopShareSheet>(
      Platform::Desktop::ShowShareSheet, Platform::Desktop::PrepareShareSheet));
}

Node* Find(std::string_view name) { return Scenes::Everything().FindDescendant(name); }

std::vector<std::string> SheetResults() {
  std::vector<std::string> results;
  for (const Json& sheet : Platform::Desktop::Journal::Read("share", "sheet")) {
    results.push_back(sheet["result"].AsString().value_or(""));
  }
  return results;
}

// A phone draws its share sheet with its own fonts; the desktop's is drawn by the game, so Persian reads as Persian.
class ShareSheetJourneyTest : public JourneyTest {
 protected:
  void SetUp() override {
    BeAPersianPlayer();
    Prefs::SetString("Intro_Key", R"({"isChangeLanguageShown":true})");
    player->Until("Menu");
    player->Wait(1);
    UseTheWindowsSheet();
  }

  void ShareAWin() {
    shareRequestGameEvent->Raise({.messageTerm = "Share/Journey/Message",
                                  .subjectTerm = "Share/AskFriend/Subject",
                                  .placement = SharingPlacement::Journey,
                                  .shareOnly = true,
                                  .messageArguments = {"7", "3", "🟩🟨⬛🟩"}});
    player->Wait(0.5);
  }

  static std::vector<std::string> Results() { return SheetResults(); }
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

/// An English player past the lessons, with the sheet that the game draws in its window.
class WindowSheetJourneyTest : public EconomyJourneyTest {};

// What the window's sheet builds ahead is the sheet it then shows, and until then the player neither sees it nor
// taps it.
TEST_F(WindowSheetJourneyTest, ASheetBuiltAheadStaysOutOfSightUntilItShowsAndGoesIfNoShareFollows) {
  OpenMenu();
  const Platform::ShareSheetRequest request{.subject = "Lurbin", .text = "Help me out!", .files = {"picture.png"}};
  std::shared_ptr<void> hold = Platform::Desktop::PrepareShareSheet(request);
  player->Wait(0.2);
  const Node* unseen = Find("UnseenShareSheet");
  ASSERT_NE(unseen, nullptr);
  EXPECT_FALSE(Shows("Help me out!"));
  EXPECT_THAT(OnScreen::Buttons(),
              testing::AllOf(testing::Contains("JourneyButton"), testing::Not(testing::Contains("CancelButton"))));

  std::vector<ShareResult> heard;
  Platform::Desktop::ShowShareSheet(request, [&heard](ShareResult result) { heard.push_back(result); });
  player->Wait(0.2);
  EXPECT_EQ(Find("ShareSheet"), unseen) << "the sheet is not built twice";
  EXPECT_TRUE(Shows("Help me out!"));
  hold.reset();
  player->Wait(0.2);
  EXPECT_TRUE(Shows("Help me out!")) << "a sheet that shows waits for its answer";
  player->Tap("CancelButton");
  player->Wait(0.2);
  EXPECT_THAT(heard, testing::ElementsAre(ShareResult::NotShared));

  // Built for one request, the sheet makes way for another's; and with no share to follow, it goes.
  hold = Platform::Desktop::PrepareShareSheet(request);
  player->Wait(0.2);
  Platform::Desktop::ShowShareSheet({.subject = "Lurbin", .text = "Another text"}, [](ShareResult) {});
  player->Wait(0.2);
  EXPECT_TRUE(Shows("Another text"));
  EXPECT_EQ(Find("UnseenShareSheet"), nullptr);
  player->Back();
  hold = Platform::Desktop::PrepareShareSheet(request);
  player->Wait(0.2);
  hold.reset();
  player->Wait(0.2);
  EXPECT_EQ(Find("UnseenShareSheet"), nullptr);
  EXPECT_EQ(Find("ShareSheet"), nullptr);
}

// A sheet built ahead shapes its texts and sets them in their rooms over the frames before it shows, so that the
// frame that shows it draws no text for the first time; a show asked for sooner waits for that, and still comes once
// the hold of what was built ahead has gone.
TEST_F(WindowSheetJourneyTest, ASheetBuiltAheadShowsOnlyOnceEveryTextIsSetAndAShowAskedSoonerWaitsForIt) {
  OpenMenu();
  const Platform::ShareSheetRequest request{
      .subject = "Lurbin", .text = "Help me out!\nhttps://lurbin.example/app-store", .files = {"picture.png"}};
  std::shared_ptr<void> hold = Platform::Desktop::PrepareShareSheet(request);
  std::vector<ShareResult> heard;
  Platform::Desktop::ShowShareSheet(request, [&heard](ShareResult result) { heard.push_back(result); });
  hold.reset();
  const auto everyTextIsSet = [] {
    const Node* sheet = Find("ShareSheet");
    if (!sheet) return false;
    const std::vector<Label*> labels = sheet->GetAllInChildren<Label>();
    return !labels.empty() && std::ranges::all_of(labels, [](const Label* label) {
      return !label->GetNode().IsActiveInHierarchy() || (label->IsShaped() && label->IsFitted());
    });
  };
  bool wasSetUnseen = false;
  player->Until(
      [&] {
        if (Shows("Help me out!")) return true;
        wasSetUnseen = everyTextIsSet();
        return false;
      },
      "the sheet");
  EXPECT_TRUE(wasSetUnseen) << "the frame before the sheet shows has every text of it set";
  EXPECT_TRUE(heard.empty());
  player->Tap("CancelButton");
  player->Wait(0.2);
  EXPECT_THAT(heard, testing::ElementsAre(ShareResult::NotShared));
  EXPECT_EQ(Find("ShareSheet"), nullptr);
}

/// A window as the sheet meets it: in each frame presented, it paints what no one painted ahead, as a window's first
/// drawing of a texture must, and keeps the size of each; its captures are drawn as the driver's.
class PaintingScreen final : public RenderBackend {
 public:
  void Present(const DrawList& frame, std::span<const Rect> changed) override {
    paintedInDrawing.clear();
    for (const Batch& batch : frame.batches) {
      if (!batch.texture || !batch.texture->NeedsPainting()) continue;
      paintedInDrawing.push_back(batch.texture->Size().x * batch.texture->Size().y);
      batch.texture->Paint();
    }
    _drawing.Present(frame, changed);
  }
  Image Capture(const DrawList& frame, std::span<const Rect> changed) override {
    return _drawing.Capture(frame, changed);
  }

  /// In the last frame presented, in pixels.
  std::vector<int> paintedInDrawing;

 private:
  NullBackend _drawing;
};

// The board's ask-a-friend in the window: the sheet names the picture of the board, in the player's language, and
// backing out of it leaves the board as it was. Its texts' pictures are painted while it readies: the frame that
// shows it paints none.
TEST_F(WindowSheetJourneyTest, TheBoardsAskAFriendShowsItsPictureOnTheSheetInEitherLanguage) {
  for (const bool isPersian : {false, true}) {
    SCOPED_TRACE(isPersian ? "Persian" : "English");
    const Path folder = DataFolder().parent_path() / (isPersian ? "persian" : "english");
    UsePhone({.dataFolder = folder});
    Prefs::SetInt("IsAdPurchased", 1);
    BeAnEnglishPlayerPastTheLessons();
    if (isPersian) BeAPersianPlayer();
    AtJourneyLevel(30, isPersian ? "Persian" : "English");
    OpenJourney();
    UseTheWindowsSheet();
    const auto screen = std::make_shared<PaintingScreen>();
    Provide<RenderBackend>(screen);

    player->TapWhenReady("AskFriendButton");
    player->Until([] { return Shows("screenshot.png"); }, "the share sheet");
    EXPECT_THAT(screen->paintedInDrawing, testing::IsEmpty()) << "the frame that shows the sheet paints no text of it";
    player->Wait(0.5);
    EXPECT_TRUE(Shows("screenshot.png"));
    EXPECT_TRUE(Shows(isPersian ? "لوربین" : "Lurbin"));
    const std::optional<Image> written = Image::Decode(Files::Read(folder / "screenshot.png"));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->Size(), PixelSize(468, 1013));

    player->Tap("CancelButton");
    player->Wait(0.5);
    EXPECT_THAT(SheetResults(), testing::ElementsAre("NotShared"));
    EXPECT_FALSE(Shows("screenshot.png"));
    EXPECT_THAT(OnScreen::Buttons(), testing::IsSupersetOf({"AskFriendButton", "SubmitButton"}));
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
