/*
 * Plays rounds of the duel game mode against a scripted service. A test queues the server's
 * answers, starts a round to guess, watch or replay, drives it with letters, taps and booster
 * presses, and lets time pass with RunFor. It then checks the board's rows, banners and toasts,
 * booster balances and refunds, and the summary popup. Answers are queued before the action that
 * uses them, and many checks depend on how much time has run, since resends, spinners and replayed
 * rows go by delays.
 */
#include <set>

#include "duels/core/duel_analytics.h"
#include "duels/mode/duel_booster_refunds.h"
#include "duels/mode/duel_mode_test.h"
#include "duels/ui/duel_busy_spinner.h"
#include "duels/ui/duel_panel_data.h"
#include "engine/localization/localization.h"
#include "engine/scene/screen.h"
#include "engine/ui/label.h"
#include "game/board/grid/new_words_table.h"
#include "game/board/guess_events.h"
#include "game/board/input/player_input_handler.h"
#include "game/modes/level_events.h"
#include "ui/popups/friend_message_popup.h"
#include "ui/popups/notiff_message_popup.h"

namespace Brackenhold::Testing {
namespace {

using namespace Duels::Core;
using Duels::DuelGameMode;
using Game::LetterStatus;
using Game::ResourceType;
namespace DuelHub = Duels::DuelHub;

// Reads the colours of one board row in the order the guess was typed. The table must already be
// in the scene, and a row out of range throws from at.
std::vector<LetterStatus> Statuses(int row) {
  std::vector<LetterStatus> statuses;
  const Game::Board::NewWord* word = Scenes::Find<Game::Board::NewWordsTable>()->Words().at(row);
  for (const Game::Board::NewLetterCell* cell : word->LetterCells()) statuses.push_back(cell->Status());
  // The row keeps its cells from its end.
  std::ranges::reverse(statuses);
  return statuses;
}

// The limit is 64 characters: 52 for the match id, 6 for :12:3: and 6 for PLANES just reach it.
// PLANEST would make 65, so the match id is left out and 16 characters follow 12:3:, which gives
// 21 in all.
TEST(DuelGuessIdTest, AnIdOfUpTo64CharactersGoesAsItIsAndALongerOneAsRoundRowsAndHash) {
  const std::string matchId(52, 'm');
  const std::string exact = DuelGameMode::DuelGuessId(matchId, 12, 3, "PLANES");
  EXPECT_EQ(exact.size(), 64u);
  EXPECT_EQ(exact, matchId + ":12:3:PLANES");
  const std::string longer = DuelGameMode::DuelGuessId(matchId, 12, 3, "PLANEST");
  EXPECT_EQ(longer.substr(0, 5), "12:3:");
  EXPECT_EQ(longer.size(), 21u) << longer;
  EXPECT_NE(longer, DuelGameMode::DuelGuessId(matchId, 12, 3, "PLANESU"));
  EXPECT_EQ(longer, DuelGameMode::DuelGuessId(matchId, 12, 3, "PLANEST")) << "a resend carries the same id";
  // The row count is part of the id, so the same word on another row is another guess.
  EXPECT_NE(DuelGameMode::DuelGuessId("m", 1, 0, "CRANE"), DuelGameMode::DuelGuessId("m", 1, 1, "CRANE"));
}

TEST_F(DuelModeTest, APaymentComesBackOnceAndOnlyWhenSomethingWasTaken) {
  auto paid = std::make_shared<const Game::ConsumeResourceModel>(
      Game::ConsumeResourceModel{.type = ResourceType::Hint, .amount = 1, .appliedAmount = 1});
  EXPECT_TRUE(Duels::DuelBoosterRefunds::Give(paid, ResourceType::Hint));
  EXPECT_FALSE(Duels::DuelBoosterRefunds::Give(paid, ResourceType::Hint));
  // The applied amount decides, not the amount asked for: 40 were asked and 0 taken, so there is
  // nothing to return.
  auto free = std::make_shared<const Game::ConsumeResourceModel>(
      Game::ConsumeResourceModel{.type = ResourceType::Coin, .amount = 40, .appliedAmount = 0});
  EXPECT_FALSE(Duels::DuelBoosterRefunds::Give(free, ResourceType::Hint)) << "an unlimited period took nothing";
  EXPECT_FALSE(Duels::DuelBoosterRefunds::Give(nullptr, ResourceType::Hint));
  ASSERT_EQ(refunds.size(), 1u);
  EXPECT_EQ(refunds[0].type, ResourceType::Hint);
  EXPECT_EQ(refunds[0].amount, 1);
  EXPECT_EQ(refunds[0].reason, "duelRefund");
  EXPECT_EQ(refunds[0].source, "duel");
}

TEST_F(DuelModeTest, AGuessTakesTheServersColoursAndTheSolvedRoundEndsInItsSummary) {
  const DuelMatch match = Match();
  Start(match, DuelRoundMode::Guess);
  EXPECT_EQ(Game::currentWordVariable->Value(), u"?????") << "the word is not on the device";
  EXPECT_TRUE(Named("BottomContainer").IsActiveSelf());

  // Comparing CRANE with the round's word PLANE would give 00222, so a board that coloured its
  // rows by itself would not pass. In the pattern 2 is a letter in its place, 1 a letter that
  // belongs elsewhere and 0 a wrong one.
  DuelGuessResult first = Answer(match, "CRANE", "20100", false);
  service->guesses.push_back(first);
  Guess(u"CRANE");
  ASSERT_EQ(service->sentGuesses.size(), 1u);
  // Match id, round number, rows already on the board and the word, in that order.
  EXPECT_EQ(service->sentGuesses[0].id, "m1:1:0:CRANE");
  EXPECT_EQ(service->sentGuesses[0].version, 4);
  EXPECT_EQ(Statuses(0), (std::vector{LetterStatus::Correct, LetterStatus::Wrong, LetterStatus::OnWrongPlace,
                                      LetterStatus::Wrong, LetterStatus::Wrong}));
  EXPECT_EQ(mode->Match()->Version, 5);

  // Built on the match from the first answer, so the versions go on from there: the mode took over
  // version 5 with that answer and sends it with this guess.
  service->guesses.push_back(Answer(*first.Match, "PLANE", "22222", true));
  Guess(u"PLANE");
  EXPECT_EQ(service->sentGuesses.at(1).id, "m1:1:1:PLANE");
  EXPECT_EQ(service->sentGuesses.at(1).version, 5);
  EXPECT_TRUE(mode->RoundOver());
  EXPECT_FALSE(Named("BottomContainer").IsActiveSelf());
  EXPECT_FALSE(WasShown("DuelRoundSummaryView")) << "not before the score has played into the head-up display";
  RunFor(2);
  const auto* summary = Shown<Duels::Ui::DuelSummaryRequest>("DuelRoundSummaryView");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->Context, Duels::Ui::DuelSummaryContext::AfterMyGuess);
  EXPECT_EQ(summary->Round->Number, 1);
  EXPECT_EQ(mode->Hud()->Parts().myScore.Text(), "5");
}

TEST_F(DuelModeTest, AWordTheServerRefusesShowsNoToastAndIsRefusedOnTheBoardForTheRound) {
  Start(Match(), DuelRoundMode::Guess);
  DuelGuessResult refused = DuelResult::Fail<DuelGuessResult>(DuelCode::NotAWord);
  refused.Match = Match();
  service->guesses.push_back(refused);
  Guess(u"CRANE");
  EXPECT_EQ(service->sentGuesses.size(), 1u);
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(mode->RowsOnBoard(), 0);
  // The refused word is still in the row, so submitting it again meets the board's own refusal and
  // nothing more reaches the service.
  Tap("SubmitButton");
  RunFor(1);
  EXPECT_EQ(service->sentGuesses.size(), 1u) << "the same word is not sent again";

  DuelGuessResult turnGone = DuelResult::Fail<DuelGuessResult>(DuelCode::NotYourTurn);
  turnGone.Match = Match();
  service->guesses.push_back(turnGone);
  // Takes away the five letters of CRANE, which the refusal left in the row, to make room for
  // PLANE.
  for (int i = 0; i < 5; ++i) Game::Board::onLastCharacterRemoved->Raise();
  Guess(u"PLANE");
  EXPECT_EQ(toasts, std::vector<std::string>{"Duels/Msg/NotYourTurn"});
}

TEST_F(DuelModeTest, AnUnansweredGuessShowsItsSpinnerAndTheSendingBannerAndKeepsTheTypedRow) {
  Start(Match(), DuelRoundMode::Guess);
  for (int i = 0; i < 40; ++i) service->guesses.push_back(DuelResult::Fail<DuelGuessResult>(DuelCode::Offline));
  for (const char16_t letter : std::u16string_view(u"CRANE")) Game::Board::onKeyboardSingleOutput->Raise(letter);
  RunFrames();
  Tap("SubmitButton");
  const auto spinning = [] {
    const Duels::Ui::DuelBusySpinner* spinner = Duels::Ui::DuelBusySpinner::On(&Named("SubmitButton"), false);
    return spinner && spinner->Showing();
  };
  // The checks at 0.2 and 0.3 seconds stand on either side of the 0.25 second delay.
  RunFor(0.2);
  EXPECT_FALSE(spinning()) << "not before a quarter of a second";
  RunFor(0.1);
  EXPECT_TRUE(spinning());
  RunFor(4);
  EXPECT_GT(service->sentGuesses.size(), 1u);
  EXPECT_TRUE(std::ranges::all_of(service->sentGuesses, [this](const ScriptedDuelService::Sent& sent) {
    return sent.id == service->sentGuesses.front().id;
  })) << "every resend carries the guess's first id";
  EXPECT_TRUE(Named("WatchingBanner").IsActiveInHierarchy());
  EXPECT_EQ(mode->Hud()->Parts().watchingParams.Term(), "Duels/Hud/Sending");

  // The whole run of failed sends ends in a single toast. The spinner and the banner go, but the
  // letters stay, so the player need not type them again.
  RunFor(15);
  EXPECT_EQ(toasts, std::vector<std::string>{"Duels/Msg/Offline"}) << "the patience ran out";
  EXPECT_FALSE(spinning());
  EXPECT_FALSE(Named("WatchingBanner").IsActiveInHierarchy());
  EXPECT_EQ(Game::Board::PlayerInputHandler::GetPlayerInput(), u"CRANE") << "the typed row stays";
  EXPECT_EQ(mode->RowsOnBoard(), 0);
}

// The balance starts at 2 and reads 2, 2, 1, 1 after the four presses: the refusal and the
// impossible letter give the item back, the real letter spends it, and the last press is refunded
// as well.
TEST_F(DuelModeTest, AHintTakesAnItemAndAnyRefusalGivesItBackOnce) {
  SetBalance(ResourceType::Hint, 2);
  Start(Match(), DuelRoundMode::Guess);
  DuelHintResult refused = DuelResult::Fail<DuelHintResult>(DuelCode::NotYourTurn);
  service->hints.push_back(refused);
  PressHint();
  RunFor(1);
  EXPECT_EQ(service->sentHints, 1);
  EXPECT_EQ(Balance(ResourceType::Hint), 2) << "given back";
  ASSERT_EQ(refunds.size(), 1u);
  EXPECT_EQ(refunds[0].reason, "duelRefund");
  EXPECT_EQ(refunds[0].source, "duel");
  EXPECT_EQ(toasts, std::vector<std::string>{"Duels/Msg/NotYourTurn"});

  // A letter where the word has none is no hint either.
  DuelHintResult hostile;
  // Index 40 lies far outside the five-letter word, so the answer counts as a failure although it
  // carries no error code.
  hostile.Hint = {.Index = 40, .Letter = "A"};
  service->hints.push_back(hostile);
  PressHint();
  RunFor(1);
  EXPECT_EQ(Balance(ResourceType::Hint), 2);

  DuelHintResult letter;
  letter.Hint = {.Index = 2, .Letter = "A"};
  service->hints.push_back(letter);
  PressHint();
  RunFor(1);
  EXPECT_EQ(Balance(ResourceType::Hint), 1);
  // The cells are kept from the row's end, but index 2 is the middle of five and so the same cell
  // from either side.
  EXPECT_TRUE(Scenes::Find<Game::Board::NewWordsTable>()->Words().at(0)->LetterCells().at(2)->IsHintEnabled());

  // Nothing left: the item comes back and the lamp stays off for the rest of the round.
  service->hints.push_back(DuelResult::Fail<DuelHintResult>(DuelCode::NothingToReveal));
  PressHint();
  RunFor(1);
  EXPECT_EQ(Balance(ResourceType::Hint), 1);
  EXPECT_EQ(toasts.back(), "Duels/Msg/NothingToReveal");
  EXPECT_FALSE(mode->HintAllowed());
}

// The balance starts at 3 and reads 3, 2, 2, 1 after the four presses. The first hint never went
// out and is refunded, the second may have and is kept, the third resends it for free, and the
// fourth pays afresh and gets nothing back.
TEST_F(DuelModeTest, AHintThatMayHaveGoneOutIsKeptForAFreeResendAndOneThatCannotHaveIsGivenBack) {
  SetBalance(ResourceType::Hint, 3);
  Start(Match(), DuelRoundMode::Guess);

  // No move id is pending: nothing went out, so the item comes back once the patience is over.
  const auto offline = [this] {
    for (int i = 0; i < 40; ++i) service->hints.push_back(DuelResult::Fail<DuelHintResult>(DuelCode::Offline));
  };
  offline();
  PressHint();
  RunFor(20);
  EXPECT_GT(service->sentHints, 1) << "resent within its patience";
  EXPECT_EQ(Balance(ResourceType::Hint), 3);
  EXPECT_EQ(toasts.back(), "Duels/Msg/BoosterNotSent");

  // Pending: the item is kept, the next press costs nothing and resends the same move.
  service->hintsGoOut = true;
  service->hints.clear();
  offline();
  PressHint();
  RunFor(20);
  EXPECT_EQ(Balance(ResourceType::Hint), 2);
  EXPECT_TRUE(mode->HintPrepaid());
  DuelHintResult letter;
  letter.Hint = {.Index = 0, .Letter = "P"};
  // Without this the remaining Offline answers would come before the letter and the press would
  // fail again.
  service->hints.clear();
  service->hints.push_back(letter);
  PressHint();
  RunFor(1);
  EXPECT_EQ(Balance(ResourceType::Hint), 2) << "the resend is free";
  EXPECT_FALSE(mode->HintPrepaid()) << "the kept item was spent on the letter";

  // Another account answered: the move may have landed for the old one, and nothing comes back.
  service->hints.push_back(DuelResult::Fail<DuelHintResult>(DuelCode::AccountChanged));
  const std::size_t toastsBefore = toasts.size();
  PressHint();
  RunFor(1);
  EXPECT_EQ(Balance(ResourceType::Hint), 1);
  EXPECT_EQ(toasts.size(), toastsBefore) << "no word for a changed account";
}

TEST_F(DuelModeTest, ADartStrikesTheServersLettersAndAnEmptyAnswerIsRefunded) {
  SetBalance(ResourceType::RemoveLetter, 1);
  Start(Match(), DuelRoundMode::Guess);
  // An answer without an error but also without letters; the item is returned as though the dart
  // had failed.
  service->darts.push_back(DuelDartResult{});
  PressDart();
  RunFor(1);
  EXPECT_EQ(Balance(ResourceType::RemoveLetter), 1);
  EXPECT_EQ(toasts.back(), "Duels/Msg/Failed");

  DuelDartResult struck;
  // The empty entry among the letters does not spoil the answer: the item is spent, and the refund
  // count stays at the one from the first press.
  struck.Dart = {"Q", "", "Z", "X"};
  service->darts.push_back(struck);
  PressDart();
  RunFor(1);
  EXPECT_EQ(Balance(ResourceType::RemoveLetter), 0);
  EXPECT_EQ(refunds.size(), 1u);
}

TEST_F(DuelModeTest, AWatchedRoundShowsTheOpponentsRowsAsTheyComeAndEndsWithItsSummary) {
  DuelMatch match = Match(false);
  match.Current->Guesses = {Row("CRANE", "00100")};
  Start(match, DuelRoundMode::Watch);
  EXPECT_EQ(Game::currentWordVariable->Value(), u"PLANE");
  EXPECT_FALSE(Named("BottomContainer").IsActiveSelf()) << "the setter has no keyboard";
  EXPECT_EQ(mode->RowsOnBoard(), 1);
  EXPECT_TRUE(Named("SpectatorPanel").IsActiveSelf());

  // A newer version goes with each change, because the mode ignores a copy older than the one it
  // shows.
  ++match.Version;
  match.Current->Guesses.push_back(Row("SLATE", "01202"));
  DuelHub::Apply(match);
  RunFor(1.5);
  EXPECT_EQ(mode->RowsOnBoard(), 2);
  EXPECT_EQ(Statuses(1)[3], LetterStatus::Wrong);

  ++match.Version;
  match.Current->Guesses.push_back(Row("PLANE", "22222"));
  match.Current->Status = DuelRoundStatus::Solved;
  match.Current->Score = 4;
  // Copied after the status and the score are set, so that the last round carries the finished
  // state too.
  match.LastRound = match.Current;
  DuelHub::Apply(match);
  RunFor(1.5);
  EXPECT_EQ(mode->RowsOnBoard(), 3);
  EXPECT_TRUE(mode->RoundOver());
  RunFor(3);
  const auto* summary = Shown<Duels::Ui::DuelSummaryRequest>("DuelRoundSummaryView");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->Context, Duels::Ui::DuelSummaryContext::AfterWatch);
  EXPECT_TRUE(DuelReplayStore::Replayed("m1", 1));

  const int versionShown = mode->Match()->Version;
  DuelMatch older = match;
  older.Version = 2;
  mode->OnMatchUpdated(older);
  EXPECT_EQ(mode->Match()->Version, versionShown) << "an older copy is ignored";
}

// A friend's request and a toast during a round leave the pause button and the counters in sight and in reach.
TEST_F(DuelModeTest, MessagesFromTheTopRestBelowTheBoardsHead) {
  Start(Match(), DuelRoundMode::Guess);
  // Two messages come by different ways, a queued popup and a toast. Their hide delays are 3 and 2
  // seconds, so both are still up when the bounds are read after 0.7 seconds.
  Ui::PanelSignals::ShowPopupMessage->Dispatch(
      {Ui::MessagePopupIds::FRIENDMESSAGEPOPUP,
       Ui::FriendMessagePopupData{.MessageString = "Zed wants to be your friend", .friendName = "Zed", .hideDelay = 3},
       {},
       Ui::PanelShowMode::Queue});
  Ui::ShowToast({.MessageString = "Friend request sent.", .hideDelay = 2});
  RunFor(0.7);
  const Rect head = Named("Head").WorldBounds();
  // A banner can hold several labels, so climbing from each label may reach the same node more
  // than once; the set keeps it once.
  std::set<const Node*> banners;
  for (const Label* label : Scenes::FindAll<Label>()) {
    for (const Node* node = &label->GetNode(); node; node = node->Parent()) {
      if (node->Name() == "Banner") banners.insert(node);
    }
  }
  // Stops the test if a banner is missing, as the loop below would pass over an empty set without
  // checking anything.
  ASSERT_EQ(banners.size(), 2u);
  for (const Node* banner : banners) {
    // World y grows upwards: the banner's top edge must not pass the head's lower edge.
    EXPECT_LE(banner->WorldBounds().max.y, head.min.y) << banner->Path() << " stands over the head";
  }
}

// The panel of a watched round stands where the keyboard would, below the whole board, on the shortest phone too.
TEST_F(DuelModeTest, TheSpectatorPanelLeavesEveryRowOfTheBoardInSight) {
  Start(Match(false), DuelRoundMode::Watch);
  for (const float height : {2080.0f, 2532.0f, 2730.0f}) {
    Screen::Resize({1170, height});
    RunFor(0.5);
    const Rect panel = Named("SpectatorPanel").WorldBounds();
    const Game::Board::NewWordsTable& table = *Scenes::Find<Game::Board::NewWordsTable>();
    ASSERT_EQ(table.Words().size(), 6u);
    // The last word is the lowest row, so a panel whose top edge stays under it clears the rows
    // above as well.
    EXPECT_LE(panel.max.y, table.Words().back()->GetNode().WorldBounds().min.y) << "at 1170x" << height;
  }
}

// The title names the opponent; it has the room of one line at its size in both languages, on the shortest phone.
TEST_F(DuelModeTest, TheReplaysTitleStandsAtItsSizeInBothLanguages) {
  DuelMatch match = Match(true);
  // Starts from a copy of the current round and turns it into a finished one, set by seat 0 and
  // guessed by seat 1. The replay reads it from LastRound, and Current is emptied below.
  DuelRound mine = *match.Current;
  mine.SetterSeat = 0;
  mine.GuesserSeat = 1;
  mine.Word = "PLANE";
  mine.Status = DuelRoundStatus::Solved;
  mine.Guesses = {Row("CRANE", "00100"), Row("PLANE", "22222")};
  match.LastRound = mine;
  match.Current.reset();
  Screen::Resize({1170, 2080});
  Start(match, DuelRoundMode::Replay, 0);
  for (const std::string_view language : {Localization::kEnglish, Localization::kPersian}) {
    Localization::SetLanguage(language);
    RunFrames();
    const Label& title = *Named("SpectatorPanel").GetInChildren<Label>();
    ASSERT_THAT(title.PlainText(), testing::HasSubstr("Zed"));
    // Equal sizes mean that the label has not been shrunk to fit its line.
    EXPECT_EQ(title.ShownFontSize(), title.Style().size) << language;
  }
  // The language is global state, so it is put back for the tests that follow.
  Localization::SetLanguage(Localization::kEnglish);
}

TEST_F(DuelModeTest, ASkippedReplayStandsWholeAndCountsTheRowsLeft) {
  std::vector<std::string> events;
  // The callback holds a reference to the local events vector, so it is cleared at the end of the
  // test, before the vector goes.
  DuelAnalytics::TrackEvent() = [&events](const CustomFields&, const EventSteps& steps) {
    std::string text;
    for (const std::string& step : steps) text += step + " ";
    events.push_back(text);
  };
  DuelMatch match = Match(true);
  match.Phase = DuelPhase::Pick;
  DuelRound mine = *match.Current;
  mine.SetterSeat = 0;
  mine.GuesserSeat = 1;
  mine.Word = "PLANE";
  mine.Status = DuelRoundStatus::Solved;
  mine.Guesses = {Row("CRANE", "00100"), Row("SLATE", "01202"), Row("BLAME", "02202"), Row("FLAKE", "02202"),
                  Row("PLANE", "22222")};
  match.LastRound = mine;
  match.Current.reset();
  Start(match, DuelRoundMode::Replay, 0);
  EXPECT_EQ(mode->RowsOnBoard(), 0) << "a replay shows its rows one by one";
  // The bounds are loose, from 2 to 4 rows: what matters is that the replay is under way but not
  // finished when it is skipped.
  RunFor(3.5);
  EXPECT_GE(mode->RowsOnBoard(), 2);
  EXPECT_LT(mode->RowsOnBoard(), 5) << "0.6 s between replayed rows";
  mode->SkipReplay();
  RunFrames();
  EXPECT_EQ(mode->RowsOnBoard(), 5);
  EXPECT_TRUE(mode->SummaryShown());
  EXPECT_TRUE(WasShown("DuelRoundSummaryView"));
  EXPECT_TRUE(
      std::ranges::any_of(events, [](const std::string& event) { return event.find("Skip") != std::string::npos; }));
  DuelAnalytics::TrackEvent() = nullptr;
}

TEST_F(DuelModeTest, AnotherAccountOrSwitchedOffDuelsTakeThePlayerBackToTheLobby) {
  Start(Match(), DuelRoundMode::Guess);
  // A different service object stands for another account taking over while the round is open.
  DuelHub::SetService(std::make_shared<ScriptedDuelService>());
  RunFrames();
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(DuelHub::PeekRoute().Kind, Duels::DuelRouteKind::Lobby);
  EXPECT_EQ(DuelHub::PeekRoute().Source, "round");
  EXPECT_FALSE(DuelSession::Match());
  EXPECT_FALSE(Game::Board::PlayerInputHandler::ExternalGuessResolver()) << "the board is the game's own again";
}

}  // namespace
}  // namespace Brackenhold::Testing
