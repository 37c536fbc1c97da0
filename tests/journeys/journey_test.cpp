/*
 * Sets up the phone that a test plays on, drives common steps on it and checks it when it is put
 * away. UsePhone and TearDown both go through PutPhoneAway, so each phone of a test is checked for
 * faults, not just the last. Preferences are written between UsePhone and the first frame, when
 * the game starts. The log is never cleared between phones, so what is counted or printed from it
 * covers the whole test.
 */
#include "journeys/journey_test.h"

#include <algorithm>
#include <filesystem>

#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "drive/profiles.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/ui/label.h"
#include "local_backend/backend.h"
#include "meta/tutorial/core/tutorial_save_service.h"
#include "meta/tutorial/hooks/tutorial_keep_clear.h"
#include "meta/tutorial/hooks/tutorial_target.h"

namespace Brackenhold::Testing {

// The phone is put away first because its checks can fail the test themselves, and the log should
// be printed then too.
void JourneyTest::TearDown() {
  PutPhoneAway();
  constexpr std::size_t kLinesShown = 60;
  if (!HasFailure()) return;
  // `last` must not be asked for more than there is: 75 lines give the final 60, 10 lines give all
  // 10.
  const auto tail = std::span(log).last(std::min(log.size(), kLinesShown));
  fmt::print(stderr, "The end of the log:\n{}\n", fmt::join(tail, "\n"));
}

void OfferGoogle(Drive::Driver& player) {
  player.device.Backend().Run("set-config", {"auth_config", R"({"enabledParties":["google"]})"});
}

std::vector<Json> BackendPlayers(Drive::Driver& player) {
  std::vector<Json> rows;
  // Empty pieces are skipped, as the one after a final line break would otherwise be parsed as a
  // row.
  for (const std::string& line : Text::Split(player.device.Backend().Run("list-players"), "\n", {.skipEmpty = true})) {
    rows.push_back(Json::Parse(line));
  }
  return rows;
}

Json OtherPlayerRow(Drive::Driver& player) {
  const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
  for (Json& row : BackendPlayers(player)) {
    if (row["uuid"] != self) return std::move(row);
  }
  return {};
}

// The old phone is gone before the new one is made, since both may use the same folder. The
// constructor's first call finds no phone to put away.
void JourneyTest::UsePhone(const Phone& phone) {
  PutPhoneAway();
  // KillWhen copies this folder, which need not be DataFolder().
  _playing = phone.dataFolder.empty() ? DataFolder() : phone.dataFolder;
  player = std::make_unique<Drive::Driver>(Drive::Device::Options{.dataFolder = _playing,
                                                                  .backendFolder = !phone.hasBackend ? Path()
                                                                                   : phone.backendFolder.empty()
                                                                                       ? BackendFolder()
                                                                                       : phone.backendFolder,
                                                                  .zoneId = phone.zoneId,
                                                                  .windowSize = phone.windowSize,
                                                                  .seed = phone.seed,
                                                                  .echoLog = false,
                                                                  .showsPermissionSheet = phone.showsPermissionSheet,
                                                                  .phoneLanguage = phone.phoneLanguage,
                                                                  .waitsAsTheWindow = phone.waitsAsTheWindow});
  player->device.logged.Add({this, [this](LogSeverity, const std::string& line) { log.push_back(line); }});
  // Only a device without records gets this one, so a folder copied from an earlier phone keeps
  // what it held.
  if (!Prefs::HasKey("PurchaseRecords")) KeepTheStarterOfferAway();
}

// `name` becomes a folder beside the device's, so each kill in a test needs another one: the copy
// does not overwrite files. The new phone takes over only the data; window, time zone, language
// and backend folder fall back to the defaults of Phone.
void JourneyTest::KillWhen(const std::function<bool()>& condition, std::string_view name) {
  // Gives up after 600 frames. The condition is asked before each frame and again below, so it
  // must bear being asked repeatedly; if it holds at the start, no frame runs.
  for (int frame = 0; frame < 600 && !condition(); ++frame) player->device.RunFrame();
  EXPECT_TRUE(condition()) << name;
  const Path copy = DataFolder().parent_path() / std::string(name);
  // Taken while the old phone still runs, because UsePhone quits it in an orderly way, which a
  // kill would not.
  std::filesystem::copy(_playing, copy, std::filesystem::copy_options::recursive);
  _playing = copy;
  // The first kill gives seed 2 and the second seed 3, as 1 is the seed of an ordinary phone.
  UsePhone({.seed = ++_kills + 1, .dataFolder = copy});
}

void JourneyTest::MarkTutorialsDone() { Drive::Profiles::MarkLessonsDone(); }

void JourneyTest::BeAnEnglishPlayerPastTheLessons() { Drive::Profiles::EnglishPastTheLessons(); }

void JourneyTest::BeAPersianPlayer() { Prefs::SetString("BH_Language_Current", R"({"name":2,"isRTL":true})"); }

void JourneyTest::AtJourneyLevel(int level, std::string_view language) {
  // Doubled braces come out single: level 4 in English stores {"CurrentJourneyLevel":4} under
  // PlayerLevelInfo_English.
  Prefs::SetString(fmt::format("PlayerLevelInfo_{}", language), fmt::format(R"({{"CurrentJourneyLevel":{}}})", level));
}

Json StoredRecord(std::string_view key) { return Json::TryParse(Prefs::GetString(key)).value_or(Json()); }

int StoredBalance(std::string_view resourceKey) {
  return StoredRecord(resourceKey)["currentValue"].AsInt().value_or(0);
}

void JourneyTest::TakeThisWeeksDailyRewards() const {
  constexpr std::int64_t kWeek = 7 * TimeSpan::kTicksPerDay;
  // The device's clock and not the computer's, so a phone must exist already. The constructor does
  // this for the first phone; UsePhone does not repeat it for a fresh folder.
  const std::int64_t now = player->device.Clock().UtcTicks();
  Prefs::SetString("Daily_Reward", fmt::format(R"({{"currentStreak":1,"lastClaimedTimestamp":{0},)"
                                               R"("nextClaimedTimestamp":{1},"lastOpenedTimestamp":{0},)"
                                               R"("isRewardReady":false}})",
                                               now, now + kWeek));
}

void JourneyTest::KeepTheStarterOfferAway() {
  // The cool-down ends at the largest 64-bit signed number, which no clock reaches.
  Prefs::SetString("PurchaseRecords", R"([{"id": "com.brackenhold.lurbin.special.starterpack",
      "cooldownUntilTimestamp": 9223372036854775807, "specialOfferSchemaVersion": 1}])");
}

void JourneyTest::SetBalance(std::string_view resourceKey, int amount) {
  Prefs::SetString(
      resourceKey,
      fmt::format(R"({{"currentValue":{0},"oldValue":{0},"unlimitedEndTime":0,"regenerateEndTime":0}})", amount));
}

void JourneyTest::OpenTheAccountArea() {
  player->TapWhenReady("PlayerAvatar");
  player->Until("ProfileView");
}

// Needs the menu on screen and a backend prepared by OfferGoogle.
void JourneyTest::LinkGoogle() {
  OpenTheAccountArea();
  player->TapWhenReady("GoogleLinkButton");
  player->Until([] { return Pelm::Core::Authentication::AuthenticationManager::UserKnowinglyAuthenticated(); },
                "the link to Google");
  // The offer to restore progress may come a little after the link. If it is there, it stays open
  // for the caller to answer.
  player->Wait(1);
  if (!OnScreen::IsShown("RestoreSaveView")) player->TapWhenReady("CloseButton");
}

// Both phones name no backend folder, so they share the test's own, and the account linked on the
// first is known to the second.
std::string JourneyTest::AnAccountPlayedOnAnotherPhone() {
  UsePhone({.dataFolder = DataFolder().parent_path() / "phone-a"});
  OfferGoogle(*player);
  BeAnEnglishPlayerPastTheLessons();
  player->Until("Menu");
  LinkGoogle();
  // Read before the next UsePhone, while the signed-in player is still that of the first phone.
  const std::string accountPlayer = Pelm::Core::PelmServices::UserInfo().uuid;
  UsePhone({.dataFolder = DataFolder().parent_path() / "phone-b"});
  OfferGoogle(*player);
  BeAnEnglishPlayerPastTheLessons();
  return accountPlayer;
}

void JourneyTest::GoHomeFromTheBoard() {
  player->TapWhenReady("PauseButton");
  player->TapWhenReady("HomeButton");
  player->Until("Menu");
}

void JourneyTest::DoubleTap(std::string_view button) {
  player->Until([&] { return OnScreen::Reaches(button); }, std::string(button));
  player->Wait(0.5);  // still
  // The point is taken once, before the first tap, so the second tap does not follow a button that
  // has moved or gone.
  const std::optional<Vec2> point = OnScreen::TapPointOf(button);
  ASSERT_TRUE(point.has_value()) << button;
  player->TapAt(*point);
  player->TapAt(*point);
}

int JourneyTest::WaitCountingFrames(double seconds, const std::function<void()>& afterEachFrame) {
  // Stands as the owner of the handler, so that exactly this one can be removed again.
  const Object counting;
  int frames = 0;
  player->device.frameRan.Add({&counting, [&] {
                                 ++frames;
                                 if (afterEachFrame) afterEachFrame();
                               }});
  player->Wait(seconds);
  // The handler refers to local variables, so it must be gone before they are.
  player->device.frameRan.RemoveAllOf(&counting);
  return frames;
}

// Looks for a part of a string: "Level 1" is also found in "Level 12".
bool JourneyTest::Shows(std::string_view text) {
  return std::ranges::any_of(OnScreen::Texts(), [text](const auto& shown) { return Text::Contains(shown, text); });
}

std::string JourneyTest::ShownMeaning() {
  for (const Label* label : Scenes::FindAll<Label>()) {
    if (label->GetNode().Name() == "Meaning" && label->GetNode().IsActiveInHierarchy()) return label->Text();
  }
  return {};
}

std::vector<std::string> JourneyTest::WhatTheGuideCovers() {
  const Node* panel = Scenes::Everything().FindDescendant("TutorView");
  // Answers null for a missing panel, a missing node and a hidden one alike, so without a lesson
  // on screen nothing is reported as covered.
  const auto shown = [panel](std::string_view name) -> const Node* {
    const Node* node = panel ? panel->FindDescendant(name) : nullptr;
    return node && node->IsActiveInHierarchy() ? node : nullptr;
  };
  std::vector<const Node*> readable = Meta::Tutorial::TutorialKeepClear::Active();
  for (const auto* target : Scenes::FindAll<Meta::Tutorial::TutorialTarget>()) {
    const Node* block = target->UIBlock();
    // A target counts only while it is lifted and its block is visible.
    if (target->IsLifted() && block && block->IsActiveInHierarchy()) readable.push_back(block);
  }
  if (const Node* hand = shown("Hand")) readable.push_back(hand);
  std::vector<std::string> covered;
  for (const char* part : {"GuideBody", "GuideHead", "Bubble"}) {
    const Node* guide = shown(part);
    if (!guide) continue;
    for (const Node* node : readable) {
      // Each overlapping pair gives an entry, such as "Bubble over Hand", so one guide part may
      // appear several times.
      if (guide->WorldBounds().Overlaps(node->WorldBounds()))
        covered.push_back(fmt::format("{} over {}", part, node->Name()));
    }
  }
  return covered;
}

// Reads the current journal in the test's own device folder, even when the phone playing now uses
// another; entries in an older journal are not seen.
std::vector<Json> JourneyTest::Received(std::string_view service, std::string_view action) const {
  std::vector<Json> entries;
  for (const std::string& line : Text::Lines(Files::TryRead(DataFolder() / "journal.jsonl").value_or(""))) {
    Json entry = Json::Parse(line);
    if (entry["service"] == service && entry["action"] == action) entries.push_back(std::move(entry));
  }
  return entries;
}

int JourneyTest::CountLogged(std::string_view text) const {
  return static_cast<int>(std::ranges::count_if(log, [text](const auto& line) { return Text::Contains(line, text); }));
}

// The base constructor has already made a phone of the default shape. This one replaces it on the
// same folder, so the preferences stored there still hold. Persian is chosen last, on top of the
// English profile.
EveryShapeJourneyTest::EveryShapeJourneyTest() {
  UsePhone({.windowSize = std::get<1>(GetParam())});
  BeAnEnglishPlayerPastTheLessons();
  if (IsPersian()) BeAPersianPlayer();
}

std::string EveryShapeJourneyTest::NameOf(const testing::TestParamInfo<ParamType>& info) {
  // The height tells the shapes apart, as all are 468 wide. It is cut to a whole number because a
  // test name may not hold a decimal point.
  return fmt::format("{}At{}", std::get<0>(info.param), static_cast<int>(std::get<1>(info.param).y));
}

// Call it once the preferences are as wanted: they are copied now, and later changes on this phone
// do not reach the other. The two have separate data folders but share the test's backend.
SecondPhone& JourneyTest::OpenSecondPhone(std::uint64_t seed, std::vector<std::string> arguments) {
  _secondPhone =
      std::make_unique<SecondPhone>(SecondPhone::Options{.dataFolder = _folder.Path() / "second",
                                                         .backendFolder = BackendFolder(),
                                                         .seed = seed,
                                                         .waitsAsTheWindow = player->device.WaitsAsTheWindow(),
                                                         .arguments = std::move(arguments)});
  std::vector<std::pair<std::string, std::string>> preferences;
  for (const std::string& key : Prefs::Keys()) {
    const Prefs::Value* value = Prefs::Find(key);
    // Numbers and strings are handed over; a value of another type would be left out.
    if (const auto* number = std::get_if<int>(value)) preferences.emplace_back(key, std::to_string(*number));
    if (const auto* text = std::get_if<std::string>(value)) {
      // One line each: JSON is written again without its line breaks.
      const std::optional<Json> json = Json::TryParse(*text);
      // Text that is not JSON goes over unchanged.
      preferences.emplace_back(key, json ? json->Dump() : *text);
    }
  }
  _secondPhone->Prepare(preferences);
  return *_secondPhone;
}

// Uses expectations rather than assertions, so one kind of fault does not hide the others, and the
// phones are released in any case.
void JourneyTest::PutPhoneAway() {
  if (_secondPhone) {
    // Checked before the reset, since the faults and the log's end come from the second phone
    // itself.
    EXPECT_THAT(_secondPhone->Faults(), testing::IsEmpty()) << _secondPhone->LogTail();
    _secondPhone.reset();
  }
  if (!player) return;
  player->device.Restart();  // Quitting must be clean too.
  // Collected after the restart, so that faults from quitting count, and kept in a local because
  // the device goes with the player.
  const Drive::Device::Faults faults = player->device.CollectFaults();
  player.reset();
  // The exemption covers the exceptions alone: missing terms and overflowing labels fail the test
  // regardless.
  if (!allowExceptions) {
    EXPECT_THAT(log, testing::Each(testing::Not(testing::StartsWith("Contained exception: "))));
  }
  EXPECT_THAT(faults.missingTerms, testing::IsEmpty());
  EXPECT_THAT(faults.overflowingLabels, testing::IsEmpty());
}

}  // namespace Brackenhold::Testing
