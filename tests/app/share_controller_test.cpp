/*
 * Drives sharing from the raised request event to the platform's share sheet, with a scripted
 * sheet in place of the real one. The fixture adds the controller and its terms, and Share raises
 * a request, runs a few frames and returns the results the requester heard. The tests then compare
 * the text, files and frame numbers the sheet recorded, along with the analytics events and the
 * invite count. The last tests call the ShareMessage helpers directly, without an engine.
 */
#include "app/sharing/share_controller.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/sharing/share_message.h"
#include "backend/data/config/feature_flags_config.h"
#include "backend/data/config/share_urls_config.h"
#include "engine/core/service.h"
#include "engine/core/time.h"
#include "engine/core/workers.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/render_backend.h"
#include "engine/scene/screen.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_events.h"
#include "game/language/language_events.h"
#include "game/statistics/stats_data_variable.h"
#include "support/engine_test.h"
#include "ui/widgets/share_button.h"

namespace Brackenhold::Testing {
namespace {

using namespace App;
using Platform::ShareResult;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The player backs out or picks an app, as the test says.
class ScriptedShareSheet final : public Platform::IShareSheet {
 public:
  // Records the request at once but posts the answer to the main thread, so the caller hears it
  // after this call has returned. The answer is copied now; changing it later does not alter a
  // share already under way.
  void Share(const Platform::ShareSheetRequest& request, Platform::ShareDone done) override {
    requests.push_back(request);
    sharedInFrame = Time::FrameCount();
    PostToMainThread([done = std::move(done), result = answer] { done(result, "messenger"); });
  }

  // Gives back nothing prepared, so the request passed to Share has to be complete in itself.
  std::shared_ptr<void> Prepare(const Platform::ShareSheetRequest& request) override {
    prepared.push_back(request);
    preparedInFrame = Time::FrameCount();
    return nullptr;
  }

  ShareResult answer = ShareResult::Shared;
  std::vector<Platform::ShareSheetRequest> requests;
  std::vector<Platform::ShareSheetRequest> prepared;
  // The frame numbers stay at -1 until the matching call is made, which sets a step that never ran
  // apart from one that ran in an early frame.
  std::int64_t preparedInFrame = -1;
  std::int64_t sharedInFrame = -1;
};

/// Notes the frame that reads the screen.
class ScreenReader final : public RenderBackend {
 public:
  void Present(const DrawList& /*frame*/, std::span<const Rect> /*changed*/) override {}
  // Returns plain white at the frame's size, so a test can recognise this capture in the saved
  // file.
  Image Capture(const DrawList& frame, std::span<const Rect> /*changed*/) override {
    readInFrame = Time::FrameCount();
    return Image(frame.size, Pixel::From(Color::White()));
  }

  std::int64_t readInFrame = -1;
};

class ShareControllerTest : public EngineTest {
 protected:
  // The sheet is provided before the controller is added, so the controller finds the scripted one
  // from its first frame. Each term lists its English text first and its Persian text second.
  void OnRunStarted() override {
    Provide<Platform::IShareSheet>(sheet);
    Root().AddChild("Sharing").Add<ShareController>();
    Localization::AddTerm("Test/Journey", {"Level {0}{1}{2}{3}", "مرحله {0}{1}{2}{3}"});
    // Asks for argument 5, more than the requests here supply, so filling it in has to fail.
    Localization::AddTerm("Test/TooFew", {"{0} {5}", "{0} {5}"});
    Localization::AddTerm("ShareSubject", {"Lurbin", "لوربین"});
    // The 14 that the journey tests expect in their texts comes from here, not from the request.
    Game::statsVariable->Edit().journeyCurrentLevel = 14;
    Game::statsVariable->Save();
    sendAnalyticsDesignGameEvent->RegisterListener(
        {this, [this](const AnalyticsDesignEventModel& event) { events.push_back(event.eventName); }});
  }

  /// Shares, and gives what the requester heard.
  std::vector<ShareResult> Share(ShareRequestData request) {
    // The callback shares ownership of the list. An answer that arrives after this method has
    // returned still writes to a live vector, not to a dead local.
    auto heard = std::make_shared<std::vector<ShareResult>>();
    request.onShareComplete = [heard](ShareResult result, const std::string&) { heard->push_back(result); };
    shareRequestGameEvent->Raise(request);
    // Gives the controller time to reach the sheet and the posted answer time to come back. An
    // answer later than this would be missing from the returned list.
    RunFrames(4);
    return *heard;
  }

  std::shared_ptr<ScriptedShareSheet> sheet = std::make_shared<ScriptedShareSheet>();
  std::vector<std::string> events;
};

TEST_F(ShareControllerTest, AJourneyShareFillsTheLevelAndTheStoreLinks) {
  // Saved out of order on purpose. The entry with order 0 comes first and, having no name, is
  // written as a bare link; order 1 gets its name on a line above; the entry whose link is blank
  // is left out.
  Pelm::Config::ShareUrlsConfigPrefs::Save(
      {.stores = {{.name = "GooglePlay", .url = "https://play.example/lurbin", .order = 1},
                  {.name = "", .url = "https://lurbin.example", .order = 0},
                  {.name = "Myket", .url = " ", .order = 2}}});
  EXPECT_THAT(Share({.messageTerm = "Test/Journey", .placement = SharingPlacement::Journey}),
              ElementsAre(ShareResult::Shared));
  // The same term with shareOnly set: only this second text carries the links. The empty first
  // argument leaves no mark, so the squares follow the 14 directly.
  EXPECT_THAT(Share({.messageTerm = "Test/Journey",
                     .placement = SharingPlacement::Journey,
                     .shareOnly = true,
                     .messageArguments = {"", "🟩🟨⬛"}}),
              ElementsAre(ShareResult::Shared));
  ASSERT_EQ(sheet->requests.size(), 2U);
  EXPECT_EQ(sheet->requests[0].subject, "Lurbin");
  EXPECT_EQ(sheet->requests[0].text, "Level 14");
  EXPECT_EQ(sheet->requests[1].text,
            "Level 14🟩🟨⬛\nhttps://lurbin.example\nGooglePlay:\nhttps://play.example/lurbin\n");
}

// The day's word names its date as the calendar's buttons do, its day and month apart: "18th Nov", «۲۷ آبان».
TEST_F(ShareControllerTest, ADailyWordsShareNamesItsDayAndItsMonthApart) {
  Localization::AddTerm("Test/Daily", {"Daily word, {0}: {1}{2}", "کلمه‌ی روز، {0}: {1}{2}"});
  // Day and month reach the term joined by a space as {0}, and the message arguments follow as {1}
  // and {2}: "18th" and "Nov" give "18th Nov", then "3" and the square.
  Share({.messageTerm = "Test/Daily",
         .placement = SharingPlacement::DailyChallenge,
         .DcDay = "18th",
         .DcMonth = "Nov",
         .messageArguments = {"3", "🟩"}});
  // Localization and languageVariable are set separately, so a Persian share needs both switched.
  Localization::SetLanguage("Persian");
  Game::languageVariable->SetValue(Game::LanguageModel::Of(Game::LanguageType::Persian));
  // The day is passed as a Latin "27" and comes out in Persian digits, as does the "3".
  Share({.messageTerm = "Test/Daily",
         .placement = SharingPlacement::DailyChallenge,
         .DcDay = "27",
         .DcMonth = "آبان",
         .messageArguments = {"3", "🟩"}});
  ASSERT_EQ(sheet->requests.size(), 2U);
  EXPECT_EQ(sheet->requests[0].text, "Daily word, 18th Nov: 3🟩");
  EXPECT_EQ(sheet->requests[1].text, "کلمه‌ی روز، ۲۷ آبان: ۳🟩");
}

TEST_F(ShareControllerTest, APersianShareWritesItsNumbersInPersianAndLeavesTheLinksAlone) {
  Pelm::Config::ShareUrlsConfigPrefs::Save({.stores = {{.name = "Myket", .url = "https://myket.example/app?id=1024"}}});
  Localization::SetLanguage("Persian");
  Game::languageVariable->SetValue(Game::LanguageModel::Of(Game::LanguageType::Persian));
  Share({.messageTerm = "Test/Journey",
         .placement = SharingPlacement::Journey,
         .shareOnly = true,
         .messageArguments = {"", "3", "🟩🟨"}});
  ASSERT_EQ(sheet->requests.size(), 1U);
  // The level 14 and the argument "3" stand side by side, hence ۱۴۳. The 1024 inside the link
  // keeps its Latin digits, since changing them would make it a different link.
  EXPECT_EQ(sheet->requests[0].text, "مرحله ۱۴۳🟩🟨\nMyket:\nhttps://myket.example/app?id=1024\n");
}

// An invite passes its link and a duel its join code as arguments: their digits are what the link and the code work
// with, so only numbers and Persian words take Persian digits.
TEST_F(ShareControllerTest, APersianShareKeepsTheDigitsOfALinkOrACodeItCarries) {
  Localization::AddTerm("Test/Invite", {"{0} {1} {2} {3}", "{0} {1} {2} {3}"});
  Localization::SetLanguage("Persian");
  Game::languageVariable->SetValue(Game::LanguageModel::Of(Game::LanguageType::Persian));
  // The third argument mixes a Persian and a Latin digit among Persian words, and its 3 is
  // converted while QX42 stays as it is. Without shareOnly no link is added, so {3} is empty and
  // the expected text ends in the space before it.
  Share({.messageTerm = "Test/Invite",
         .placement = SharingPlacement::DuelInvite,
         .messageArguments = {"https://lurbin.example/f/ab12", "QX42", "۲ دوئل از 3"}});
  ASSERT_EQ(sheet->requests.size(), 1U);
  EXPECT_EQ(sheet->requests[0].text, "https://lurbin.example/f/ab12 QX42 ۲ دوئل از ۳ ");
}

TEST_F(ShareControllerTest, OnlyASharedResultCountsTheInviter) {
  Share({.messageTerm = "Test/Journey"});
  EXPECT_EQ(Prefs::GetInt("inviteCount"), 1);
  // The sheet still opens and answers; only the result differs, so the count must stay at 1.
  sheet->answer = ShareResult::NotShared;
  Share({.messageTerm = "Test/Journey"});
  EXPECT_EQ(Prefs::GetInt("inviteCount"), 1);
  // A completed share sends two events whose names differ only in the case of one letter. The
  // comparison is case-sensitive and ordered, so both have to appear, in this sequence.
  EXPECT_THAT(events, ElementsAre("sharing_Started", "sharing_Completed", "sharing_completed", "sharing_Started",
                                  "sharing_Cancelled"));
}

TEST_F(ShareControllerTest, AMissingTermOrPlaceFailsTheShareBeforeTheSheetOpens) {
  // One request for each way to fail: no message term, no subject term, and a term with a place
  // that the argument list cannot fill.
  const ShareRequestData requests[] = {
      {.messageTerm = "Test/Absent"},
      {.messageTerm = "Test/Journey", .subjectTerm = "Test/NoSubject"},
      {.messageTerm = "Test/TooFew", .placement = SharingPlacement::Marathon},
  };
  for (const ShareRequestData& request : requests) {
    // The requester still hears exactly one result, so a caller waiting for an answer is not left
    // hanging when the share fails.
    EXPECT_THAT(Share(request), ElementsAre(ShareResult::Unknown)) << request.messageTerm;
  }
  EXPECT_THAT(sheet->requests, IsEmpty());
  EXPECT_EQ(CountLogged("reason: Message term does not exist"), 1);
  EXPECT_EQ(CountLogged("reason: Subject term does not exist"), 1);
  // Only the third request reaches the filling of places, so this message is logged once.
  EXPECT_EQ(CountLogged("less than the size of the argument list"), 1);
  EXPECT_EQ(std::ranges::count(events, "sharing_FacedError"), 3);
}

TEST_F(ShareControllerTest, AskingAFriendAttachesAPictureOfTheScreen) {
  Localization::AddTerm("Test/AskFriend", {"Help! {3} words so far.{4}", "کمک! {3} کلمه تا حالا.{4}"});
  askFriendRequestGameEvent->Raise({.messageTerm = "Test/AskFriend", .attacheScreenshot = true});
  RunFrames(4);
  ASSERT_EQ(sheet->requests.size(), 1U);
  // {3} is filled with the number of words found, 0 in a fresh run, and {4} with nothing.
  EXPECT_EQ(sheet->requests[0].text, "Help! 0 words so far.");
  EXPECT_THAT(sheet->requests[0].files, ElementsAre(ShareController::ScreenshotPath().string()));
  EXPECT_TRUE(std::filesystem::exists(ShareController::ScreenshotPath()));

  // With the feature switched off the request is dropped, so the sheet's count stays at the 1 from
  // above.
  Pelm::Config::FeatureFlagsConfigPrefs::Save({.askFriend = false});
  askFriendRequestGameEvent->Raise({.messageTerm = "Test/AskFriend"});
  RunFrames(4);
  EXPECT_EQ(sheet->requests.size(), 1U);
}

// Each of them takes a while for a whole window: no frame both reads the screen and builds the sheet, or builds it and
// shows it.
TEST_F(ShareControllerTest, ThePictureIsReadTheSheetMadeReadyAndTheSheetShownInFramesOfTheirOwn) {
  const auto screen = std::make_shared<ScreenReader>();
  // Replaces the render backend before the request is raised, so that the capture goes through the
  // reader.
  Provide<RenderBackend>(screen);
  Localization::AddTerm("Test/AskFriend", {"Help!", "کمک!"});
  askFriendRequestGameEvent->Raise({.messageTerm = "Test/AskFriend", .attacheScreenshot = true});
  // Reading, preparing and showing need three separate frames, and the posted work between them
  // takes more, so this runs longer than the usual four.
  RunFrames(6);
  ASSERT_EQ(sheet->requests.size(), 1U);
  // What was made ready must be the very request that is shown, or the preparation would be
  // wasted.
  EXPECT_THAT(sheet->prepared, ElementsAre(sheet->requests[0]));
  // Strictly less: two steps within one frame give equal numbers and fail.
  EXPECT_LT(screen->readInFrame, sheet->preparedInFrame);
  EXPECT_LT(sheet->preparedInFrame, sheet->sharedInFrame);
  // Decoding the file shows that it holds the white capture and not a picture left by another
  // test.
  EXPECT_EQ(Image::Decode(Files::Read(ShareController::ScreenshotPath())),
            Image(Screen::PixelSize(), Pixel::From(Color::White())));
}

TEST_F(ShareControllerTest, AShareButtonBoundTwiceSharesOnce) {
  Node& node = Root().AddChild("ShareButton");
  auto& button = node.Add<Button>();
  auto& share = node.Add<Ui::ShareButton>(button);
  share.Initialize({.messageTerm = "Test/Journey"});
  // Binding again has to replace the first binding. A second listener left on onClick would raise
  // the request twice for one press.
  share.Initialize({.messageTerm = "Test/Journey"});
  button.onClick.Raise();
  RunFrames(4);
  EXPECT_EQ(sheet->requests.size(), 1U);
}

TEST(ShareMessageTest, InvitersAreSegmentedByTheirCount) {
  // The counts sit on both sides of each boundary: 4 and 5, 9 and 10, 99 and 100.
  const std::pair<int, const char*> cases[] = {
      {1, "Inviter"},        {4, "Inviter"},        {5, "Medium_Inviter"},     {9, "Medium_Inviter"},
      {10, "Loyal_Inviter"}, {99, "Loyal_Inviter"}, {100, "VeryLoyal_Inviter"}};
  for (const auto& [count, segment] : cases) EXPECT_EQ(ShareMessage::InviterType(count), segment) << count;
}

TEST(ShareMessageTest, ALinkIsEmptyUnlessAskedForAndThenStartsOnANewLine) {
  const Pelm::Config::ShareUrlsConfig none{.stores = {}};
  EXPECT_EQ(ShareMessage::Link(false, &none), "");
  EXPECT_EQ(ShareMessage::Link(true, &none), "\n");
  // A missing config is treated like one without stores: the new line is still written, with
  // nothing after it.
  EXPECT_EQ(ShareMessage::Link(true, nullptr), "\n");
}

}  // namespace
}  // namespace Brackenhold::Testing
