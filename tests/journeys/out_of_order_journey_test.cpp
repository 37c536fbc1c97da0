// The game played in orders that no plan and no monkey takes on purpose: a tap twice as fast as the screen answers on
// whatever pays or charges, the back key at every moment of a scene change or a panel's pop-in, the language changed
// in the middle of a level, the window resized during play, and the backend gone for part of a level.
#include <functional>

#include "engine/localization/localization.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "game/words/word_validator_cached.h"
#include "journeys/soak_journey_test.h"
#include "support/row_name.h"

namespace Brackenhold::Testing {
namespace {

using OnScreen::Reaches;

/// What a tap on a button that pays or charges may change.
struct Account {
  Progress progress;
  int hints = 0;
  int removeLetters = 0;
  int skips = 0;
  int marathonStreak = 0;
  /// On the Journey level being played: its guesses and what its hints have given.
  std::size_t guesses = 0;
  std::size_t revealedLetters = 0;
  std::size_t removedLetters = 0;

  static Account Stored() {
    const Json level = StoredRecord("Journey_Key_English");
    return {.progress = Progress::Stored(),
            .hints = StoredBalance("Hint"),
            .removeLetters = StoredBalance("Remove_Letter"),
            .skips = StoredBalance("Skip_level"),
            .marathonStreak = StoredRecord("PlayerLevelInfo_English")["CurrentMarathonStreak"].AsInt().value_or(0),
            .guesses = level["guesses"].Size(),
            .revealedLetters = level["revealedLetters"].Size(),
            .removedLetters = level["removedLetters"].Size()};
  }

  friend bool operator==(const Account& one, const Account& other) {
    const auto fields = [](const Account& account) {
      const Progress& stored = account.progress;
      return std::tuple(stored.level, stored.coins, stored.hearts, stored.xp, stored.maxAttempts, account.hints,
                        account.removeLetters, account.skips, account.marathonStreak, account.guesses,
                        account.revealedLetters, account.removedLetters);
    };
    return fields(one) == fields(other);
  }
  friend void PrintTo(const Account& account, std::ostream* out) {
    const Progress& stored = account.progress;
    *out << fmt::format(
        "level {}, {} coins, {} hearts, {} XP, {} guesses allowed, {} hints, {} removals, {} skips, streak {}; {} "
        "guesses made, {} letters revealed and {} removed",
        stored.level, stored.coins, stored.hearts, stored.xp, stored.maxAttempts, account.hints, account.removeLetters,
        account.skips, account.marathonStreak, account.guesses, account.revealedLetters, account.removedLetters);
  }
};

class OutOfOrderJourneyTest : public SoakJourneyTest {
 protected:
  static constexpr int kLevel = 24;

  OutOfOrderJourneyTest() { PrepareProfile(); }

  /// An English player past the lessons, at a Journey level that asks for no rating, with coins and no ability in
  /// stock, who has bought the interstitials away.
  static void PrepareProfile() {
    BeAnEnglishPlayerPastTheLessons();
    Prefs::SetInt("IsAdPurchased", 1);
    AtJourneyLevel(kLevel);
    SetBalance("Coin", 5000);
    for (const char* ability : {"Hint", "Remove_Letter", "Skip_level"}) SetBalance(ability, 0);
  }

  /// Wrong guesses until the offer of more.
  void RunOutOfGuesses() {
    for (const std::string& miss : Misses(6)) player->Guess(miss);
    player->Until("NoGuessView", 4);
  }

  /// Watches each ad to the end of its countdown and closes it, until none is left.
  void WatchTheAds() {
    const auto anAd = [] {
      const Node* ad = Scenes::Everything().FindDescendant("FullScreenAd");
      return ad && ad->IsActiveInHierarchy();
    };
    const auto atItsEnd = [] {
      return Shows(Localization::Translate("Ads/RewardEarned")) || Shows(Localization::Translate("Ads/CanClose"));
    };
    for (int ad = 0; ad < 4 && anAd(); ++ad) {
      player->Until(atItsEnd, "the ad's end", 40);
      player->Tap("CloseButton");
      player->Wait(0.5);
    }
  }
};

// ---- A double tap on what pays or charges does what one tap does.

enum class Place { Board, OfferOfGuesses, JourneyWin, MarathonWin, OfferToSaveTheStreak, OfferOfHearts, JourneyLost };

struct PayingButton {
  const char* name;
  Place place;
  const char* button;
  /// An ability is bought anew by each tap; anything else is bought once.
  bool eachTapBuys = false;
};

class DoubleTapJourneyTest : public OutOfOrderJourneyTest, public testing::WithParamInterface<PayingButton> {
 protected:
  enum class Taps { One, TwoApart, Double };

  /// What a player has after tapping the button so, on a phone of its own.
  Account AfterTaps(Taps taps) {
    UsePhone({.dataFolder = DataFolder().parent_path() / fmt::format("taps-{}", static_cast<int>(taps))});
    PrepareProfile();
    Reach(GetParam().place);
    beforeTaps = Account::Stored();
    if (taps == Taps::Double) {
      DoubleTap(GetParam().button);
    } else {
      player->TapWhenReady(GetParam().button);
      if (taps == Taps::TwoApart) player->Wait(2);
      if (taps == Taps::TwoApart) player->TapWhenReady(GetParam().button);
    }
    player->Wait(1);
    WatchTheAds();
    player->Wait(3);
    return Account::Stored();
  }

  Account beforeTaps;

  void Reach(Place place) {
    switch (place) {
      case Place::Board: return Open("JourneyButton");
      case Place::OfferOfGuesses: Open("JourneyButton"); return RunOutOfGuesses();
      case Place::JourneyWin:
      case Place::MarathonWin:
        Open(place == Place::JourneyWin ? "JourneyButton" : "MarathonButton");
        player->Guess(Answer());
        player->Until(place == Place::JourneyWin ? "JourneyWinView" : "MarathonWinView", 10);
        return;
      case Place::OfferToSaveTheStreak:
        Prefs::SetString("PlayerLevelInfo_English",
                         fmt::format(R"({{"CurrentJourneyLevel":{},"CurrentMarathonStreak":4}})", kLevel));
        Open("MarathonButton");
        RunOutOfGuesses();
        player->TapWhenReady("NoThanksButton");
        player->Until("MarathonSaveStreak", 6);
        return;
      case Place::JourneyLost:
        Open("JourneyButton");
        RunOutOfGuesses();
        player->TapWhenReady("NoThanksButton");
        player->Until("JourneyFailedView", 6);
        return;
      case Place::OfferOfHearts:
        SetBalance("Heart", 0);
        player->Until("Menu");
        player->TapWhenReady("JourneyButton");
        player->Until("NoHeartView");
        return;
    }
  }
};

TEST_P(DoubleTapJourneyTest, PaysAndChargesWhatItsTapsWouldDoApart) {
  const Account apart = AfterTaps(GetParam().eachTapBuys ? Taps::TwoApart : Taps::One);
  ASSERT_NE(apart, beforeTaps) << "the tap bought nothing";
  EXPECT_EQ(AfterTaps(Taps::Double), apart);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DoubleTapJourneyTest,
                         testing::Values(PayingButton{"Lamp", Place::Board, "LampButton", true},
                                         PayingButton{"Dart", Place::Board, "DartButton", true},
                                         PayingButton{"BuyGuesses", Place::OfferOfGuesses, "BuyButton"},
                                         PayingButton{"WatchForGuesses", Place::OfferOfGuesses, "AdButton"},
                                         PayingButton{"JourneyNext", Place::JourneyWin, "NextButton"},
                                         PayingButton{"JourneyWatchForMore", Place::JourneyWin, "AdButton"},
                                         PayingButton{"MarathonNext", Place::MarathonWin, "NextButton"},
                                         PayingButton{"SaveTheStreak", Place::OfferToSaveTheStreak, "BuyButton"},
                                         PayingButton{"WatchToSaveTheStreak", Place::OfferToSaveTheStreak, "AdButton"},
                                         PayingButton{"BuyHearts", Place::OfferOfHearts, "BuyButton"},
                                         PayingButton{"RetryALostLevel", Place::JourneyLost, "RetryButton"}),
                         RowName{});

// Without the coins, a double tap asks once for more: one shortage view, and the offer stays to be taken or declined.
TEST_F(OutOfOrderJourneyTest, ADoubleTapOnWhatCannotBePaidOpensOneShortageView) {
  SetBalance("Coin", 20);
  Open("JourneyButton");
  RunOutOfGuesses();
  DoubleTap("BuyButton");
  player->Wait(2);
  EXPECT_EQ(std::ranges::count(OnScreen::Panels(), "NoCoinView"), 1) << Text::Join(OnScreen::Panels(), ", ");
  player->TapWhenReady("NotNowButton");
  player->Wait(1);
  EXPECT_THAT(OnScreen::Panels(), testing::Not(testing::Contains("NoCoinView")));
  player->TapWhenReady("NoThanksButton");
  player->Until("JourneyFailedView", 6);
  EXPECT_EQ(Progress::Stored().coins, 20);
}

// ---- A game killed at any frame of a purchase keeps all of it or none of it.

class KilledPurchaseJourneyTest : public DoubleTapJourneyTest {};

TEST_P(KilledPurchaseJourneyTest, LeavesWhatWasThereBeforeOrAllThatWasBought) {
  Reach(GetParam().place);
  const Account before = Account::Stored();
  player->TapWhenReady(GetParam().button);
  for (int frame = 0; frame < 40; ++frame) {
    KeepWhatAKillWouldLeave();
    player->device.RunFrame();
  }
  const Account bought = Account::Stored();
  ASSERT_NE(bought, before) << "the tap bought nothing";
  for (const Path& folder : std::exchange(killed, {})) {
    SCOPED_TRACE(folder.filename().string());
    UsePhone({.dataFolder = folder});
    const Account left = Account::Stored();
    EXPECT_THAT(left, testing::AnyOf(before, bought));
    player->Until("Menu");
    ExpectNoNegativeBalance();
  }
}

INSTANTIATE_TEST_SUITE_P(Purchases, KilledPurchaseJourneyTest,
                         testing::Values(PayingButton{"Lamp", Place::Board, "LampButton"},
                                         PayingButton{"Dart", Place::Board, "DartButton"},
                                         PayingButton{"BuyHearts", Place::OfferOfHearts, "BuyButton"},
                                         PayingButton{"SaveTheStreak", Place::OfferToSaveTheStreak, "BuyButton"}),
                         RowName{});

// ---- The back key, or a second tap, at every moment of a change of scene or a panel's pop-in.

enum class Start { Menu, Settings, Languages, Board, Pause, LastGuess, Answer, Won, Lost };

struct Moment {
  const char* name;
  Start start;
  /// What sets the change going.
  const char* tap;
  /// The panel whose pop-in the back key falls into, when the tap opens one only later.
  const char* panel = nullptr;
};

class InterruptedChangeJourneyTest : public OutOfOrderJourneyTest, public testing::WithParamInterface<Moment> {
 protected:
  void Reach(Start start) {
    if (start == Start::Menu || start == Start::Settings || start == Start::Languages) {
      FindTheMenu();
      if (start == Start::Menu) return;
      player->TapWhenReady("SettingButton");
      player->Until("SettingView");
      if (start == Start::Settings) return;
      player->TapWhenReady("LanguageButton");
      player->Until("ChangeLanguage");
      return;
    }
    if (!OnScreen::IsShown("Main") || !Reaches("SubmitButton")) Open("JourneyButton");
    WaitForBoard();
    if (start == Start::Pause) {
      player->TapWhenReady("PauseButton");
      player->Until("PauseView");
    }
    const int level = Game::loadLevelVariable->Value().CurrentLevel;
    if (start == Start::LastGuess && Game::loadLevelVariable->Value().CurrentAttempt() < 5) {
      const std::vector<std::string> misses = Misses(5);
      for (int miss = Game::loadLevelVariable->Value().CurrentAttempt(); miss < 5; ++miss) player->Guess(misses[miss]);
    }
    if (start == Start::LastGuess) player->Type(Misses(6)[5]);
    if (start == Start::Answer) player->Type(Answer());
    ASSERT_EQ(Game::loadLevelVariable->Value().CurrentLevel, level);
    if (start == Start::Won) {
      player->Guess(Answer());
      player->Until("JourneyWinView", 10);
    }
    if (start == Start::Lost) {
      RunOutOfGuesses();
      player->TapWhenReady("NoThanksButton");
      player->Until("JourneyFailedView", 6);
    }
  }

  /// Sets each change going from its start, and interrupts it after more and more frames; the game then plays on.
  void InterruptEachMoment(const std::function<void(Vec2 tapped, int frames)>& interrupt) {
    const Moment& moment = GetParam();
    for (const int frames : {0, 1, 3, 8, 21, 55}) {
      SCOPED_TRACE(fmt::format("{} frames after {}", frames, moment.panel ? moment.panel : moment.tap));
      Reach(moment.start);
      if (HasFatalFailure()) return;
      player->Until([&] { return Reaches(moment.tap); }, moment.tap);
      const std::optional<Vec2> point = OnScreen::TapPointOf(moment.tap);
      ASSERT_TRUE(point.has_value()) << moment.tap;
      player->TapAt(*point);
      if (moment.panel) {
        player->Until([&] { return OnScreen::IsOpen(moment.panel); }, moment.panel, 10);
      }
      for (int frame = 0; frame < frames; ++frame) player->device.RunFrame();
      interrupt(*point, frames);
      ExpectASettledScreen(frames);
    }
    FindTheMenu();
    Open("JourneyButton");
    player->Guess(Answer());
    player->Until("JourneyWinView", 10);
    ExpectNoNegativeBalance();
  }

  /// The panels that the key closed stood in front of all that stay. The splash in front hides a change of scene,
  /// which takes every panel with it.
  static void ExpectOnlyTheFrontClosed(const std::vector<std::string>& before, int frames) {
    if (!before.empty() && before.back() == "SplashScreenView") return;
    const std::vector<std::string> after = OnScreen::Panels();
    std::size_t stays = 0;
    while (stays < before.size() && std::ranges::count(after, before[stays]) > 0) ++stays;
    const bool closedBehind = std::any_of(before.begin() + static_cast<std::ptrdiff_t>(stays), before.end(),
                                          [&](const std::string& id) { return std::ranges::count(after, id) > 0; });
    EXPECT_FALSE(closedBehind) << "the back key at frame " << frames << " closed a covered panel: from "
                               << Text::Join(before, ", ") << " to " << Text::Join(after, ", ");
  }

  /// Whatever the back key did, the screen that stands is whole: no panel twice, and something to tap on it.
  void ExpectASettledScreen(int frames) {
    player->Wait(3);
    std::vector<std::string> panels = OnScreen::Panels();
    std::ranges::sort(panels);
    EXPECT_EQ(std::ranges::adjacent_find(panels), panels.end())
        << "a panel twice after the back key at frame " << frames << ": " << Text::Join(OnScreen::Panels(), ", ");
    std::vector<std::string> buttons = OnScreen::Buttons();
    std::erase(buttons, "Overlay");
    std::erase(buttons, "BannerAd");
    EXPECT_FALSE(buttons.empty()) << "nothing to tap after the back key at frame " << frames << " on "
                                  << Scenes::Active().name << " with " << Text::Join(OnScreen::Panels(), ", ");
    if (OnScreen::IsShown("Main") && OnScreen::Panels() == std::vector<std::string>{"KeyboardEnglish"}) {
      EXPECT_TRUE(Reaches("SubmitButton") && Reaches("PauseButton")) << "a locked board at frame " << frames;
    }
  }
};

TEST_P(InterruptedChangeJourneyTest, ByTheBackKeyClosesNothingBehindAndTheGamePlaysOn) {
  InterruptEachMoment([this](Vec2, int frames) {
    const std::vector<std::string> before = OnScreen::Panels();
    player->Back();
    ExpectOnlyTheFrontClosed(before, frames);
  });
}

TEST_P(InterruptedChangeJourneyTest, ByASecondTapLeavesAWholeScreenAndTheGamePlaysOn) {
  InterruptEachMoment([this](Vec2 tapped, int) { player->TapAt(tapped); });
}

INSTANTIATE_TEST_SUITE_P(
    Moments, InterruptedChangeJourneyTest,
    testing::Values(
        Moment{"IntoJourney", Start::Menu, "JourneyButton"}, Moment{"IntoMarathon", Start::Menu, "MarathonButton"},
        Moment{"Settings", Start::Menu, "SettingButton"}, Moment{"Languages", Start::Settings, "LanguageButton"},
        Moment{"IntoPersian", Start::Languages, "PersianButton"},
        Moment{"BackIntoEnglish", Start::Languages, "EnglishButton"}, Moment{"Pause", Start::Board, "PauseButton"},
        Moment{"HomeFromPause", Start::Pause, "HomeButton"}, Moment{"ResumeFromPause", Start::Pause, "ResumeButton"},
        Moment{"OutOfGuesses", Start::LastGuess, "SubmitButton", "NoGuessView"},
        Moment{"Win", Start::Answer, "SubmitButton", "JourneyWinView"}, Moment{"NextLevel", Start::Won, "NextButton"},
        Moment{"HomeFromTheWin", Start::Won, "HomeButton"}, Moment{"Retry", Start::Lost, "RetryButton"},
        Moment{"HomeFromTheLoss", Start::Lost, "HomeButton"},
        Moment{"HardModeGuide", Start::Pause, "HardModeGuideButton"},
        Moment{"HowToPlay", Start::Pause, "TutorialButton"},
        Moment{"FeedbackFromPause", Start::Pause, "FeedbackButton"},
        Moment{"WordFromPause", Start::Pause, "WordSuggestionButton"},
        Moment{"FeedbackFromSettings", Start::Settings, "FeedbackButton"},
        Moment{"Support", Start::Settings, "SupportButton"}),
    RowName{});

// ---- The first language chosen with a finger that taps twice, or with the back key right after: the game starts
// once, in that language.

TEST_F(OutOfOrderJourneyTest, TheFirstLanguageChoiceInterruptedReachesTheMenuInThatLanguageOnce) {
  for (const bool tapsAgain : {false, true}) {
    for (const int frames : {0, 1, 3, 8, 21}) {
      SCOPED_TRACE(fmt::format("{} {} frames after the choice", tapsAgain ? "a second tap" : "the back key", frames));
      UsePhone({.dataFolder = DataFolder().parent_path() / fmt::format("first-{}-{}", tapsAgain, frames)});
      MarkTutorialsDone();
      Prefs::SetInt("IsAdPurchased", 1);
      player->Until("ChangeLanguage");
      player->Until([] { return Reaches("PersianButton"); }, "the choice");
      const std::optional<Vec2> persian = OnScreen::TapPointOf("PersianButton");
      ASSERT_TRUE(persian.has_value());
      player->TapAt(*persian);
      for (int frame = 0; frame < frames; ++frame) player->device.RunFrame();
      tapsAgain ? player->TapAt(*persian) : player->Back();
      player->Until("Menu", 15);
      player->Wait(3);
      // A back key that lands once the menu stands asks whether to leave, as it does on the menu.
      if (!tapsAgain && OnScreen::IsShown("QuitConfirmView")) player->TapWhenReady("CancelButton");
      player->Wait(1);
      EXPECT_TRUE(Shows("سفر"));
      EXPECT_THAT(OnScreen::Panels(), testing::IsEmpty());
      EXPECT_EQ(Prefs::GetString("Intro_Key"), R"({"isChangeLanguageShown":true})");
    }
  }
}

// ---- The back key while an ad covers the game.

// The ad, not the game behind it, has the screen: the key changes nothing under it (once the ad's count of 5 s is over
// it closes the ad, as its button does), and the offer pays for a watched ad once, or stays for one that was not.
TEST_F(OutOfOrderJourneyTest, TheBackKeyDuringAnAdChangesNothingBehindItAndAWatchedAdPaysOnce) {
  for (const int frames : {0, 30, 120, 240, 330}) {
    SCOPED_TRACE(fmt::format("the back key {} frames into the ad", frames));
    UsePhone({.dataFolder = DataFolder().parent_path() / fmt::format("ad-{}", frames)});
    PrepareProfile();
    Open("JourneyButton");
    RunOutOfGuesses();
    player->TapWhenReady("AdButton");
    player->Until([] { return Scenes::Everything().FindDescendant("FullScreenAd") != nullptr; }, "the ad", 10);
    for (int frame = 0; frame < frames; ++frame) player->device.RunFrame();
    const std::vector<std::string> before = OnScreen::Panels();
    player->Back();
    player->Wait(0.5);
    if (frames < 5 * 60) {
      EXPECT_EQ(OnScreen::Panels(), before);
    } else {
      EXPECT_EQ(Scenes::Everything().FindDescendant("FullScreenAd"), nullptr) << "closed after its count";
    }
    WatchTheAds();
    player->Wait(2);
    const bool paid = Game::loadLevelVariable->Value().AllowedAttempts() == 8;
    EXPECT_NE(paid, OnScreen::IsShown("NoGuessView"));
    EXPECT_EQ(Progress::Stored().maxAttempts, paid ? 8 : 6);
  }
}

// ---- The language changed in the middle of a level.

struct UnfinishedRound {
  const char* name;
  const char* modeButton;
  const char* saveKey;
};

class LanguageSwitchJourneyTest : public OutOfOrderJourneyTest, public testing::WithParamInterface<UnfinishedRound> {
 protected:
  void SwitchLanguage(std::string_view languageButton) {
    FindTheMenu();
    player->TapWhenReady("SettingButton");
    player->TapWhenReady("LanguageButton");
    player->Until("ChangeLanguage");
    player->TapWhenReady(languageButton);
    player->Until("Menu");
  }

  static Json EnglishSave() { return StoredRecord(fmt::format("{}_English", GetParam().saveKey)); }
};

// Bought guesses and the guesses made come back with the level, whatever was played in the other language meanwhile,
// and the win pays what it pays without the interruption: 10, for a word found with bought guesses.
TEST_P(LanguageSwitchJourneyTest, ARoundLeftForTheOtherLanguageComesBackWholeAndPaysOnce) {
  Prefs::SetString("PlayerLevelInfo_English",
                   fmt::format(R"({{"CurrentJourneyLevel":{},"CurrentMarathonStreak":4}})", kLevel));
  Open(GetParam().modeButton);
  const std::string answer = Answer();
  RunOutOfGuesses();
  player->TapWhenReady("BuyButton");
  WaitForBoard();
  player->Guess(Misses(7)[6]);
  GoHomeFromTheBoard();
  const Json left = EnglishSave();
  ASSERT_EQ(left["guesses"].Size(), 7U);

  SwitchLanguage("PersianButton");
  Open(GetParam().modeButton);
  const std::u16string persianAnswer = Game::loadLevelVariable->Value().CurrentWord;
  for (const std::u16string& word :
       Game::WordValidatorCached::GetLoadedWordsForLanguageLength("Persian", static_cast<int>(persianAnswer.size()))) {
    if (word == persianAnswer) continue;
    player->Guess(Text::ToUtf8(word));
    break;
  }
  GoHomeFromTheBoard();
  SwitchLanguage("EnglishButton");

  const Account before = Account::Stored();
  Open(GetParam().modeButton);
  EXPECT_EQ(Answer(), answer);
  EXPECT_EQ(EnglishSave()["guesses"], left["guesses"]);
  EXPECT_EQ(Game::loadLevelVariable->Value().AllowedAttempts(), 8);
  player->Guess(answer);
  player->Until(std::string(GetParam().modeButton) == "JourneyButton" ? "JourneyWinView" : "MarathonWinView", 10);
  player->TapWhenReady("NextButton");
  WaitForBoard();
  const Account after = Account::Stored();
  EXPECT_EQ(after.progress.coins - before.progress.coins, 10);
  EXPECT_EQ(after.progress.xp - before.progress.xp, 10);
}

INSTANTIATE_TEST_SUITE_P(Modes, LanguageSwitchJourneyTest,
                         testing::Values(UnfinishedRound{"Journey", "JourneyButton", "Journey_Key"},
                                         UnfinishedRound{"Marathon", "MarathonButton", "Marathon_Key"}),
                         RowName{});

// ---- The window resized in the middle of a level.

TEST_F(OutOfOrderJourneyTest, AWindowResizedDuringALevelKeepsTheBoardWholeAndPlayable) {
  Open("JourneyButton");
  player->Guess(Misses(1)[0]);
  const std::string answer = Answer();
  for (const Vec2 window : {Vec2(468, 832), Vec2(468, 1092), Vec2(600, 800), Vec2(468, 1013)}) {
    SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
    Screen::Resize(window);
    player->Wait(0.5);
    std::vector<Rect> parts;
    for (const char* name : {"PauseButton", "KeyQ", "KeyM", "SubmitButton", "LampButton", "DartButton"}) {
      const Node* node = Scenes::Everything().FindDescendant(name);
      ASSERT_NE(node, nullptr) << name;
      parts.push_back(node->WorldBounds());
      EXPECT_TRUE(Screen::SafeArea().Contains(parts.back().Center())) << name << " is off the window";
    }
    for (std::size_t part = 1; part < 4; ++part) EXPECT_FALSE(parts[part - 1].Overlaps(parts[part])) << part;
    EXPECT_THAT(OnScreen::Buttons(), testing::IsSupersetOf({"PauseButton", "SubmitButton", "KeyQ", "DeleteKey"}));
  }
  // Resized again while the row turns over.
  player->Type(answer);
  player->Tap("SubmitButton");
  player->Wait(0.3);
  Screen::Resize({468, 832});
  player->Until("JourneyWinView", 10);
  Screen::Resize({468, 1013});
  player->TapWhenReady("NextButton");
  WaitForBoard();
  EXPECT_EQ(Progress::Stored().level, kLevel + 1);
}

TEST_F(OutOfOrderJourneyTest, AWindowResizedUnderADialogKeepsItsButtonsOnTheWindow) {
  Open("JourneyButton");
  RunOutOfGuesses();
  for (const Vec2 window : {Vec2(468, 832), Vec2(600, 800), Vec2(468, 1092)}) {
    SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
    Screen::Resize(window);
    player->Wait(0.5);
    for (const char* name : {"BuyButton", "AdButton", "NoThanksButton", "CloseButton"}) {
      const std::optional<Vec2> point = OnScreen::TapPointOf(name);
      ASSERT_TRUE(point.has_value()) << name;
      EXPECT_TRUE(Screen::SafeArea().Contains(*point)) << name << " is off the window";
    }
  }
  player->TapWhenReady("BuyButton");
  WaitForBoard();
  EXPECT_EQ(Game::loadLevelVariable->Value().AllowedAttempts(), 8);
}

// ---- The backend gone for part of a level.

// Gone in the middle of a level, gone still when the game starts again on it, and back before its end: the level
// resumes with its guesses, the win pays as it would have, and the device stays the same player of the backend.
TEST_F(OutOfOrderJourneyTest, ABackendGoneForPartOfALevelLosesNothing) {
  Open("JourneyButton");
  player->Wait(5);
  const std::string playerId = Prefs::GetString("BH_Authentication_PlayerId");
  ASSERT_FALSE(playerId.empty());
  const std::vector<std::string> misses = Misses(2);
  player->Guess(misses[0]);
  player->device.SetOnline(false);
  player->Guess(misses[1]);
  player->device.Restart();
  Open("JourneyButton");
  EXPECT_EQ(Game::loadLevelVariable->Value().CurrentAttempt(), 2);

  const Account before = Account::Stored();
  player->device.SetOnline(true);
  player->Wait(20);
  player->Guess(Answer());
  player->Until("JourneyWinView", 10);
  player->TapWhenReady("NextButton");
  WaitForBoard();
  const Account won = Account::Stored();
  EXPECT_EQ(won.progress.level, kLevel + 1);
  EXPECT_EQ(won.progress.coins - before.progress.coins, 13);  // found at the third guess
  EXPECT_EQ(Prefs::GetString("BH_Authentication_PlayerId"), playerId);
}

}  // namespace
}  // namespace Brackenhold::Testing
