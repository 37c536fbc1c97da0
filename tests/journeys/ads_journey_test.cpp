/*
 * Plays the game through its screens and checks what ads do to it: rewarded videos, interstitials,
 * the banner, the menu's native card and the consent form. A test sets stored preferences, the
 * backend's configuration and the vendors' behaviour, then opens the menu, waits for the ads and
 * mostly goes on to a level. Results are read from the screen, from the coin balance, from the log
 * and from the journal in which the desktop's vendors write down the calls and events they got.
 * Where a test changes phones, UsePhone() comes first and the player and vendors are set up after
 * it.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "ads/ad_manager.h"
#include "ads/ads_prefs.h"
#include "ads/consent/consents_handler.h"
#include "drive/device.h"
#include "engine/core/json_tree.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/storage/settings.h"
#include "engine/ui/label.h"
#include "game/resources/resource_variable.h"
#include "journeys/economy_journey_test.h"
#include "local_backend/backend.h"
#include "platform/ads/banner_area.h"
#include "platform/desktop/journal.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::Not;
namespace Journal = Platform::Desktop::Journal;

// The helpers build on one another: WinALevelThatOffersAnAd() opens the menu, waits for the ads,
// plays and wins, so vendor behaviour and backend configuration have to be in place before it is
// called.
class AdsJourneyTest : public EconomyJourneyTest {
 protected:
  AdsJourneyTest() {
    // At 1 this key keeps the banner, the native card and the interstitials away, while rewarded
    // ads still come. It is removed here so that a test starts with a player who sees them all.
    Prefs::DeleteKey("IsAdPurchased");
    // These journeys are about the desktop's networks: the configuration that starts only them, without house ads.
    player->device.Backend().Run("set-config", {"mediation_config", R"({"parallelMediation": 1})"});
  }

  // The JSON is keyed by vendor. In these tests "fill": false leaves a network without ads,
  // "failing" lists calls that throw, and "hanging" lists calls that never answer.
  static void Vendors(std::string_view json) { Settings::Override("vendors", Json::Parse(json)); }

  /// A new phone of an English player who sees ads, whose vendors behave as `vendors` says.
  void OnAPhoneOfItsOwn(std::string_view name, std::string_view vendors) {
    UsePhone({.dataFolder = DataFolder() / name});
    BeAnEnglishPlayerPastTheLessons();
    // The constructor removed this key before the phone was changed, so it is removed again here,
    // once the new phone's player has been set up.
    Prefs::DeleteKey("IsAdPurchased");
    Vendors(vendors);
  }

  /// Until the network has started and loaded its first ads.
  void WaitForAds(double limit = 30) {
    // A loaded rewarded ad serves as the sign that ads work, and one network able to serve is
    // enough. Where both networks are without ads this would run into its limit, so such a test
    // waits for IsInitialized() instead.
    player->Until([] { return Ads::AdManager::CanShowRewardVideo(); }, "a rewarded ad", limit);
  }

  void PlayJourneyLevel() {
    player->TapWhenReady("JourneyButton");
    player->Until("Main");
    WaitForBoard();
  }

  void WinTheLevel() {
    // Needs a board that is ready for a guess: PlayJourneyLevel() waits for it on the first level,
    // and a test that goes on to the next level calls WaitForBoard() itself.
    Guess(Answer());
    player->Until("JourneyWinView");
  }

  /// Wins level 3 once the ads have started, so that its win view offers a rewarded ad. Answers the coins before it.
  int WinALevelThatOffersAnAd() {
    AtJourneyLevel(3);
    OpenMenu();
    WaitForAds();
    PlayJourneyLevel();
    WinTheLevel();
    // Read once the win view stands and before the ad is opened, so that a later rise can be put
    // down to the ad.
    return Coins();
  }

  static int Coins() { return Game::VariableOf(Game::ResourceType::Coin).Value().currentValue; }

  static int CountEvents(std::string_view service, std::string_view name) {
    int count = 0;
    // Compares the name alone, so events of one name add up whichever ad sent them. The service
    // matters too: an event sent to two services is found under each of them.
    for (const Json& line : Journal::Read(service, "event")) count += line["name"].ToString() == name ? 1 : 0;
    return count;
  }

  void ServeTheNativeCard() {
    player->device.Backend().Run("set-config", {"ads_config", R"({"enableNativeBanner":true})"});
  }
  /// The menu's native card comes at a start after the first.
  void ServeTheNativeCardAtALaterStart() {
    ServeTheNativeCard();
    // With a stored count of 4 the coming run is not the player's first session, in which the card
    // would stay away. The count has to be stored before the menu opens.
    Prefs::SetInt("BH_Analytics_SessionCount", 4);
  }

  static int NativeShows() { return static_cast<int>(Journal::Read("tapsell", "showNative").size()); }

  // Null while no full-screen ad stands, which the tests use to see that an ad has gone or never
  // came. AdCardHeight() does not check for it and may be called only while an ad is up.
  static Node* TheAd() { return Scenes::Everything().FindDescendant("FullScreenAd"); }
  static float AdCardHeight() { return TheAd()->FindDescendant("Card")->Size().y; }

  /// Guesses a valid wrong word, which keeps the level going.
  void GuessWrong() {
    // Looks at the answer first, because PLATE would win a level whose answer is PLATE; there
    // CRANE is guessed instead. Repeated calls on one level enter the same word again.
    const std::u16string answer = Answer();
    Guess(answer == u"PLATE" ? u"CRANE" : u"PLATE");
  }
};

TEST_F(AdsJourneyTest, ARewardedAdWatchedToItsEndPaysOnceAndClosedEarlyPaysNothing) {
  const int before = WinALevelThatOffersAnAd();

  player->TapWhenReady("AdButton");
  player->Until([] { return Shows("Your reward in"); }, "the rewarded ad");
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("NextButton"))) << "the ad covers the game";
  player->Until([] { return Shows("Reward earned"); }, "the reward", 10);
  player->Tap("CloseButton");
  // Gives the payment time to reach the balance before it is read, and a second payment time to
  // show in the counts below.
  player->Wait(3);
  const int paid = Coins() - before;
  EXPECT_GT(paid, 0);
  // One ad passes once through its request, show, reward and completion. A reward handed out twice
  // would make one of these counts 2 even if the balance only looked generous.
  EXPECT_EQ(CountEvents("firebase", "ad_show_custom"), 1);
  EXPECT_EQ(CountEvents("firebase", "ad_reward_custom"), 1);
  EXPECT_EQ(CountEvents("firebase", "ad_complete_custom"), 1);
  EXPECT_EQ(CountEvents("firebase", "Show_Video_Request"), 1);
  EXPECT_FALSE(Journal::Read("appMetrica", "adRevenue").empty()) << "the impression's revenue";

  // The next level's offer, closed before its reward. A paid offer went on to the next level.
  WaitForBoard();
  WinTheLevel();
  const int beforeSecond = Coins();
  player->TapWhenReady("AdButton");
  player->Until([] { return Shows("Your reward in"); }, "the second rewarded ad");
  // One second is too short for the count to end, so the ad is closed while it still promises its
  // reward.
  player->Wait(1);
  player->Tap("CloseButton");
  player->Wait(3);
  EXPECT_EQ(Coins(), beforeSecond) << "closed early, nothing is paid";
  // Still the 1 of the first ad: the one closed early adds no completion.
  EXPECT_EQ(CountEvents("firebase", "ad_complete_custom"), 1);
}

// As its close button does, but only once the ad may be closed; until then the key goes no further than the ad. The
// card keeps one size from the first second to the words after the count.
TEST_F(AdsJourneyTest, TheBackKeyClosesAFullScreenAdOnceItsCountIsOver) {
  const int before = WinALevelThatOffersAnAd();
  player->TapWhenReady("AdButton");
  player->Until([] { return Shows("Your reward in"); }, "the rewarded ad");
  // Taken before the back key is pressed, so that a panel which the key opened or closed behind
  // the ad would show as a difference. The height is taken now as well, while the count runs, to
  // be compared with the card's height at "Reward earned".
  const std::vector<std::string> panels = OnScreen::Panels();
  const float countingHeight = AdCardHeight();
  player->Back();
  player->Wait(0.5);
  ASSERT_NE(TheAd(), nullptr) << "the back key closes nothing while the ad counts";
  EXPECT_EQ(OnScreen::Panels(), panels) << "nor reaches the game behind it";

  player->Until([] { return Shows("Reward earned"); }, "the reward", 10);
  EXPECT_EQ(AdCardHeight(), countingHeight) << "the card keeps its size when its words wrap";
  player->Back();
  player->Wait(3);
  EXPECT_EQ(TheAd(), nullptr);
  EXPECT_GT(Coins(), before) << "closed by the back key after its count, the ad pays";
}

// The ad is the network's and stands as its phone reads: an English ad keeps its close button at the right in a
// Persian game, and a Persian one at the left in an English game, with its "Ad" label in the other corner.
TEST_F(AdsJourneyTest, AFullScreenAdStandsAsItsPhoneReadsWhateverTheGamesLanguage) {
  const struct {
    const char* phone;
    const char* game;
    bool closeAtTheRight;
  } cases[] = {{"English", "Persian", true}, {"Persian", "English", false}};
  for (const auto& each : cases) {
    UsePhone({.dataFolder = DataFolder() / each.phone, .phoneLanguage = each.phone});
    BeAnEnglishPlayerPastTheLessons();
    if (std::string_view(each.game) == "Persian") BeAPersianPlayer();
    AtJourneyLevel(3, each.game);
    OpenMenu();
    WaitForAds();
    PlayJourneyLevel();
    WinTheLevel();
    player->TapWhenReady("AdButton");
    player->Until([] { return TheAd() != nullptr; }, "the rewarded ad");
    player->Wait(0.5);
    const Node& ad = *TheAd();
    const float middle = ad.FindDescendant("Card")->WorldBounds().Center().x;
    const float close = ad.FindDescendant("CloseButton")->WorldBounds().Center().x;
    const auto labels = ad.GetAllInChildren<Label>();
    // The label is looked up by its word in both languages, since it follows the phone's language
    // and the loop runs with an English phone and a Persian one.
    const auto adLabel = std::ranges::find_if(
        labels, [](const Label* label) { return label->Text() == "Ad" || label->Text() == "تبلیغ"; });
    ASSERT_NE(adLabel, labels.end()) << each.phone;
    // Where its words start: the label spans much of the screen, its words at one end.
    const Rect box = (*adLabel)->GetNode().WorldBounds();
    const float label = (*adLabel)->Style().align == TextAlign::Left ? box.min.x : box.max.x;
    // On the English phone the close button lies right of the middle and the label's words start
    // left of it, so both comparisons give true. On the Persian phone both give false. One flag
    // therefore checks both corners.
    EXPECT_EQ(close > middle, each.closeAtTheRight) << "on a phone in " << each.phone;
    EXPECT_EQ(label < middle, each.closeAtTheRight) << "on a phone in " << each.phone;
    player->Tap("CloseButton");
  }
}

TEST_F(AdsJourneyTest, InterstitialsBeginAfterLevelSevenAndComeOncePerLevel) {
  AtJourneyLevel(7);
  OpenMenu();
  WaitForAds();
  PlayJourneyLevel();
  // As many wrong guesses as bring the interstitial at level 8 further down, so that the level
  // alone makes the difference.
  for (int i = 0; i < 3; ++i) GuessWrong();
  player->Wait(1);
  EXPECT_FALSE(Shows("The game returns in")) << "no interstitial at level 7";
  WinTheLevel();
  player->TapWhenReady("NextButton");
  WaitForBoard();

  // Winning and tapping NextButton led from level 7 to level 8 without a restart, so the same
  // loaded ads are at hand when the interstitial becomes due.
  for (int i = 0; i < 3; ++i) GuessWrong();
  player->Until([] { return Shows("The game returns in"); }, "the interstitial at level 8");
  // The level at which the interstitial came is stored, as text, under a key of its own for this
  // mode and language.
  EXPECT_EQ(Prefs::GetString("IvShownLevel_Journey_English"), "8");
  // A tap on the advertiser's card is a click, and the ad stays.
  player->Tap("A short break");
  EXPECT_EQ(CountEvents("firebase", "ad_click_custom"), 1);
  EXPECT_EQ(CountEvents("firebase", "Interstitial_Click"), 1);
  EXPECT_NE(TheAd(), nullptr);
  player->Tap("CloseButton");
  player->Wait(1);
  // A fourth wrong guess on level 8, made after the ad was closed, must not bring a second one.
  GuessWrong();
  player->Wait(1);
  EXPECT_FALSE(Shows("The game returns in")) << "one per level";
  EXPECT_TRUE(Ads::AdManager::IsIvInGameplayCooldown());
}

TEST_F(AdsJourneyTest, TheNativeCardComesOnTheSecondRunOnceAndNotOnTheFirst) {
  // Unlike ServeTheNativeCardAtALaterStart(), this leaves the session count alone, so that the run
  // which follows is the phone's first.
  ServeTheNativeCard();
  OpenMenu();
  WaitForAds();
  // The ads are loaded by now, so ten seconds without a card come from the first-session rule and
  // not from a network that had nothing to show.
  player->Wait(10);
  EXPECT_FALSE(OnScreen::IsShown("NativeBannerView")) << "never in the first session";
  EXPECT_EQ(NativeShows(), 0);

  // A restart on the same phone makes the second run. The configuration set on the backend above
  // still holds for it.
  player->device.Restart();
  player->Until("NativeBannerView", 40);
  player->Until([] { return Shows("باغ واژه‌ها"); }, "the ad the network drew", 5);
  EXPECT_TRUE(Shows("Ad"));
  player->Wait(20);
  EXPECT_TRUE(OnScreen::IsShown("NativeBannerView")) << "a drawn card stays until the player closes it";
  player->Tap("CloseButton");
  player->Wait(1);
  EXPECT_FALSE(OnScreen::IsShown("NativeBannerView"));
  EXPECT_EQ(Journal::Read("tapsell", "destroyNative").size(), 1) << "the closed card's ad is released";

  // A level and the way back bring the menu up once more within the same run, which is the card's
  // chance to come a second time.
  PlayJourneyLevel();
  GoHomeFromTheBoard();
  player->Wait(10);
  EXPECT_FALSE(OnScreen::IsShown("NativeBannerView"));
  EXPECT_EQ(NativeShows(), 1) << "once a run";
}

TEST_F(AdsJourneyTest, ANativeAdTheNetworkNeverDrawsClosesItsCardAfterFifteenSeconds) {
  ServeTheNativeCardAtALaterStart();
  Vendors(R"({"tapsell": {"hanging": ["showNative"]}})");
  OpenMenu();
  player->Until("NativeBannerView", 40);
  // The two waits stand on either side of the 15-second limit: at 14 seconds the card is still up,
  // and at 16 it has gone.
  player->Wait(14);
  EXPECT_TRUE(OnScreen::IsShown("NativeBannerView"));
  player->Wait(2);
  EXPECT_FALSE(OnScreen::IsShown("NativeBannerView"));
  EXPECT_EQ(CountLogged("No ad was drawn within 15s; closing."), 1);
}

TEST_F(AdsJourneyTest, ANativeAdTheNetworkCannotDrawClosesItsCard) {
  ServeTheNativeCardAtALaterStart();
  // Here the network reports that it could not draw, and the card closes on that report. In the
  // second half of the test the call itself throws, which the card does not hear of.
  Vendors(R"({"tapsell": {"nativeFails": true}})");
  OpenMenu();
  player->Until([&] { return CountLogged("[NativeBannerView] The SDK could not draw the ad; closing.") == 1; },
                "the card to give up", 40);
  player->Wait(1);
  EXPECT_FALSE(OnScreen::IsShown("NativeBannerView"));

  // A network that throws fails before the card listens, which then waits its 15 s.
  player->device.Restart();
  Vendors(R"({"tapsell": {"failing": ["showNative"]}})");
  player->Until("NativeBannerView", 40);
  // The limit of 16 seconds leaves one second beyond the 15 that the card waits by itself.
  player->Until([&] { return !OnScreen::IsShown("NativeBannerView"); }, "the card to close", 16);
  EXPECT_EQ(CountLogged("[NativeBannerView] No ad was drawn within 15s; closing."), 1);
  EXPECT_EQ(CountLogged("Native show failed for 'default': tapsell refused showNative"), 1);
}

TEST_F(AdsJourneyTest, WithoutANativeAdThereIsNoCard) {
  ServeTheNativeCardAtALaterStart();
  // Only this network is without ads. The first one still fills, so WaitForAds() is met and the
  // missing card cannot be blamed on ads that had not started.
  Vendors(R"({"tapsell": {"fill": false}})");
  OpenMenu();
  WaitForAds();
  player->Wait(10);
  EXPECT_FALSE(OnScreen::IsShown("NativeBannerView"));
  EXPECT_EQ(NativeShows(), 0);
}

TEST_F(AdsJourneyTest, RemovedAdsLeaveNoCardBannerNorInterstitialButRewardedAdsStillPay) {
  Prefs::SetInt("IsAdPurchased", 1);
  ServeTheNativeCardAtALaterStart();
  // Level 8 is where interstitials begin, so the three wrong guesses below would bring one to a
  // player who had not removed ads.
  AtJourneyLevel(8);
  OpenMenu();
  WaitForAds();
  player->Wait(5);
  EXPECT_FALSE(Platform::BannerArea::IsShown());
  EXPECT_FALSE(Shows("Word games for every day"));
  EXPECT_FALSE(OnScreen::IsShown("NativeBannerView"));
  EXPECT_EQ(NativeShows(), 0);
  PlayJourneyLevel();
  for (int i = 0; i < 3; ++i) GuessWrong();
  player->Wait(1);
  EXPECT_FALSE(Shows("The game returns in"));
  WinTheLevel();
  const int before = Coins();
  player->TapWhenReady("AdButton");
  player->Until([] { return Shows("Reward earned"); }, "the reward", 15);
  player->Tap("CloseButton");
  player->Wait(3);
  EXPECT_GT(Coins(), before);
}

TEST_F(AdsJourneyTest, ABannerStandsBelowTheTabBar) {
  OpenMenu();
  WaitForAds();
  player->Until([] { return Platform::BannerArea::IsShown(); }, "the banner");
  EXPECT_TRUE(Shows("Word games for every day"));
  // The tap on the tab is part of the check: the bar has to stay within reach while the banner is
  // up.
  player->Tap("HomeTab");
}

TEST_F(AdsJourneyTest, AConsentPlatformThatNeverAnswersHoldsAdsFifteenSeconds) {
  Vendors(R"({"consent": {"hanging": ["update"]}})");
  OpenMenu();
  EXPECT_FALSE(Ads::AdManager::IsInitialized());
  const double waited = player->Until([] { return Ads::AdManager::IsInitialized(); }, "the ads", 30);
  // The 15 seconds are already running while OpenMenu() works, so the time measured from here on
  // is shorter. More than 8 seconds still shows that the ads were held back.
  EXPECT_GT(waited, 8);
  EXPECT_EQ(CountLogged("Google UMP did not respond within 15s"), 1);
  EXPECT_EQ(Journal::Read("mediation", "build").size(), 1);
}

TEST_F(AdsJourneyTest, WithoutBackendAndConsentAdsStartAfterSixtySeconds) {
  UsePhone({.hasBackend = false});
  Vendors(R"({"consent": {"hanging": ["update"]}})");
  OpenMenu();
  // The ads must not have started after 50 seconds and must start within 20 more, which brackets
  // the 60-second limit. The consent platform's own 15 seconds have long passed by then, so it is
  // the wait for the configuration that holds the ads.
  player->Wait(50);
  EXPECT_FALSE(Ads::AdManager::IsInitialized());
  player->Until([] { return Ads::AdManager::IsInitialized(); }, "the ads", 20);
  EXPECT_EQ(CountLogged("Remote config timeout after 60s"), 1);
}

TEST_F(AdsJourneyTest, TheConsentFormAsksThePlayerBeforeAdsStart) {
  Vendors(R"({"consent": {"formRequired": true}})");
  OpenMenu();
  player->Until([] { return Shows("Your privacy"); }, "the privacy form");
  player->Wait(5);
  EXPECT_FALSE(Ads::AdManager::IsInitialized()) << "ads wait for the player's choice";
  player->Back();
  player->Wait(1);
  EXPECT_TRUE(Shows("Your privacy")) << "the form must be answered";
  EXPECT_THAT(OnScreen::Panels(), Not(Contains("QuitConfirmView"))) << "the back key reaches nothing behind it";
  player->Tap("AcceptButton");
  WaitForAds();
  // A single recorded choice, the tap on AcceptButton, shows that the back key was not taken for
  // an answer.
  EXPECT_EQ(Journal::Read("consent", "choice").size(), 1);
}

TEST_F(AdsJourneyTest, WhereConsentIsAskedTheSettingsOpenThePrivacyChoicesAgain) {
  Vendors(R"({"consent": {"formRequired": true}})");
  OpenMenu();
  player->Until([] { return Shows("Your privacy"); }, "the privacy form");
  player->Tap("AcceptButton");
  WaitForAds();
  int decisions = 0;
  // Added only after the first choice has been made, so that decisions counts nothing but the
  // choice made in the settings.
  Ads::ConsentsHandler::OnAuthorizationDecided->Add(Callback::Unowned([&decisions] { ++decisions; }));

  player->TapWhenReady("SettingButton");
  player->Until("SettingView");
  player->TapWhenReady("PrivacyButton");
  player->Until([] { return Shows("Your privacy"); }, "the privacy options");
  player->Tap("NecessaryButton");
  player->Wait(1);
  EXPECT_EQ(Journal::Read("consent", "choice").size(), 2);
  // NecessaryButton is recorded as a choice that was not accepted; the last line of the journal is
  // the one made in the settings.
  EXPECT_THAT(Journal::Read("consent", "choice").back()["accepted"], false);
  EXPECT_EQ(decisions, 1) << "the new choice is applied";
}

// The platform keeps the answer: later starts report it and ask nothing, until a tester's reset or a damaged record.
TEST_F(AdsJourneyTest, ThePrivacyChoiceIsKeptFromOneStartToTheNext) {
  Vendors(R"({"consent": {"formRequired": true}})");
  OpenMenu();
  player->Until([] { return Shows("Your privacy"); }, "the privacy form");
  player->Tap("NecessaryButton");
  WaitForAds();
  EXPECT_FALSE(Ads::ConsentsHandler::IsPersonalizedAdsConsentGranted());

  const struct {
    const char* start;
    std::function<void()> before;
    bool asks;
  } starts[] = {{"the next start", [] {}, false},
                {"a damaged record", [] { Prefs::SetString("ConsentForm.Choice", "{garbage"); }, true},
                {"the debug reset", [] { Prefs::SetInt("BH_Analytics_UserDebugMode", 1); }, true}};
  for (const auto& each : starts) {
    // The stored values are changed while the old run still stands, so that the start which
    // follows finds them.
    each.before();
    player->device.Restart();
    Vendors(R"({"consent": {"formRequired": true}})");
    OpenMenu();
    player->Wait(3);
    EXPECT_EQ(Shows("Your privacy"), each.asks) << each.start;
    if (each.asks) {
      player->Tap("AcceptButton");
      WaitForAds();
      EXPECT_TRUE(Ads::ConsentsHandler::IsPersonalizedAdsConsentGranted()) << each.start;
      // A tester's start brings the weekly board's test prize.
      if (std::string_view(each.start) == "the debug reset") player->TapWhenReady("ClaimButton");
      // The choice is turned back to the necessary one through the settings, so that the next
      // start begins with a refusal on record. Consent found granted in the next case can then
      // come only from the answer given in that case.
      player->TapWhenReady("SettingButton");
      player->Until("SettingView");
      player->TapWhenReady("PrivacyButton");
      player->Tap("NecessaryButton");
      player->Wait(0.5);
    } else {
      EXPECT_TRUE(Ads::AdManager::IsInitialized()) << each.start;
      EXPECT_FALSE(Ads::ConsentsHandler::IsPersonalizedAdsConsentGranted()) << each.start << " reports the choice";
    }
  }
  // One choice comes before the loop, none at the next start, and two at each of the other starts,
  // one on the form and one in the settings: 1 + 0 + 2 + 2 = 5.
  EXPECT_EQ(Journal::Read("consent", "choice").size(), 5);
}

TEST_F(AdsJourneyTest, TheSettingsOfferNoPrivacyChoicesWhereNoneAreAsked) {
  OpenMenu();
  player->TapWhenReady("SettingButton");
  player->Until("SettingView");
  // Finding LanguageButton shows that the settings' buttons are listed at all, without which the
  // missing PrivacyButton would prove nothing.
  EXPECT_THAT(OnScreen::Buttons(), Contains("LanguageButton"));
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("PrivacyButton")));
}

TEST_F(AdsJourneyTest, APlatformThatCannotSayWhetherItHasPrivacyChoicesHidesTheirButton) {
  // The form itself works and is answered as usual. Only the question whether there are privacy
  // options throws, so the failure concerns the settings' button alone.
  Vendors(R"({"consent": {"formRequired": true, "failing": ["privacyOptions"]}})");
  OpenMenu();
  player->Until([] { return Shows("Your privacy"); }, "the privacy form");
  player->Tap("AcceptButton");
  player->TapWhenReady("SettingButton");
  player->Until("SettingView");
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("PrivacyButton")));
  EXPECT_EQ(
      CountLogged("Google UMP privacy button setup failed: consent refused privacyOptions. Hiding privacy button."), 1);
}

TEST_F(AdsJourneyTest, ATesterChoosesOneAdNetworkInTheSettingsAndAutoAgain) {
  Prefs::SetInt("DebugMode", 1);
  // Stored before the menu opens, so that the ads start with this name in place. WaitForAds() then
  // shows that a name matching no network does not keep them from starting.
  Prefs::SetString("BH_Ads_DebugMediation", "NoLongerBuilt");
  OpenMenu();
  WaitForAds();
  const auto openSettings = [this] {
    player->TapWhenReady("SettingButton");
    player->Until("SettingView");
  };
  // While the list is closed, the chooser shows only its choice.
  openSettings();
  EXPECT_TRUE(Shows("Auto")) << "a network that is gone chooses none";
  player->TapWhenReady("MediationChooser");
  player->Tap("TapsellPlus");
  EXPECT_EQ(Ads::AdsPrefs::DebugMediation(), "TapsellPlus");
  EXPECT_EQ(CountLogged("SetMediation: arg0=2, DebugMediation='TapsellPlus'"), 1);

  player->Tap("CloseButton");
  openSettings();
  EXPECT_TRUE(Shows("TapsellPlus")) << "the stored choice";
  EXPECT_FALSE(Shows("Auto"));
  player->TapWhenReady("MediationChooser");
  player->Tap("Auto");
  EXPECT_EQ(Ads::AdsPrefs::DebugMediation(), "");
}

// On a phone the privacy form and the ads are their vendors' and speak the phone's language, which may not be the
// game's.
TEST_F(AdsJourneyTest, ThePrivacyFormAndTheAdsSpeakThePhonesLanguageNotTheGames) {
  // In the first case a Persian phone runs an English game and the texts must be Persian. In the
  // second the phone is German and the game Persian, and the texts are English, so a phone
  // language other than Persian gets English and not the game's language.
  const struct {
    const char* phone;
    bool persianGame;
    const char* title;
    const char* otherTitle;
    const char* banner;
    const char* otherBanner;
  } cases[] = {{"Persian", false, "حریم خصوصی تو", "Your privacy", "بازی با کلمه‌ها برای هر روز",
                "Word games for every day"},
               {"German", true, "Your privacy", "حریم خصوصی تو", "Word games for every day",
                "بازی با کلمه‌ها برای هر روز"}};
  for (const auto& each : cases) {
    UsePhone({.dataFolder = DataFolder() / each.phone, .phoneLanguage = each.phone});
    BeAnEnglishPlayerPastTheLessons();
    if (each.persianGame) Prefs::SetString("BH_Language_Current", R"({"name":2,"isRTL":true})");
    Vendors(R"({"consent": {"formRequired": true}})");
    player->Until([&] { return Shows(each.title); }, "the privacy form");
    EXPECT_FALSE(Shows(each.otherTitle)) << each.phone;
    player->Tap("AcceptButton");
    player->Until([&] { return Shows(each.banner); }, "the banner");
    EXPECT_FALSE(Shows(each.otherBanner)) << each.phone;
  }
}

TEST_F(AdsJourneyTest, ANetworkWithoutAdsRefusesTheOfferWithAHint) {
  // Both networks have to be without ads. With only the first one empty, the second would serve
  // the offer and pay for it.
  Vendors(R"({"mediation": {"fill": false}, "tapsell": {"fill": false}})");
  AtJourneyLevel(3);
  OpenMenu();
  player->Until([] { return Ads::AdManager::IsInitialized(); }, "the ads");
  PlayJourneyLevel();
  WinTheLevel();
  const int before = Coins();
  player->TapWhenReady("AdButton");
  player->Wait(0.5);
  EXPECT_TRUE(Shows("No video is ready yet"));
  EXPECT_FALSE(Shows("Your reward in"));
  EXPECT_EQ(Coins(), before);
}

// A network that throws when asked to show has failed the show: the player hears that no video is ready, and the
// offer stays to be tried again.
TEST_F(AdsJourneyTest, ANetworkThatThrowsOnAShowRefusesTheOfferWithAHint) {
  // In the second case the first network has no ads, so that the offer reaches the second one,
  // whose show call then throws.
  const struct {
    const char* network;
    const char* vendors;
  } cases[] = {{"the first network", R"({"mediation": {"failing": ["show"]}})"},
               {"the second network", R"({"mediation": {"fill": false}, "tapsell": {"failing": ["show"]}})"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.network);
    OnAPhoneOfItsOwn(each.network, each.vendors);
    const int before = WinALevelThatOffersAnAd();
    // The second tap shows that a refused offer is neither used up nor left waiting for an ad that
    // never opened.
    for (int tap = 0; tap < 2; ++tap) {
      player->TapWhenReady("AdButton");
      player->Wait(0.5);
      EXPECT_TRUE(Shows("No video is ready yet")) << "tap " << tap;
      EXPECT_EQ(TheAd(), nullptr);
      player->Wait(3);
    }
    EXPECT_EQ(Coins(), before);
    EXPECT_THAT(OnScreen::Panels(), Contains("JourneyWinView"));
  }
}

// A network that throws when asked to start or to load has failed that once: it is asked again as after its own
// failure, and serves once it works. One that throws on showing its banner has failed the show.
TEST_F(AdsJourneyTest, ANetworkThatThrowsWhenAskedToStartOrLoadIsAskedAgainAndServesOnceItWorks) {
  // While one network fails, the other is kept without ads, so that the 20 seconds without a
  // rewarded ad are down to that failure alone.
  const struct {
    const char* failure;
    const char* failing;
    const char* working;
  } cases[] = {{"a start", R"({"mediation": {"failing": ["build"]}, "tapsell": {"fill": false}})",
                R"({"mediation": {"failing": []}})"},
               {"a load", R"({"mediation": {"fill": false}, "tapsell": {"failing": ["request"]}})",
                R"({"tapsell": {"failing": []}})"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.failure);
    OnAPhoneOfItsOwn(each.failure, each.failing);
    OpenMenu();
    player->Wait(20);
    EXPECT_FALSE(Ads::AdManager::CanShowRewardVideo());
    Vendors(each.working);
    // The limit is well above the usual 30 seconds because a network that failed is asked again
    // only after a delay.
    player->Until([] { return Ads::AdManager::CanShowRewardVideo(); }, "a rewarded ad", 70);
  }

  // Without ads from the first network the banner falls to the second, whose showBanner throws.
  // Its rewarded ads still load, so WaitForAds() is met.
  OnAPhoneOfItsOwn("a banner", R"({"mediation": {"fill": false}, "tapsell": {"failing": ["showBanner"]}})");
  OpenMenu();
  WaitForAds();
  EXPECT_FALSE(Platform::BannerArea::IsShown());
  // At least one and not exactly one, as the banner may be tried again while the test waits for
  // the ads.
  EXPECT_GE(CountLogged("[TapsellPlusMediation] Banner show failed: tapsell refused showBanner"), 1);
}

TEST_F(AdsJourneyTest, WhenTheFirstNetworkHasNoAdTheNextOneServesAndPays) {
  Vendors(R"({"mediation": {"fill": false}})");
  const int before = WinALevelThatOffersAnAd();
  player->TapWhenReady("AdButton");
  player->Tap("A short break");
  player->Until([] { return Shows("Reward earned"); }, "the second network's ad", 10);
  player->Tap("CloseButton");
  player->Wait(3);
  EXPECT_GT(Coins(), before);
  // The show stands in this network's own journal, which tells that the second network served the
  // ad and not the first.
  EXPECT_THAT(Journal::Read("tapsell", "show"), testing::SizeIs(1));
  EXPECT_EQ(CountEvents("firebase", "Show_Video_Click"), 1) << "a tap on its card";
}

// Starts from the plain journey, with no player set up and no configuration sent to the backend,
// so that the game opens by asking for the language.
class AdsFirstStartJourneyTest : public JourneyTest {
 protected:
  AdsFirstStartJourneyTest() { Prefs::DeleteKey("IsAdPurchased"); }
};

TEST_F(AdsFirstStartJourneyTest, AfterAFirstStartLanguageChangeTheAdsHaveStartedExactlyOnce) {
  player->Until("ChangeLanguage");
  player->Wait(5);
  ASSERT_TRUE(Ads::AdManager::IsInitialized()) << "the ads start while the language is asked";
  player->TapWhenReady("EnglishButton");
  player->Until("Menu");
  // Leaves time for a second start of the ads to show itself, should the change of language have
  // set one off.
  player->Wait(20);
  // The change of language rebuilds the ad manager while the network is already running. Were the
  // new manager to start everything again, the build, the initialization line and the consent line
  // would be found twice.
  EXPECT_EQ(Journal::Read("mediation", "build").size(), 1);
  EXPECT_EQ(CountLogged("Mediation Initialized: CAS"), 1);
  EXPECT_EQ(CountLogged("Handling Google UMP"), 1);
  EXPECT_TRUE(Ads::AdManager::CanShowRewardVideo()) << "the rebuilt manager serves from the started network";
}

}  // namespace
}  // namespace Brackenhold::Testing
