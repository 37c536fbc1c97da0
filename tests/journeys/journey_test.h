// The fixture for playing the whole game as a player would.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "drive/driver.h"
#include "drive/on_screen.h"
#include "engine/core/json.h"
#include "engine/storage/prefs.h"
#include "journeys/second_phone.h"
#include "temp_folder/temp_folder.h"

namespace Brackenhold::Testing {

namespace OnScreen = Drive::OnScreen;

/// The JSON record stored under `key`, or null when it is absent or unreadable.
Json StoredRecord(std::string_view key);
/// The balance stored under a resource's key, 0 when it cannot be read.
int StoredBalance(std::string_view resourceKey);
/// The backend's configuration offers Google in the profile's account area, as the live configuration does.
void OfferGoogle(Drive::Driver& player);
/// The backend's players, a row each as its `list-players` gives them.
std::vector<Json> BackendPlayers(Drive::Driver& player);
/// The backend's first player other than the one signed in on this phone; null when there is none.
Json OtherPlayerRow(Drive::Driver& player);

/// A fresh profile with the local backend. The game starts with the first frame, so `Prefs` can be prepared before.
/// A test fails on any contained exception, missing term or overflowing label, and then prints the end of the log.
class JourneyTest : public testing::Test, public Object {
 protected:
  struct Phone {
    bool hasBackend = true;
    std::string zoneId = "UTC";
    Vec2 windowSize{468, 1013};
    std::uint64_t seed = 1;
    /// Empty for the test's own device folder.
    Path dataFolder;
    /// Empty for the test's own backend folder.
    Path backendFolder;
    /// The phone's question of the notification permission stands in front of a fresh start; without it the
    /// player allows at once.
    bool showsPermissionSheet = false;
    /// The phone's own language, which its screens and the ads' networks speak, whatever the game's.
    std::string phoneLanguage = "English";
    /// Frames come only when the window's loop would run them; a second phone that this one opens does the same.
    bool waitsAsTheWindow = PhonesWaitAsTheWindow();
  };

  /// The player has had interstitials and banners removed, and the starter offer waits out a cool-down that never
  /// ends, which would break into journeys about other things; the ad and offer journeys give them back.
  JourneyTest() {
    UsePhone({});
    Prefs::SetInt("IsAdPurchased", 1);
    TakeThisWeeksDailyRewards();
  }
  void TearDown() override;

  /// An English player who has seen every lesson, to be called before the first frame.
  static void BeAnEnglishPlayerPastTheLessons();
  /// The language chosen, Persian, to be called before the first frame.
  static void BeAPersianPlayer();
  static void AtJourneyLevel(int level, std::string_view language = "English");
  /// The daily reward would open at each return to the menu of journeys about other things: the player has taken it
  /// for a week ahead. The daily reward's own journeys take the record away.
  void TakeThisWeeksDailyRewards() const;
  static void KeepTheStarterOfferAway();
  /// Stores a resource's balance, with no period running.
  static void SetBalance(std::string_view resourceKey, int amount);

  /// Replaces the device; the folders stay. A device without offer records keeps the starter offer away.
  void UsePhone(const Phone& phone);
  /// For journeys that are not about the tutorials: the player has seen them all.
  static void MarkTutorialsDone();
  /// Whether some drawn string holds `text`.
  static bool Shows(std::string_view text);
  /// The line under the answer on a result view; empty when none shows.
  static std::string ShownMeaning();
  /// What the lesson's guide or its bubble stands over of what the lesson shows: the targets it lifts, its hand and
  /// what the screen marks to keep readable, as "guide part over node".
  static std::vector<std::string> WhatTheGuideCovers();
  /// In the profile's account area, from the menu.
  void OpenTheAccountArea();
  /// The player links Google in the profile's account area, and closes the profile unless the account's progress
  /// is offered meanwhile.
  void LinkGoogle();
  /// Phone A's English player links Google, so that the account has a player of its own, and answers that player;
  /// then phone B, an English player past the lessons who is offered Google, stands before its first frame.
  std::string AnAccountPlayedOnAnotherPhone();
  /// Leaves the board through the pause menu, and waits for the menu.
  void GoHomeFromTheBoard();
  /// Once it works, taps the button as a finger does that taps twice in quick succession: the second tap lands
  /// where the first did, two frames later, whatever the first tap did to the screen.
  void DoubleTap(std::string_view button);
  /// Waits that long, calling `afterEachFrame` after each frame that runs meanwhile, and gives their number: on a phone
  /// that waits as the window, only the frames that the window's loop would run.
  int WaitCountingFrames(double seconds, const std::function<void()>& afterEachFrame = {});
  int CountLogged(std::string_view text) const;
  /// What the desktop's stand-in for `service` wrote down that it was asked to do as `action`.
  std::vector<Json> Received(std::string_view service, std::string_view action) const;
  Path DataFolder() const { return _folder.Path() / "device"; }
  Path BackendFolder() const { return _folder.Path() / "backend"; }
  /// Runs frames until `condition` holds after one, and plays on from a copy of the device folder as a kill right then
  /// would leave it. The phone that starts again draws other random numbers than the killed one, as a real phone
  /// does: the same seed would draw again the move ids that the server already answered.
  void KillWhen(const std::function<bool()>& condition, std::string_view name);
  /// Another player's phone on this backend, in a process of its own, prepared as this one stands now: open it before
  /// this phone's first frame. The test fails on what it shows amiss, as for this phone.
  SecondPhone& OpenSecondPhone(std::uint64_t seed = 2, std::vector<std::string> arguments = {});

  std::unique_ptr<Drive::Driver> player;
  std::vector<std::string> log;
  /// For a test of damaged input that the game is meant to report by an exception.
  bool allowExceptions = false;

 private:
  void PutPhoneAway();

  TempFolder _folder;
  /// The folder of the device that plays now.
  Path _playing;
  /// Kills so far: each phone started again after one draws from a seed of its own.
  std::uint64_t _kills = 0;
  std::unique_ptr<SecondPhone> _secondPhone;
};

/// A player past the lessons, in each language and on each shape of phone that the screens are looked at: 9:16,
/// 9:19.5 and 9:21.
///
///   INSTANTIATE_TEST_SUITE_P(, MyJourneyTest, EveryShapeJourneyTest::Cases(), EveryShapeJourneyTest::NameOf);
class EveryShapeJourneyTest : public JourneyTest, public testing::WithParamInterface<std::tuple<const char*, Vec2>> {
 public:
  static auto Cases() {
    return testing::Combine(testing::Values("English", "Persian"),
                            testing::Values(Vec2(468, 832), Vec2(468, 1013), Vec2(468, 1092)));
  }
  /// "PersianAt832".
  static std::string NameOf(const testing::TestParamInfo<ParamType>& info);

 protected:
  EveryShapeJourneyTest();

  static bool IsPersian() { return std::get<0>(GetParam()) == std::string_view("Persian"); }
};

}  // namespace Brackenhold::Testing
