/*
 * Follows a report of an opponent from the question to the service's answer and the offer to block
 * that follows. The fixture records each popup request, so a test answers a question by calling
 * the callbacks in its data. The service's answer is held back until the test sets it on the
 * shared task source, which lets the tests look at the time while a report is on its way.
 */
#include "duels/ui/report/duel_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "duel_ui_test.h"
#include "duels/listed_friends.h"
#include "duels/ui/duel_text.h"
#include "ui/views/confirm_view.h"

namespace Brackenhold::Duels::Ui {
namespace {

using Core::DuelCode;
using Core::DuelResult;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The source is taken by value, so it lives in the coroutine for as long as the answer is awaited.
Task<DuelResult> Later(TaskSource<DuelResult> pending) { co_return co_await pending.GetTask(); }

class DuelReportTest : public Testing::DuelUiTest {
 protected:
  void OnRunStarted() override {
    friends->Install();
    // Reads the member when a report is made, so a test can put a new source there before the next
    // report.
    service->reports = [this] { return Later(reported); };
    // The questions stand in front of whatever asks them, as popups.
    Brackenhold::Ui::PanelSignals::ShowPopup->AddListener(
        {this, [this](const Brackenhold::Ui::PanelShowRequest& request) {
           // Id and data are added together, so both lists have the same length and order.
           panels.push_back(request.panelId);
           panelData.push_back(request.data);
         }});
  }

  /// The question on screen; fails without one.
  const Brackenhold::Ui::ConfirmViewPanelData& Question() const {
    return *panelData.back().As<Brackenhold::Ui::ConfirmViewPanelData>();
  }
  int Reports() const { return static_cast<int>(std::ranges::count(service->calls, "Report")); }

  std::shared_ptr<Testing::ListedFriends> friends = std::make_shared<Testing::ListedFriends>();
  TaskSource<DuelResult> reported;
};

TEST_F(DuelReportTest, OnlyAnOpponentWithAnAccountCanBeReported) {
  Core::DuelMatch bot = Match("m1");
  bot.Seats[1].IsBot = true;
  Core::DuelMatch nobody = Match("m2");
  nobody.Seats[1].Player->Uuid.clear();
  // No match, a bot and a player without an account id: Start must ignore them as well, not only
  // CanReport.
  for (const Core::DuelMatch* match : std::initializer_list<const Core::DuelMatch*>{nullptr, &bot, &nobody}) {
    EXPECT_FALSE(DuelReport::CanReport(match));
    DuelReport::Start(match);
  }
  EXPECT_THAT(panels, IsEmpty());
  const Core::DuelMatch them = Match("m3");
  EXPECT_EQ(DuelReport::FriendTargetOf(&them)->uuid, "them");

  // The opponent can be reported, so the missing service is the one reason for silence here.
  DuelHub::SetService(nullptr);
  DuelReport::Start(&them);
  EXPECT_THAT(panels, IsEmpty()) << "no question without a duel service";
}

TEST_F(DuelReportTest, AConfirmedReportGoesOnceAndThenOffersTheBlock) {
  const Core::DuelMatch match = Match("m1");
  DuelReport::Start(&match);
  ASSERT_THAT(panels, ElementsAre(Brackenhold::Ui::LurbinPanelIds::CONFIRMVIEW));
  EXPECT_EQ(Question().messageTerm, DuelReport::ConfirmTerm);
  EXPECT_EQ(Question().messageParams, (TermParameters{{"name", DuelText::QuestionName("Zed")}}));
  // Kept as a copy, so the same answer can be given twice, like a double tap.
  const Callback confirm = Question().onConfirm;
  confirm();
  confirm();
  RunFrames();
  EXPECT_EQ(Reports(), 1);
  EXPECT_TRUE(DuelReport::Sending());
  // The first report has no answer yet, so the panel count stays at 1.
  DuelReport::Start(&match);
  EXPECT_EQ(panels.size(), 1) << "no second report while one is on its way";

  // A default result counts as success: it brings the toast and then the second question.
  reported.SetResult(DuelResult{});
  RunFrames();
  EXPECT_FALSE(DuelReport::Sending());
  EXPECT_THAT(toasts, ElementsAre(DuelReport::ReportedTerm));
  ASSERT_EQ(panels.size(), 2);
  EXPECT_EQ(Question().messageTerm, DuelReport::BlockTerm);
  Question().onConfirm();
  RunFrames(3);
  EXPECT_THAT(friends->acted, ElementsAre(std::pair(Social::Friends::FriendAction::Block, std::string("them"))));
}

TEST_F(DuelReportTest, ABlockedOpponentIsNotOfferedTheBlockAndAFailedReportOffersNothing) {
  const Core::DuelMatch match = Match("m1");
  friends->blocked = {Testing::ListedFriends::Friend("them", "Zed")};
  // The blocked list has to be loaded before CanBlock can know about it.
  ASSERT_TRUE(Await(Social::Friends::FriendsService::Refresh(true, {Social::Friends::FriendListKind::Blocked})));
  EXPECT_FALSE(DuelReport::CanBlock(*DuelReport::FriendTargetOf(&match)));
  DuelReport::Start(&match);
  Question().onConfirm();
  reported.SetResult(DuelResult{});
  RunFrames();
  // The one panel is the report question; the success added no block question.
  EXPECT_EQ(panels.size(), 1);

  // The old source already has its answer, so the second report needs a new one.
  reported = {};
  DuelReport::Start(&match);
  Question().onConfirm();
  reported.SetResult(DuelResult{.Code = DuelCode::Throttled});
  RunFrames();
  EXPECT_EQ(toasts.back(), *Core::DuelMessages::For(DuelCode::Throttled));
  // The second panel is the second report question. The failure brings its message as a toast and
  // no block question.
  EXPECT_EQ(panels.size(), 2);
}

TEST_F(DuelReportTest, CancellingTheQuestionSendsNothing) {
  const Core::DuelMatch match = Match("m1");
  DuelReport::Start(&match);
  // Cancelling must also leave Sending false, or later reports would be held up.
  Question().onCancel();
  RunFrames();
  EXPECT_EQ(Reports(), 0);
  EXPECT_FALSE(DuelReport::Sending());
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
