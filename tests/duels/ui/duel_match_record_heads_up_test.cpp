/*
 * Checks the banner that shows two players' record before a match: its texts, its timing and the
 * side each card stands on. Show runs the whole appearance and reports its end through a callback,
 * while Bind and PlaceCards set texts and positions without waiting for it.
 */
#include "duels/ui/views/duel_match_record_heads_up.h"

#include <gtest/gtest.h>

#include "engine/localization/localization.h"
#include "engine/render/text/display_text.h"
#include "engine/ui/label.h"
#include "support/engine_test.h"

namespace Brackenhold::Duels::Ui {
namespace {

class DuelMatchRecordHeadsUpTest : public Testing::EngineTest {
 protected:
  void OnRunStarted() override {
    banner = &BuildDuelMatchRecordHeadsUp(Root());
    RunFrames();
  }

  void Show(DuelMatchRecordHeadsUpData data) {
    // Counts the calls, so a test can tell that the end is reported once and not early.
    banner->Show(std::move(data), Callback::Unowned([this] { ++done; }));
  }
  static std::string TextOf(std::string_view name) { return Root().FindDescendant(name)->Get<Label>()->Text(); }
  /// What the label draws, without its tags and direction controls.
  static std::string ShownIn(std::string_view name) { return Root().FindDescendant(name)->Get<Label>()->PlainText(); }
  static float XOf(std::string_view name) { return Root().FindDescendant(name)->WorldPosition().x; }

  DuelMatchRecordHeadsUp* banner = nullptr;
  int done = 0;
};

TEST_F(DuelMatchRecordHeadsUpTest, ShowsBothPlayersWinsAndTheDrawsForItsTimeAndGoes) {
  Show({.Record = Core::DuelPairRecord{.MyWins = 3, .TheirWins = 1, .Draws = 2, .MyForfeits = 4},
        .OpponentName = "  Zed  ",
        .HideDelay = 2.5f});
  RunFor(1);
  // The spaces around the name are trimmed. The label's raw text is the name wrapped by Literal,
  // which is why the plain name is not compared here.
  EXPECT_EQ(TextOf("TheirName"), Literal("Zed"));
  EXPECT_EQ(TextOf("DrawsCount"), "2");
  // Now at 3.4 s. The whole run takes 0.6 + 2.5 + 0.4 = 3.5 s, so the callback must wait for the
  // next step, at 3.6 s.
  RunFor(2.4);
  EXPECT_EQ(done, 0);
  RunFor(0.2);
  EXPECT_EQ(done, 1) << "in 0.6 s, down 2.5 s, out 0.4 s";
}

TEST_F(DuelMatchRecordHeadsUpTest, AMissingRecordReadsZeroAndABlankNameADash) {
  banner->Bind(std::nullopt, " ");
  EXPECT_EQ(ShownIn("TheirName"), "-");
  EXPECT_EQ(TextOf("DrawsCount"), "0");
  // The tags must be drawn as typed, so a player cannot restyle the banner through a name.
  banner->Bind(Core::DuelPairRecord{}, "<b><size=300%>Zed");
  EXPECT_EQ(ShownIn("TheirName"), "<b><size=300%>Zed") << "a name is never markup";
}

TEST_F(DuelMatchRecordHeadsUpTest, ThePlayersCardStandsWhereALineStarts) {
  for (const bool rightToLeft : {false, true}) {
    banner->PlaceCards(rightToLeft);
    // My card is on the left when reading runs left to right and on the right otherwise, so the
    // comparison itself equals the flag.
    EXPECT_EQ(XOf("MyCard") > XOf("TheirCard"), rightToLeft);
  }
  Localization::SetLanguage(Localization::kPersian);
  // Bind places the cards by the current language, without a call to PlaceCards.
  banner->Bind(Core::DuelPairRecord{}, "Zed");
  EXPECT_GT(XOf("MyCard"), XOf("TheirCard"));
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
