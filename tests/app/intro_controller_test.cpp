/*
 * Checks two static answers of the intro controller: whether the device's time zone counts as
 * regional, and whether a stored record says the language question was shown. Both are read afresh
 * on each call, so the tests change the zone or the stored text inside a loop.
 */
#include "app/startup/intro_controller.h"

#include "engine/core/date_time.h"
#include "engine/storage/prefs.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using App::IntroController;

using IntroControllerTest = EngineTest;

TEST_F(IntroControllerTest, OnlyABaseOffsetOfThreeAndAHalfHoursCountsAsRegional) {
  // Tehran kept summer time until 2022, at +04:30.
  clock->SetUtcTicks(DateTime::Parse("2020-07-01T12:00:00Z")->Ticks());
  // Kabul's base offset is +04:30, which is also Tehran's offset on this July date, so comparing
  // current offsets could not tell the two apart.
  const std::pair<const char*, bool> zones[] = {
      {"Asia/Tehran", true}, {"UTC", false}, {"Asia/Kabul", false}, {"Asia/Dubai", false}, {"Asia/Kolkata", false}};
  for (const auto& [zone, regional] : zones) {
    clock->SetZoneId(zone);
    EXPECT_EQ(IntroController::IsRegionalTimeZone(), regional) << zone;
  }
}

TEST_F(IntroControllerTest, AnUnreadableRecordAsksTheQuestionAgain) {
  // Empty, cut-off and non-object texts must load as "not shown" rather than throw.
  const std::pair<const char*, bool> records[] = {
      {"", false}, {R"({"isChangeLanguageShown":true})", true}, {"{broken", false}, {"[]", false}};
  for (const auto& [text, shown] : records) {
    Prefs::SetString(IntroController::IntroPrefsKey, text);
    EXPECT_EQ(IntroController::LoadPrefsData().isChangeLanguageShown, shown) << text;
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
