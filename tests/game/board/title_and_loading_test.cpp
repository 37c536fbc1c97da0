/*
 * Builds the animated title and the loading panel on a test screen and checks what a player would
 * see after a given time. The title is put on the stage during set-up; the tests read its blocks
 * in list order for the spelling, and by world position for the writing direction and the jump.
 * The loading panel is opened three times with different data, and it is closed and given a second
 * to go before it is opened again.
 */
#include "engine/localization/localization.h"
#include "game/board/title/lurbin_typo.h"
#include "game/board/views/lurbin_loading_view.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using namespace Game::Board;
using Ui::LurbinPanelIds;

class TitleTest : public ScreenTest {
 protected:
  // Joins the letters in block order, wherever the blocks stand, so that spelling and direction
  // are tested apart.
  std::string Letters() const {
    std::string letters;
    for (const LurbinTypoLetter* block : typo->Blocks()) letters += block->Letter();
    return letters;
  }
  int BlockNodes() const { return typo->GetNode().ChildCount(); }

  void SetUp() override {
    ScreenTest::SetUp();
    typo = &BuildLurbinTypo(Stage());
  }

  LurbinTypo* typo = nullptr;
};

TEST_F(TitleTest, ThePersianTitleIsWrittenInReadingOrderOneLetterABlockFromTheRight) {
  RunFrames();
  EXPECT_EQ(Letters(), "LURBIN");
  EXPECT_LT(typo->Blocks().front()->GetNode().WorldPosition().x, typo->Blocks().back()->GetNode().WorldPosition().x)
      << "English starts at the left";
  languageVariable->SetValue(LanguageModel::Of(LanguageType::Persian));
  const std::u16string persian = Text::ToUtf16(typo->GetLoadingText());
  // The length is counted in UTF-16 units, which gives the Persian word 6 blocks, one for each
  // letter; its UTF-8 bytes would give 12.
  typo->CreateBlocks(static_cast<int>(persian.size()));
  typo->InitAnimation(persian);
  EXPECT_EQ(Letters(), "لوربین");
  RunFrames();
  // Both words have 6 letters, so English blocks that stayed on would push the count above 6.
  EXPECT_EQ(BlockNodes(), 6) << "no block is left behind";
  EXPECT_GT(typo->Blocks().front()->GetNode().WorldPosition().x, typo->Blocks().back()->GetNode().WorldPosition().x)
      << "Persian starts at the right";
}

TEST_F(TitleTest, TheBlocksJumpOneAfterAnotherAndComeBackToRest) {
  RunFrames();
  const Node& first = typo->Blocks().front()->Face();
  const Node& last = typo->Blocks().back()->Face();
  const float rest = first.WorldPosition().y;
  RunFor(0.75);
  EXPECT_GT(first.WorldPosition().y, rest);
  EXPECT_FLOAT_EQ(last.WorldPosition().y, rest) << "its turn comes 0.6 s after the first";
  RunFor(2);
  EXPECT_FLOAT_EQ(first.WorldPosition().y, rest);
  EXPECT_FLOAT_EQ(last.WorldPosition().y, rest);
}

class LoadingViewTest : public ScreenTest {
 protected:
  bool CloseShown() const { return Named("LoadingView").FindDescendant("CloseButton")->IsActiveInHierarchy(); }
};

TEST_F(LoadingViewTest, TheCloseButtonComesAtOnceAfterItsTimeOrNever) {
  ShowPanel(LurbinPanelIds::LOADINGVIEW);
  EXPECT_FALSE(CloseShown());
  EXPECT_THAT(Texts(), testing::Contains(Localization::Translate("Loading/PleaseWait")));
  EXPECT_THAT(Texts(), testing::Contains("L")) << "the tiles spell the word";
  Ui::PanelSignals::HidePanel->Dispatch({LurbinPanelIds::LOADINGVIEW});
  RunFor(1);

  ShowPanel(LurbinPanelIds::LOADINGVIEW, LurbinLoadingView::LoadingViewData{.hasTimeout = true, .timeoutMs = 1500});
  // The two waits add up to 1.0 s, not 1.5 s, so the test relies on part of the timeout having run
  // before ShowPanel returns.
  RunFor(0.8);
  EXPECT_FALSE(CloseShown());
  RunFor(0.2);
  EXPECT_TRUE(CloseShown());
  Tap("CloseButton");
  RunFor(1);
  EXPECT_TRUE(OpenPanels().empty());

  // With both flags set, hasClose wins: the button is there without any wait.
  ShowPanel(LurbinPanelIds::LOADINGVIEW,
            LurbinLoadingView::LoadingViewData{.hasClose = true, .hasTimeout = true, .timeoutMs = 1500});
  EXPECT_TRUE(CloseShown());
}

}  // namespace
}  // namespace Brackenhold::Testing
