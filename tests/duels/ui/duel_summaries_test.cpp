/*
 * Shows the round, waiting and match-over summaries inside a panel manager and checks their texts,
 * buttons, layout and the calls they make. A test builds a match with `Played` or `Ended`, opens a
 * panel through `Show`, presses buttons by name and steps time until transitions end. Service
 * calls stay open in `queued` until the test answers them, so the state between press and answer
 * can be checked too. Other news reaches an open summary through `DuelHub::Apply`. The title,
 * outcome and compliment rules are static functions and are also checked without a panel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "duel_ui_test.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/views/duel_match_over_view.h"
#include "duels/ui/views/duel_round_summary_view.h"
#include "duels/ui/views/duel_waiting_summary_view.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/shape.h"
#include "queued_duel_service.h"
#include "scenes/screens/screen_table.h"
#include "ui/framework/vexa_panel_manager.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Duels::Ui {
namespace {

using Core::DuelCode;
using Core::DuelMatch;
using Core::DuelRound;
using Core::DuelRoundStatus;
using Outcome = DuelMatchOverView::Outcome;
using ::testing::ElementsAre;

/// The real screen table, the fixture's purse and toasts, and a service whose answers the test queues.
class DuelSummariesTest : public Testing::DuelUiTest {
 protected:
  void OnRunStarted() override {
    Root().AddChild("Stage").Stretch();
    Brackenhold::Ui::BuildPanelManager(Root(), GameScreens());
    DuelHub::SetService(queued);
    RunFrames();
  }

  // Seat 0 is the player and seat 1 the opponent. The match is still live; `Ended` builds on it,
  // so matches from both helpers share the id `m1`.
  static DuelMatch Played(int myScore, int theirScore) {
    DuelMatch match = Match("m1");
    match.Seats[0].Score = myScore;
    match.Seats[1].Score = theirScore;
    match.Seats[0].GuessTotal = 4;
    match.Seats[1].GuessTotal = 9;
    return match;
  }
  // `winner` is a seat index, empty for a draw, and is not derived from the scores, so the caller
  // must keep the two in line. `EndedAt` counts back from now; the default of one hour is inside
  // the time allowed for a rematch.
  static DuelMatch Ended(int myScore, int theirScore, std::optional<int> winner, double hoursAgo = 1) {
    DuelMatch match = Played(myScore, theirScore);
    match.Status = Core::DuelStatus::Ended;
    match.HasResult = true;
    match.WinnerSeat = winner;
    match.EndedAt = DateTime::UtcNow() - TimeSpan::FromSeconds(hoursAgo * 3600);
    return match;
  }
  // `seat` has to be 0 or 1, as the setter is worked out as the other one: 1 - 0 = 1. Word and
  // score are the same for a missed round.
  static DuelRound RoundGuessedBy(int seat, DuelRoundStatus status) {
    return {.Number = 2, .SetterSeat = 1 - seat, .GuesserSeat = seat, .Status = status, .Word = "PLATE", .Score = 4};
  }
  void Show(std::string_view id, DuelSummaryRequest request) {
    Brackenhold::Ui::PanelSignals::ShowPanel->Dispatch({id, std::move(request)});
    RunFor(1);
  }
  // The name must exist under the root. Hidden nodes are found too, which the checks of
  // `IsActiveSelf` depend on.
  static Node& Named(std::string_view name) { return *Root().FindDescendant(name); }
  // Raises the click event itself rather than a pointer click, so a second press reaches the view
  // even right after the first. That is what lets the tests prove the view's own guards against
  // repeats.
  void Press(std::string_view name) {
    Named(name).Get<Button>()->onClick.Raise();
    RunFrames();
  }
  // A panel on its way out still counts as open, so tests run a second before they expect false.
  static bool Open(std::string_view id) {
    return Scenes::Find<Brackenhold::Ui::VexaPanelManager>()->IsPanelActiveOrTransitioning(id);
  }
  static std::string TermOf(std::string_view name) { return Named(name).GetInChildren<LocalizedLabel>()->Term(); }
  /// How far apart two colours' lightness stand, from 1 (the same) to 21 (black on white).
  static double Contrast(Color a, Color b) {
    // Undoes the sRGB curve, since lightness adds up only in linear light.
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const auto lightness = [&](Color c) {
      // The weights sum to 1, so black gives 0.05 and white 1.05, and 1.05 / 0.05 is the 21 named
      // above.
      return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b) + 0.05;
    };
    return std::max(lightness(a), lightness(b)) / std::min(lightness(a), lightness(b));
  }

  std::shared_ptr<Testing::QueuedDuelService> queued = std::make_shared<Testing::QueuedDuelService>();
};

TEST_F(DuelSummariesTest, TheRoundSummaryNamesTheRoundAndLeavesOnceByNextOrBack) {
  // The last argument is the player's own seat and decides between the `You` and `They` texts: a
  // solved round guessed by seat 0 is `YouGotIt`, by seat 1 `TheyGotIt`. Without a round each view
  // has a fallback title.
  EXPECT_EQ(DuelRoundSummaryView::TitleFor(std::nullopt, 0), "Duels/Summary/TheyMissed");
  EXPECT_EQ(DuelRoundSummaryView::TitleFor(RoundGuessedBy(0, DuelRoundStatus::Solved), 0), "Duels/Summary/YouGotIt");
  EXPECT_EQ(DuelRoundSummaryView::TitleFor(RoundGuessedBy(0, DuelRoundStatus::Missed), 0), "Duels/Summary/YouMissed");
  EXPECT_EQ(DuelRoundSummaryView::TitleFor(RoundGuessedBy(1, DuelRoundStatus::Solved), 0), "Duels/Summary/TheyGotIt");
  EXPECT_EQ(DuelWaitingSummaryView::TitleFor(std::nullopt, 0), "Duels/Summary/TheirTurn");

  int nexts = 0;
  int backs = 0;
  Show(Brackenhold::Ui::LurbinPanelIds::DUELROUNDSUMMARYVIEW, {.Match = Played(9, 4),
                                                               .Round = RoundGuessedBy(0, DuelRoundStatus::Solved),
                                                               .Context = DuelSummaryContext::AfterMyGuess,
                                                               .OnNext = [&nexts] { ++nexts; },
                                                               .OnBack = [&backs] { ++backs; }});
  EXPECT_EQ(TermOf("NextButton"), "Duels/Summary/PickWord");
  EXPECT_TRUE(Named("BackToDuelsButton").IsActiveSelf());
  EXPECT_TRUE(Named("ShareButton").IsActiveSelf());
  EXPECT_TRUE(Named("ReportButton").IsActiveSelf());
  EXPECT_TRUE(Named("MyCard").FindDescendant("Picture")->IsActiveInHierarchy());
  RunFor(3);
  EXPECT_EQ(Named("MyCard").FindDescendant("Score")->Get<Label>()->Text(), "9") << "once its points counted up";
  EXPECT_GE(Contrast(Named("Word").Get<Label>()->GetColor(), Brackenhold::Ui::Kit::Theme::kCream), 2.5)
      << "the word found stands out from the dialog's cream, as the theme's gold (1.5) did not";
  // The panel may still be closing at the second press. `OnNext` must run once and `OnBack` not at
  // all.
  Press("NextButton");
  Press("NextButton");
  Testing::DuelUiTest::RunFor(1);
  EXPECT_EQ(nexts, 1);
  EXPECT_EQ(backs, 0);
  EXPECT_FALSE(Open(Brackenhold::Ui::LurbinPanelIds::DUELROUNDSUMMARYVIEW));

  // After watching, Next only goes back, and the scoring help counts down from the guesses allowed.
  DuelMatch strict = Played(3, 3);
  // With no guesses allowed there is nothing to count down from; the help still names 1 point.
  strict.MaxGuesses = 0;
  strict.Seats[1].IsBot = true;
  Show(Brackenhold::Ui::LurbinPanelIds::DUELROUNDSUMMARYVIEW,
       {.Match = strict, .Round = std::nullopt, .Context = DuelSummaryContext::AfterWatch});
  EXPECT_EQ(TermOf("NextButton"), "Duels/Summary/Back");
  EXPECT_FALSE(Named("BackToDuelsButton").IsActiveSelf());
  EXPECT_FALSE(Named("ShareButton").IsActiveSelf()) << "no round, nothing to share";
  EXPECT_FALSE(Named("ReportButton").IsActiveSelf()) << "a bot is not reported";
  EXPECT_FALSE(Named("WordButton").IsActiveInHierarchy() && Named("Word").IsActiveSelf());
  // Inactive labels are included so that the help is found whether or not it is open.
  const auto* help = Named("ScoringHelp").GetInChildren<LocalizedLabel>(Search::IncludeInactive);
  EXPECT_EQ(*help->Parameters().Find("points"), "1");
}

TEST_F(DuelSummariesTest, TheWaitingSummaryClosesWhenItIsThePlayersTurnAndNudgesOnce) {
  DuelMatch waiting = Played(5, 0);
  waiting.IsMyTurn = false;
  waiting.NudgeAllowed = true;
  Show(Brackenhold::Ui::LurbinPanelIds::DUELWAITINGSUMMARYVIEW,
       {.Match = waiting, .Context = DuelSummaryContext::Waiting});
  ASSERT_TRUE(Named("NudgeButton").IsActiveSelf());

  Press("NudgeButton");
  Press("NudgeButton");
  EXPECT_EQ(queued->nudges.calls, 1) << "a nudge on its way is not sent again";
  // `NudgeSent` arrives through `Fail`, yet the view treats the nudge as done: the button goes and
  // the match is read again.
  queued->nudges.Answer(Core::DuelResult::Fail<Core::DuelNudgeResult>(DuelCode::NudgeSent));
  RunFrames();
  EXPECT_THAT(toasts, ElementsAre("Duels/Msg/NudgeSent"));
  EXPECT_FALSE(Named("NudgeButton").IsActiveSelf());
  EXPECT_EQ(queued->reads.calls, 1) << "the match is read again for its new nudge time";
  // Even a failed read must end the nudge, or the static `Nudging` would keep an entry for it.
  queued->reads.Answer(Core::DuelResult::Fail<Core::DuelMatchResult>(DuelCode::Offline));
  RunFrames();
  EXPECT_TRUE(DuelWaitingSummaryView::Nudging().empty());

  // Another match's news changes nothing; this match's turn coming closes the summary.
  DuelMatch other = waiting;
  other.Id = "m2";
  other.IsMyTurn = true;
  DuelHub::Apply(other);
  RunFrames();
  EXPECT_TRUE(Open(Brackenhold::Ui::LurbinPanelIds::DUELWAITINGSUMMARYVIEW));
  DuelMatch turn = waiting;
  turn.Version = 2;
  turn.IsMyTurn = true;
  DuelHub::Apply(turn);
  RunFor(1);
  EXPECT_FALSE(Open(Brackenhold::Ui::LurbinPanelIds::DUELWAITINGSUMMARYVIEW));
}

TEST_F(DuelSummariesTest, AnEndedDuelIsWonLostOrDrawnWithAComplimentByItsMargin) {
  // 30 to 24 is a margin of 6 and counts as close; 30 to 23 is 7 and counts as big.
  const DuelMatch won = Ended(30, 24, 0);
  const DuelMatch bigWin = Ended(30, 23, 0);
  EXPECT_EQ(DuelMatchOverView::OutcomeFor(&won), Outcome::Win);
  const DuelMatch lost = Ended(3, 9, 1);
  const DuelMatch drawn = Ended(5, 5, std::nullopt);
  const DuelMatch live = Played(5, 5);
  EXPECT_EQ(DuelMatchOverView::OutcomeFor(&lost), Outcome::Lose);
  EXPECT_EQ(DuelMatchOverView::OutcomeFor(&drawn), Outcome::Draw);
  EXPECT_EQ(DuelMatchOverView::OutcomeFor(&live), Outcome::Unknown) << "still live";
  EXPECT_EQ(DuelMatchOverView::TitleFor(Outcome::Unknown), "Duels/Summary/MatchOver");

  const std::string close = DuelMatchOverView::ComplimentFor(Outcome::Win, &won).value();
  EXPECT_THAT(close, ::testing::StartsWith("Duels/MatchOver/Compliment/WinClose"));
  EXPECT_THAT(DuelMatchOverView::ComplimentFor(Outcome::Win, &bigWin).value(),
              ::testing::StartsWith("Duels/MatchOver/Compliment/WinBig"));
  EXPECT_EQ(DuelMatchOverView::ComplimentFor(Outcome::Win, &won), close) << "the same match, the same compliment";
  // The outcome passed in decides, not the match: a won match asked about as a draw gets the draw
  // text.
  EXPECT_EQ(DuelMatchOverView::ComplimentFor(Outcome::Draw, &won), "Duels/MatchOver/Compliment/Draw");
  EXPECT_EQ(DuelMatchOverView::ComplimentFor(Outcome::Unknown, &won), std::nullopt);
  DuelMatch forfeit = won;
  // A forfeit goes before the margin: the same 6 points that gave `WinClose` now give
  // `WinForfeit`. The `Expired` reason then turns leaving into running out of time, and the seat
  // tells whose it was.
  forfeit.ForfeitSeat = 1;
  EXPECT_EQ(DuelMatchOverView::ComplimentFor(Outcome::Win, &forfeit), "Duels/MatchOver/Compliment/WinForfeit");
  EXPECT_EQ(DuelMatchOverView::NoteFor(&forfeit), "Duels/Summary/TheyLeft");
  forfeit.EndReason = Core::DuelEndReason::Expired;
  EXPECT_EQ(DuelMatchOverView::NoteFor(&forfeit), "Duels/Summary/TheyTimedOut") << "their turn ran out";
  EXPECT_EQ(DuelMatchOverView::ComplimentFor(Outcome::Win, &forfeit), "Duels/MatchOver/Compliment/WinTimedOut");
  forfeit.ForfeitSeat = 0;
  EXPECT_EQ(DuelMatchOverView::NoteFor(&forfeit), "Duels/Summary/YouTimedOut");
  // FNV-1a of "a": 0xE40C292C.
  EXPECT_EQ(DuelMatchOverView::StableIndex("a", 1000), static_cast<int>(0xE40C292CU % 1000));

  // A rematch is still open 23 hours after the end and closed at 25, so the limit lies between.
  const DuelMatch recent = Ended(1, 0, 0, 23);
  const DuelMatch old = Ended(1, 0, 0, 25);
  EXPECT_TRUE(DuelMatchOverView::CanRematch(&recent, DateTime::UtcNow()));
  EXPECT_FALSE(DuelMatchOverView::CanRematch(&old, DateTime::UtcNow()));
  DuelMatch bot = won;
  bot.Seats[1].IsBot = true;
  EXPECT_EQ(DuelMatchOverView::FriendTargetOf(&bot), std::nullopt);
  EXPECT_EQ(DuelMatchOverView::FriendTargetOf(&won)->uuid, "them");
}

// The compliment stands under the title, so it says something the title has not: "You won!" over "…and won!" read
// as the same news twice.
TEST_F(DuelSummariesTest, NoMatchOverComplimentRepeatsItsTitle) {
  const std::pair<std::string_view, std::string_view> titles[] = {{"Win", DuelMatchOverView::WonTerm},
                                                                  {"Lose", DuelMatchOverView::LostTerm},
                                                                  {"Draw", DuelMatchOverView::DrawTerm}};
  const std::vector<std::string> compliments = Localization::Terms("Duels/MatchOver/Compliment/");
  // With no terms found the loops below would pass without checking anything. The exact count also
  // has to be raised when a compliment is added.
  EXPECT_EQ(compliments.size(), 11);
  for (const std::string_view language : {Localization::kEnglish, Localization::kPersian}) {
    const auto plain = [&](std::string_view term) {
      std::string text = Text::ToLower(Localization::TranslateIn(language, term));
      // Without this, a title ending in `!` would not be found inside a compliment that goes on
      // after the same words. Only the two ASCII marks are removed; UTF-8 never uses those bytes
      // inside other letters, so Persian text stays whole.
      std::erase_if(text, [](char letter) { return letter == '!' || letter == '.'; });
      return text;
    };
    for (const std::string& compliment : compliments) {
      for (const auto& [outcome, title] : titles) {
        // The part after the last slash starts with the outcome, so `WinClose` and `WinForfeit`
        // are both held against the `Win` title alone.
        if (!compliment.starts_with(std::string("Duels/MatchOver/Compliment/").append(outcome))) continue;
        EXPECT_THAT(plain(compliment), ::testing::Not(::testing::HasSubstr(plain(title))))
            << language << " " << compliment;
      }
    }
  }
}

// On the shortest phone each summary stands at full size, its words unshrunk, in both languages: the dialog is laid
// out for the shape rather than scaled down as a whole.
TEST_F(DuelSummariesTest, EverySummaryFitsTheShortestPhoneAtFullSize) {
  Screen::Resize({1170, 2080});
  const DuelRound solved = RoundGuessedBy(0, DuelRoundStatus::Solved);
  const std::pair<std::string_view, DuelSummaryRequest> summaries[] = {
      {Brackenhold::Ui::LurbinPanelIds::DUELROUNDSUMMARYVIEW,
       {.Match = Played(9, 4), .Round = solved, .Context = DuelSummaryContext::AfterMyGuess}},
      {Brackenhold::Ui::LurbinPanelIds::DUELWAITINGSUMMARYVIEW,
       {.Match = Played(9, 4), .Round = solved, .Context = DuelSummaryContext::Waiting}},
      {Brackenhold::Ui::LurbinPanelIds::DUELMATCHOVERVIEW,
       {.Match = Ended(12, 8, 0), .Round = solved, .Context = DuelSummaryContext::MatchOver}}};
  for (const std::string_view language : {Localization::kEnglish, Localization::kPersian}) {
    Localization::SetLanguage(language);
    for (const auto& [id, request] : summaries) {
      Show(id, request);
      RunFor(4);  // the presentation and the intro end
      const Node& card = *Named(id).FindDescendant("Card");
      // World bounds include scaling, so they equal the card's own height only at scale 1.
      EXPECT_FLOAT_EQ(card.WorldBounds().Height(), card.Size().y) << id << " in " << language;
      for (const Label* label : Named(id).GetAllInChildren<Label>()) {
        if (!label->GetNode().IsActiveInHierarchy() || label->PlainText().empty()) continue;
        EXPECT_EQ(label->ShownFontSize(), label->Style().size) << label->Text() << " in " << id << ", " << language;
      }
      // `NextButton` exists in each of these summaries, so one is closed before the next opens and
      // the lookup by name does not meet two open ones.
      Press("NextButton");
      RunFor(1);
    }
  }
  // The language is global state and would otherwise stay Persian for whatever runs next.
  Localization::SetLanguage(Localization::kEnglish);
}

// A rematch that the opponent picks first opens on the waiting summary, with the pair's record coming down from the
// top for its few seconds: on the shortest phone the dialog stands clear of it, star and all, and at full size again
// once it has gone.
TEST_F(DuelSummariesTest, ARematchsRecordComesDownClearOfTheSummarysStar) {
  Screen::Resize({1170, 2080});
  // `Follows` marks this as a rematch and `Pair` holds the record for the banner; not being on
  // turn is what leads `OpenMatch` to the waiting summary.
  DuelMatch rematch = Played(0, 0);
  rematch.Follows = "m0";
  rematch.Pair = Core::DuelPairRecord{.MyWins = 2, .TheirWins = 1};
  rematch.IsMyTurn = false;
  DuelFlow::OpenMatch(&rematch);
  RunFor(1.2);
  const Node& card = *Named("DuelWaitingSummaryView").FindDescendant("Card");
  const Rect record = Named("DuelMatchRecordHeadsUp").FindDescendant("Banner")->WorldBounds();
  // World y grows upwards, so the emblem's top edge has to lie under the banner's lower edge.
  EXPECT_LT(card.FindDescendant("Emblem")->WorldBounds().max.y, record.min.y);
  // The banner has gone by now and the card must be back at scale 1. `card` is still the same
  // node, as the summary was not closed in between.
  RunFor(5);
  EXPECT_FLOAT_EQ(card.WorldBounds().Height(), card.Size().y);
}

TEST_F(DuelSummariesTest, TheMatchOverOffersToBefriendAPlayerButNeverABot) {
  Show(Brackenhold::Ui::LurbinPanelIds::DUELMATCHOVERVIEW,
       {.Match = Ended(12, 8, 0), .Context = DuelSummaryContext::MatchOver});
  EXPECT_TRUE(Named("AddFriendButton").IsActiveInHierarchy());
  Press("NextButton");
  RunFor(1);

  DuelMatch bot = Ended(12, 8, 0);
  bot.Seats[1].IsBot = true;
  Show(Brackenhold::Ui::LurbinPanelIds::DUELMATCHOVERVIEW, {.Match = bot, .Context = DuelSummaryContext::MatchOver});
  EXPECT_FALSE(Named("AddFriendButton").IsActiveInHierarchy());
  EXPECT_FALSE(Named("BlockFriendButton").IsActiveInHierarchy());
}

// The press looks for the opponent's own rematch first, in the hub and then in the lobby list, and
// sends a request only if neither has one. The first half goes through an empty lobby, the second
// finds a match already in the hub.
TEST_F(DuelSummariesTest, ARematchIsAskedOnceAndOpensTheOpponentsOwnWithoutAHeart) {
  Show(Brackenhold::Ui::LurbinPanelIds::DUELMATCHOVERVIEW,
       {.Match = Ended(12, 8, 0), .Context = DuelSummaryContext::MatchOver});
  EXPECT_EQ(Named("DuelMatchOverView").FindDescendant("Title")->Get<LocalizedLabel>()->Term(),
            "Duels/Summary/MatchWon");
  ASSERT_TRUE(Named("RematchButton").IsActiveSelf());
  const auto nextColor = [] { return Named("NextButton").Get<Shape>()->GetColor(); };
  EXPECT_NE(nextColor(), Brackenhold::Ui::Kit::Theme::kPlum)
      << "beside the rematch, the way back is not the main action";

  // Not friends any more: the button goes, and the way back leads.
  Press("RematchButton");
  // The second press comes while the lobby read is still open and must not lead to a second
  // request.
  Press("RematchButton");
  queued->list.SetResult(Core::DuelLobbyResult{});  // no rematch of theirs in the lobby
  RunFrames();
  EXPECT_EQ(queued->rematches.calls, 1);
  EXPECT_EQ(hearts, 4) << "the heart is taken only once a match exists";
  queued->rematches.Answer(Core::DuelResult::Fail<Core::DuelMatchResult>(DuelCode::NotFriends));
  RunFrames();
  EXPECT_THAT(toasts, ElementsAre("Duels/Msg/RematchGone"));
  EXPECT_FALSE(Named("RematchButton").IsActiveSelf());
  EXPECT_EQ(nextColor(), Brackenhold::Ui::Kit::Theme::kPlum);

  Press("NextButton");
  RunFor(1);

  // The opponent asked first: their rematch opens, no heart taken and nothing sent.
  DuelMatch theirs = Match("m9");
  // `Follows` names the id that `Ended` gives, which links this rematch to the finished match on
  // show.
  theirs.Follows = "m1";
  DuelHub::Apply(theirs);
  Show(Brackenhold::Ui::LurbinPanelIds::DUELMATCHOVERVIEW,
       {.Match = Ended(12, 8, 0), .Context = DuelSummaryContext::MatchOver});
  Press("RematchButton");
  RunFor(1);
  EXPECT_EQ(queued->lists, 1) << "the lobby is read only when the hub knows of no rematch";
  EXPECT_EQ(queued->rematches.calls, 1);
  EXPECT_EQ(hearts, 4);
  EXPECT_FALSE(Open(Brackenhold::Ui::LurbinPanelIds::DUELMATCHOVERVIEW));
  EXPECT_TRUE(Open(Brackenhold::Ui::LurbinPanelIds::DUELWAITINGSUMMARYVIEW)) << "their rematch waits for their word";
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
