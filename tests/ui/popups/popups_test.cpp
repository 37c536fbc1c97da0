#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "social/friends/avatar_database.h"
#include "support/screen_test.h"
#include "ui/kit/kit.h"
#include "ui/kit/tab_page.h"
#include "ui/popups/friend_message_popup.h"
#include "ui/popups/notiff_message_popup.h"
#include "ui/popups/pivot_popup.h"
#include "ui/popups/text_message_popup.h"

namespace Brackenhold::Ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PopupsTest : public Testing::ScreenTest {
 protected:
  static void Show(std::string_view id, PanelData data, Handle<Node> start = {}) {
    PanelSignals::ShowPopupMessage->Dispatch({id, std::move(data), start});
  }

  /// Zed's friend request, the banner that toasts rest below.
  static void ShowFriendBanner() {
    PanelSignals::ShowPopupMessage->Dispatch(
        {MessagePopupIds::FRIENDMESSAGEPOPUP,
         FriendMessagePopupData{.MessageString = "Zed wants to be your friend", .friendName = "Zed", .hideDelay = 3},
         {},
         PanelShowMode::Queue});
  }

  /// Fills `column` with a first row, a list and a foot, and shows a toast over it: the first row stands below the
  /// toast while it rests there and back where it stood once it has gone, and the foot, and `bar` when given, stay.
  void ExpectTheFirstRowBelowAToast(Node& column, const Node* bar = nullptr) {
    const Node& first = Kit::FixHeight(column.AddChild("FirstRow"), 100);
    Kit::GrowTall(column.AddChild("List"));
    const Node& foot = Kit::FixHeight(column.AddChild("Foot"), 200);
    RunFrames(2);
    const Rect firstBefore = first.WorldBounds();
    const Rect footBefore = foot.WorldBounds();
    const Rect barBefore = bar ? bar->WorldBounds() : Rect{};
    ShowToast({.MessageString = "Copied", .hideDelay = 1});
    RunFor(0.8);
    const Rect toast = Named("Banner").WorldBounds();
    ASSERT_LT(toast.min.y, firstBefore.max.y) << "the toast would stand over the first row";
    EXPECT_LT(first.WorldBounds().max.y, toast.min.y);
    EXPECT_EQ(foot.WorldBounds(), footBefore);
    if (bar) EXPECT_EQ(bar->WorldBounds(), barBefore);
    RunFor(2);
    EXPECT_THAT(Texts(), IsEmpty());
    EXPECT_EQ(first.WorldBounds(), firstBefore) << "back where it stood";
  }

  /// A tab page whose cards take the room that its list has, down to the height that `LayoutHints` gives them.
  Node& AddCardsOnATab() {
    const Kit::TabPageParts tab = Kit::AddTabPage(Stage(), "Hud", {.deckRoom = 300});
    Node& block = Kit::GrowTall(Kit::AddColumn(tab.column, "Cards", {.align = Anchor::kTop}));
    Node& card = block.AddChild("Card");
    card.Add<LayoutHints>(LayoutHints::Wiring{.minHeight = 0, .preferredHeight = 4000});
    RunFrames(2);
    return card;
  }

  static int NodeCount(const Node& node) {
    int count = 1;
    for (const Node* child : node.Children()) count += NodeCount(*child);
    return count;
  }
};

TEST_F(PopupsTest, AToastRestsBelowTheNotchAndAQueuedOneWaitsForIt) {
  Screen::Resize({1170, 2532}, {.top = 80});
  Localization::AddTerm("Test/Left", {.en = "{[value]} left"});
  ShowToast({.message = "Test/Left", .parameters = {{"value", 3}}, .hideDelay = 2}, PanelShowMode::Queue);
  ShowToast({.MessageString = "<b>as it is</b>"}, PanelShowMode::Queue);

  RunFor(2.5);
  EXPECT_THAT(Texts(), ElementsAre("3 left"));
  EXPECT_NEAR(Named("Banner").WorldBounds().max.y, 2532 - 80 - Ui::Kit::Theme::kMargin, 0.5);
  RunFor(0.7);
  EXPECT_THAT(Texts(), ElementsAre("<b>as it is</b>"));
  RunFor(1.5);
  EXPECT_THAT(Texts(), IsEmpty());
}

TEST_F(PopupsTest, AToastShownBesideAFriendsBannerRestsBelowItAndALaterOneTakesTheFreedPlace) {
  using Kit::Theme::kMargin;
  using Kit::Theme::kStep;
  // The card of the message that shows `text`.
  const auto card = [](std::string_view text) {
    for (const Label* label : Scenes::FindAll<Label>()) {
      if (label->PlainText() != text) continue;
      for (const Node* node = &label->GetNode(); node; node = node->Parent()) {
        if (node->Name() == "Banner") return node->WorldBounds();
      }
    }
    ADD_FAILURE() << "no card shows " << text;
    return Rect{};
  };
  ShowFriendBanner();
  ShowToast({.MessageString = "Friend request sent.", .hideDelay = 1});
  RunFor(0.7);
  const Rect banner = card("Zed wants to be your friend");
  const float belowTheBanner = banner.min.y - kStep / 2;
  EXPECT_NEAR(banner.max.y, 2532 - kMargin, 0.5);
  EXPECT_NEAR(card("Friend request sent.").max.y, belowTheBanner, 0.5);

  // A toast takes the place of the last one, in front of it.
  ShowToast({.MessageString = "Copied", .hideDelay = 0.2f});
  RunFor(0.7);
  EXPECT_NEAR(card("Copied").max.y, belowTheBanner, 0.5);

  // Both toasts gone, the banner stays where it came to rest, and a later toast rests under it again.
  RunFor(0.9);
  ASSERT_THAT(Texts(), ElementsAre("Zed", "Zed wants to be your friend"));
  ShowToast({.MessageString = "Saved", .hideDelay = 1});
  RunFor(0.7);
  EXPECT_NEAR(card("Saved").max.y, belowTheBanner, 0.5);
  EXPECT_NEAR(card("Zed wants to be your friend").max.y, banner.max.y, 0.5);
}

// A message leaves the title bar of the screen in sight readable and in reach: its title and its buttons.
TEST_F(PopupsTest, MessagesRestBelowTheTopBarOfTheScreenInSight) {
  using Kit::Theme::kMargin;
  using Kit::Theme::kStep;
  const Kit::Page page = Kit::AddPage(Stage(), "Lobby", "");
  RunFrames(2);
  const Rect bar = page.header.WorldBounds();
  ASSERT_LT(bar.max.y, 2532 - kMargin / 2) << "the bar stands at the top";
  ShowFriendBanner();
  ShowToast({.MessageString = "Zed played", .hideDelay = 1});
  RunFor(0.7);
  std::vector<Rect> banners;
  for (const Label* label : Scenes::FindAll<Label>()) {
    for (const Node* node = &label->GetNode(); node; node = node->Parent()) {
      if (node->Name() == "Banner" && std::ranges::find(banners, node->WorldBounds()) == banners.end()) {
        banners.push_back(node->WorldBounds());
      }
    }
  }
  ASSERT_EQ(banners.size(), 2u);
  for (const Rect& banner : banners) {
    EXPECT_LE(banner.max.y, bar.min.y) << "over the bar";
    EXPECT_FALSE(banner.Overlaps(page.frame.closeButton->GetNode().WorldBounds()));
  }
  EXPECT_NEAR(std::max(banners[0].max.y, banners[1].max.y), bar.min.y - kStep / 2, 0.5) << "just below it";

  // Once the screen has gone, a message rests at the top again.
  page.root.SetActive(false);
  RunFor(3);
  ShowToast({.MessageString = "Saved", .hideDelay = 1});
  RunFor(0.7);
  EXPECT_NEAR(Named("Banner").WorldBounds().max.y, 2532 - kMargin, 0.5);
}

// On a page a toast rests over the top of the content, as a list's first heading: that moves below it while it is
// there and back once it has gone, and what stands at the page's foot stays in its place.
TEST_F(PopupsTest, APagesFirstRowStaysInSightBelowAToastAndItsFootStays) {
  ExpectTheFirstRowBelowAToast(Kit::AddPage(Stage(), "Lobby", "").body);
}

// A tab of the home does the same below its bar, which stays where it is, as the toast rests below it; what stands
// above the deck stays too.
TEST_F(PopupsTest, ATabsFirstRowStaysInSightBelowAToastAndItsBarStays) {
  const Kit::TabPageParts tab = Kit::AddTabPage(Stage(), "Hud", {.deckRoom = 300});
  ExpectTheFirstRowBelowAToast(tab.column, &tab.hud);
}

// A tab full of cards that shrink only so far, in a block that fills the rest of it: the cards give the toast its
// room as far as they can shrink, and where that is not far enough they stand as low as they can, the toast over as
// little of the first as the room allows, rather than any going below its least height or under the deck.
TEST_F(PopupsTest, ATabsCardsMakeRoomForAToastOnlyAsFarAsTheyShrink) {
  for (const auto [spare, fits] : {std::pair(500.0f, true), std::pair(100.0f, false)}) {
    const Kit::TabPageParts tab = Kit::AddTabPage(Stage(), "Hud", {.deckRoom = 300});
    Node& block = Kit::GrowTall(Kit::AddColumn(tab.column, "Cards", {.align = Anchor::kTop}));
    std::vector<Node*> cards;
    for (int i = 0; i < 3; ++i) {
      cards.push_back(&block.AddChild("Card"));
      cards.back()->Add<LayoutHints>(LayoutHints::Wiring{.minHeight = 0, .preferredHeight = 2000});
    }
    RunFrames(2);
    // Each card as tall as the block gives it, and shrinking by a third of `spare` at most.
    const float least = cards[0]->Size().y - spare / 3;
    for (Node* card : cards) card->Get<LayoutHints>()->SetHeight({least, 2000, 0});
    RunFrames(2);
    std::vector<Rect> before;
    for (const Node* card : cards) before.push_back(card->WorldBounds());
    ShowToast({.MessageString = "Copied", .hideDelay = 1});
    RunFor(0.8);
    const Rect toast = Named("Banner").WorldBounds();
    ASSERT_LT(toast.min.y, before[0].max.y) << "the toast would stand over the first card";
    if (fits) {
      EXPECT_LT(cards[0]->WorldBounds().max.y, toast.min.y) << spare;
    } else {
      EXPECT_NEAR(before[0].max.y - cards[0]->WorldBounds().max.y, spare, 0.5) << "as low as the cards can stand";
    }
    for (const Node* card : cards) EXPECT_GE(card->Size().y, least - 0.01f) << spare;
    EXPECT_NEAR(cards[2]->WorldBounds().min.y, before[2].min.y, 0.01f) << spare << ": the last card's foot stays";
    RunFor(2);
    EXPECT_EQ(cards[0]->WorldBounds(), before[0]) << spare << ": back where it stood";
    Stage().DestroyChildren();
    RunFrames(1);
  }
}

// Cards that give a friend's banner its room but have none for a toast under it stay below the banner while the toast
// rests over their top, rather than sliding back up under both, and return once both have gone.
TEST_F(PopupsTest, CardsBelowABannerStayThereWhenAToastUnderItFindsNoRoom) {
  Node& card = AddCardsOnATab();
  const Rect before = card.WorldBounds();
  // Room for one message, not for two.
  card.Get<LayoutHints>()->SetHeight({before.Height() - 300, 4000, 0});
  RunFrames(2);
  ShowFriendBanner();
  RunFor(0.8);
  const Rect banner = Named("Banner").WorldBounds();
  ASSERT_LT(banner.min.y, before.max.y) << "the banner would stand over the card";
  const Rect belowTheBanner = card.WorldBounds();
  ASSERT_LT(belowTheBanner.max.y, banner.min.y);
  ShowToast({.MessageString = "Copied", .hideDelay = 1});
  for (int step = 0; step < 8; ++step) {
    RunFor(0.1);
    EXPECT_EQ(card.WorldBounds(), belowTheBanner) << "step " << step;
  }
  RunFor(5);
  EXPECT_EQ(card.WorldBounds(), before) << "back where it stood";
}

// Cards a little short of the room a banner needs with its half step below it stand right under the banner instead of
// staying under it: a Persian friend's banner over the day's quests on a 9:16 phone with an ad's banner.
TEST_F(PopupsTest, CardsShortOfABannersHalfStepStandRightUnderIt) {
  Node& card = AddCardsOnATab();
  const Rect before = card.WorldBounds();
  // With room to spare, the cards move down by all the banner needs.
  ShowFriendBanner();
  RunFor(0.8);
  const float moved = before.max.y - card.WorldBounds().max.y;
  RunFor(5);
  ASSERT_EQ(card.WorldBounds(), before);
  // A quarter of a step short of that.
  card.Get<LayoutHints>()->SetHeight({before.Height() - moved + Kit::Theme::kStep / 4, 4000, 0});
  RunFrames(2);
  ShowFriendBanner();
  RunFor(0.8);
  EXPECT_LE(card.WorldBounds().max.y, Named("Banner").WorldBounds().min.y) << "the banner over the cards";
  RunFor(5);
  EXPECT_EQ(card.WorldBounds().max.y, before.max.y) << "back where they stood";
}

// A toast over a dialog leaves its star and its title in sight: the dialog stands lower, or on a short screen smaller,
// and stays so once the toast has gone, so that its buttons do not move under a finger.
TEST_F(PopupsTest, ADialogKeepsItsStarClearOfAToastWhileItShows) {
  for (const float gap : {1500.0f, 2400.0f}) {
    const Kit::Dialog dialog = Kit::AddDialog(Stage(), "Dialog", {.emblem = Kit::Icon::kInfo});
    Kit::AddGap(dialog.body, gap);
    RunFrames(2);
    const Rect before = dialog.emblem->WorldBounds();
    ShowToast({.MessageString = "Not a valid name", .hideDelay = 1});
    RunFor(0.8);
    const Rect toast = Named("Banner").WorldBounds();
    EXPECT_GT(toast.max.y, before.min.y) << gap << ": the toast would stand over the star";
    EXPECT_LT(dialog.emblem->WorldBounds().max.y, toast.min.y) << gap;
    // A step below the toast at its rest: not as far below as the toast bounced on its way in.
    const Node& room = *dialog.card.Parent()->Parent();
    EXPECT_NEAR(room.WorldToLocal(toast.min).y - room.WorldToLocal(dialog.emblem->WorldBounds().max).y,
                Kit::Theme::kStep, 1)
        << gap;
    const Rect clear = dialog.emblem->WorldBounds();
    RunFor(2);
    EXPECT_THAT(Texts(), testing::Not(testing::Contains("Not a valid name")));
    EXPECT_EQ(dialog.emblem->WorldBounds(), clear) << gap << ": still where it moved to";
    dialog.root.Destroy();
    RunFrames(2);
  }
}

TEST_F(PopupsTest, AToastLetsTapsThrough) {
  int taps = 0;
  const Ui::Kit::ButtonParts button = Ui::Kit::AddButton(Stage(), "TopButton", {});
  Ui::Kit::DockTop(button.node, 300);
  button.button.onClick.Add({this, [&] { ++taps; }});
  ShowToast({.MessageString = "In the way", .hideDelay = 2});
  RunFor(1);
  Tap("TopButton");
  EXPECT_EQ(taps, 1);
}

TEST_F(PopupsTest, AHintStartsAtTheRequestsNodeAndRisesWithinTheScreen) {
  Node& corner = Stage().AddChild("Corner").Place(Anchor::kTopRight, {0, 0}, {10, 10});
  Show(MessagePopupIds::TEXTMESSAGEPOPUP, TextMessagePopupData{.message = "Msg/Copied", .useScreenPosition = true},
       corner);
  RunFor(0.65);
  const Rect bubble = Named("Bubble").WorldBounds();
  EXPECT_NEAR(bubble.max.y, Screen::CanvasSize().y, 0.5);
  EXPECT_NEAR(bubble.max.x, Screen::CanvasSize().x - Ui::Kit::Theme::kStep, 0.5);
  RunFor(0.1);
  EXPECT_THAT(Texts(), IsEmpty());
}

TEST_F(PopupsTest, ABubbleFitsItsContentWithinItsLimits) {
  const Delegate<Node&> box = [](Node& parent) { parent.AddChild("Box").SetSize({300, 900}); };
  const std::pair<PivotPopupData, Vec2> cases[] = {
      {{.content = box}, {372, 500}},
      {{.content = box, .maximumWidth = 200}, {200, 500}},
      {{.content = box, .minimumWidth = 800, .maximumWidth = 400}, {800, 500}},
  };
  for (const auto& [data, size] : cases) {
    Show(MessagePopupIds::PIVOTPOPUP, data);
    RunFor(0.3);
    EXPECT_EQ(Named("Bubble").Size(), size);
    EXPECT_NEAR(Named("Bubble").WorldBounds().min.x, 12, 0.5);
    PressKey(Key::Back);
    RunFor(0.3);
  }
}

TEST_F(PopupsTest, ABubbleStaysUntilAPressOutsideIt) {
  Show(MessagePopupIds::PIVOTPOPUP, PivotPopupData{.messageString = "Look here", .targetPosition = {500, 900}});
  RunFor(5);
  Tap("Bubble");
  RunFor(0.3);
  EXPECT_THAT(Texts(), ElementsAre("Look here"));
  Press({100, 100});
  RunFor(0.3);
  EXPECT_THAT(Texts(), IsEmpty());
}

TEST_F(PopupsTest, AFriendsBannerStartsWithTheAvatarInBothLanguages) {
  for (const std::string_view language : {Localization::kEnglish, Localization::kPersian}) {
    Localization::SetLanguage(language);
    Show(MessagePopupIds::FRIENDMESSAGEPOPUP, FriendMessagePopupData{.MessageString = "Hello", .friendName = " "});
    RunFor(0.7);
    EXPECT_THAT(Texts(), ElementsAre("-", "Hello"));
    EXPECT_EQ(Named("Picture").WorldPosition().x > Named("FriendName").WorldPosition().x,
              Localization::IsRightToLeft());
    RunFor(1);
  }
}

TEST_F(PopupsTest, AFriendsBannerShowsThatFriendsOwnAvatar) {
  const Social::Friends::AvatarDatabase& avatars = Social::Friends::ShippedAvatars();
  for (const std::string key : {"cat", "peacock", "no such avatar"}) {
    Show(MessagePopupIds::FRIENDMESSAGEPOPUP,
         FriendMessagePopupData{.MessageString = "Hello", .avatarUrl = key, .friendName = "Zed"});
    RunFor(0.3);
    EXPECT_EQ(Named("Picture").Get<Picture>()->GetSprite(), avatars.GetAvatar(key).avatar) << key;
    RunFor(1.5);
  }
  EXPECT_NE(avatars.GetAvatar("cat").avatar, avatars.GetDefaultAvatar().avatar);
}

TEST_F(PopupsTest, FiveHundredDialogsAndMessagesLeaveNothingBehind) {
  const auto census = [] { return std::tuple(NodeCount(Root()), Tweens::LiveCount(), LiveSubscriptionCount()); };
  const auto before = census();
  for (int i = 0; i < 500; ++i) {
    PanelSignals::ShowPanel->Dispatch({LurbinPanelIds::CONFIRMVIEW});
    Show(i % 2 ? MessagePopupIds::NOTIFFMESSAGEPOPUP : MessagePopupIds::TEXTMESSAGEPOPUP, {});
    RunFor(0.5, 0.25);
    PanelSignals::HidePanel->Dispatch({LurbinPanelIds::CONFIRMVIEW});
    RunFor(0.5, 0.25);
  }
  RunFor(3);
  EXPECT_EQ(census(), before);
}

}  // namespace
}  // namespace Brackenhold::Ui
