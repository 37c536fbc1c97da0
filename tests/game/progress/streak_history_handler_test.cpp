/*
 * Checks which lost streak is remembered and when it is offered back. RecordLastLostStreak writes
 * the history that HasRestore and CheckAndOfferRestore read, and the current streak in
 * playerLevelInfoVariable decides whether an offer may be made. The fixture listens for panel
 * requests in place of the real view and keeps the offer, so a test can call its callbacks itself.
 */
#include "game/progress/streak_history_handler.h"

#include "game/board/views/result_view_data.h"
#include "game/modes/level_events.h"
#include "game/modes/streak_history.h"
#include "game/records/player_level_info.h"
#include "support/engine_test.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;

class StreakHistoryHandlerTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    handler = &Root().AddChild("StreakHistory").Add<StreakHistoryHandler>();
    // As gives null for a panel that carries other data, so unrelated requests are passed over.
    // The model is copied because the tests use it after the request has ended.
    Ui::PanelSignals::ShowPanel->AddListener({this, [this](const Ui::PanelShowRequest& request) {
                                                if (const auto* shown =
                                                        request.data.As<Board::RestoreStreakDataModel>())
                                                  offer = *shown;
                                              }});
  }

  // Sets the streak directly, with no round played; the other fields take their defaults.
  static void PlayAtStreak(int streak) { playerLevelInfoVariable->SetValue({.CurrentMarathonStreak = streak}); }

  void Offer() {
    handler->CheckAndOfferRestore({this, [this] { ++restored; }});
  }

  StreakHistoryHandler* handler = nullptr;
  // Empty until an offer is shown, which is how a test tells that none was made.
  std::optional<Board::RestoreStreakDataModel> offer;
  int restored = 0;
};

TEST_F(StreakHistoryHandlerTest, OnlyTheLastLostStreakIsOfferedAndOnlyAtStreakZero) {
  // The marker for no streak writes nothing, not even an empty history.
  StreakHistoryHandler::RecordLastLostStreak(StreakHistoryHandler::kNoStreak);
  EXPECT_FALSE(Prefs::HasKey("Streak_History"));
  StreakHistoryHandler::RecordLastLostStreak(3);
  // Takes the place of the 3: the offer below is for 7.
  StreakHistoryHandler::RecordLastLostStreak(7);
  PlayAtStreak(2);
  // A streak of 2 is running, and restoring the 7 would overwrite it, so nothing is offered until
  // the streak is 0.
  EXPECT_FALSE(StreakHistoryHandler::HasRestore());
  Offer();
  EXPECT_FALSE(offer);

  PlayAtStreak(0);
  Offer();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->streakToRestore, 7);
  EXPECT_EQ(offer->cost, 500);
  EXPECT_EQ(handler->StreakToRestore(), 7);

  // Accepting runs the callback that was handed to CheckAndOfferRestore, once.
  offer->onAcceptCallback();
  EXPECT_EQ(restored, 1);
  // Accepting empties the history through the level manager's action; here only this handler's own part runs.
  offer->onDeclineCallback();
  EXPECT_THAT(streakHistoryVariable->Value().streaks, testing::IsEmpty());
  EXPECT_FALSE(StreakHistoryHandler::HasRestore());
}

TEST_F(StreakHistoryHandlerTest, AStreakOfZeroIsRecordedButNeverOffered) {
  // The current streak is left at its default, which does allow an offer, as the last test of this
  // suite shows. HasRestore is false here because the recorded amount is 0.
  StreakHistoryHandler::RecordLastLostStreak(0);
  EXPECT_EQ(streakHistoryVariable->Value().streaks.size(), 1);
  EXPECT_FALSE(StreakHistoryHandler::HasRestore());
}

TEST_F(StreakHistoryHandlerTest, AnUnreadableHistoryOffersNothingIsSetAsideAndTheNextLossIsRemembered) {
  Prefs::SetString("Streak_History", "[oops");
  // This first read finds the text unreadable and moves it to a key of its own, so the damaged
  // text is kept while the history starts over empty.
  EXPECT_FALSE(StreakHistoryHandler::HasRestore());
  EXPECT_EQ(Prefs::GetString("Streak_History.Unreadable"), "[oops");
  StreakHistoryHandler::RecordLastLostStreak(4);
  // The new loss is the sole entry; nothing of the damaged text is carried over.
  ASSERT_EQ(streakHistoryVariable->Value().streaks.size(), 1);
  EXPECT_EQ(streakHistoryVariable->Value().streaks.back().amount, 4);
  EXPECT_TRUE(StreakHistoryHandler::HasRestore());
}

}  // namespace
}  // namespace Brackenhold::Testing
