// The game played from a fresh profile as a player plays it: the language, every lesson as it comes, the privacy form,
// the ads, the views around a round, a few rounds lost on purpose, the day's daily word from the calendar that its
// lesson opens, coins bought in the shop, the Marathon once it opens, and with the backend duels with a friend on
// another phone (by an invite's code, a challenge from the lobby and its rematch), one against a bot, and the
// account's progress restored on a second phone. Only taps, keys and the back key move the game on; the hidden word
// is asked of the driver, and the store is only read.
//
// The player comes back day after day on a moving clock: the day's reward, the day's word on most days, the quests
// done (in the second week every quest of each day, for the streak's prize), the wheel's free spin, the first mosaic
// picture worked on with the day's free shards until it is finished, and a night away from the game between days, the
// phone put away or the game closed. The starter offer is declined at first and bought in the last week; after the
// last day the game stays closed for days, and the reminder with a gift opens it again.
//
// The normal test run plays a short form. LURBIN_PLAYTHROUGH=LEVELS:ROUNDS:DAYS sets the size (the quest week may add
// Journey levels); a new player's first four weeks are
//   LURBIN_PLAYTHROUGH=25:5:28 build/release/tests/journey_tests --gtest_filter='*Playthrough*'
// LURBIN_PLAYTHROUGH_WINDOW=WIDTHxHEIGHT plays in a window of another shape (phones run from 9:16, 468x832, to 9:21,
// 468x1092), LURBIN_PLAYTHROUGH_SHOTS=DIR keeps a picture of each new screen there, with the log and what the player
// did, and LURBIN_PLAYTHROUGH_TRACE=1 prints each step as it is taken.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "ads/ad_manager.h"
#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "drive/commands.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/scene/scenes.h"
#include "engine/storage/settings.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "game/board/grid/new_letter_cell.h"
#include "game/board/grid/new_words_table.h"
#include "game/records/game_mode.h"
#include "game/resources/resource_variable.h"
#include "game/words/word_validator_cached.h"
#include "journeys/duel_journey.h"
#include "journeys/second_phone.h"
#include "local_backend/backend.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_restoration_progress_codec.h"
#include "meta/mosaic/screens/views/shard_button.h"
#include "meta/shop/services/cards/coin_pack_card.h"
#include "meta/tutorial/core/tutorial_save_service.h"
#include "platform/clipboard.h"
#include "platform/desktop/ads/ad_screens.h"
#include "ui/framework/pager/page_swiper_controller.h"

namespace Brackenhold::Testing {
namespace {

using OnScreen::IsBoardBusy;
using OnScreen::IsOpen;
using OnScreen::Reaches;

struct Size {
  int journeyLevels = 12;
  int marathonRounds = 2;
  int days = 2;

  /// The Journey levels won by the end of that day: a new player plays most of them on the first day, then a few
  /// every day.
  int JourneyBy(int day) const {
    const int first = (journeyLevels * 2 + 2) / 3;
    if (day >= days) return journeyLevels;
    return first + (journeyLevels - first) * (day - 1) / std::max(1, days - 1);
  }
  int MarathonBy(int day) const { return day >= days ? marathonRounds : marathonRounds * day / days; }
};

Size SizeFromEnvironment() {
  const char* text = std::getenv("LURBIN_PLAYTHROUGH");
  if (!text) return {};
  Size size;
  if (std::sscanf(text, "%d:%d:%d", &size.journeyLevels, &size.marathonRounds, &size.days) < 2 || size.days < 1) {
    ADD_FAILURE() << "LEVELS:ROUNDS:DAYS";
  }
  return size;
}

/// The second week, in which the player does every quest of each day, for the quest streak's seventh-day prize.
bool IsTheQuestWeek(int day, const Size& size) { return size.days >= 14 && day >= 8 && day <= 14; }

/// The days whose word the player leaves alone: one a week, but not in the quest week, whose quests may ask for it.
bool SkipsTheDailyWord(int day, const Size& size) { return day % 7 == 3 && !IsTheQuestWeek(day, size); }

struct Phone {
  bool persian;
  bool online;
};

Vec2 WindowFromEnvironment() {
  Vec2 window{468, 1013};
  const char* text = std::getenv("LURBIN_PLAYTHROUGH_WINDOW");
  if (text && std::sscanf(text, "%fx%f", &window.x, &window.y) != 2) ADD_FAILURE() << "WIDTHxHEIGHT";
  return window;
}

void PrintTo(const Phone& phone, std::ostream* out) {
  *out << (phone.persian ? "Persian" : "English") << (phone.online ? " with the backend" : " offline");
}

std::string PhoneName(const testing::TestParamInfo<Phone>& info) {
  return std::string(info.param.persian ? "Persian" : "English") + (info.param.online ? "WithTheBackend" : "Offline");
}

/// What the player does with one round, chosen by its number so that every view comes up in a long enough run.
struct RoundPlan {
  enum class OutOfGuesses { BuyGuesses, WatchForGuesses, GiveUp };
  enum class AfterWin { Next, Home, WatchForMore, CloseTheAdEarly, ShareThenNext };
  enum class AfterLoss { Retry, Home };
  enum class Pause { None, Resume, ReadTheGuide, BackKey, Home };
  enum class SaveStreak { LetItGo, Pay, Watch };

  int misses = 0;
  /// Every guess wrong, until the board runs out of them.
  bool lose = false;
  OutOfGuesses outOfGuesses = OutOfGuesses::GiveUp;
  AfterLoss afterLoss = AfterLoss::Retry;
  AfterWin afterWin = AfterWin::Next;
  Pause pause = Pause::None;
  SaveStreak saveStreak = SaveStreak::LetItGo;
  bool lamp = false;
  bool dart = false;
  /// The first guess, a word that a quest asks for, when it is as long as the answer.
  std::string firstGuess;

  static RoundPlan Journey(int level) {
    RoundPlan plan{.misses = (level * 5) % 4};
    if (level == 5) plan = {.lose = true, .outOfGuesses = OutOfGuesses::BuyGuesses};
    if (level == 9) plan = {.lose = true, .outOfGuesses = OutOfGuesses::WatchForGuesses};
    if (level == 12) plan = {.lose = true, .afterLoss = AfterLoss::Retry};
    if (level == 19) plan = {.lose = true, .afterLoss = AfterLoss::Home};
    if (level % 7 == 0) plan.afterWin = AfterWin::Home;
    if (level == 4 || level == 16) plan.afterWin = AfterWin::WatchForMore;
    if (level == 11) plan.afterWin = AfterWin::CloseTheAdEarly;
    if (level == 6) plan.pause = Pause::ReadTheGuide;
    if (level == 8) plan.pause = Pause::BackKey;
    if (level == 15) plan.pause = Pause::Home;
    if (level == 13) plan.pause = Pause::Resume;
    plan.lamp = level == 10 || level == 17;
    return plan;
  }

  static RoundPlan Marathon(int round) {
    RoundPlan plan{.misses = round % 3};
    if (round == 2) plan = {.lose = true, .outOfGuesses = OutOfGuesses::WatchForGuesses};
    if (round == 3) plan = {.lose = true, .saveStreak = SaveStreak::Pay};
    if (round == 4) plan = {.lose = true, .afterLoss = AfterLoss::Retry};
    if (round == 5) plan.pause = Pause::Resume;
    if (round == 7) plan = {.lose = true, .saveStreak = SaveStreak::Watch};
    return plan;
  }
};

class PlaythroughJourneyTest : public JourneyTest, public testing::WithParamInterface<Phone> {
 protected:
  PlaythroughJourneyTest() {
    UsePhone({.hasBackend = GetParam().online, .windowSize = WindowFromEnvironment(), .showsPermissionSheet = true});
    Prefs::DeleteKey("IsAdPurchased");
    Prefs::DeleteKey("Daily_Reward");     // a fresh profile has taken no daily reward
    Prefs::DeleteKey("PurchaseRecords");  // and has yet to see the starter offer
    // A device whose consent platform asks the player.
    Settings::Override("vendors", Json::Parse(R"({"consent": {"formRequired": true}})"));
    if (const char* folder = std::getenv("LURBIN_PLAYTHROUGH_SHOTS")) {
      _shots = Path(folder) / PhoneName({GetParam(), 0});
      std::filesystem::create_directories(_shots);
    }
  }

  void TearDown() override {
    if (!_shots.empty()) {
      std::ofstream(_shots / "log.txt") << Text::Join(log, "\n") << "\n\n" << Text::Join(_trail, "\n") << "\n";
    }
    if (HasFailure()) {
      const auto last = std::span(_trail).last(std::min<std::size_t>(_trail.size(), 40));
      fmt::print(stderr, "What the player did last:\n{}\n", fmt::join(last, "\n"));
    }
    JourneyTest::TearDown();
  }

  /// A driver command on the phone in use: UsePhone replaces the phone, so nothing may keep the first one.
  Json Run(std::string_view line) { return Drive::Commands(*player, 1).Run(line); }

  /// For the story of a failure.
  void Did(std::string_view what) {
    _trail.push_back(fmt::format("{}: {}", ScreenName(), what));
    if (std::getenv("LURBIN_PLAYTHROUGH_TRACE")) fmt::print(stderr, "PLAYER {}\n", _trail.back());
  }

  // ---- The player's hands, which keep the story.

  void Tap(std::string_view name) {
    Did(fmt::format("tap {}", name));
    player->Tap(name);
  }
  void TapWhenReady(std::string_view name) {
    Did(fmt::format("press {}", name));
    player->TapWhenReady(name);
  }
  void TapWhere(std::string_view what, Vec2 point) {
    Did(fmt::format("tap where {}", what));
    player->TapAt(point);
  }
  void Guess(std::string_view word) {
    Did(fmt::format("guess {}", word));
    player->Guess(word);
  }
  void Back() {
    Did("back");
    player->Back();
  }

  void Play() {
    const Size size = SizeFromEnvironment();
    _size = size;
    for (int step = 0; journeyWins < size.journeyLevels || marathonRounds < size.marathonRounds || !_lastDayDone;
         ++step) {
      ASSERT_LT(step, 4000 * size.days) << "the playthrough is going round in circles";
      LookAtTheScreen();
      if (HasFatalFailure()) return;
      CheckThePrize();
      if (HandleInterruption()) continue;
      if (IsOpen("MosaicFillPanel")) {
        WorkOnThePicture();
        continue;
      }
      if (OnASidePage()) {
        ClaimAQuestAndGoHome();
        continue;
      }
      if (InMenu()) {
        // A player looks at the menu before choosing, and a lesson may begin meanwhile.
        player->Wait(1.5);
        if (!InMenu()) continue;
        if (!_claimedToday && DailyRewardIsReady()) {
          Tap("DailyRewardButton");
          player->Until("DailyReward", 3);
          continue;
        }
        if (!sawNotificationSettings && Level() > 2) {
          LookAtTheNotificationSettings();
          continue;
        }
        if (!_tookABreak && Level() > 10) {
          TakeABreak();
          continue;
        }
        if (coinPacksBought == 0 && Level() > 4 && Reaches("ShopTab")) {
          BuyCoinsInTheShop();
          continue;
        }
        if (offersBought == 0 && day >= OfferDay(size) && Reaches("SpecialOfferButton")) {
          TapWhenReady("SpecialOfferButton");
          player->Until("SpecialOfferPopup", 3);
          continue;
        }
        if (!_pictureToday && RegionsLeft() > 0 && IsMosaicOpen()) {
          OpenTheFirstPicture();
          continue;
        }
        if (Shown("QuestsBadge")) {
          Tap("QuestsTab");
          player->Wait(1);
          continue;
        }
        if (!_spunToday && WheelIsFree()) {
          SpinTheWheel();
          continue;
        }
        if (!_sawTheProfile && Level() > 2) {
          LookAtTheProfile();
          continue;
        }
        if (GetParam().online && _duelDays < 3 && _duelDays < day && Reaches("DuelsButton")) {
          PlayTheDaysDuel();
          continue;
        }
        if (!sawTheBoards && Level() > 3 && Reaches("LeaderboardTab")) {
          LookAtTheBoards();
          continue;
        }
        if (!_dailyToday && !SkipsTheDailyWord(day, size) && Reaches("DailyChallengeButton")) {
          Tap("DailyChallengeButton");
          player->Until("DailyChallengeCalendarView");
          continue;
        }
        const QuestWork work = IsTheQuestWeek(day, size) ? WorkForTheQuests() : QuestWork::None;
        if (work == QuestWork::Refresh) {
          RefreshTheEpicQuest();
          continue;
        }
        const bool marathon = (work == QuestWork::Marathon || marathonRounds < size.MarathonBy(day)) &&
                              work != QuestWork::Journey && Reaches("MarathonButton");
        const bool journey = work == QuestWork::Journey || (!marathon && journeyWins < size.JourneyBy(day));
        if (!journey && !marathon && day < size.days) {
          GoToBed();
          continue;
        }
        if (!journey && !marathon) {
          // The last day's rounds are played; a Marathon not yet open waits for more Journey levels.
          _lastDayDone = true;
          if (marathonRounds >= size.marathonRounds) continue;
        }
        TapWhenReady(journey || !Reaches("MarathonButton") ? "JourneyButton" : "MarathonButton");
        player->Until([] { return !InMenu(); }, "the way out of the menu");
        continue;
      }
      if (OnBoard()) {
        PlayOnBoard();
        continue;
      }
      if (HandleRoundView(size)) continue;
      Wait();
    }
  }

  // ---- What the player sees.

  static const Node* Shown(std::string_view name) {
    const Node* node = Scenes::Everything().FindDescendant(name);
    return node && node->IsActiveInHierarchy() ? node : nullptr;
  }

  static bool InMenu() {
    return Scenes::Active().name == "Menu" && Reaches("JourneyButton") &&
           std::ranges::all_of(OnScreen::Panels(), [](const std::string& id) { return id == "SplashScreenView"; });
  }

  /// A page of the home's tab bar other than the home, which a lesson may have opened.
  static bool OnASidePage() {
    return Scenes::Active().name == "Menu" && !Reaches("JourneyButton") && Reaches("HomeTab") &&
           std::ranges::all_of(OnScreen::Panels(), [](const std::string& id) { return id == "SplashScreenView"; });
  }

  static bool OnBoard() {
    return Scenes::Active().name == "Main" && Reaches("SubmitButton") && Reaches("PauseButton") && HasKeys() &&
           !IsBoardBusy() && !IsOpen("TutorView");
  }

  static bool HasKeys() { return IsOpen("KeyboardEnglish") || IsOpen("KeyboardPersian"); }

  static int FilledRows() {
    const auto* grid = Scenes::Find<Game::Board::NewWordsTable>();
    return grid ? grid->GetLastFilledWordIndex() + 1 : 0;
  }

  static bool IsMarathon() { return Game::gameModeVariable->Value() == Game::GameMode::Marathon; }
  static bool IsDaily() { return Game::gameModeVariable->Value() == Game::GameMode::DailyChallenge; }

  /// The guide's line, once it is typed out in full.
  static std::optional<std::string> GuideLine() {
    const Node* bubble = Shown("Bubble");
    const Label* line = bubble ? bubble->GetInChildren<Label>() : nullptr;
    if (!line || line->VisibleCharacters() < line->CharacterCount()) return std::nullopt;
    return line->Text();
  }

  /// The word that the guide asks for: in English the one in capitals, in Persian the one in quotes; the last one when
  /// it names two.
  std::optional<std::string> WordAskedFor(const std::string& line) {
    const std::size_t length = Answer().size();
    std::optional<std::string> asked;
    const std::u32string text = Text::ToUtf32(line);
    std::u32string word;
    bool quoted = false;
    const auto take = [&] {
      const std::u16string spelled = Text::ToUtf16(Text::ToUtf8(word));
      const bool capitals = !word.empty() && std::ranges::all_of(word, [](char32_t c) { return c >= 'A' && c <= 'Z'; });
      if ((capitals || quoted) && spelled.size() == length) asked = Text::ToUtf8(word);
      word.clear();
    };
    for (const char32_t c : text) {
      if (c == U'«') {
        quoted = true;
      } else if (c == U'»') {
        take();
        quoted = false;
      } else if (c == ' ' || c == '.' || c == ',' || c == '!' || c == '?') {
        if (!quoted) take();
      } else if (c != U'\u200C' || quoted) {
        word += c;
      }
    }
    take();
    return asked;
  }

  std::u16string Answer() { return Text::ToUtf16(Run("answer")["word"].ToString()); }

  static int Coins() { return StoredBalance("Coin"); }

  static int Level() {
    const std::string key = std::string("PlayerLevelInfo_") + std::string(Localization::Language());
    return StoredRecord(key)["CurrentJourneyLevel"].AsInt().value_or(1);
  }

  /// The number that a view shows under that node.
  static int ShownAmount(std::string_view node) {
    const Node* found = Shown(node);
    const Label* label = found ? found->GetInChildren<Label>() : nullptr;
    return label ? std::atoi(label->Text().c_str()) : -1;
  }

  // ---- Every new screen is looked at.

  std::string ScreenName() const {
    std::string name(Scenes::Active().name);
    // The home's other pages, which its tab bar and swipes show in the same scene.
    if (const auto* pager = Scenes::Find<Ui::PageSwiperController>(); pager && name == "Menu") {
      const Node* pages = pager->GetNode().FindDescendant("Pages");
      const std::vector<Node*> shown = pages ? pages->Children() : std::vector<Node*>{};
      const auto index = static_cast<std::size_t>(pager->CurrentPageIndex());
      if (index < shown.size() && shown[index]->Name() != "HomePage") name += "+" + shown[index]->Name();
    }
    for (const std::string& panel : OnScreen::Panels()) name += "+" + panel;
    if (Shown("FullScreenAd")) name += "+FullScreenAd";
    if (Shown("HouseAd")) name += "+HouseAd";
    if (Shown("ConsentForm")) name += "+ConsentForm";
    if (Shown("ReviewSheet")) name += "+ReviewSheet";
    if (Shown("NotificationPermissionSheet")) name += "+NotificationPermissionSheet";
    if (Shown("PurchaseSheet")) name += "+PurchaseSheet";
    if (Shown("CompletedPatternShine")) name += "+FinishedPicture";
    return name;
  }

  void LookAtTheScreen() {
    const std::string name = ScreenName();
    if (name == _lastScreen || Scenes::Active().name.empty()) return;
    _lastScreen = name;
    player->Wait(0.5);  // what a player takes in before acting
    const Json stats = Run("stats");
    EXPECT_EQ(stats["exceptions"].AsInt(), 0) << name;
    EXPECT_EQ(stats["missingTerms"].AsInt(), 0) << name << ": " << stats["missingTermNames"].Dump();
    EXPECT_EQ(stats["overflowingLabels"].AsInt(), 0) << name << ": " << stats["overflowingLabelTexts"].Dump();
    if (!_shots.empty() && _shotScreens.insert(name).second) {
      player->Shot(_shots / fmt::format("{:02}-{}.png", _shotScreens.size(), name));
    }
    // The screen where a fault first showed, whatever its name.
    const int faults = stats["overflowingLabels"].AsInt().value_or(0) + stats["missingTerms"].AsInt().value_or(0);
    if (!_shots.empty() && faults > std::exchange(_faultsSeen, faults)) {
      player->Shot(_shots / fmt::format("fault-{}-{}.png", faults, name));
    }
  }

  void Wait() {
    player->Wait(0.25);
    _waited += 0.25;
    if (_waited > Drive::Driver::kPatienceSeconds) {
      FAIL() << "Nothing to do for " << _waited << " s on " << ScreenName() << " with buttons "
             << Text::Join(OnScreen::Buttons(), ", ");
    }
  }

  // ---- What comes in between: the privacy form, ads and lessons.

  bool HandleInterruption() {
    if (Shown("NotificationPermissionSheet") && Reaches("AllowButton")) {
      Tap("AllowButton");
      ++permissionQuestions;
      return Acted();
    }
    if (Shown("ConsentForm") && Reaches("AcceptButton")) {
      Tap("AcceptButton");
      ++consentForms;
      return Acted();
    }
    if (const Node* ad = Shown("FullScreenAd")) return WatchTheAd(*ad);
    if (const Node* ad = Shown("HouseAd")) return WatchTheHouseAd(*ad);
    if (Shown("ReviewSheet")) return AnswerTheStore();
    if (IsOpen("ChangeLanguage") && Reaches("EnglishButton")) {
      Tap(GetParam().persian ? "PersianButton" : "EnglishButton");
      return Acted();
    }
    if (IsOpen("TutorView")) return FollowTheLesson();
    // A prize that the menu hands over, as the coins won in duels, may stand in front of the day's reward, which opens
    // at a start's first menu: the front one first.
    if (IsOpen("DailyReward") && !InFront("ClaimRewardView", "DailyReward")) return ClaimTheDay();
    if (IsOpen("SpecialOfferPopup") && Reaches("CloseButton")) {
      // The starter offer shows itself once a run, at a level start or at a menu's start that brings no day's
      // reward, over what the menu opens again, as the duels' lobby after a round; it stands behind the home's button
      // while its window runs: the player declines it at first and buys it in the last week.
      if (offersBought == 0 && day >= OfferDay(_size) && Reaches("BuyButton")) return BuyTheOffer();
      Tap("CloseButton");
      return Acted();
    }
    // A prize that the menu hands over may stand in front of the level-up, as a reminder's after a night away: the
    // front one first.
    if (IsOpen("LevelUpView") && !InFront("ClaimRewardView", "LevelUpView")) return ClaimTheLevel();
    if (IsOpen("ClaimRewardView")) return ClaimWhatTheMenuOffers();
    if (IsOpen("ClaimQuestStreakRewardView") && Reaches("ClaimButton")) {
      Tap("ClaimButton");
      ++questStreakRewards;
      return Acted();
    }
    return false;
  }

  /// Whether the panel `front` is open in front of `behind`.
  static bool InFront(std::string_view front, std::string_view behind) {
    const std::vector<std::string> panels = OnScreen::Panels();
    const auto at = [&](std::string_view id) { return std::ranges::find(panels, id); };
    return at(front) != panels.end() && at(behind) < at(front);
  }

  /// A prize that the menu hands over: the wheel's, a friend's coins, or the week's prize of the leaderboard.
  bool ClaimWhatTheMenuOffers() {
    if (!Reaches("ClaimButton")) return false;
    player->Wait(0.5);
    LookAtTheScreen();
    if (Shows(Localization::Translate("Msg/WeeklyLeaderboardPrizeReady"))) ++weeklyPrizes;
    const bool returnGift = Shows(Localization::Translate("Msg/ReturnNotificationPrizeReady"));
    const int coins = Coins();
    TapWhenReady("ClaimButton");
    player->Until([] { return !IsOpen("ClaimRewardView"); }, "the prize claimed", 5);
    if (returnGift) {
      player->Wait(1);
      ++returnGifts;
      returnGiftCoins += Coins() - coins;
    }
    // Not the round's prize.
    _coinsBeforeWin += Coins() - coins;
    return Acted();
  }

  // ---- Day after day.

  /// The days from the first day's word on that are not left alone.
  int DailyWordDays() const {
    if (!_firstDailyDay) return 0;
    int days = 0;
    for (int d = _firstDailyDay; d <= day; ++d) days += d == _firstDailyDay || !SkipsTheDailyWord(d, _size);
    return days;
  }

  /// The night: the phone put away with the game in the background, or every other night the game closed from the
  /// menu and opened again in the morning; the morning's hour moves a little from day to day.
  void GoToBed() {
    const std::int64_t now = DateTime::Now().ToUnixSeconds();
    constexpr std::int64_t kDay = 24 * 3600;
    const std::int64_t morning = (now / kDay + 1) * kDay + 8 * 3600 + (day % 4) * 1800;
    const auto away = static_cast<double>(morning - now);
    if (day % 2 == 0) {
      Did(fmt::format("put the phone away for {:.0f} hours", away / 3600));
      player->Background(away);
    } else {
      CloseTheGame();
      Did(fmt::format("sleep {:.0f} hours and open the game again", away / 3600));
      player->device.MoveClock(away, true);
      player->device.Restart();
    }
    if (_friend) _friend->Run(fmt::format("clock {:.0f} device", away));
    ++day;
    _claimedToday = false;
    _dailyToday = false;
    _questRefreshesToday = 0;
    _questRoundsToday = 0;
    _spunToday = false;
    _pictureToday = false;
    _freeShardClaimsToday = 0;
  }

  /// After the weeks of play the game stays closed for days: the phone shows the reminders that the game left, and
  /// the one with a gift of coins, opened, starts the game with it.
  void ComeBackFromAReminder() {
    CloseTheGame();
    constexpr double kAway = 6 * 24 * 3600;
    Did("stay away for six days");
    player->device.MoveClock(kAway, true);
    std::optional<int> opened;
    int coinsOffered = 0;
    const Json phone = Run("notifications");
    for (const Json& entry : phone["tray"].Items()) {
      const std::optional<Json> data = Json::TryParse(entry["data"].ToString());
      const int prize = data ? (*data)["prizeAmount"].AsInt().value_or(0) : 0;
      if (prize > coinsOffered) {
        coinsOffered = prize;
        opened = entry["id"].AsInt();
      }
    }
    ASSERT_TRUE(opened.has_value()) << "a reminder with a gift in the tray: " << phone["tray"].Dump();
    Did(fmt::format("open the reminder of {} coins", coinsOffered));
    Run(fmt::format("open {}", *opened));
    for (int step = 0; step < 200 && !(returnGifts > 0 && InMenu()); ++step) {
      LookAtTheScreen();
      if (!HandleInterruption()) player->Wait(0.5);
    }
    EXPECT_EQ(returnGifts, 1) << "the reminder's gift";
    EXPECT_EQ(returnGiftCoins, coinsOffered) << "the reminder's coins";
  }

  /// From the menu, with the back key and the question's Yes.
  void CloseTheGame() {
    Back();
    player->Until("QuitConfirmView");
    TapWhenReady("ConfirmButton");
    for (int frame = 0; !player->device.HasQuit(); ++frame) {
      ASSERT_LT(frame, 60) << "the game did not close";
      player->device.RunFrame();
    }
  }

  /// The home's wheel button marks the day's free spin.
  static bool WheelIsFree() {
    const Node* button = Shown("SpinnerHomeButton");
    const Node* badge = button ? button->FindDescendant("Badge") : nullptr;
    return badge && badge->IsActiveInHierarchy() && Reaches("SpinnerHomeButton");
  }

  /// The day's free spin, whose prize the menu then offers, and back to the home.
  void SpinTheWheel() {
    _spunToday = true;
    if (wheelSpins == 0) firstSpinDay = day;
    TapWhenReady("SpinnerHomeButton");
    player->Until("SpinnerView");
    player->Wait(1);
    LookAtTheScreen();
    TapWhenReady("FreeSpinButton");
    player->Until("ClaimRewardView", 15);
    ClaimWhatTheMenuOffers();
    ++wheelSpins;
    TapWhenReady("CloseButton");
    player->Until([] { return !IsOpen("SpinnerView"); }, "the wheel closed");
  }

  /// The player's level rose: the panel replays the XP, then its claim pays the level's rewards.
  bool ClaimTheLevel() {
    const char* button = Reaches("ClaimButton")      ? "ClaimButton"
                         : Reaches("ContinueButton") ? "ContinueButton"
                                                     : nullptr;
    if (!button) return false;
    const int coins = StoredBalance("Coin");
    Tap(button);
    player->Until([] { return !IsOpen("LevelUpView"); }, "the level-up closed", 5);
    EXPECT_GT(StoredBalance("Coin"), coins) << "the level's coins";
    // They are not the round's prize.
    _coinsBeforeWin += StoredBalance("Coin") - coins;
    ++levelsClaimed;
    return Acted();
  }

  /// The day's reward, by itself back in the menu or from the home's button: its coins come at once.
  bool ClaimTheDay() {
    player->Wait(0.6);  // the row comes in
    if (Reaches("ClaimButton") && !_claimedToday) {
      const int coins = StoredBalance("Coin");
      TapWhenReady("ClaimButton");
      player->Wait(1);
      EXPECT_GT(StoredBalance("Coin"), coins) << "the day's coins";
      _claimedToday = true;
      ++dailyRewardsClaimed;
      LookAtTheScreen();
    }
    TapWhenReady("CloseButton");
    return Acted();
  }

  /// What the home's daily reward button says.
  static bool DailyRewardIsReady() {
    const Node* button = Shown("DailyRewardButton");
    if (!button) return false;
    const auto labels = button->GetAllInChildren<Label>();
    return std::ranges::any_of(
        labels, [](const Label* label) { return label->PlainText() == Localization::Translate("Ready"); });
  }

  bool Acted() {
    _waited = 0;
    return true;
  }

  /// To its end, when the countdown has no digits left; an interstitial every other time closed at once.
  bool WatchTheAd(const Node& ad) {
    const bool countingDown = std::ranges::any_of(ad.GetAllInChildren<Label>(), [](const Label* label) {
      return std::ranges::any_of(label->Text(), [](char c) { return c >= '0' && c <= '9'; });
    });
    if (countingDown && !_closeAdEarly) {
      Wait();
      return true;
    }
    // By the ad's kind: its words are in the phone's language, which need not be the game's.
    const auto* shown = ad.Get<Platform::Desktop::FullScreenAd>();
    const bool watchedForItsReward = shown && shown->IsRewarded() && !_closeAdEarly;
    _closeAdEarly = false;
    ++(watchedForItsReward ? rewardedAdsWatched : otherAds);
    Tap("CloseButton");
    return Acted();
  }

  /// The game's own ad: its close button counts down and does nothing until the count is over.
  bool WatchTheHouseAd(const Node& ad) {
    const Node* count = ad.FindDescendant("CloseCount");
    if (count && count->IsActiveInHierarchy()) {
      Wait();
      return true;
    }
    const Node* title = ad.FindDescendant("AdTitle");
    const Label* label = title ? title->Get<Label>() : nullptr;
    EXPECT_TRUE(label && !label->Text().empty()) << "the house ad shows its group's title";
    ++houseAds;
    ++otherAds;
    Tap("CloseButton");
    return Acted();
  }

  /// The store's review sheet, after a high rating: the player gives the stars once more.
  bool AnswerTheStore() {
    if (!Reaches("Star_4")) return false;
    Tap("Star_4");
    Tap("SubmitButton");
    ++storeReviews;
    return Acted();
  }

  /// As the guide shows: on with its lines, a tap where its hand points, the word it asks for.
  bool FollowTheLesson() {
    const std::optional<std::string> line = GuideLine();
    if (line && *line != _lastShotLine) {
      _lastShotLine = *line;
      player->Wait(0.3);
      EXPECT_THAT(WhatTheGuideCovers(), testing::IsEmpty()) << "what this line is about: " << *line;
      if (!_shots.empty()) {
        player->Shot(_shots / fmt::format("L{:02}-{}.png", ++_lessonShots, ScreenName()));
        std::ofstream(_shots / "lines.txt", std::ios::app) << _lessonShots << " " << *line << "\n";
      }
    }
    if (line && Reaches("ContinueButton") && *line != _lastLine) {
      player->Wait(0.3);  // reading; a line that asks for something takes its button away at its end
      if (!Reaches("ContinueButton")) return true;
      _lastLine = *line;
      Tap("ContinueButton");
      ++linesRead;
      return Acted();
    }
    if (const Node* hand = Shown("Hand"); hand && line && !Reaches("ContinueButton")) {
      player->Wait(0.3);
      const Vec2 point = hand->WorldPosition();
      TapWhere("the hand points", point);
      ++handsFollowed;
      const std::string before = ScreenName();
      player->Until(
          [&] {
            const Node* still = Shown("Hand");
            return !still || still->WorldPosition() != point || ScreenName() != before;
          },
          "an answer to the tap where the hand points", 3);
      return Acted();
    }
    if (line && Scenes::Active().name == "Main" && Reaches("SubmitButton") && !IsBoardBusy()) {
      if (const std::optional<std::string> word = WordAskedFor(*line); word && *line != _lastLine) {
        _lastLine = *line;
        Guess(*word);
        return Acted();
      }
    }
    // Free play inside a lesson: the board is the player's.
    if (Scenes::Active().name == "Main" && Reaches("SubmitButton") && Reaches("PauseButton") && HasKeys() &&
        !IsBoardBusy()) {
      PlayOnBoard();
      return true;
    }
    Wait();
    return true;
  }

  /// The avatar in the menu's head opens the profile, with the player's statistics and their friends.
  void LookAtTheProfile() {
    _sawTheProfile = true;
    TapWhenReady("PlayerAvatar");
    player->Until("ProfileView");
    LookAtTheScreen();
    if (Pelm::Core::PelmServices::Ready()) {
      EXPECT_TRUE(Shows(Pelm::Core::PelmServices::UserInfo().name)) << "the name that the backend gave";
      ChooseANameAndAnAvatar();
    }
    TapWhenReady("FriendsTab");
    player->Wait(1);
    LookAtTheScreen();
    TapWhenReady("CloseButton");
    player->Until([] { return !IsOpen("ProfileView"); }, "the profile closed");
  }

  /// The profile's edit: the given name replaced by one of the player's own and an avatar picked, both saved for every
  /// screen and the backend (offline a name cannot be saved).
  void ChooseANameAndAnAvatar() {
    const std::string name = GetParam().persian ? "مینا" : "Mina 7";
    TapWhenReady("EditProfileButton");
    player->Until("ChangeNameView");
    player->Wait(0.5);
    LookAtTheScreen();
    // The tap selects the given name, which the typed one replaces.
    Tap("NameInput");
    Did(fmt::format("type {}", name));
    player->Type(name);
    TapWhenReady("Avatar_fox");
    TapWhenReady("SaveButton");
    player->Until([] { return !IsOpen("ChangeNameView"); }, "the name saved", 5);
    EXPECT_TRUE(Shows(name)) << "the new name on the profile";
    for (int frame = 0; frame < 600 && Pelm::Core::PelmServices::UserInfo().name != name; ++frame)
      player->device.RunFrame();
    EXPECT_EQ(Pelm::Core::PelmServices::UserInfo().name, name) << "the name on the backend";
    EXPECT_EQ(StoredRecord("Profile.Player")["profilePicUrl"].ToString(), "fox");
    namedAndPictured = true;
  }

  /// Whether a name is shown, whichever form of yeh its rows give it (the label draws each as the Persian one).
  static bool ShowsTheName(const std::string& name) {
    const auto fold = [](std::string text) {
      for (const char* yeh : {"\u064A", "\uFBFD"}) text = Text::Replace(text, yeh, "\u06CC");
      return text;
    };
    return std::ranges::any_of(OnScreen::Texts(),
                               [&](const std::string& shown) { return Text::Contains(fold(shown), fold(name)); });
  }

  /// The leaderboard's tab opens on the weekly board, with the player on it, and another player's row opens their
  /// public profile; offline it says that it cannot show one.
  void LookAtTheBoards() {
    sawTheBoards = true;
    // Others who played this week.
    if (GetParam().online) player->device.Backend().Run("seed-players", {"4"});
    TapWhenReady("LeaderboardTab");
    const auto part = [](std::string_view name) -> const Node* {
      const Node* page = Shown("LeaderboardPage");
      const Node* node = page ? page->FindDescendant(name) : nullptr;
      return node && node->IsActiveInHierarchy() ? node : nullptr;
    };
    // The player's row is pinned under the list, or stands in it in sight.
    const auto drawn = [] {
      return Reaches("LeaderboardPlayerRow") || Reaches("LeaderboardRow") || Reaches("LeaderboardRowWithPrize");
    };
    player->Until([&] { return part("Error") || drawn(); }, "the weekly board", 30);
    LookAtTheScreen();
    if (GetParam().online) {
      EXPECT_TRUE(ShowsTheName(Pelm::Core::PelmServices::UserInfo().name))
          << "the player's row on the weekly board: " << Text::Join(OnScreen::Texts(), " | ");
      EXPECT_FALSE(part("Error"));
      TapWhenReady(Reaches("LeaderboardRowWithPrize") ? "LeaderboardRowWithPrize" : "LeaderboardRow");
      player->Until("PublicProfileView");
      player->Wait(2);  // the published profile comes
      LookAtTheScreen();
      TapWhenReady("CloseButton");
      player->Until([] { return !IsOpen("PublicProfileView"); }, "the public profile closed");
    } else {
      EXPECT_TRUE(Shows(Localization::Translate("Msg/LeaderboardUnavailable")));
    }
    TapWhenReady("HomeTab");
    player->Until(InMenu, "back on the home");
  }

  /// Once the shop has opened: the cheapest coins, paid on the store's sheet, and back to the home.
  /// Links Google in the profile's account area.
  void LinkGoogleInTheProfile() {
    using Pelm::Core::Authentication::AuthenticationManager;
    TapWhenReady("PlayerAvatar");
    player->Until("ProfileView");
    TapWhenReady("OverviewTab");
    // The account area stands at the foot of the overview.
    for (int swipe = 0; swipe < 4 && !Reaches("GoogleLinkButton"); ++swipe) {
      Did("swipe the profile up");
      player->Drag({0.5f, 0.8f}, {0.5f, 0.3f});
      player->Wait(0.5);
    }
    TapWhenReady("GoogleLinkButton");
    player->Until([] { return AuthenticationManager::UserKnowinglyAuthenticated(); }, "the link to Google");
  }

  /// The account's progress found on a second phone: the first links Google in its profile and uploads; the second
  /// starts fresh in the same language, links the same account and restores it.
  void RestoreOnASecondPhone() {
    const int level = Level();
    OfferGoogle(*player);
    player->device.Restart();
    for (int step = 0; step < 200 && !InMenu(); ++step) {
      if (!HandleInterruption()) player->Wait(0.5);
    }
    LinkGoogleInTheProfile();
    TapWhenReady("CloseButton");
    player->Background(1);
    player->Until([] { return !Prefs::GetString(CloudSave::CloudSaveMiddleware::UploadCacheKey).empty(); },
                  "the upload of the first phone");

    const std::int64_t now = player->device.Clock().UtcTicks();
    UsePhone({.windowSize = WindowFromEnvironment(), .dataFolder = DataFolder().parent_path() / "second-phone"});
    // The second phone's clock reads the same day; the backend's time, which the first phone's nights moved on for
    // every phone, stays where it is.
    player->device.MoveClock(static_cast<double>(now - player->device.Clock().UtcTicks()) / kTicksPerSecond, false);
    MarkTutorialsDone();
    TakeThisWeeksDailyRewards();
    // The language, the privacy form and whatever else a first start asks.
    for (int step = 0; step < 200 && !InMenu(); ++step) {
      if (!HandleInterruption()) player->Wait(0.5);
    }
    ASSERT_TRUE(InMenu()) << "the second phone's menu";
    LinkGoogleInTheProfile();
    player->Until("RestoreSaveView");
    LookAtTheScreen();
    TapWhenReady("PrimaryButton");
    player->Until([] { return InMenu(); }, "the menu after the restore", 60);
    EXPECT_EQ(Level(), level) << "the second phone plays on at the first one's level";
    EXPECT_EQ(Prefs::GetInt(CloudSave::CloudSaveMiddleware::AwaitingDecisionKey), 0);
  }

  // ---- A friend on another phone, and duels.

  /// The friend's phone: a player of the same language past the lessons, on the same backend.
  SecondPhone& Friend() {
    if (_friend) return *_friend;
    _friend =
        std::make_unique<SecondPhone>(SecondPhone::Options{.dataFolder = DataFolder().parent_path() / "friend-phone",
                                                           .backendFolder = BackendFolder(),
                                                           .seed = 3,
                                                           .waitsAsTheWindow = player->device.WaitsAsTheWindow()});
    const bool persian = GetParam().persian;
    std::vector<std::pair<std::string, std::string>> ready = {
        {"BH_Language_Current", persian ? R"({"name":2,"isRTL":true})" : R"({"name":1,"isRTL":false})"},
        {"Intro_Key", R"({"isChangeLanguageShown":true})"},
        {persian ? "PlayerLevelInfo_Persian" : "PlayerLevelInfo_English", R"({"CurrentJourneyLevel":6})"},
        {"Profile.NameChosen", "1"},
        {"IsAdPurchased", "1"}};
    for (const Meta::Tutorial::TutorialId id : EnumValues<Meta::Tutorial::TutorialId>()) {
      ready.emplace_back(Meta::Tutorial::TutorialSaveService::StateKey(id),
                         std::to_string(static_cast<int>(Meta::Tutorial::TutorialState::Completed)));
    }
    _friend->Prepare(ready);
    // The friend's phone reads the same day as the player's.
    const std::int64_t seconds = (player->device.Clock().UtcTicks() - VirtualClock::kDefaultStart) / kTicksPerSecond;
    if (seconds > 0) _friend->Run(fmt::format("clock {} device", seconds));
    _friend->Run("until Menu");
    _friend->Run("wait 3");
    return *_friend;
  }

  /// The friend's screen: its scene, panels, texts and the buttons a tap reaches.
  Json FriendsScreen() { return Friend().Run("screen"); }

  /// The player copies their code in the settings and sends it to the friend, who pastes it on their friends page;
  /// the player accepts the request on their own.
  void MakeAFriend() {
    TapWhenReady("SettingButton");
    player->Until("SettingView");
    TapWhenReady("CopyCodeButton");
    const std::string code = Pelm::Core::PelmServices::UserInfo().public_id;
    Back();
    player->Until([] { return !IsOpen("SettingView"); }, "the settings closed");
    SecondPhone& other = Friend();
    other.Run("clipboard " + Text::Join(Text::Split(Service<Platform::IClipboard>().Text(), "\n"), " "));
    other.Run("press PlayerAvatar");
    other.Run("until ProfileView");
    other.Run("press FriendsTab");
    other.Run("wait 1");
    other.Run("press PasteButton");
    other.Run("press SendButton");
    other.Run("wait 2");
    other.Run("press CloseButton");
    TapWhenReady("PlayerAvatar");
    player->Until("ProfileView");
    TapWhenReady("FriendsTab");
    player->Until([] { return Reaches("AcceptButton"); }, "the friend's request", 150);
    LookAtTheScreen();
    TapWhenReady("AcceptButton");
    player->Until([] { return Shows(Localization::Translate("Friends/Msg/NowFriends")); }, "the new friend", 5);
    LookAtTheScreen();
    TapWhenReady("CloseButton");
    player->Until([] { return !IsOpen("ProfileView"); }, "the profile closed");
    EXPECT_FALSE(code.empty());
    befriended = true;
  }

  /// The duels of a day, from the duels' opening: on the first day one with the friend by an invite's code, on the
  /// second a random search that a bot fills, on the third a challenge of the friend from the lobby and the rematch
  /// that the friend asks for on its match-over; each played to its end on both phones.
  void PlayTheDaysDuel() {
    if (!befriended) MakeAFriend();
    TapWhenReady("DuelsButton");
    player->Until("DuelsLobbyView");
    LookAtTheScreen();
    if (IsOpen("ChangeNameView")) {
      TapWhenReady("SaveButton");
      player->Until([] { return !IsOpen("ChangeNameView"); }, "the name chosen");
    }
    const int hearts = StoredBalance("Heart");
    const int duelDay = _duelDays++;
    const bool withTheFriend = duelDay != 1;
    if (duelDay == 0) {
      InviteTheFriendByCode();
    } else if (duelDay == 1) {
      SearchForAnOpponent();
    } else {
      ChallengeTheFriend();
    }
    // The heart goes once the server has answered the start.
    for (int frame = 0; frame < 180 && StoredBalance("Heart") != hearts - 1; ++frame) player->device.RunFrame();
    EXPECT_EQ(StoredBalance("Heart"), hearts - 1) << "a duel's start costs a heart";
    PlayTheDuelToItsEnd(withTheFriend);
    ++duelsPlayed;
    if (duelDay == 2) {
      AcceptTheFriendsRematch();
      PlayTheDuelToItsEnd(true);
      ++duelsPlayed;
      ++rematches;
    }
    // From the match-over to the lobby, and home.
    TapWhenReady("NextButton");
    for (int step = 0; step < 20 && !InMenu(); ++step) {
      if (HandleInterruption()) continue;
      if (IsOpen("DuelsLobbyView") && Reaches("CloseButton")) Tap("CloseButton");
      player->Wait(1);
    }
    ASSERT_TRUE(InMenu()) << "the menu after the duel";
    if (withTheFriend) LeaveTheDuelOnTheFriendsPhone();
  }

  /// From the lobby's start, the friend's row: the player picks the first word, and the friend finds the duel in
  /// their lobby.
  void ChallengeTheFriend() {
    TapWhenReady("StartButton");
    player->Wait(1);
    LookAtTheScreen();
    TapWhenReady("Friend_" + FriendsAccount()["public_id"].ToString());
    player->Until([this] { return !LiveDuel().IsNull(); }, "the challenge under way", 5);
    ++challenges;
  }

  /// On both match-overs: the friend asks for a rematch, for a heart, and picks first; the player's rematch on the
  /// same duel joins it for nothing.
  void AcceptTheFriendsRematch() {
    const std::string ended = _duelId;
    On(false, "press RematchButton");
    Friend().Run("wait 2");
    const int hearts = StoredBalance("Heart");
    TapWhenReady("RematchButton");
    player->Until(
        [&] {
          const Json live = LiveDuel();
          return !live.IsNull() && live["id"].ToString() != ended;
        },
        "the rematch", 5);
    player->Wait(1);
    LookAtTheScreen();
    EXPECT_EQ(StoredBalance("Heart"), hearts) << "the friend's rematch is joined for nothing";
  }

  /// A waiting room's invite, whose code the friend types into their lobby.
  void InviteTheFriendByCode() {
    TapWhenReady("StartButton");
    LookAtTheScreen();
    TapWhenReady("InviteButton");
    player->Wait(1);
    if (Reaches("ShareButton")) Tap("ShareButton");
    const std::string code = RoomCodeIn(Service<Platform::IClipboard>().Text());
    ASSERT_FALSE(code.empty());
    SecondPhone& other = Friend();
    TypeTheCodeOn(other, code);
    other.Run("wait 2");
    // A stranger's room asks first; a friend's opens at once.
    if (Lists(FriendsScreen()["buttons"], "ConfirmButton")) other.Run("press ConfirmButton");
    other.Run("wait 3");
    player->Until([] { return !Reaches("InviteButton"); }, "the friend in the duel", 30);
  }

  /// Nobody else searches: the server seats a bot, which plays its turns by itself.
  void SearchForAnOpponent() {
    TapWhenReady("StartButton");
    TapWhenReady("RandomButton");
    player->Wait(1);
    LookAtTheScreen();
    player->Until([] { return !IsOpen("DuelSearchView"); }, "the bot", 60);
    ++botDuels;
  }

  /// Back to the friend's menu, past what it offers meanwhile: the day's reward is taken once.
  void LeaveTheDuelOnTheFriendsPhone() {
    // The match-over first, by its own way back once its intro has shown it; then the ended duel is deleted, so that
    // the next one's card is the only one finished.
    On(false, "press NextButton");
    On(false, "wait 1");
    On(false, "press Finished/DeleteButton");
    On(false, "wait 1");
    if (Lists(FriendsScreen()["buttons"], "ConfirmButton")) On(false, "press ConfirmButton");
    bool claimed = false;
    for (int step = 0; step < 15; ++step) {
      const Json screen = FriendsScreen();
      const Json& buttons = screen["buttons"];
      if (screen["scene"].AsString() == "Menu" && screen["panels"].Items().empty()) return;
      if (Lists(buttons, "NextButton")) {
        On(false, "tap NextButton");
      } else if (Lists(buttons, "ClaimButton") && !std::exchange(claimed, true)) {
        On(false, "tap ClaimButton");
      } else if (Lists(buttons, "CloseButton")) {
        On(false, "tap CloseButton");
      } else {
        On(false, "back");
      }
      On(false, "wait 1");
    }
    ADD_FAILURE() << "the friend's phone did not come back to its menu";
  }

  /// The backend's record of the friend's player.
  Json FriendsAccount() const { return OtherPlayerRow(*player); }

  /// The player's duel that is still being played, as the backend keeps it.
  Json LiveDuel() { return LiveDuelOf(*player, Pelm::Core::PelmServices::UserInfo().uuid); }

  /// Both phones play their turns until the player's match-over: each sets the medium word it is offered and
  /// guesses the other's, after a miss or two so that the rounds score differently.
  void PlayTheDuelToItsEnd(bool withTheFriend) {
    _duelId = LiveDuel()["id"].ToString();
    std::vector<DuelSide> sides = {PlayersSide()};
    if (withTheFriend) sides.push_back(FriendsSide());
    Testing::PlayTheDuelToItsEnd(*player, _duelId, sides, 600);
  }

  /// The player's part in a duel, past what comes between its moves; the player refreshes the lobby for its cards.
  DuelSide PlayersSide() {
    return {.uuid = Pelm::Core::PelmServices::UserInfo().uuid,
            .misses = &PlayersMisses,
            .screen = [this] { return Run("screen"); },
            .run = [this](std::string_view command) { On(true, command); },
            .openTheTurn = [this](const Json& /*screen*/) { OpenTheTurnOnARefreshedLobby(true); },
            .openTheEndedDuel =
                [this](const std::string& card) {
                  // The friend's last move ended it while the player waited in the lobby.
                  if (!Reaches(card + "/OpenButton")) {
                    On(true, "wait 0.5");
                    return;
                  }
                  On(true, "press " + card + "/OpenButton");
                  On(true, "wait 2");
                },
            .aside =
                [this](const Json& /*screen*/, bool /*itsTurn*/) {
                  LookAtTheScreen();
                  return HandleInterruption();
                },
            .seesTheEnd = [this] { LookAtTheScreen(); }};
  }

  /// The friend's part: once the duel has ended, the friend opens it from their lobby, as its push or badge would
  /// have them, and between their moves a challenge that finds them on their menu or a prize comes first.
  DuelSide FriendsSide() {
    return {.uuid = FriendsAccount()["uuid"].ToString(),
            .misses = &FriendsMisses,
            .screen = [this] { return FriendsScreen(); },
            .run = [this](std::string_view command) { On(false, command); },
            .openTheTurn = [this](const Json& /*screen*/) { OpenTheTurnOnARefreshedLobby(false); },
            .openTheEndedDuel =
                [this](const std::string& card) {
                  On(false, "press RefreshButton");
                  On(false, "wait 1");
                  On(false, "press " + card + "/OpenButton");
                  On(false, "wait 2");
                },
            .aside = [this](const Json& screen, bool itsTurn) { return FriendsAside(screen, itsTurn); }};
  }

  /// The turn's card stands under "Your turn" once the lobby has heard of it.
  void OpenTheTurnOnARefreshedLobby(bool mine) {
    On(mine, "press RefreshButton");
    On(mine, "wait 1");
    if (!Lists((mine ? Run("screen") : FriendsScreen())["buttons"], "OpenButton")) return;
    On(mine, "press YourTurn/OpenButton");
    On(mine, "wait 2");  // the board comes, or the picker
  }

  bool FriendsAside(const Json& screen, bool itsTurn) {
    const Json& panels = screen["panels"];
    if (itsTurn && screen["scene"].AsString() == "Menu" && panels.Items().empty()) {
      // A challenge finds the friend on their menu: they look in their duels.
      On(false, "press DuelsButton");
      On(false, "wait 1");
      return true;
    }
    if ((Lists(panels, "LevelUpView") || Lists(panels, "ClaimRewardView")) && Lists(screen["buttons"], "ClaimButton")) {
      On(false, "press ClaimButton");
      return true;
    }
    return false;
  }

  /// A driver command on one of the two phones, kept in the story.
  Json On(bool mine, std::string_view command) {
    Did(fmt::format("{}{}", mine ? "" : "friend: ", command));
    return mine ? Run(command) : Friend().Run(command);
  }

  /// The player misses the round's word once in every other round, the friend in every third.
  static int PlayersMisses(int round) { return round % 2; }
  static int FriendsMisses(int round) { return round % 3 == 0 ? 1 : 0; }

  void BuyCoinsInTheShop() {
    TapWhenReady("ShopTab");
    player->Wait(1);
    LookAtTheScreen();
    const Meta::Shop::CoinPackCard* pack = nullptr;
    for (const auto* card : Scenes::FindAll<Meta::Shop::CoinPackCard>()) {
      if (card->ProductId() == "com.brackenhold.lurbin.coinpack1" && card->GetNode().IsActiveInHierarchy()) pack = card;
    }
    ASSERT_NE(pack, nullptr) << "the shop shows its coins";
    const int coins = Coins();
    TapWhere("the 1,000 coins' price", pack->GetNode().FindDescendant("BuyButton")->WorldBounds().Center());
    player->Wait(0.5);
    LookAtTheScreen();
    Tap("StoreBuyButton");
    player->Wait(1.5);
    EXPECT_EQ(Coins(), coins + 1000) << "the coins bought";
    ++coinPacksBought;
    TapWhenReady("HomeTab");
    player->Wait(1);
  }

  /// The state of each of the day's quests, easy, medium and epic: 1 once done, 2 once claimed.
  static std::vector<int> QuestStates() {
    std::vector<int> states;
    // The record is held here: a range-for over a member of a temporary would read it after it is gone.
    const Json record = StoredRecord("Quests");
    for (const Json& quest : record["quests"].Items()) states.push_back(quest["state"].AsInt().value_or(0));
    return states;
  }

  /// The ids of the day's quests that are still open, and the control value of each.
  static std::map<std::string, std::string> OpenQuests() {
    std::map<std::string, std::string> open;
    const Json record = StoredRecord("Quests");
    for (const Json& quest : record["quests"].Items()) {
      if (quest["state"].AsInt().value_or(0) == 0) open[quest["questId"].ToString()] = quest["controlValue"].ToString();
    }
    return open;
  }

  enum class QuestWork { None, Refresh, Journey, Marathon };

  /// What the day's open quests ask of the player in the quest week: a round of the Journey does most of them; the
  /// epic quests of hard mode and of the day's Plus word, and one that a few rounds did not finish, are refreshed for
  /// another.
  QuestWork WorkForTheQuests() const {
    const std::map<std::string, std::string> open = OpenQuests();
    if (open.empty()) return QuestWork::None;
    const bool epicLeftAside = open.contains("hard_mode_win_2") || open.contains("daily_plus_win_1") ||
                               (_questRoundsToday >= 6 && QuestStates().size() == 3 && QuestStates()[2] == 0);
    if (epicLeftAside && _questRefreshesToday < 5) return QuestWork::Refresh;
    if (open.contains("marathon_win_2") && Reaches("MarathonButton")) return QuestWork::Marathon;
    return QuestWork::Journey;
  }

  /// A round that does what the open quests ask: the answer at once (a first guess with green letters, a win within
  /// few tries), the lamp and the dart once, the quest's word first, guesses bought with coins after running out,
  /// the prize watched for more or the result shared.
  static RoundPlan PlanForTheQuests(const std::u16string& answer) {
    const std::map<std::string, std::string> open = OpenQuests();
    RoundPlan plan;
    plan.lamp = open.contains("lamp_1");
    plan.dart = open.contains("dart_1");
    if (const auto word = open.find("first_guess_word");
        word != open.end() && Text::ToUtf16(word->second).size() == answer.size()) {
      plan.firstGuess = word->second;
    }
    if (open.contains("spend_coins_100")) {
      plan.lose = true;
      plan.outOfGuesses = RoundPlan::OutOfGuesses::BuyGuesses;
    }
    if (open.contains("multiply_win_2")) plan.afterWin = RoundPlan::AfterWin::WatchForMore;
    if (open.contains("share_1")) plan.afterWin = RoundPlan::AfterWin::ShareThenNext;
    return plan;
  }

  /// The epic quest's card offers another quest for coins.
  void RefreshTheEpicQuest() {
    ++_questRefreshesToday;
    _questRoundsToday = 0;
    TapWhenReady("QuestsTab");
    player->Wait(1);
    if (!Reaches("RefreshButton")) {
      Did("swipe the quests up");
      player->Drag({0.5f, 0.75f}, {0.5f, 0.35f});
      player->Wait(1);
    }
    TapWhenReady("RefreshButton");
    player->Until("QuestRefreshView", 3);
    player->Wait(0.5);
    LookAtTheScreen();
    TapWhenReady("PayCoinRefreshButton");
    player->Until([] { return !IsOpen("QuestRefreshView"); }, "the quest refreshed", 5);
    ++questsRefreshed;
    TapWhenReady("HomeTab");
    player->Wait(1);
  }

  /// On the quests' page, every quest that is done is claimed; then back to the home. The seventh day's claim opens
  /// the streak's prize, which the interruptions take.
  void ClaimAQuestAndGoHome() {
    LookAtTheScreen();
    // On a short phone the last card stands below the tab bar: the player scrolls the page up to it.
    if (!Reaches("ClaimButton") && Shown("QuestsBadge")) {
      Did("swipe the quests up");
      player->Drag({0.5f, 0.75f}, {0.5f, 0.35f});
      player->Wait(1);
    }
    for (int claim = 0; claim < 3 && Reaches("ClaimButton"); ++claim) {
      const std::vector<int> before = QuestStates();
      const int coins = Coins();
      Tap("ClaimButton");
      player->Wait(2);
      EXPECT_GT(Coins(), coins) << "the quest's coins";
      const std::vector<int> after = QuestStates();
      for (std::size_t tier = 0; tier < std::min(before.size(), after.size()); ++tier) {
        if (before[tier] != 2 && after[tier] == 2) questTiersClaimed.insert(static_cast<int>(tier));
      }
      ++questsClaimed;
      LookAtTheScreen();
      // A level-up or the streak's prize comes first.
      if (!OnASidePage()) return;
    }
    TapWhenReady("HomeTab");
    player->Wait(1);
  }

  /// The settings' row of the game's notifications: every switch on, as a new player's are.
  void LookAtTheNotificationSettings() {
    sawNotificationSettings = true;
    TapWhenReady("SettingButton");
    player->Until("SettingView");
    TapWhenReady("NotificationSettingsButton");
    player->Until("NotificationSettingsView");
    LookAtTheScreen();
    for (const char* toggle :
         {"RemindersToggle", "FriendsToggle", "RewardsToggle", "CompetitionToggle", "NewsToggle"}) {
      const Node* node = Shown(toggle);
      EXPECT_TRUE(node && node->Get<Toggle>() && node->Get<Toggle>()->IsOn()) << toggle;
    }
    Back();
    player->Until([] { return !IsOpen("NotificationSettingsView"); }, "the settings again");
    Back();
    player->Until([] { return InMenu(); }, "the menu again");
  }

  /// The mosaic's tab, once its lock has fallen off.
  static bool IsMosaicOpen() {
    const Node* tab = Shown("MosaicTab");
    const Node* shade = tab ? tab->FindDescendant("Shade") : nullptr;
    return tab && shade && !shade->IsActiveInHierarchy() && Reaches("MosaicTab");
  }

  static int RestoredRegions(const std::string& patternId) {
    const auto read =
        Meta::Mosaic::MosaicRestorationProgressCodec::TryDeserialize(Prefs::GetString("MosaicRestoration.Progress.v1"));
    const Meta::Mosaic::MosaicPatternProgressRecord* record = read ? read->progress.Find(patternId) : nullptr;
    return record ? static_cast<int>(record->completedRegionIds.size()) : 0;
  }

  /// Through the mosaic's tab to the first picture's fill panel.
  void OpenTheFirstPicture() {
    TapWhenReady("MosaicTab");
    player->Wait(1);
    LookAtTheScreen();
    TapWhenReady("MosaicCard_lantern");
    player->Until("MosaicFillPanel", 3);
    player->Wait(1);
  }

  /// The first picture's regions that still wait for their tile.
  static int RegionsLeft() {
    const int regions = static_cast<int>(Meta::Mosaic::patternCatalog->AllPatterns().front().pattern->Regions().size());
    return regions - RestoredRegions("lantern");
  }

  /// Once a day on the first picture's fill panel until it is finished: the day's free shards, each for a rewarded ad
  /// that the interruptions watch, then every shard in stock laid by holding the restore-in-order button; then back to
  /// the home.
  void WorkOnThePicture() {
    LookAtTheScreen();
    if (_freeShardClaimsToday < kFreeShardClaims && RegionsLeft() > 0) {
      ++_freeShardClaimsToday;
      // The next ad takes a while to load after the last one; the button stays off once the day's claims are spent.
      player->Until([] { return Ads::AdManager::CanShowRewardVideo(); }, "a rewarded ad loaded", 60);
      if (Reaches("FreeShardButton")) {
        TapWhenReady("FreeShardButton");
        ++freeShardClaims;
        player->Until([] { return Shown("FullScreenAd") != nullptr; }, "the free shards' ad", 10);
        return;
      }
      _freeShardClaimsToday = kFreeShardClaims;
    }
    int inStock = 0;
    for (const auto* button : Scenes::FindAll<Meta::Mosaic::ShardButton>()) {
      if (button->IsInteractable()) inStock += std::max(0, button->ShardAmount());
    }
    if (const int tiles = std::min(inStock, RegionsLeft()); tiles > 0 && Reaches("RestoreInOrderButton")) {
      const int before = RestoredRegions("lantern");
      Did(fmt::format("hold RestoreInOrderButton for {} tiles", tiles));
      // A tile leaves every few tenths of a second while the finger stays; each one flies and lands.
      player->Hold("RestoreInOrderButton", 1 + 0.3 * tiles);
      player->Wait(2);
      EXPECT_GT(RestoredRegions("lantern"), before) << "regions of the first picture restored with won shards";
      regionsRestored += RestoredRegions("lantern") - before;
      if (RegionsLeft() == 0) {
        // The finishing: the frame comes in side by side, chips fly and the desk leaves.
        player->Until([] { return Shown("CompletedPatternShine") != nullptr; }, "the finished picture", 10);
        player->Wait(4);
        LookAtTheScreen();
        EXPECT_TRUE(Shows(Localization::Translate("Mosaic/Pattern/Lantern"))) << "the finished picture's name";
        pictureFinishedOnDay = day;
      }
    }
    _pictureToday = true;
    TapWhenReady("CloseButton");
    player->Until([] { return !IsOpen("MosaicFillPanel"); }, "the fill panel closed", 3);
  }

  /// Closes the game from the menu, on second thoughts the second time, and opens it again: the Marathon's lesson
  /// waits for the first menu of a visit.
  void TakeABreak() {
    _tookABreak = true;
    Back();
    player->Until("QuitConfirmView");
    LookAtTheScreen();
    TapWhenReady("CancelButton");
    player->Until([] { return InMenu(); }, "the menu again");
    CloseTheGame();
    Did("open the game again");
    player->device.Restart();
  }

  // ---- The board.

  void StartRoundIfNew() {
    const std::u16string answer = Answer();
    const bool marathon = IsMarathon();
    const std::string key =
        IsDaily() ? "daily" : fmt::format("{}/{}/{}", marathon, marathon ? marathonRounds : Level(), _attempt);
    if (key == _roundKey && answer == _roundAnswer) return;
    _roundKey = key;
    _roundAnswer = answer;
    _plan = marathon ? RoundPlan::Marathon(marathonRounds + 1) : RoundPlan::Journey(Level());
    // The day's word is won after two misses.
    if (IsDaily()) _plan = {.misses = 2};
    // A level lost on purpose is won the next time.
    if (!marathon && Level() == _lostLevel) _plan = {};
    // So is the round after a saved streak, which comes with a word of its own.
    if (marathon && std::exchange(_streakSaved, false)) _plan = {};
    if (IsTheQuestWeek(day, _size) && !IsDaily()) {
      _plan = PlanForTheQuests(answer);
      ++_questRoundsToday;
    }
    _paused = false;
    _hinted = false;
    _darted = false;
    _missOffset += 7;
  }

  /// Words of the dictionary as long as the answer, and none of them the answer.
  std::string Miss(int row) {
    const std::u16string answer = Answer();
    const std::vector<std::u16string> words = Game::WordValidatorCached::GetLoadedWordsForLanguageLength(
        Localization::Language(), static_cast<int>(answer.size()));
    for (std::size_t index = _missOffset + row;; ++index) {
      const std::string word = Text::ToUpper(Text::ToUtf8(words.at(index % words.size())));
      if (Text::ToUtf16(word) != answer) return word;
    }
  }

  void PlayOnBoard() {
    StartRoundIfNew();
    Acted();
    if (!_paused && _plan.pause != RoundPlan::Pause::None) return Pause();
    if (!_darted && _plan.dart) {
      _darted = true;
      TapWhenReady("DartButton");
      player->Wait(1);
      return;
    }
    if (!_hinted && _plan.lamp) {
      _hinted = true;
      const int hints = StoredBalance("Hint");
      const int coins = Coins();
      TapWhenReady("LampButton");
      player->Wait(1);
      EXPECT_TRUE(StoredBalance("Hint") == hints - 1 || Coins() < coins) << "the lamp took neither a hint nor coins";
      return;
    }
    // A player thinks before each guess, and the time between ads is counted in such minutes.
    constexpr double kThinkingSeconds = 6;
    player->Wait(kThinkingSeconds);
    if (!OnBoard() && !IsOpen("TutorView")) return;
    const int row = FilledRows();
    if (row == 0 && !_plan.firstGuess.empty()) {
      // Tried once: a word the board refuses leaves the row empty.
      Guess(std::exchange(_plan.firstGuess, ""));
      return;
    }
    if (_plan.lose || row < _plan.misses) {
      Guess(Miss(row));
      return;
    }
    _coinsBeforeWin = Coins();
    _levelBeforeWin = Level();
    _rowsOfWin = row + 1;
    _winIsMarathon = IsMarathon();
    _winIsDaily = IsDaily();
    Guess(Text::ToUtf8(Answer()));
  }

  void Pause() {
    _paused = true;
    TapWhenReady("PauseButton");
    player->Until("PauseView");
    LookAtTheScreen();
    switch (_plan.pause) {
      case RoundPlan::Pause::ReadTheGuide:
        TapWhenReady("HardModeGuideButton");
        player->Until("HardModeGuideView");
        LookAtTheScreen();
        TapWhenReady("GotItButton");
        player->Until([] { return !IsOpen("HardModeGuideView"); }, "the guide closed");
        TapWhenReady("ResumeButton");
        break;
      case RoundPlan::Pause::BackKey: Back(); break;
      case RoundPlan::Pause::Home:
        TapWhenReady("HomeButton");
        player->Until("Menu");
        break;
      default: TapWhenReady("ResumeButton");
    }
    ++pauses;
  }

  // ---- The views after a round.

  bool HandleRoundView(const Size& size) {
    if (IsOpen("FeedbackView") && Reaches("FeedbackInput")) {
      if (!_wroteFeedback) {
        _wroteFeedback = true;
        Tap("FeedbackInput");
        Did("type the feedback");
        player->Type(GetParam().persian ? "کلمه‌های بیشتری می‌خواهم" : "More words, please");
        return Acted();
      }
      if (_sentFeedback && Reaches("CloseButton")) {
        Tap("CloseButton");  // offline it could not be sent, which the toast says
        return Acted();
      }
      if (!Reaches("SendButton")) return false;
      Tap("SendButton");
      _sentFeedback = true;
      player->Wait(1);
      return Acted();
    }
    if (IsOpen("RateUsView") && Reaches("NotNowButton")) {
      if (!_rated) {
        // Happy in English, less so in Persian, which asks what could be better.
        Tap(GetParam().persian ? "Star_2" : "Star_4");
        _rated = true;
        return Acted();
      }
      if (!Reaches("SendButton")) return false;
      Tap("SendButton");
      return Acted();
    }
    if (IsOpen("JourneyWinView") || IsOpen("MarathonWinView")) return LeaveTheWinView(size);
    if (IsOpen("DailyChallengeWinView")) return LeaveTheDailyWinView();
    if (IsOpen("DailyChallengeCalendarView")) {
      // Today's word once, then back to the Journey.
      if (!_dailyToday && Reaches("FreePlayButton")) {
        Tap("FreePlayButton");
        return Acted();
      }
      if (!Reaches("CloseButton")) return false;
      Tap("CloseButton");
      return Acted();
    }
    if (IsOpen("NoGuessView") && Reaches("NoThanksButton")) {
      ++outOfGuesses;
      switch (_plan.outOfGuesses) {
        case RoundPlan::OutOfGuesses::BuyGuesses: Tap("BuyButton"); break;
        case RoundPlan::OutOfGuesses::WatchForGuesses: Tap("AdButton"); break;
        case RoundPlan::OutOfGuesses::GiveUp: Tap("NoThanksButton"); return Acted();
      }
      _plan.lose = false;
      return Acted();
    }
    if (IsOpen("MarathonSaveStreak") && Reaches("NoThanksButton")) {
      const RoundPlan::SaveStreak save = std::exchange(_plan.saveStreak, RoundPlan::SaveStreak::LetItGo);
      if (save == RoundPlan::SaveStreak::LetItGo) {
        Tap("NoThanksButton");
        return Acted();
      }
      // The word is played again with the streak kept.
      TapWhenReady(save == RoundPlan::SaveStreak::Pay ? "BuyButton" : "AdButton");
      ++streaksSaved;
      _streakSaved = true;
      return Acted();
    }
    if (IsOpen("MarathonRestoreStreak") && Reaches("NoThanksButton")) {
      Tap("NoThanksButton");
      return Acted();
    }
    if ((IsOpen("JourneyFailedView") || IsOpen("MarathonFailedView")) && Reaches("RetryButton")) {
      ++losses;
      if (IsMarathon()) ++marathonRounds;
      if (!IsMarathon()) _lostLevel = Level();
      ++_attempt;
      Tap(_plan.afterLoss == RoundPlan::AfterLoss::Home ? "HomeButton" : "RetryButton");
      return Acted();
    }
    if (IsOpen("RewardedShareView") && Reaches("LaterButton")) {
      if (std::exchange(_shared, true)) {
        Tap("LaterButton");
        return Acted();
      }
      // Shared, its coins come at once and the offer closes by itself.
      const int coins = Coins();
      Tap("ShareButton");
      player->Until([] { return !IsOpen("RewardedShareView"); }, "the share offer closed", 5);
      EXPECT_GT(Coins(), coins) << "the share's coins";
      return Acted();
    }
    if (IsOpen("NoCoinView") && Reaches("NotNowButton")) {
      // Too poor for hearts: the player closes the offers and comes back when a heart has grown again.
      Tap("NotNowButton");
      player->Until([] { return Reaches("NotNowButton"); }, "the heart offer again");
      Tap("NotNowButton");
      Did("wait for a heart");
      constexpr double kHeartMinutes = 21;
      player->Until([] { return Game::VariableOf(Game::ResourceType::Heart).Value().currentValue > 0; },
                    "a heart grown again", kHeartMinutes * 60);
      ++heartsAwaited;
      return Acted();
    }
    if (IsOpen("NoHeartView") && Reaches("BuyButton")) {
      Tap("BuyButton");
      return Acted();
    }
    return false;
  }

  /// The day from which the player takes the special offer.
  static int OfferDay(const Size& size) { return std::max(2, size.days * 3 / 4); }

  /// On the store's sheet: its coins and helps at once, and no more ads.
  bool BuyTheOffer() {
    const int coins = Coins();
    TapWhenReady("BuyButton");
    player->Until([] { return Reaches("StoreBuyButton"); }, "the store's sheet", 5);
    LookAtTheScreen();
    TapWhenReady("StoreBuyButton");
    player->Until([] { return !IsOpen("SpecialOfferPopup"); }, "the offer bought", 5);
    player->Wait(1);
    EXPECT_EQ(Coins(), coins + 2000) << "the offer's coins";
    EXPECT_EQ(Prefs::GetInt("IsAdPurchased"), 1) << "the offer's end of ads";
    _coinsBeforeWin += Coins() - coins;  // not a round's prize
    ++offersBought;
    return Acted();
  }

  bool LeaveTheWinView(const Size& size) {
    if (!Reaches("NextButton")) {
      Wait();
      return true;
    }
    const bool marathon = IsOpen("MarathonWinView");
    const int prize = ShownAmount("CoinPrize");
    EXPECT_GT(prize, 0) << ScreenName();
    RoundPlan::AfterWin way = _plan.afterWin;
    const bool done = (marathon ? marathonRounds + 1 >= size.marathonRounds : journeyWins + 1 >= size.journeyLevels);
    if (done && way == RoundPlan::AfterWin::Next) way = RoundPlan::AfterWin::Home;
    if (way == RoundPlan::AfterWin::ShareThenNext && !Reaches("ShareButton")) way = RoundPlan::AfterWin::Next;
    int expected = prize;
    switch (way) {
      case RoundPlan::AfterWin::WatchForMore:
        Tap("AdButton");
        expected = 5 * prize;
        break;
      case RoundPlan::AfterWin::CloseTheAdEarly:
        _closeAdEarly = true;
        Tap("AdButton");
        break;
      case RoundPlan::AfterWin::Home: Tap("HomeButton"); break;
      case RoundPlan::AfterWin::ShareThenNext:
        // The desktop's share sheet answers by itself.
        Tap("ShareButton");
        player->Wait(2);
        TapWhenReady("NextButton");
        break;
      case RoundPlan::AfterWin::Next: Tap("NextButton"); break;
    }
    _plan.afterWin = RoundPlan::AfterWin::Next;  // after an ad closed early the view is still there
    if (way == RoundPlan::AfterWin::CloseTheAdEarly) return Acted();
    _prizeDue = expected;
    if (marathon) {
      ++marathonRounds;
    } else {
      ++journeyWins;
    }
    return Acted();
  }

  /// Home as soon as the prize can be read: the way out pays it, even before its XP was due.
  bool LeaveTheDailyWinView() {
    if (!Reaches("HomeButton")) return false;
    const int prize = ShownAmount("CoinPrize");
    EXPECT_GT(prize, 0) << ScreenName();
    Tap("HomeButton");
    // The counter shows the base until the pickups arrive; the win pays the whole prize.
    _prizeDue = 10 + 6 - _rowsOfWin;
    ++dailyWins;
    _dailyToday = true;
    if (dailyWins == 1) _firstDailyDay = day;
    return Acted();
  }

  /// Once the win view and its ad are gone and the coins have flown to their counter.
  void CheckThePrize() {
    if (!_prizeDue || IsOpen("JourneyWinView") || IsOpen("MarathonWinView") || IsOpen("DailyChallengeWinView") ||
        Shown("FullScreenAd") || Shown("HouseAd")) {
      return;
    }
    player->Wait(3);
    EXPECT_EQ(Coins() - _coinsBeforeWin, *_prizeDue)
        << (_winIsMarathon ? "Marathon round at level " : "level ") << _levelBeforeWin << " solved in " << _rowsOfWin;
    if (!_winIsMarathon && !_winIsDaily) EXPECT_EQ(Level(), _levelBeforeWin + 1);
    _prizeDue.reset();
  }

  int journeyWins = 0;
  int marathonRounds = 0;
  int dailyWins = 0;
  int losses = 0;
  int outOfGuesses = 0;
  int consentForms = 0;
  int permissionQuestions = 0;
  bool sawNotificationSettings = false;
  bool sawTheBoards = false;
  int storeReviews = 0;
  int coinPacksBought = 0;
  int offersBought = 0;
  int returnGifts = 0;
  int returnGiftCoins = 0;
  int questsClaimed = 0;
  int regionsRestored = 0;
  int freeShardClaims = 0;
  /// The day on which the first picture's last region was restored.
  int pictureFinishedOnDay = 0;
  /// A day's free shards, as the backend's economy gives them by default.
  static constexpr int kFreeShardClaims = 3;
  int rewardedAdsWatched = 0;
  /// Interstitials, and rewarded ads closed early.
  int otherAds = 0;
  /// The game's own interstitials, which the backend's configuration prefers.
  int houseAds = 0;
  int linesRead = 0;
  int handsFollowed = 0;
  int pauses = 0;
  int streaksSaved = 0;
  int heartsAwaited = 0;
  int dailyRewardsClaimed = 0;
  int levelsClaimed = 0;
  /// The day of the player's life, from 1.
  int day = 1;
  int wheelSpins = 0;
  int firstSpinDay = 1;
  int weeklyPrizes = 0;
  int questStreakRewards = 0;
  int questsRefreshed = 0;
  std::set<int> questTiersClaimed;
  bool _sawTheProfile = false;
  bool namedAndPictured = false;
  int duelsPlayed = 0;
  int botDuels = 0;
  int challenges = 0;
  int rematches = 0;
  bool befriended = false;

 private:
  std::vector<std::string> _trail;
  std::unique_ptr<SecondPhone> _friend;
  int _duelDays = 0;
  /// The duel being played, or the last one.
  std::string _duelId;
  Path _shots;
  std::string _lastShotLine;
  int _lessonShots = 0;
  std::set<std::string> _shotScreens;
  std::string _lastScreen;
  int _faultsSeen = 0;
  std::string _lastLine;
  double _waited = 0;
  bool _closeAdEarly = false;
  bool _claimedToday = false;
  bool _dailyToday = false;
  bool _spunToday = false;
  bool _pictureToday = false;
  int _freeShardClaimsToday = 0;
  bool _lastDayDone = false;
  int _firstDailyDay = 0;

  RoundPlan _plan;
  std::string _roundKey;
  std::u16string _roundAnswer;
  int _attempt = 0;
  int _lostLevel = 0;
  bool _rated = false;
  bool _wroteFeedback = false;
  bool _sentFeedback = false;
  bool _tookABreak = false;
  bool _streakSaved = false;
  bool _shared = false;
  bool _paused = false;
  bool _hinted = false;
  bool _darted = false;
  Size _size;
  int _questRefreshesToday = 0;
  int _questRoundsToday = 0;
  std::size_t _missOffset = 0;
  int _coinsBeforeWin = 0;
  int _levelBeforeWin = 0;
  int _rowsOfWin = 0;
  bool _winIsMarathon = false;
  bool _winIsDaily = false;
  std::optional<int> _prizeDue;
};

TEST_P(PlaythroughJourneyTest, FromTheLanguageChoiceThroughTheLessonsAndAdsToTheMarathon) {
  Play();
  const Size size = SizeFromEnvironment();
  fmt::print(
      "Played {} days, {} levels and {} Marathon rounds: {} daily words, {} daily rewards, {} quests claimed of tiers "
      "{}, {} quest streak prizes, {} free spins, {} weekly prizes, {} level rewards; {} lost, {} streaks saved, {} "
      "waits for a heart, {} lines read, {} hands followed, {} rewarded ads watched, {} other ads, {} store reviews, "
      "{} pauses; {} quests refreshed; {} duels ({} against a bot, {} challenges, {} rematches); {} regions of the "
      "first picture (finished on day {}) with {} free shard claims, {} offers bought\n",
      day, journeyWins, marathonRounds, dailyWins, dailyRewardsClaimed, questsClaimed,
      fmt::join(questTiersClaimed, ","), questStreakRewards, wheelSpins, weeklyPrizes, levelsClaimed, losses,
      streaksSaved, heartsAwaited, linesRead, handsFollowed, rewardedAdsWatched, otherAds, storeReviews, pauses,
      questsRefreshed, duelsPlayed, botDuels, challenges, rematches, regionsRestored, pictureFinishedOnDay,
      freeShardClaims, offersBought);
  fmt::print("Memory at the end of the weeks: {:.0f} MB\n", Run("stats")["rssMb"].AsDouble().value_or(0));
  EXPECT_EQ(consentForms, 1);
  EXPECT_EQ(permissionQuestions, 1) << "the phone asks once, before the first start";
  EXPECT_TRUE(sawNotificationSettings);
  EXPECT_TRUE(sawTheBoards);
  EXPECT_TRUE(_sawTheProfile) << "the avatar's profile with its friends";
  EXPECT_GT(handsFollowed, 0);
  EXPECT_GT(rewardedAdsWatched, 0) << "told apart from the others in either language";
  EXPECT_GT(otherAds, 0);
  if (GetParam().online) EXPECT_GT(houseAds, 0) << "the game's own interstitial, from level 8";
  EXPECT_EQ(Level(), journeyWins + 1) << "every win moved the level on, and nothing moved it back";
  EXPECT_EQ(day, size.days);
  EXPECT_EQ(dailyRewardsClaimed, size.days) << "the day's reward, once a day";
  EXPECT_EQ(wheelSpins, size.days - firstSpinDay + 1) << "the wheel's free spin every day from its opening";
  EXPECT_EQ(levelsClaimed, StoredRecord("Player_Progress")["level"].AsInt().value_or(1) - 1)
      << "each level's rewards, once";
  EXPECT_EQ(dailyWins, DailyWordDays()) << "the day's word on every day the player meant to play it";
  EXPECT_EQ(coinPacksBought, 1) << "coins bought in the shop";
  EXPECT_GT(regionsRestored, 0) << "regions of the first picture restored with won shards";
  if (size.days >= 28)
    EXPECT_GT(pictureFinishedOnDay, 0) << "the first picture finished, " << regionsRestored << " regions";
  EXPECT_GT(questsClaimed, 0) << "the quests done once the quests have opened";
  if (size.days >= 28) {
    EXPECT_GE(dailyWins, 20);
    EXPECT_EQ(questTiersClaimed.size(), 3U) << "an easy, a medium and an epic quest claimed";
    if (GetParam().online) EXPECT_GT(weeklyPrizes, 0) << "a week's prize of the leaderboard";
    EXPECT_EQ(questStreakRewards, 1) << "every quest of seven days in a row claimed";
  }
  for (const char* key : {"Coin", "Heart", "Xp", "Hint", "Remove_Letter", "Skip_level"})
    EXPECT_GE(StoredBalance(key), 0) << key;
  if (GetParam().online) {
    EXPECT_TRUE(befriended) << "a friend on another phone";
    EXPECT_TRUE(namedAndPictured) << "a name and an avatar of the player's choice";
    EXPECT_EQ(botDuels, size.days >= 2 ? 1 : 0) << "against a bot on the second day";
    if (size.days >= 3) {
      EXPECT_EQ(duelsPlayed, 4) << "with the friend by code, against a bot, a challenge and its rematch";
      EXPECT_EQ(challenges, 1);
      EXPECT_EQ(rematches, 1);
    }
  }
  if (size.days >= 2) EXPECT_EQ(offersBought, 1) << "the special offer bought on the store's sheet";
  ComeBackFromAReminder();
  if (GetParam().online) RestoreOnASecondPhone();
}

INSTANTIATE_TEST_SUITE_P(, PlaythroughJourneyTest,
                         testing::Values(Phone{.persian = false, .online = true},
                                         Phone{.persian = true, .online = true},
                                         Phone{.persian = false, .online = false},
                                         Phone{.persian = true, .online = false}),
                         PhoneName);

}  // namespace
}  // namespace Brackenhold::Testing
