/*
 * Opens the confirm view with a question about a price and gathers its answers as letters in one
 * string, which shows both who answered and in what order.
 */
#include "ui/views/confirm_view.h"

#include "support/screen_test.h"

namespace Brackenhold::Ui {
namespace {

using testing::Contains;
using testing::ElementsAre;

class ConfirmViewTest : public Testing::ScreenTest {
 protected:
  void Ask() {
    Localization::AddTerm("Test/Skip", {.en = "Skip for {[price]} coins?"});
    ShowPanel(LurbinPanelIds::CONFIRMVIEW, ConfirmViewPanelData{.onConfirm = {this, [this] { answers += 'y'; }},
                                                                .onCancel = {this, [this] { answers += 'n'; }},
                                                                .messageTerm = "Test/Skip",
                                                                .messageParams = {{"price", 400}}});
  }

  std::string answers;
};

TEST_F(ConfirmViewTest, AsksTheQuestionAndLeavesClosingToTheCaller) {
  Ask();
  EXPECT_THAT(Texts(), Contains("Skip for 400 coins?"));

  // An answer leaves the view open, so Cancel can still be tapped after Confirm; Back adds no
  // letter, which leaves "yn".
  Tap("ConfirmButton");
  Tap("CancelButton");
  PressKey(Key::Back);
  EXPECT_EQ(answers, "yn");
  EXPECT_THAT(OpenPanels(), ElementsAre("ConfirmView"));
}

TEST_F(ConfirmViewTest, ATapWhileItIsLeavingAnswersNothing) {
  Ask();
  PanelSignals::HidePanel->Dispatch({LurbinPanelIds::CONFIRMVIEW});
  // No frame runs after the hide request, so the view has to refuse clicks from the moment it
  // starts to leave.
  Named("ConfirmButton").Get<Button>()->onClick.Raise();
  EXPECT_EQ(answers, "");
}

}  // namespace
}  // namespace Brackenhold::Ui
