/*
 * Drives the word picker as a player would, against a duel service whose answers the test queues
 * ahead or gives later, and a purse that records each payment and refund. A test opens the picker
 * with a match, taps rows by node name, then checks the words sent, the coins moved, the toasts
 * and whether the picker stayed open. Most of the cases follow the coins: a paid word is paid for
 * before it is sent, and what happens to the payment depends on how the send ended.
 */
#include "duels/ui/views/duel_word_picker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "duels/core/duel_messages.h"
#include "duels/hub/duel_hub.h"
#include "duels/runtime/duel_runtime.h"
#include "duels/ui/duel_ui_config.h"
#include "duels/ui/views/duel_word_picker_layout.h"
#include "duels/ui/views/word_selector_button.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"
#include "queued_duel_service.h"
#include "support/engine_test.h"
#include "support/loop_pace.h"

namespace Brackenhold::Duels::Ui {
namespace {

using Core::DuelCode;
using Core::DuelMatch;
using Core::DuelMatchResult;
using Core::DuelMoveKind;
using Core::DuelOffersResult;
using Core::DuelTier;
using ::testing::ElementsAre;
using ::testing::Pair;

// The state in which a word can be picked: an active match, my turn, the pick phase, and both
// locked tiers opened. Tests change single fields of it, such as the unlocks or the status.
DuelMatch PickMatch(std::string language = "en") {
  DuelMatch match;
  match.Id = "m1";
  match.Language = std::move(language);
  match.Status = Core::DuelStatus::Active;
  match.Version = 3;
  match.IsMyTurn = true;
  match.Phase = Core::DuelPhase::Pick;
  match.Round = 1;
  match.Seats = {{.Index = 0, .Player = Core::DuelPlayer{.Uuid = "me", .Name = "Me"}, .IsMe = true},
                 {.Index = 1, .Player = Core::DuelPlayer{.Uuid = "b", .Name = "Bita"}}};
  match.Unlocks = {.VeryHard = true, .Custom = true};
  return match;
}

// One five-letter word for each offered tier. The custom tier has none, since its word is typed.
DuelOffersResult OffersOf(const DuelMatch& match) {
  DuelOffersResult result;
  result.Match = match;
  result.Offers = {.Easy = "CLOUD", .Medium = "PLATE", .Hard = "QUIRK", .VeryHard = "JAZZY"};
  return result;
}

// Builds a word answer or, with DuelOffersResult, an offers answer. The match is optional because
// a call that got no reply has none to bring.
template <class Result = DuelMatchResult>
Result Answer(DuelCode code, std::optional<DuelMatch> match = std::nullopt) {
  Result result = Core::DuelResult::Fail<Result>(code);
  result.Match = std::move(match);
  // Nothing to wait for: the resend loop gives up on an answer that timed out.
  result.NoAnswer = Core::DuelNoAnswer::Timeout;
  return result;
}

class DuelWordPickerTest : public Testing::EngineTest {
 protected:
  // One payment or refund. The source tells them apart where the amounts are equal, such as a
  // 100-coin word and its refund.
  struct Coins {
    int amount;
    std::string source;
  };

  // Statics are reset first, so that the service and config set next are not wiped. Both are in
  // place before the picker is built and first run.
  void OnRunStarted() override {
    DuelRuntime::ResetStatics();
    DuelHub::SetService(service);
    DuelUiConfig::Install(DuelUiConfig{.consumeResource = &consume, .addResource = &add});
    consume.RegisterListener({&Root(), [this](const Game::ConsumeResourceModel& model) {
                                // Noted before it is answered, so the list holds each request for
                                // coins, including one that is then refused.
                                spent.push_back({model.amount, model.source});
                                if (answerSpends) {
                                  model.callback(canPay);
                                } else {
                                  // Kept for the test to call later, which holds the picker in the
                                  // middle of a payment.
                                  pendingSpend = model.callback;
                                }
                              }});
    add.RegisterListener(
        {&Root(), [this](const Game::AddResourceModel& model) { refunded.push_back({model.amount, model.source}); }});
    Core::DuelToast::SetSink([this](std::string_view term) { toasts.emplace_back(term); });
    picker = &BuildDuelWordPicker(Root(), PickerHost::Lobby);
    picker->CloseRequested().Add(Delegate<>::Unowned([this] { ++closeRequests; }));
    RunFrames();
  }
  void TearDown() override {
    // The config points at this fixture's events, so it goes before the rest is torn down.
    DuelUiConfig::Install(std::nullopt);
    EngineTest::TearDown();
  }

  // Show replaces the request that is open, so a test may call this repeatedly on the same picker.
  // Each request's end adds one to done.
  void Open(const DuelMatch& match) {
    picker->Show(DuelPickerRequest{.Match = match, .OnDone = [this] { ++done; }});
    RunFrames();
  }
  /// Opens with the offers already answered.
  void OpenWithOffers(const DuelMatch& match) {
    // Queued before the picker opens, because opening is what asks for the offers.
    service->offers.queued.push_back(OffersOf(match));
    Open(match);
  }
  WordSelectorButton& Row(std::string_view name) { return *Root().FindDescendant(name)->Get<WordSelectorButton>(); }
  // Raises the click directly, without a touch passing through the button, so it is the picker's
  // own handling that has to turn down a locked or unready row.
  void Tap(std::string_view name) {
    Root().FindDescendant(name)->Get<Button>()->onClick.Raise();
    RunFrames();
  }
  void TypeCustom(std::string_view text) {
    TextField& field = *Root().FindDescendant("CustomWordField")->Get<TextField>();
    field.SetText(text);
    RunFrames(3);
  }
  // Plain pairs let the matchers compare amount and source together.
  static std::vector<std::pair<int, std::string>> Of(const std::vector<Coins>& coins) {
    std::vector<std::pair<int, std::string>> pairs;
    for (const Coins& entry : coins) pairs.emplace_back(entry.amount, entry.source);
    return pairs;
  }

  std::shared_ptr<Testing::QueuedDuelService> service = std::make_shared<Testing::QueuedDuelService>();
  Game::GameEventResourceConsume consume;
  Game::GameEventResourceAdd add;
  bool answerSpends = true;
  bool canPay = true;
  Delegate<bool> pendingSpend;
  std::vector<Coins> spent;
  std::vector<Coins> refunded;
  std::vector<std::string> toasts;
  DuelWordPickerContent* picker = nullptr;
  int done = 0;
  int closeRequests = 0;
};

TEST_F(DuelWordPickerTest, RowsWaitForTheOffersThenAFreeTierIsSentAtOnce) {
  Open(PickMatch());
  EXPECT_TRUE(Root().FindDescendant("Loading")->IsActiveSelf());
  // The rows already have five tiles while the offers load, but a tap must not send a word that is
  // not known yet.
  EXPECT_FALSE(Row("EasyButton").GetButton().IsInteractable());
  EXPECT_EQ(Row("EasyButton").Length(), 5);

  // The read has been waiting since Open, so this answers it directly, with nothing queued.
  service->offers.Answer(OffersOf(PickMatch()));
  RunFrames();
  EXPECT_FALSE(Root().FindDescendant("Loading")->IsActiveSelf());
  EXPECT_EQ(Row("MediumButton").Letters(), u"PLATE");

  Tap("MediumButton");
  EXPECT_TRUE(spent.empty()) << "a free tier spends nothing";
  EXPECT_THAT(service->sentWords, ElementsAre(Pair("PLATE", DuelTier::Medium)));
  // The picker stays busy until the send is answered; success then toasts, runs OnDone, asks its
  // host to close and hides the picker.
  EXPECT_TRUE(picker->IsBusy());
  service->setWords.Answer(Answer(DuelCode::Ok, PickMatch()));
  RunFrames();
  EXPECT_THAT(toasts, ElementsAre("Duels/Msg/WordSent"));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(closeRequests, 1);
  EXPECT_FALSE(picker->IsShowing());
  picker->Dismiss();
  EXPECT_EQ(done, 1) << "the request's callback runs once";
}

TEST_F(DuelWordPickerTest, LockedTiersShowTheRoundsLeftAndIgnoreTaps) {
  DuelMatch match = PickMatch();
  match.Unlocks = {.VeryHard = false, .Custom = false, .VeryHardAfter = 4, .CustomAfter = 6};
  // The line counts the rounds still to play: 4 needed less 1 played leaves 3. With 3 played it
  // leaves 1, which needs the singular text.
  match.RoundsTogether = 1;
  OpenWithOffers(match);
  EXPECT_TRUE(Root().FindDescendant("VeryHardButton")->FindDescendant("Lock")->IsActiveSelf());
  // The shade shows the tier's name beside its line.
  const LocalizedLabel* lock = nullptr;
  for (const auto* label :
       Root().FindDescendant("VeryHardButton")->FindDescendant("Lock")->GetAllInChildren<LocalizedLabel>()) {
    if (label->Term() == "Duels/Picker/Locked") lock = label;
  }
  // This pointer is read again after each reopening below, which relies on the picker keeping its
  // rows and only refreshing them.
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->GetLabel().Text(), "Unlocks after 3 more rounds together");
  match.RoundsTogether = 3;
  OpenWithOffers(match);
  EXPECT_EQ(lock->GetLabel().Text(), "Unlocks after 1 more round together") << "one round, not one rounds";
  Tap("VeryHardButton");
  // Select is a second way in beside the tap, and has to respect the lock as well.
  picker->Select(DuelTier::VeryHard);
  picker->Select(DuelTier::Custom);
  RunFrames(3);
  EXPECT_TRUE(service->sentWords.empty());
  EXPECT_FALSE(picker->CustomOverlayOpen());

  // Enough rounds, but the server still says locked: it stays locked.
  match.RoundsTogether = 5;
  // 4 less 5 would be negative, so the count stops at 0. The lock follows the server's Unlocks,
  // not the number of rounds.
  OpenWithOffers(match);
  EXPECT_EQ(lock->GetLabel().Text(), "Unlocks after 0 more rounds together");
  EXPECT_TRUE(Root().FindDescendant("VeryHardButton")->FindDescendant("Lock")->IsActiveSelf());
}

TEST_F(DuelWordPickerTest, ALockedRowShowsOnlyItsNameTheLockAndTheLineAndNamesKeepOneSize) {
  DuelMatch match = PickMatch();
  match.Unlocks = {.VeryHard = false, .Custom = false, .VeryHardAfter = 4, .CustomAfter = 6};
  OpenWithOffers(match);
  const auto shows = [](std::string_view row, std::string_view part) {
    return Root().FindDescendant(row)->FindDescendant(part)->IsActiveInHierarchy();
  };
  for (const std::string_view row : {"VeryHardButton", "CustomButton"}) {
    EXPECT_TRUE(shows(row, "Lock")) << row;
    EXPECT_FALSE(shows(row, "Word")) << row << ": no tile shows through the lock";
    EXPECT_FALSE(shows(row, "Price")) << row << ": no price shows through the lock";
    const Node& lock = *Root().FindDescendant(row)->FindDescendant("Lock");
    for (const Label* label : Root().FindDescendant(row)->GetAllInChildren<Label>()) {
      // Inactive and fully transparent labels cannot be seen, so they are left out.
      if (!label->GetNode().IsActiveInHierarchy() || label->Alpha() == 0) continue;
      // Climbs from the label until it meets the lock or runs out of parents; ending on null means
      // the label is visible outside the lock.
      const Node* above = &label->GetNode();
      while (above && above != &lock) above = above->Parent();
      EXPECT_EQ(above, &lock) << row << ": \"" << label->Text() << "\" shows beside the lock";
    }
  }
  std::vector<const Label*> names;
  for (const auto* label : Root().FindDescendant("Offers")->GetAllInChildren<LocalizedLabel>()) {
    if (label->Term().starts_with("Duels/Tier/") && label->GetNode().IsActiveInHierarchy()) {
      names.push_back(&label->GetLabel());
    }
  }
  ASSERT_EQ(names.size(), 5U) << "three open rows and the two locked rows' shades";
  // Equal sizes mean that no name was shrunk to fit, so the open and locked rows look alike.
  for (const Label* name : names) EXPECT_EQ(name->ShownFontSize(), name->Style().size) << name->Text();

  match.Unlocks = {.VeryHard = true, .Custom = true};
  OpenWithOffers(match);
  EXPECT_TRUE(shows("VeryHardButton", "Word"));
  EXPECT_TRUE(shows("VeryHardButton", "Price"));
  EXPECT_EQ(Row("VeryHardButton").Word().ChildCount(), 5) << "the tiles come back with the unlock";
  EXPECT_FALSE(shows("VeryHardButton", "Lock"));
}

TEST_F(DuelWordPickerTest, AWordSentOfflineKeepsItsCoinsAndTheSameTapResendsFree) {
  OpenWithOffers(PickMatch());
  // From here a sent word stays behind as a pending move. It may have reached the server although
  // no answer came, so its coins are neither returned nor taken again.
  service->movesGoOut = true;
  service->setWords.queued.push_back(Answer(DuelCode::Offline));
  Tap("VeryHardButton");
  EXPECT_THAT(Of(spent), ElementsAre(Pair(100, "duelVeryHardWord")));
  EXPECT_TRUE(refunded.empty());
  EXPECT_THAT(toasts, ElementsAre("Duels/Msg/BoosterNotSent"));
  EXPECT_FALSE(picker->IsBusy());

  // The same row again is a resend of the pending word: the number of payments stays at 1.
  service->setWords.queued.push_back(Answer(DuelCode::Ok, PickMatch()));
  Tap("VeryHardButton");
  EXPECT_EQ(spent.size(), 1U) << "the kept payment travels with the resend";
  EXPECT_TRUE(refunded.empty());
  EXPECT_EQ(done, 1);
}

TEST_F(DuelWordPickerTest, AnUnsentPaidWordIsRefundedUnlessTheAccountChanged) {
  struct Case {
    DuelCode code;
    std::vector<std::pair<int, std::string>> refunds;
    std::string toast;
  };
  const Case cases[] = {
      {DuelCode::Offline, {{100, "duelWordRefund"}}, "Duels/Msg/Offline"},
      {DuelCode::NotReady, {{100, "duelWordRefund"}}, "Duels/Home/Connecting"},
      {DuelCode::AccountChanged, {}, "Duels/Msg/Failed"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(EnumName(test.code));
    spent.clear();
    refunded.clear();
    toasts.clear();
    OpenWithOffers(PickMatch());
    // No move is pending: the service never sent it.
    for (int resends = 0; resends < 8; ++resends) service->setWords.queued.push_back(Answer(test.code));
    Tap("VeryHardButton");
    // Long enough for the resends to give up, as the refund is decided only after that.
    RunFor(20);
    EXPECT_EQ(Of(spent).size(), 1U);
    EXPECT_EQ(Of(refunded), test.refunds);
    EXPECT_THAT(toasts, ElementsAre(test.toast));
    service->setWords.queued.clear();
  }
}

// A refusal is a definite answer, so the 100 coins come back at once. Since the offers were out of
// date, they are read a second time and the choice is cleared.
TEST_F(DuelWordPickerTest, ARefusedWordIsRefundedAndChangedOffersAreReadAgain) {
  OpenWithOffers(PickMatch());
  service->setWords.queued.push_back(Answer(DuelCode::WordNotOffered, PickMatch()));
  Tap("VeryHardButton");
  EXPECT_THAT(Of(refunded), ElementsAre(Pair(100, "duelWordRefund")));
  EXPECT_THAT(toasts, ElementsAre("Duels/Msg/WordsChanged"));
  EXPECT_EQ(service->offers.calls, 2);
  EXPECT_EQ(picker->Tier(), DuelTier::None);

  // A refusal that ends the picking closes the picker.
  DuelMatch over = PickMatch();
  over.Status = Core::DuelStatus::Ended;
  // Answers the second read, which is still waiting; without it the rows would have no words to
  // tap.
  service->offers.Answer(OffersOf(PickMatch()));
  // The refusal brings the match along, and its Ended status is what tells the picker that there
  // is nothing left to pick.
  service->setWords.queued.push_back(Answer(DuelCode::MatchEnded, over));
  RunFrames();
  Tap("EasyButton");
  EXPECT_FALSE(picker->IsShowing());
  EXPECT_EQ(done, 1);
}

TEST_F(DuelWordPickerTest, AnAcceptedWordGivesBackWhatEarlierAttemptsOfTheRoundPaid) {
  OpenWithOffers(PickMatch());
  service->movesGoOut = true;
  service->setWords.queued.push_back(Answer(DuelCode::Offline));
  Tap("VeryHardButton");
  ASSERT_TRUE(refunded.empty());

  // The paid word is no longer pending, but its 100 coins are still unaccounted for. The free Easy
  // word is accepted for the same round, so the earlier payment bought nothing and is returned.
  service->movesGoOut = false;
  service->pendingMoves.clear();
  service->setWords.queued.push_back(Answer(DuelCode::Ok, PickMatch()));
  Tap("EasyButton");
  EXPECT_THAT(Of(refunded), ElementsAre(Pair(100, "duelWordRefund")));
}

TEST_F(DuelWordPickerTest, ClosingWhileCoinsAreTakenRefundsThemOnceTaken) {
  OpenWithOffers(PickMatch());
  // The purse now holds its answer, so the picker is closed between asking for the coins and
  // getting them.
  answerSpends = false;
  Tap("VeryHardButton");
  picker->Close();
  EXPECT_EQ(done, 1);
  // The payment ends after the request did. The picker must still handle it: it returns the coins
  // and sends no word.
  pendingSpend(true);
  EXPECT_THAT(Of(refunded), ElementsAre(Pair(100, "duelWordRefund")));
  EXPECT_TRUE(service->sentWords.empty());

  // Coins that could not be taken leave the picker ready.
  answerSpends = true;
  canPay = false;
  OpenWithOffers(PickMatch());
  Tap("VeryHardButton");
  EXPECT_FALSE(picker->IsBusy());
  EXPECT_TRUE(service->sentWords.empty());
}

TEST_F(DuelWordPickerTest, NewOffersClearAChosenOfferButKeepACustomWord) {
  OpenWithOffers(PickMatch());
  // A refused move is used here to leave the Hard tier chosen while the picker stays open.
  service->setWords.queued.push_back(Answer(DuelCode::InvalidMove, PickMatch()));
  Tap("HardButton");
  ASSERT_EQ(picker->Tier(), DuelTier::Hard);
  DuelOffersResult fresh = OffersOf(PickMatch());
  fresh.Offers.Easy = "BRAVE";
  service->refreshes.queued.push_back(fresh);
  Tap("NewWordsButton");
  EXPECT_THAT(Of(spent), ElementsAre(Pair(50, "duelRefresh")));
  // The chosen word belonged to the old offers, so the choice goes with them. The custom choice
  // below does not come from the offers and survives a refresh.
  EXPECT_EQ(picker->Tier(), DuelTier::None);
  EXPECT_EQ(Row("EasyButton").Letters(), u"BRAVE");

  Tap("CustomButton");
  service->refreshes.queued.push_back(fresh);
  Tap("NewWordsButton");
  EXPECT_EQ(picker->Tier(), DuelTier::Custom);
}

TEST_F(DuelWordPickerTest, ARefreshThatNeverWentOutIsRefundedWhenThePickerCloses) {
  OpenWithOffers(PickMatch());
  // No answer is queued, so the refresh waits with its 50 coins already taken.
  Tap("NewWordsButton");
  service->refreshes.Answer(Answer<DuelOffersResult>(DuelCode::Offline));  // resent while the picker is open
  RunFor(3);
  // Closing stops further resends, so the next offline answer is the last one and the refund
  // follows. It carries the same source as the payment, unlike the refund of a word.
  picker->Close();
  service->refreshes.Answer(Answer<DuelOffersResult>(DuelCode::Offline));
  RunFor(3);
  EXPECT_THAT(Of(refunded), ElementsAre(Pair(50, "duelRefresh")));
}

TEST_F(DuelWordPickerTest, ACustomWordMustBeWholeAndInTheWordList) {
  OpenWithOffers(PickMatch());
  Tap("CustomButton");
  RunFrames(3);
  EXPECT_TRUE(picker->CustomOverlayOpen());
  TypeCustom("pla");
  // Missing letters are filled with spaces up to five, so the row keeps its width, and the word
  // cannot be sent until it is whole.
  EXPECT_EQ(Row("CustomButton").Letters(), u"PLA  ");
  EXPECT_FALSE(Root().FindDescendant("SendButton")->Get<Button>()->IsInteractable());

  // Five letters, so the button works, but the word list is checked before any payment: the toast
  // appears and no coins are spent.
  TypeCustom("plxqz");
  Tap("SendButton");
  EXPECT_THAT(toasts, ElementsAre("Duels/Msg/NotAWord"));
  EXPECT_TRUE(spent.empty());

  TypeCustom("plate");
  service->setWords.queued.push_back(Answer(DuelCode::Ok, PickMatch()));
  Tap("SendButton");
  EXPECT_THAT(Of(spent), ElementsAre(Pair(150, "duelCustomWord")));
  EXPECT_THAT(service->sentWords, ElementsAre(Pair("PLATE", DuelTier::Custom)));
  EXPECT_FALSE(picker->CustomOverlayOpen()) << "the row is back in the list";
}

TEST_F(DuelWordPickerTest, TheCustomWordsOverlayOpensAndTakesTheKeysWhileTheLoopWaitsForInput) {
  OpenWithOffers(PickMatch());
  // The tap comes between frames, as the loop's wait ends for it.
  Root().FindDescendant("CustomButton")->Get<Button>()->onClick.Raise();
  // Runs the real loop instead of forcing frames, as the Tap helper would. The overlay has to open
  // and take the focus from that single click.
  Testing::LoopOf(*this).RunFor(0.5);
  EXPECT_TRUE(picker->CustomOverlayOpen());
  EXPECT_TRUE(Root().FindDescendant("CustomWordField")->Get<TextField>()->IsFocused());
}

TEST_F(DuelWordPickerTest, TypedLettersAreKeptInTheDuelsAlphabet) {
  using Picker = DuelWordPickerContent;
  // Latin letters are raised to capitals, so both cases give the same tile. A result of 0 means
  // that the character is dropped.
  EXPECT_EQ(Picker::CustomCharacter(U'q', "en"), U'Q');
  EXPECT_EQ(Picker::CustomCharacter(U'Q', "en"), U'Q');
  EXPECT_EQ(Picker::CustomCharacter(U'\u0628', "en"), 0U);
  // Keyboards may send the Arabic forms of these two letters; they are turned into the Persian
  // ones that the alphabet uses.
  EXPECT_EQ(Picker::CustomCharacter(U'\u0643', "fa"), U'\u06A9') << "Arabic kaf";
  EXPECT_EQ(Picker::CustomCharacter(U'\u064A', "fa"), U'\u06CC') << "Arabic yeh";
  EXPECT_EQ(Picker::CustomCharacter(U'a', "fa"), 0U);
  EXPECT_EQ(Picker::PersianAlphabet.size(), 34U);

  // The last argument is the time. The digit at 100 shows the hint and the one 1.5 later does not
  // repeat it. The space at 103 is dropped without a hint for "en", and of the three characters
  // refused for "fa" two show theirs.
  EXPECT_EQ(Picker::TypedCharacter(U'7', "en", 100), 0U);
  EXPECT_EQ(Picker::TypedCharacter(U'8', "en", 101.5), 0U);
  EXPECT_EQ(Picker::TypedCharacter(U' ', "en", 103), 0U);
  EXPECT_EQ(Picker::TypedCharacter(U'\u200C', "fa", 103), 0U);
  EXPECT_EQ(Picker::TypedCharacter(U'x', "fa", 102.5), 0U);
  EXPECT_EQ(Picker::TypedCharacter(U'x', "fa", 50), 0U) << "a clock that went back";
  EXPECT_THAT(toasts, ElementsAre("Duels/Msg/OnlyEnglishLetters", "Duels/Msg/OnlyPersianLetters",
                                  "Duels/Msg/OnlyPersianLetters"));
}

TEST_F(DuelWordPickerTest, ANewRequestEndsTheOldOneAndARequestWithoutAMatchLoadsNothing) {
  OpenWithOffers(PickMatch());
  // A request without a match still ends the open one, which runs its OnDone. With no match to ask
  // about, the offers are not read again, and the rows and the field fall back to five letters.
  picker->Show(std::nullopt);
  RunFrames();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(service->offers.calls, 1);
  EXPECT_EQ(Row("EasyButton").Length(), 5);
  EXPECT_EQ(Root().FindDescendant("CustomWordField")->Get<TextField>()->CharacterLimit(), 5);
  EXPECT_TRUE(Root().FindDescendant("Loading")->IsActiveSelf());
}

// Being offline may pass, so the picker stays open for another try. A refusal such as NotYourTurn
// will not change by waiting, so it closes, and closeRequests counts only that one.
TEST_F(DuelWordPickerTest, OffersRefusedOfflineStayOpenAndOtherRefusalsClose) {
  service->offers.queued.push_back(Answer<DuelOffersResult>(DuelCode::Offline));
  Open(PickMatch());
  EXPECT_TRUE(picker->IsShowing());
  EXPECT_THAT(toasts, ElementsAre("Duels/Msg/Offline"));
  service->offers.queued.push_back(Answer<DuelOffersResult>(DuelCode::NotYourTurn));
  Open(PickMatch());
  EXPECT_FALSE(picker->IsShowing());
  EXPECT_EQ(closeRequests, 1);
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
