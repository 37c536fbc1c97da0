// The sample scenes of the backend client, played as a developer would on the local backend: the shell's sign-in
// reports with masked tokens, linking, cloud saves, balances, boards, friend requests, remote configuration, the
// analytics mirror, sign-in and the daily reward, and leaving each of them while the backend hangs.
#include <memory>
#include <regex>

#include "backend/core/pelm_services.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/storage/settings.h"
#include "engine/ui/shape.h"
#include "engine/ui/text_field.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"
#include "platform/desktop/journal.h"
#include "samples/cloud_save/save_row.h"
#include "samples/leaderboard/leaderboard_row.h"
#include "samples/remote_config/remote_config_demo_handler.h"
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Testing {
namespace {

// Runs a sample scene in the test's own process, driven through `player`, and on request a second
// phone that takes text commands and answers with Json. OpenAt just sets the startup plan, so a
// test follows it with a wait for a text that shows the scene is ready.
class SamplesJourneyTest : public JourneyTest {
 protected:
  /// The samples instead of the game, from their first frame.
  void OpenAt(std::string_view scene) { player->device.otherPlan = Samples::SamplesStartupPlan(std::string(scene)); }
  /// Another developer's phone on the same backend, at that sample.
  SecondPhone& OpenSecondSamples(std::string_view scene) {
    return OpenSecondPhone(2, {"--samples", "--scene", std::string(scene)});
  }

  // Part of a drawn text is enough, as in the wait for "(rotated from ".
  void UntilShown(const std::string& text) {
    player->Until([text] { return Shows(text); }, "\"" + text + "\" on the screen");
  }
  /// Types into a field as it stands emptied, as a developer would after clearing it.
  void Enter(std::string_view field, std::string_view text) {
    // The scene that holds the field must be open already, because the lookup's result is used at
    // once. Without the emptying, typed text would join what an earlier step left there.
    auto* entry = Scenes::Everything().FindDescendant(field)->Get<TextField>();
    entry->SetText("");
    player->Tap(field);
    player->Type(text);
  }
  // Gives an empty string while no scene has a StatusText, so a frame handler may call it before
  // the sample has loaded.
  static std::string StatusText() {
    const Node* status = Scenes::Everything().FindDescendant("StatusText");
    return status ? status->Get<Label>()->Text() : "";
  }
  static bool Reaches(std::string_view button) { return OnScreen::Reaches(button); }
  /// Counts from now on the requests whose address holds `route`.
  int& CountRequests(std::string route) {
    // The count is shared by the fixture and the handler, so the returned reference stays valid
    // for the rest of the test, even when `_counts` grows. Each call wraps the handler before it,
    // so several counters can run side by side.
    auto counted = std::make_shared<int>(0);
    _counts.push_back(counted);
    player->device.server = [counted, route, backend = player->device.server](const HttpRequest& request) {
      if (Text::Contains(request.url, route)) ++*counted;
      return backend(request);
    };
    return *counted;
  }

  /// Whether any text on the screen or any line of the log holds the token whole.
  bool Leaks(const std::string& token) const { return Shows(token) || CountLogged(token) > 0; }

 private:
  std::vector<std::shared_ptr<int>> _counts;
};

/// The text of a second phone's drawn strings that holds `part`, or empty.
std::string TextHolding(const Json& screen, std::string_view part) {
  // The first match wins, so `part` should be distinctive enough to occur in one text.
  for (const Json& text : screen["texts"].Items()) {
    if (Text::Contains(text.ToString(), part)) return text.ToString();
  }
  return {};
}

// Looks up to 60 times with a wait of 0.5 after each, about 30 seconds in all. It returns the very
// snapshot in which `part` was found, so a caller can read other texts or buttons of the same
// moment. Running out of tries records a failure but does not stop the test, which goes on with an
// empty Json.
Json UntilItShows(SecondPhone& phone, std::string_view part) {
  for (int tries = 0; tries < 60; ++tries) {
    const Json screen = phone.Run("screen");
    if (!TextHolding(screen, part).empty()) return screen;
    phone.Run("wait 0.5");
  }
  ADD_FAILURE() << "The second phone never showed " << part << "\n" << phone.LogTail();
  return {};
}

TEST_F(SamplesJourneyTest, TheShellSaysTheClientIsReadyAndShowsItsTokensMaskedOnly) {
  OpenAt("Shell");
  UntilShown("Pelm SDK ready");
  UntilShown("\nUsername: ");
  // The tokens are read after the user name has appeared, when sign-in has stored them; the
  // optional is dereferenced without a check.
  const Pelm::Core::TokenData tokens = *Pelm::Core::UserPrefs::TokenData();
  const std::string box = Scenes::Everything().FindDescendant("DataBox")->Get<Label>()->Text();
  // A token is shown as four asterisks and its last four characters, so one that ends in "9f3c"
  // reads "****9f3c". The cut needs tokens of at least four characters.
  const std::string expected = "\n\nRegistered!\nAccess Token: ****" + tokens.Access.substr(tokens.Access.size() - 4) +
                               "\nRefresh Token: ****" + tokens.Refresh.substr(tokens.Refresh.size() - 4) +
                               "\n\nReady\nUsername: " + Pelm::Core::PelmServices::UserInfo().username +
                               "\nName: " + Pelm::Core::PelmServices::UserInfo().name;
  // Equality with the whole box also fails on an extra or repeated line, which a search for parts
  // would miss.
  EXPECT_EQ(box, expected);
  EXPECT_FALSE(Leaks(tokens.Access));
  EXPECT_FALSE(Leaks(tokens.Refresh));

  player->TapWhenReady("ShellSceneButton");
  // Gives a wrongly started scene change time to happen before the active scene is checked.
  player->Wait(0.5);
  EXPECT_EQ(Scenes::Active().name, "Shell") << "the scene that is open stays";
  player->TapWhenReady("CloudSaveSceneButton");
  player->Until("CloudSave");
  EXPECT_TRUE(Reaches("ShellSceneButton")) << "the switcher's row stays over every scene";
}

TEST_F(SamplesJourneyTest, LinkingGoogleFlipsTheButtonsAndAnotherPlayersAccountShowsItsTokensMasked) {
  SecondPhone& first = OpenSecondSamples("Linking");
  UntilItShows(first, "Social Authentication initialized successfully.");
  first.Run("press LinkGoogleButton");
  const Json linked = UntilItShows(first, "Link success: ");
  // Looks in the snapshot taken when the link succeeded, not at the phone's present screen.
  const auto reaches = [&linked](std::string_view button) {
    return std::ranges::count(linked["buttons"].Items(), Json(button)) > 0;
  };
  EXPECT_TRUE(reaches("UnlinkButton"));
  EXPECT_FALSE(reaches("LinkGoogleButton"));
  EXPECT_FALSE(reaches("LinkAppleButton"));

  // The same Google account on this device belongs to the first player, whose record and tokens this one takes.
  std::vector<std::string> statuses;
  // Records each change of the status, frame by frame, because a later message may replace "Link
  // success: " before a wait looks at the screen. It is added before the sample opens, so the
  // first entry may be the empty string of a scene without a status.
  player->device.frameRan.Add({this, [&statuses] {
                                 const std::string status = StatusText();
                                 if (statuses.empty() || statuses.back() != status) statuses.push_back(status);
                               }});
  OpenAt("Linking");
  UntilShown("Social Authentication initialized successfully.");
  // A copy from before the link, against which the swap of tokens is proved.
  const Pelm::Core::TokenData before = *Pelm::Core::UserPrefs::TokenData();
  player->TapWhenReady("LinkGoogleButton");
  player->Until(
      [&statuses] {
        return std::ranges::any_of(statuses,
                                   [](const std::string& status) { return status.starts_with("Link success: "); });
      },
      "the link's answer");
  player->Wait(2);
  // The search comes after the wait because frames that run meanwhile may add to `statuses`, and a
  // growing vector invalidates its iterators.
  const auto answer =
      std::ranges::find_if(statuses, [](const std::string& status) { return status.starts_with("Link success: "); });
  EXPECT_TRUE(Text::Contains(*answer, "alternate_user")) << *answer;
  EXPECT_TRUE(Text::Contains(*answer, R"("Access":"****)")) << *answer;
  EXPECT_TRUE(Text::Contains(*answer, R"("Refresh":"****)")) << *answer;
  const Pelm::Core::TokenData taken = *Pelm::Core::UserPrefs::TokenData();
  EXPECT_NE(taken.Access, before.Access) << "the first player's tokens replace this one's";
  // Both tokens must appear in the answer by their last four characters, and in full neither
  // there, nor on the screen, nor in the log.
  for (const std::string* token : {&taken.Access, &taken.Refresh}) {
    EXPECT_FALSE(Text::Contains(*answer, *token));
    EXPECT_TRUE(Text::Contains(*answer, "****" + token->substr(token->size() - 4))) << *answer;
    EXPECT_FALSE(Leaks(*token));
  }
}

TEST_F(SamplesJourneyTest, ACloudSaveKeepsOneRowPerKeyAndAMissingKeySaysSo) {
  OpenAt("CloudSave");
  UntilShown("Pelm SDK ready. Initializing CloudSave...");
  Enter("KeyInput", "colour");
  Enter("ValueInput", "teal");
  player->TapWhenReady("SaveButton");
  UntilShown("Data saved successfully");
  ASSERT_EQ(Scenes::FindAll<Pelm::CloudSave::Demo::SaveRow>().size(), 1U);
  EXPECT_TRUE(Shows("teal"));

  // The key field is left as it was, so this save goes to "colour" again and has to change the
  // existing row instead of adding one.
  Enter("ValueInput", "navy");
  player->TapWhenReady("SaveButton");
  // The status can still hold the same words from the first save, so it proves nothing alone. The
  // old value must be gone as well.
  player->Until([] { return Shows("navy") && !Shows("teal") && StatusText() == "Data saved successfully"; },
                "the row's new value");
  EXPECT_EQ(Scenes::FindAll<Pelm::CloudSave::Demo::SaveRow>().size(), 1U);

  Enter("KeyInput", "missing");
  player->TapWhenReady("LoadButton");
  UntilShown("Load failed: ");
  EXPECT_TRUE(Text::Contains(StatusText(), "Key missing not found")) << StatusText();
  EXPECT_EQ(Scenes::FindAll<Pelm::CloudSave::Demo::SaveRow>().size(), 1U);

  Enter("KeyInput", "colour");
  // An empty value is refused on the device: the message is expected straight after the tap, with
  // no wait for an answer.
  Enter("ValueInput", "");
  player->TapWhenReady("SaveButton");
  EXPECT_EQ(StatusText(), "Please enter both key and value");
}

// The demo currency, which a client may write; the prizes only the server grants.
TEST_F(SamplesJourneyTest, AnEconomyRefusalShowsItsCodeAndKeepsTheBalance) {
  // A reference, so it goes on counting while the test runs; `asked` below is a copy that freezes
  // the number.
  const int& changes = CountRequests("/economy/currencies/");
  OpenAt("Economy");
  UntilShown("Economy Ready");
  player->Tap("EconomyItemToChangeDropdown");
  player->Wait(0.5);
  player->Tap("DemoCoin");
  player->Wait(0.5);
  Enter("AmountInput", "12");
  player->TapWhenReady("SetButton");
  UntilShown("DemoCoin updated successfully!");
  // Taking 20 from 12 would leave -8, so the backend refuses and the balance on the screen stays
  // 12.
  Enter("AmountInput", "20");
  player->TapWhenReady("DecreaseButton");
  UntilShown("(Code: InsufficientBalanceOrOutOfRange)");
  EXPECT_TRUE(StatusText().starts_with("Economy Error: ")) << StatusText();
  EXPECT_TRUE(Shows("12"));

  const int asked = changes;
  // The set and the refused decrease make two, which shows that the refusal came from a request
  // and not from a check on the device.
  EXPECT_EQ(asked, 2);
  Enter("AmountInput", "-3");
  player->TapWhenReady("IncreaseButton");
  EXPECT_EQ(StatusText(), "Invalid amount input, must be a non-negative integer");
  // The extra second would let a request that was sent late still reach the counter.
  player->Wait(1);
  EXPECT_EQ(changes, asked) << "no request";

  player->TapWhenReady("ShellSceneButton");
  player->Until("Shell");
  player->TapWhenReady("EconomySceneButton");
  player->Until("Economy");
  player->Wait(0.1);
  EXPECT_EQ(StatusText(), "Economy Ready") << "a second visit goes on at once";
}

TEST_F(SamplesJourneyTest, DeveloperModeIsStoredAsAnIntegerAndTheFetchShowsTheRemoteConfigs) {
  OpenAt("RemoteConfig");
  UntilShown("Ready. Press Fetch.");
  EXPECT_TRUE(Shows("Devmode=0"));
  player->TapWhenReady("SetDevButton");
  EXPECT_TRUE(Shows("Devmode=1"));
  const std::string key = Pelm::RemoteConfig::Demo::RemoteConfigDemoHandler::DevModeKey();
  EXPECT_TRUE(key.ends_with("remoteconfig__demo_dev_mode")) << key;
  // Stops the test if the key is missing, since the next line dereferences the pointer. There
  // std::get<int> throws for a value stored as another type, such as the string "1".
  ASSERT_NE(Prefs::Find(key), nullptr);
  EXPECT_EQ(std::get<int>(*Prefs::Find(key)), 1);

  // After the restart the 1 can come from storage alone, as the screen's own state is gone.
  player->device.Restart();
  UntilShown("Ready. Press Fetch.");
  EXPECT_TRUE(Shows("Devmode=1"));
  player->TapWhenReady("FetchButton");
  // This relies on the tap setting "Working..." at once. If the status still read "Ready. Press
  // Fetch.", the wait would end early and the next check would fail.
  player->Until([] { return StatusText() != "Working..."; }, "the fetch's answer");
  EXPECT_TRUE(StatusText().starts_with("{\n")) << StatusText();
}

TEST_F(SamplesJourneyTest, TheAnalyticsScreenMirrorsTheLog) {
  OpenAt("Analytics");
  UntilShown("Debug mode set to True");
}

TEST_F(SamplesJourneyTest, TheHouseAdsSampleLoadsEveryFormatAndRotatesTheInterstitialAfterItCloses) {
  OpenAt("HouseAds");
  UntilShown("Advertisement ready. Loading ads...");
  for (const char* format : {"banner loaded", "interstitial loaded", "rewarded loaded"}) UntilShown(format);
  player->TapWhenReady("ShowInterstitialButton");
  // Its close unlocks after a few seconds, as the creative's options say.
  player->Until([] { return Reaches("CloseButton"); }, "the house ad", 10);
  player->Wait(12);
  player->Tap("CloseButton");
  UntilShown("(rotated from ");

  // A rewarded ad's close starts the cooldown that its button counts down, disabled until the end.
  const Button& rewarded = *Scenes::Everything().FindDescendant("ShowRewardedButton")->Get<Button>();
  // The caption at rest, taken before the ad is shown. It is the base of the expected countdown
  // texts and the mark by which the end of the cooldown is known.
  const std::string caption = Samples::CaptionOf(rewarded)->Text();
  std::vector<std::string> captions;
  bool pressableInCooldown = false;
  player->TapWhenReady("ShowRewardedButton");
  player->Until([] { return Reaches("CloseButton"); }, "the rewarded house ad", 10);
  // Added while the ad is still open, so the first entry is the caption at rest and the second is
  // the first step of the countdown. Checking each frame also catches a button that is usable for
  // a moment in the cooldown.
  player->device.frameRan.Add({this, [&] {
                                 const std::string now = Samples::CaptionOf(rewarded)->Text();
                                 if (captions.empty() || captions.back() != now) captions.push_back(now);
                                 if (now != caption && rewarded.IsUsable()) pressableInCooldown = true;
                               }});
  // Its close stays locked for a while; a tap on it till then does nothing.
  for (int second = 0; second < 40 && Reaches("CloseButton"); ++second) {
    // One tap a second, at most 40. The loop ends once the close button is gone, so no tap lands
    // on the sample behind the ad.
    player->Tap("CloseButton");
    player->Wait(1);
  }
  ASSERT_FALSE(Reaches("CloseButton")) << "the rewarded ad closes once unlocked";
  // Before the countdown the list holds just the resting caption, which equals `caption` too.
  // Asking for more than two entries keeps the wait from ending there.
  player->Until([&] { return captions.size() > 2 && captions.back() == caption; }, "the end of the cooldown", 15);
  ASSERT_GE(captions.size(), 3U);
  EXPECT_EQ(captions[1], caption + " (10s)") << "the count starts at the close";
  // The last entry is the resting caption again, so the one before it must be the final second.
  EXPECT_EQ(captions[captions.size() - 2], caption + " (1s)");
  EXPECT_FALSE(pressableInCooldown);
}

TEST_F(SamplesJourneyTest, TheNativeAdSampleDrawsTheAdAgainAfterAHideShownOnceAndATapOnItsIconOpensTheLink) {
  OpenAt("NativeAd");
  UntilShown("Native ad loaded.");
  UntilShown("Native ad shown.");
  EXPECT_EQ(CountLogged("Native ad shown."), 1);
  EXPECT_TRUE(OnScreen::TapPointOf("IconImage").has_value());

  player->TapWhenReady("HideButton");
  // A node may exist without being drawn, so the test asks for a point where the icon can be
  // tapped.
  player->Until([] { return !OnScreen::TapPointOf("IconImage"); }, "the ad hidden");
  player->TapWhenReady("LoadButton");
  player->Until([] { return OnScreen::TapPointOf("IconImage").has_value(); }, "the ad drawn again");
  // Leaves time for a second "shown" line to be logged, which the count below would then reveal.
  player->Wait(1);
  EXPECT_EQ(CountLogged("Native ad shown."), 1) << "the same ad counts as shown once";

  player->Tap("IconImage");
  UntilShown("Native ad clicked.");
  // The desktop platform notes an opened link in its journal, where the test can read the address.
  const auto opened = Platform::Desktop::Journal::Read("houseAds", "openLink");
  ASSERT_EQ(opened.size(), 1U);
  EXPECT_TRUE(opened.back()["url"].ToString().starts_with("https://lurbin.example/")) << opened.back().Dump();
}

TEST_F(SamplesJourneyTest, SignInShowsTheAccountOrTheFailure) {
  OpenAt("SignIn");
  player->TapWhenReady("SignInButton");
  UntilShown("sam.rivers@example.com");
  EXPECT_TRUE(Shows("Sam Rivers"));
  // The account's picture comes through the game's own fetch of Google pictures.
  player->Until([this] { return CountLogged("Stop loading avatar") > 0; }, "the avatar's download");
  // Checked after the loading has stopped, because a count of zero before that would prove
  // nothing.
  EXPECT_EQ(CountLogged("could not be fetched"), 0);
  EXPECT_TRUE(Reaches("SignInButton"));
}

TEST_F(SamplesJourneyTest, AFailedSignInShowsItsTypeAndMessage) {
  // Set before the sample opens, so the sign-in that follows ends in the failure branch.
  Settings::Override("sign_in", Json::Object({{"choice", "failure"}}));
  OpenAt("SignIn");
  player->TapWhenReady("SignInButton");
  player->Until([] { return Scenes::Everything().FindDescendant("ExceptionTypeText")->Get<Label>()->Text() != ""; },
                "the failure");
  EXPECT_FALSE(Shows("sam.rivers@example.com"));
}

TEST_F(SamplesJourneyTest, ClaimingTheReadyDailyRewardRaisesTheStreakAndStartsTheCountdown) {
  // Without a stored reward record the reward is ready at once, whatever an earlier step saved.
  Prefs::DeleteKey("Daily_Reward");
  OpenAt("DailyReward");
  UntilShown(" Ready!");
  const std::string before = Scenes::Everything().FindDescendant("StreakText")->Get<Label>()->Text();
  player->TapWhenReady("TestButton");
  player->Wait(1);
  const std::string after = Scenes::Everything().FindDescendant("StreakText")->Get<Label>()->Text();
  // Compares numbers, not texts, so a streak of 9 has to become 10.
  EXPECT_EQ(std::stoi(after), std::stoi(before) + 1);
  const std::string timer = Scenes::Everything().FindDescendant("TestButton")->GetInChildren<Label>()->Text();
  // The whole caption must match, so "23:59:58" passes while "1:02:03" or a caption with words
  // around the time fails.
  EXPECT_TRUE(std::regex_match(timer, std::regex(R"(\d\d:\d\d:\d\d)"))) << timer;
}

TEST_F(SamplesJourneyTest, TwoPlayersOnTheSampleBoardAndTheSecondSeesItsOwnRowTinted) {
  // The other player's press of GetLeaderboardButton also reports a score. Its answer is awaited
  // before this player asks, so that the board holds both rows by then.
  SecondPhone& other = OpenSecondSamples("Leaderboard");
  OpenAt("Leaderboard");
  UntilItShows(other, "Ready. Press Get Leaderboard");
  other.Run("press GetLeaderboardButton");
  UntilItShows(other, "Next Reset: ");

  UntilShown("Ready. Press Get Leaderboard");
  player->TapWhenReady("SetRelativeButton");
  EXPECT_TRUE(Shows("Relative:Yes"));
  player->TapWhenReady("GetLeaderboardButton");
  UntilShown("OK, Next Reset: N/A");
  const std::vector<Pelm::Leaderboard::Demo::LeaderboardRow*> rows =
      Scenes::FindAll<Pelm::Leaderboard::Demo::LeaderboardRow>();
  ASSERT_EQ(rows.size(), 2U);
  int tinted = 0;
  // A blue part below 0.1 marks the tint. Each row must be tinted exactly when its name text holds
  // this player's name.
  for (const auto* row : rows) {
    const Shape* face = row->GetNode().Get<Shape>();
    const bool isMine = Text::Contains(row->GetNode().FindDescendant("NameText")->Get<Label>()->Text(),
                                       Pelm::Core::PelmServices::UserInfo().name);
    EXPECT_EQ(face->GetColor().b < 0.1f, isMine);
    tinted += face->GetColor().b < 0.1f;
  }
  // The check of each row would also pass if no row held the name and none were tinted; the count
  // rules that out.
  EXPECT_EQ(tinted, 1);

  player->TapWhenReady("DeleteScoreButton");
  UntilShown("Score deleted. Press Get Leaderboard to refresh.");
  // Deleting the score does not redraw the list, so both rows remain until the board is fetched
  // again.
  EXPECT_EQ(Scenes::FindAll<Pelm::Leaderboard::Demo::LeaderboardRow>().size(), 2U) << "the rows stay";
}

TEST_F(SamplesJourneyTest, FriendRequestsBetweenTwoPlayersAndTheChecksOfTypedCodes) {
  // Counted from before the sample opens, so the zero at the end covers the whole test.
  const int& blocks = CountRequests("/friend-requests/block/");
  SecondPhone& other = OpenSecondSamples("FriendRequests");
  OpenAt("FriendRequests");
  const std::string header = TextHolding(UntilItShows(other, "My code: "), "My code: ");
  // Cuts the label off by its length, so "My code: AB12" gives "AB12". The drawn text has to begin
  // with the label.
  const std::string code = header.substr(std::string_view("My code: ").size());
  UntilItShows(other, "No one in friends");
  UntilShown("No one in friends");

  Enter("IdInput", code);
  player->TapWhenReady("SendRequestButton");
  UntilShown("Request sent to ");
  UntilShown("Sent (1)");

  // Opened after this player's list reads "Sent (1)", so the request is on the backend before the
  // other phone asks for incoming ones.
  other.Run("press IncomingTab");
  UntilItShows(other, "Accept");
  other.Run("tap Accept");
  const std::string accepted = TextHolding(UntilItShows(other, " are now friends"), " are now friends");
  EXPECT_TRUE(Text::Contains(accepted, Pelm::Core::PelmServices::UserInfo().name)) << accepted;
  UntilItShows(other, "Friends (1)");

  Enter("IdInput", Pelm::Core::PelmServices::UserInfo().public_id);
  player->TapWhenReady("Enter invite code");
  UntilShown("That is your own code");

  Enter("IdInput", code);
  player->TapWhenReady("BlockButton");
  // Expected right after the tap: the typed code is judged on the device, before a request could
  // be made.
  EXPECT_EQ(StatusText(), "Block needs a UUID. Use a row's Block button for players in a list.");
  player->Wait(1);
  EXPECT_EQ(blocks, 0) << "a code is no uuid, and nothing is sent";
}

/// Each sample left while its request hangs: nothing of the gone screen is touched when the answer would come.
TEST_F(SamplesJourneyTest, LeavingEachSampleWhileTheBackendHangsTouchesNothingOfIt) {
  // `route` is the method and address that the backend's "fault" command takes. A step is either
  // the name of a button to press or a field and its text joined by an equals sign.
  struct Visit {
    const char* scene;
    const char* route;
    std::vector<std::string> steps;
  };
  const std::vector<Visit> visits = {
      {"CloudSave", "POST cloudsave/", {"KeyInput=k", "ValueInput=v", "SaveButton"}},
      {"Leaderboard", "POST leaderboard/v2/reportscore/", {"GetLeaderboardButton"}},
      {"Economy", "POST economy/currencies/", {"AmountInput=1", "SetButton"}},
      {"Friends", "GET socialization/friends/", {"FriendsButton"}},
      {"FriendRequests", "GET socialization/friend-requests/", {"RefreshButton"}},
  };
  OpenAt("Shell");
  UntilShown("Pelm SDK ready");
  std::vector<std::string> written;
  // Hears text changes of labels in general and keeps those made on a label that is no longer
  // alive, which is what a late answer to a closed sample would cause. It stays in place over all
  // visits, so an answer that comes during a later one is noticed too.
  Label::AnyTextChanged().Add({this, [&written](Label& label) {
                                 if (!label.IsAlive()) written.push_back(label.GetNode().Path() + ": " + label.Text());
                               }});
  for (const Visit& visit : visits) {
    player->TapWhenReady(std::string(visit.scene) + "SceneButton");
    player->Until(visit.scene);
    player->Wait(1);
    // Set after the sample has opened and had a second to load, so it is the request made by the
    // steps that hangs and not the sample's own start.
    player->device.Backend().Run("fault", {visit.route, "hang"});
    for (const std::string& step : visit.steps) {
      // "KeyInput=k" has its equals sign at 8 and so types "k" into KeyInput, while "SaveButton"
      // has none and is pressed.
      const std::size_t equals = step.find('=');
      if (equals == std::string::npos) {
        player->TapWhenReady(step);
      } else {
        Enter(step.substr(0, equals), step.substr(equals + 1));
      }
    }
    player->TapWhenReady("ShellSceneButton");
    player->Until("Shell");
    // Lifted after the sample has been left, so that the next visit starts with a backend that
    // answers.
    player->device.Backend().Run("fault", {visit.route, "off"});
    // The hung requests time out meanwhile.
    player->Wait(25);
  }
  EXPECT_EQ(player->device.CollectFaults().exceptions, 0);
  EXPECT_THAT(written, testing::IsEmpty()) << "labels of samples that were gone";
}

TEST_F(SamplesJourneyTest, LogLinesAndASignInAnswerAfterLeavingReachNothing) {
  OpenAt("Shell");
  UntilShown("Pelm SDK ready");
  player->Wait(1);
  // The number with just the shell open and settled. After both samples have been left it must be
  // the same again; a higher one means that a sample kept a subscription.
  const int subscriptions = LiveSubscriptionCount();
  for (const char* scene : {"AnalyticsSceneButton", "SignInSceneButton"}) {
    player->TapWhenReady(scene);
    player->Wait(1);
  }
  // The sample is left straight after the press, with no wait between, so the answer to the
  // sign-in arrives when its screen is gone.
  player->TapWhenReady("SignInButton");
  player->TapWhenReady("ShellSceneButton");
  player->Until("Shell");
  player->Wait(1);
  // The analytics sample mirrors the log, so this line would reach its gone screen if it were
  // still listening.
  Log::Info("A line after the analytics screen is gone");
  player->Wait(1);
  EXPECT_EQ(LiveSubscriptionCount(), subscriptions);
  EXPECT_EQ(player->device.CollectFaults().exceptions, 0);
}

TEST(SamplesDataFolderTest, TheSamplesNeverSaveInTheGamesFolder) {
  // Looks at the last part of the path alone, wherever the folder lies. Sharing the game's folder
  // would let the samples overwrite a player's saved data.
  EXPECT_NE(Samples::DefaultDataFolder().filename(), "lurbin");
  EXPECT_EQ(Samples::DefaultDataFolder().filename(), "lurbin-samples");
}

}  // namespace
}  // namespace Brackenhold::Testing
