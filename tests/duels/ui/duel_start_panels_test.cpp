/*
 * Taps through the panels of a random start: the start panel gives way to the search panel,
 * `CreateRandom` is sent, and a cancel closes the search while the answer is still pending.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "duels/hub/duel_hub.h"
#include "duels/hub/fake_duel_service.h"
#include "duels/ui/duel_hearts.h"
#include "support/screen_test.h"

namespace Brackenhold::Duels::Ui {
namespace {

using ::testing::Contains;
using ::testing::Not;

Task<Core::DuelMatchResult> Later(TaskSource<Core::DuelMatchResult> pending) { co_return co_await pending.GetTask(); }

class DuelStartPanelsTest : public Testing::ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    service->matches = [this](std::string_view) { return Later(created); };
    DuelHub::SetService(service);
  }
  // Undoes the setup in reverse: the service leaves the hub before the base fixture is torn down.
  void TearDown() override {
    DuelHub::SetService(nullptr);
    ScreenTest::TearDown();
  }

  std::shared_ptr<Testing::FakeDuelService> service = std::make_shared<Testing::FakeDuelService>();
  TaskSource<Core::DuelMatchResult> created;
};

TEST_F(DuelStartPanelsTest, TheStartPanelHandsARandomStartToTheSearchPanelWhichCancels) {
  ShowPanel(LurbinPanelIds::DUELSTARTVIEW);
  Tap("RandomButton");
  RunFor(0.6);
  EXPECT_THAT(OpenPanels(), Contains(std::string(LurbinPanelIds::DUELSEARCHVIEW)));
  EXPECT_THAT(OpenPanels(), Not(Contains(std::string(LurbinPanelIds::DUELSTARTVIEW))));
  EXPECT_THAT(service->calls, testing::ElementsAre("CreateRandom"));

  RunFor(0.5);
  Tap("CancelSearchButton");
  RunFor(0.6);
  EXPECT_THAT(OpenPanels(), Not(Contains(std::string(LurbinPanelIds::DUELSEARCHVIEW))));
  // The start is ended by the server's answer, even a refusal that comes after the cancel; left
  // open, it would make the next random start say to wait.
  created.SetResult(Core::DuelMatchResult{{.Code = Core::DuelCode::MatchesOff}});
  RunFrames();
  EXPECT_FALSE(DuelHearts::Starting()) << "the answer after the cancel closes the start window";
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
