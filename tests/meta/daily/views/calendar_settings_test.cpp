#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/storage/prefs.h"
#include "foundation/sharing/share_request_data.h"
#include "game/language/language_events.h"
#include "meta/daily/service/daily_challenge_service.h"
#include "meta/daily/views/daily_challenge_calendar_view.h"
#include "support/touch_test.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Meta::Daily {
namespace {

using Settings = DailyChallengeCalendarView::Settings;

/// The calendar as a scene may set it, over November 2026, which starts on a Sunday: 6 empty cells before its 30
/// days in an English week. Three Normal words of the month were won, one of them with its Plus word too, and on a
/// fourth day only the Plus word.
class CalendarSettingsTest : public Testing::TouchTest {
 protected:
  void Open(const Settings& settings) {
    clock->SetZoneId("UTC");
    clock->SetUtcTicks(DateTime(2026, 11, 17, 9, 0, 0, TimeKind::Utc).Ticks());
    Prefs::SetString("DailyChallengeProgress_English",
                     R"({"days":[{"dayIndex":227,"normalCompleted":true,"plusCompleted":true},)"
                     R"({"dayIndex":228,"normalCompleted":true},{"dayIndex":229,"normalCompleted":true},)"
                     R"({"dayIndex":230,"plusCompleted":true}]})");
    Game::languageVariable->SetValue(Game::LanguageModel::Of(Game::LanguageType::English));
    words = DailyWordsDatabase(std::vector<DailyChallengeWordEntry>(400, {"ABOUT", "برقها", "ACROSS", "ایستاد"}));
    DailyChallengeService::Initialize(
        {progress, selection, gameMode, *Game::languageVariable, words, collectibles, claims, {}});
    Ui::ScreenTable screens;
    screens.panels.Add(Ui::LurbinPanelIds::DAILYCHALLENGECALENDARVIEW, [settings](Node& parent) -> Ui::VexaPanel& {
      return BuildDailyChallengeCalendarView(parent, settings);
    });
    Ui::BuildPanelManager(Root(), std::move(screens));
    shareRequestGameEvent->RegisterListener({this, [this](const ShareRequestData& request) { shared = request; }});
    RunFrames();
    Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::DAILYCHALLENGECALENDARVIEW});
    RunFor(1);
  }

  static Node& Named(std::string_view name) { return *Root().FindDescendant(name); }

  static int CellsInTheGrid() {
    int cells = 0;
    for (const Node* cell : Named("CalendarGrid").Children()) cells += cell->IsActiveSelf() ? 1 : 0;
    return cells;
  }

  /// The month's steps that the share button sends: done and in all.
  std::vector<std::string> SharedSteps() {
    Tap(Named("ShareButton"));
    if (!shared) return {};
    return {shared->messageArguments.begin() + 1, shared->messageArguments.end()};
  }

  DailyChallengeProgressVariable progress;
  DailyChallengeSelectionVariable selection;
  Game::GameModeVariable gameMode;
  DailyWordsDatabase words;
  DailyChallengeCollectibleDatabase collectibles;
  Shop::ClaimRewardGameEvent claims;
  std::optional<ShareRequestData> shared;
};

TEST_F(CalendarSettingsTest, TheMonthsProgressCountsAPlusWordAsAStepOfItsOwn) {
  Open({});
  EXPECT_THAT(SharedSteps(), testing::ElementsAre("5", "60"));
}

TEST_F(CalendarSettingsTest, WithoutPlusStepsADayIsOneStepDoneByEitherWord) {
  Open({.countPlusAsSeparateProgressStep = false});
  EXPECT_THAT(SharedSteps(), testing::ElementsAre("4", "30"));
}

// October 2026 starts on a Thursday: 3 empty cells before its 31 days.
TEST_F(CalendarSettingsTest, ARebuildGivesTheMonthsCellsBackBeforeItLaysOutTheNext) {
  Open({});
  EXPECT_EQ(CellsInTheGrid(), 6 + 30);
  Tap(Named("PreviousMonthButton"));
  RunFor(1);
  EXPECT_EQ(CellsInTheGrid(), 3 + 31);
}

TEST_F(CalendarSettingsTest, WithoutClearingTheNextMonthsCellsFollowTheOnesBefore) {
  Open({.clearGridOnInitialize = false});
  EXPECT_EQ(CellsInTheGrid(), 6 + 30);
  Tap(Named("PreviousMonthButton"));
  RunFor(1);
  EXPECT_EQ(CellsInTheGrid(), 6 + 30 + 3 + 31);
}

}  // namespace
}  // namespace Brackenhold::Meta::Daily
