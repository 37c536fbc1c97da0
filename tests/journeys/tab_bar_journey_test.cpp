// The home's tab bar as a player sees it: the card and the gold stand on the tab of the page shown, and on no other.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "drive/on_screen.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "journeys/journey_test.h"
#include "meta/shop/services/cards/coin_pack_card.h"
#include "meta/shop/services/cards/shop_card_base.h"
#include "ui/framework/pager/page_view.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Testing {
namespace {

/// Past the lessons at Journey level 11, where the quests open, in English or in Persian.
class TabBarJourneyTest : public JourneyTest, public testing::WithParamInterface<const char*> {
 protected:
  TabBarJourneyTest() {
    BeAnEnglishPlayerPastTheLessons();
    if (std::string_view(GetParam()) == "Persian") BeAPersianPlayer();
    AtJourneyLevel(11, GetParam());
  }

  static const Node& Shown(std::string_view name) {
    const Node* node = Scenes::Everything().FindDescendant(name);
    EXPECT_TRUE(node && node->IsActiveInHierarchy()) << name;
    return *node;
  }

  /// How far the card stands from the middle of the tab, in widths of the tab.
  static float CardOffFrom(std::string_view tab) {
    const Rect bounds = Shown(tab).WorldBounds();
    return std::abs(Shown("TabHighlight").WorldBounds().Center().x - bounds.Center().x) / bounds.Size().x;
  }

  /// The colours of the home tab's icon and caption.
  static std::vector<Color> HomeTabColours() {
    std::vector<Color> colours;
    for (const Node* child : Shown("HomeTab").Children()) {
      if (const Label* label = child->Get<Label>()) colours.push_back(label->GetColor());
    }
    return colours;
  }

  /// Each card of the shop's page as the player sees it: its product and the texts on it.
  static std::vector<std::string> ShopCardsShown() {
    std::vector<std::string> cards;
    for (const auto* card : Scenes::FindAll<Meta::Shop::ShopCardBase>()) {
      if (!card->GetNode().IsActiveInHierarchy()) continue;
      std::string shown = card->ProductId();
      for (const Label* label : card->GetNode().GetAllInChildren<Label>()) shown += " | " + label->PlainText();
      cards.push_back(shown);
    }
    return cards;
  }

  /// How far the rays behind the icon of the shop's card with a tagline stand turned.
  static float RaysOfTheTaglinesCard() {
    for (const auto* card : Scenes::FindAll<Meta::Shop::ShopCardBase>()) {
      const Node* tagline = card->GetNode().FindDescendant("Tagline");
      if (card->GetNode().IsActiveInHierarchy() && tagline && tagline->IsActiveInHierarchy())
        return card->GetNode().FindDescendant("Rays")->Rotation();
    }
    ADD_FAILURE() << "no card with a tagline";
    return 0;
  }

  static void ExpectHomeTabIn(Color colour, std::string_view when) {
    const std::vector<Color> colours = HomeTabColours();
    EXPECT_EQ(colours.size(), 2u) << "the icon and the caption";
    for (const Color shown : colours) {
      EXPECT_NEAR(shown.r, colour.r, 0.01) << when;
      EXPECT_NEAR(shown.g, colour.g, 0.01) << when;
      EXPECT_NEAR(shown.b, colour.b, 0.01) << when;
    }
  }
};

TEST_P(TabBarJourneyTest, TheCardAndTheGoldFollowThePageShown) {
  player->Until("Menu");
  player->Wait(1);
  ASSERT_NE(Scenes::Everything().FindDescendant("TabHighlight"), nullptr) << "a card under the current tab";
  EXPECT_LT(CardOffFrom("HomeTab"), 0.01) << "the menu opens on the home";
  ExpectHomeTabIn(Ui::Kit::Theme::kGold, "on the home");

  player->Tap("QuestsTab");
  player->Wait(1);
  EXPECT_TRUE(
      Shows(std::string_view(GetParam()) == "Persian" ? "مأموریت‌های امروز" : "Today's quests"));
  EXPECT_LT(CardOffFrom("QuestsTab"), 0.01) << "the card moved to the quests' tab";
  EXPECT_GT(CardOffFrom("HomeTab"), 0.5) << "and left the home's";
  ExpectHomeTabIn(Ui::Kit::Theme::kMute, "on the quests");

  player->Tap("HomeTab");
  player->Wait(1);
  EXPECT_LT(CardOffFrom("HomeTab"), 0.01) << "back on the home";
  ExpectHomeTabIn(Ui::Kit::Theme::kGold, "back on the home");
}

// The pages beside the home are made ready in the frames after the menu's first, under the loading screen's fade.
TEST_P(TabBarJourneyTest, ATabTappedAsSoonAsItCanBeOpensOnItsWholePage) {
  player->Until("Menu");
  player->TapWhenReady("ShopTab");
  player->Wait(1);
  EXPECT_LT(CardOffFrom("ShopTab"), 0.01);
  const auto packs = Scenes::FindAll<Meta::Shop::CoinPackCard>();
  EXPECT_EQ(std::ranges::count_if(packs, [](const auto* card) { return card->GetNode().IsActiveInHierarchy(); }), 3)
      << "the shop's coin packs";
  EXPECT_TRUE(Drive::OnScreen::Reaches("BuyButton"));

  player->Tap("MosaicTab");
  player->Wait(1);
  EXPECT_TRUE(Shows(std::string_view(GetParam()) == "Persian" ? "کاشی‌کاری" : "Mosaics"));
}

// The menu's first frame makes the home alone; the pages beside it follow by themselves, one a frame, soon after.
TEST_P(TabBarJourneyTest, ThePagesBesideTheHomeAreMadeSoonAfterTheMenuOneAFrame) {
  const auto pagesMade = [] {
    return std::ranges::count_if(Scenes::FindAll<Ui::PageView>(Search::IncludeInactive),
                                 [](const Ui::PageView* page) { return page->HasContent(); });
  };
  player->Until("Menu");
  EXPECT_EQ(Scenes::FindAll<Ui::PageView>(Search::IncludeInactive).size(), 5u);
  EXPECT_EQ(pagesMade(), 1) << "the home";
  std::vector<long> madeByFrame;
  player->Until(
      [&] {
        madeByFrame.push_back(pagesMade());
        return madeByFrame.back() == 5;
      },
      "every page made", 1);
  EXPECT_TRUE(std::ranges::adjacent_find(madeByFrame, [](long a, long b) { return b > a + 1; }) == madeByFrame.end())
      << "one a frame";
}

// Reached after the start, once the pages beside the home were made ready while they slept, the shop shows what a tap
// as soon as it can opens on.
TEST_P(TabBarJourneyTest, TheShopShowsTheSameWholePageWhenItIsOpenedLater) {
  player->Until("Menu");
  player->TapWhenReady("ShopTab");
  player->Wait(1);
  const std::vector<std::string> atOnce = ShopCardsShown();
  EXPECT_GE(atOnce.size(), 6u) << "coin packs, bundles and the removal of ads";

  player->device.Restart();
  player->Until("Menu");
  player->Wait(2);
  player->Tap("ShopTab");
  player->Wait(1);
  EXPECT_LT(CardOffFrom("ShopTab"), 0.01);
  EXPECT_EQ(ShopCardsShown(), atOnce);
  EXPECT_TRUE(Drive::OnScreen::Reaches("BuyButton"));
  const float rays = RaysOfTheTaglinesCard();
  player->Wait(1);
  EXPECT_GT(std::abs(RaysOfTheTaglinesCard() - rays), 10) << "the rays behind the tagline's card turn";
}

// Every tab of the home bar opens its page, and every button of the home its screen, in both languages; no tap asks
// for a panel that is not there.
TEST_P(TabBarJourneyTest, EveryTabAndEveryButtonOfTheHomeOpensItsScreen) {
  const bool persian = std::string_view(GetParam()) == "Persian";
  AtJourneyLevel(40, GetParam());  // where every area of the home is open
  const auto backHome = [this] {
    for (int step = 0; step < 8 && (Scenes::Active().name != "Menu" || !OnScreen::Panels().empty()); ++step) {
      if (Scenes::Active().name != "Menu") {
        player->TapWhenReady("PauseButton");
        player->TapWhenReady("HomeButton");
        player->Until("Menu");
      } else {
        const std::vector<std::string> before = OnScreen::Panels();
        player->Back();
        player->Wait(1);
        // A form that the back key leaves open closes by its button.
        if (OnScreen::Panels() == before && OnScreen::Reaches("CloseButton")) player->Tap("CloseButton");
      }
      player->Wait(1);
    }
  };
  player->Until("Menu");
  player->Wait(2);

  const std::vector<std::tuple<const char*, const char*, const char*>> tabs = {
      {"ShopTab", "Shop", "فروشگاه"},
      {"QuestsTab", "Today's quests", "مأموریت‌های امروز"},
      {"LeaderboardTab", "Leaderboard", "جدول امتیازها"},
      {"MosaicTab", "Mosaics", "کاشی‌کاری"},
  };
  for (const auto& [tab, english, persianTitle] : tabs) {
    backHome();  // past the question of a rating, which comes by itself
    player->TapWhenReady(tab);
    player->Wait(1);
    EXPECT_LT(CardOffFrom(tab), 0.01) << tab;
    EXPECT_TRUE(Shows(persian ? persianTitle : english)) << tab;
  }
  backHome();
  player->TapWhenReady("HomeTab");
  player->Wait(1);

  const std::vector<std::pair<const char*, const char*>> buttons = {
      {"PlayerAvatar", "ProfileView"},
      {"SettingButton", "SettingView"},
      {"DailyChallengeButton", "DailyChallengeCalendarView"},
      {"SpinnerHomeButton", "SpinnerView"},
      {"DailyRewardBlock", "DailyReward"},
      {"DuelsButton", "DuelsLobbyView"},
      {"JourneyButton", "Main"},
      {"MarathonButton", "Main"},
  };
  for (const auto& [button, opens] : buttons) {
    backHome();
    player->TapWhenReady(button);
    player->Until(opens, 10);
  }
  EXPECT_EQ(CountLogged("Panel not found"), 0);
}

INSTANTIATE_TEST_SUITE_P(, TabBarJourneyTest, testing::Values("English", "Persian"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace Brackenhold::Testing
