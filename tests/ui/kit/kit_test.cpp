#include "ui/kit/kit.h"

#include <fstream>
#include <sstream>

#include "engine/render/image.h"
#include "engine/scene/screen.h"
#include "engine/storage/files.h"
#include "foundation/feedback/sound_events.h"
#include "platform/ads/banner_area.h"
#include "support/screen_test.h"

namespace Brackenhold::Ui::Kit {
namespace {

using testing::ElementsAre;

class KitTest : public Testing::ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    onAudioClipPlayed->RegisterListener({this, [this](SoundClip clip, float, float) { heard.push_back(clip); }});
  }

  std::vector<SoundClip> heard;
};

TEST_F(KitTest, AButtonSinksAndClicksUnlessItIsDisabledAndGrey) {
  const ButtonParts parts = AddButton(Stage(), "PlayButton", {});
  const Vec2 rest = parts.content.Position();
  Press(parts.node.WorldPosition());
  EXPECT_LT(parts.content.Position().y, rest.y);
  Release();
  EXPECT_EQ(parts.content.Position(), rest);

  parts.button.SetInteractable(false);
  Tap("PlayButton");
  EXPECT_EQ(parts.face.GetColor(), Theme::kGrey);
  parts.button.SetInteractable(true);
  EXPECT_EQ(parts.face.GetColor(), Theme::kGreen);
  EXPECT_THAT(heard, ElementsAre(Sounds::kClick));
}

// An icon button keeps the colour it was given, unless that is the colour of the card it stands on, where its face
// would show only its lip.
TEST_F(KitTest, AButtonStandsOutOfACardOfItsOwnColour) {
  Node& card = AddCard(Stage(), "Card").GetNode().Stretch();
  EXPECT_EQ(AddIconButton(card, "InfoButton", Icon::kInfo).face.GetColor(), Theme::kLine);
  EXPECT_EQ(AddIconButton(Stage(), "SettingButton", Icon::kSettings).face.GetColor(), Theme::kCard);
  EXPECT_EQ(AddIconButton(card, "ShareButton", Icon::kShare, {.color = Theme::kGreen}).face.GetColor(), Theme::kGreen);
}

// Its icon too, where the row has one for each state.
TEST_F(KitTest, ASwitchShowsEveryChangeAndClicksOnlyForThePlayers) {
  Toggle& toggle =
      AddToggleRow(AddColumn(Stage(), "Rows").Stretch(), "SoundToggle", {.icon = Icon::kSound}, Icon::kSoundOff);
  const Label& icon = *Named("SoundToggle").GetInChildren<Label>();
  RunFrames();
  EXPECT_EQ(icon.Text(), Icon::kSoundOff.text);
  toggle.SetOnSilently(true);
  EXPECT_TRUE(Named("On").IsActiveSelf());
  EXPECT_EQ(icon.Text(), Icon::kSound.text);
  Tap("SoundToggle");
  EXPECT_FALSE(Named("On").IsActiveSelf());
  EXPECT_EQ(icon.Text(), Icon::kSoundOff.text);
  EXPECT_THAT(heard, ElementsAre(Sounds::kToggle));
}

// A row whose icon is a drawing shows the other drawing while its switch is off.
TEST_F(KitTest, ASwitchRowOfDrawingsShowsTheDrawingOfItsState) {
  Toggle& toggle =
      AddToggleRow(AddColumn(Stage(), "Rows").Stretch(), "HeartToggle", {.icon = Art::kHeart}, Art::kHeartBroken);
  const Picture& icon = *Named("HeartToggle").GetInChildren<Picture>();
  RunFrames();
  EXPECT_EQ(icon.GetSprite(), Sprite(Art::kHeartBroken));
  toggle.SetOnSilently(true);
  EXPECT_EQ(icon.GetSprite(), Sprite(Art::kHeart));
}

// A detail that wraps makes its row taller, and the row stands a step clear of its lines at the top and the bottom.
TEST_F(KitTest, AListRowGrowsWithItsWrappedDetailAndKeepsItClearOfItsEdges) {
  Node& column = Fix(AddColumn(Stage(), "Rows"), {700, 1200});
  const ListRowParts plain = AddListRow(column, "Plain", {.term = "Pause/HowToPlay", .icon = Icon::kHelp});
  const ListRowParts wrapped = AddListRow(
      column, "Wrapped", {.term = "Pause/HardMode", .icon = Icon::kTarget, .detailTerm = "Pause/HardModeDetail"});
  RunFrames();
  EXPECT_EQ(plain.node.Size().y, Theme::kTouchSize + Theme::kStep / 2);
  const Rect row = wrapped.node.WorldBounds();
  ASSERT_GT(row.Height(), plain.node.Size().y) << "the detail wraps";
  EXPECT_NEAR(row.max.y - wrapped.text.GetNode().WorldBounds().max.y, Theme::kStep, 0.5);
  EXPECT_NEAR(wrapped.detail->GetNode().WorldBounds().min.y - row.min.y, Theme::kStep, 0.5);
}

// The chosen name reads in the colour of its row's own text, on a dark page as on a card.
TEST_F(KitTest, ADropdownsChoiceReadsInTheColourOfItsRowsTextOnADarkPageAsOnACard) {
  Node& card = AddCard(Stage(), "Card", Theme::kCream).GetNode().Stretch();
  for (Node* page : {&Stage(), &card}) {
    Node& row = AddDropdownRow(*page, "Chooser", {.term = "Settings/DebugMediation"}).GetNode();
    const Label& title = *row.FindDescendant("Lines")->GetInChildren<Label>();
    EXPECT_EQ(row.FindDescendant("Choice")->Get<Label>()->GetColor(), title.GetColor()) << page->Name();
    row.Destroy();
  }
}

TEST_F(KitTest, TabsReportOnlyANewChoice) {
  std::vector<int> choices;
  AddTabs(AddColumn(Stage(), "Rows").Stretch(), "Tabs", {{"First"}, {"Second"}}).onChosen.Add({this, [&](int index) {
                                                                                                 choices.push_back(
                                                                                                     index);
                                                                                               }});
  RunFrames();
  for (const char* tab : {"First", "Second", "Second", "First"}) Tap(tab);
  EXPECT_THAT(choices, ElementsAre(1, 0));
}

TEST_F(KitTest, RowsAndPinsTurnRoundWhenTheLanguageChanges) {
  Node& row = AddRow(Stage(), "Row", {.padding = {.left = 30}, .align = Anchor::kLeft}).Stretch();
  const Node& first = row.AddChild("First");
  row.AddChild("Second");
  const Node& pinned = Pin(row.AddChild("Pinned"), Anchor::kTopRight, {-20, 0});
  RunFrames();
  EXPECT_NEAR(first.WorldBounds().min.x, 30, 0.01);
  EXPECT_NEAR(pinned.WorldBounds().max.x, 1150, 0.01);

  Localization::SetLanguage(Localization::kPersian);
  RunFrames();
  EXPECT_NEAR(first.WorldBounds().max.x, 1140, 0.01);
  EXPECT_NEAR(pinned.WorldBounds().min.x, 20, 0.01);
}

TEST_F(KitTest, ARowThatKeepsItsOrderStandsAsWrittenInPersian) {
  Node& row = AddRow(Stage(), "Row", {.padding = {.left = 30}, .align = Anchor::kLeft, .keepOrder = true}).Stretch();
  const Node& first = Fix(row.AddChild("First"), Vec2(100));
  const Node& second = Fix(row.AddChild("Second"), Vec2(100));
  Localization::SetLanguage(Localization::kPersian);
  RunFrames();
  EXPECT_NEAR(first.WorldBounds().min.x, 30, 0.01);
  EXPECT_LT(first.WorldBounds().max.x, second.WorldBounds().min.x);
}

TEST_F(KitTest, ATitleStandsInTheMiddleOfItsRowBetweenUnequalButtonsWhileItHasTheRoom) {
  Node& row = AddRow(Stage(), "Head", {.spacing = 10}).Stretch();
  Fix(row.AddChild("Pause"), Vec2(100));
  Node& gap = AddGap(row, 0);
  const Node& title = Grow(row.AddChild("Title"));
  Node& coins = Fix(row.AddChild("Coins"), {300, 100});
  CentreInRow(gap, title, 400);
  RunFrames();
  EXPECT_NEAR(title.WorldBounds().Center().x, 585, 1);
  Localization::SetLanguage(Localization::kPersian);
  RunFrames();
  EXPECT_NEAR(title.WorldBounds().Center().x, 585, 1);

  Fix(coins, {600, 100});
  RunFrames();
  EXPECT_NEAR(title.Size().x, 400, 1) << "it keeps its room before it stands in the middle";
}

TEST_F(KitTest, AnIconThatPointsAlongTheLineTurnsRoundInPersianAndOthersKeepTheirWay) {
  struct Case {
    Glyph glyph;
    bool turns;
  };
  const std::array cases{Case{Icon::kSend, true},  Case{Icon::kChevronRight, true}, Case{Icon::kQuestion, true},
                         Case{Icon::kPlay, false}, Case{Icon::kSkip, false},        Case{Icon::kReplay, false}};
  std::vector<Node*> icons;
  for (const Case& test : cases) icons.push_back(&AddIcon(Stage(), test.glyph, 72).GetNode());
  for (Node* icon : icons) EXPECT_EQ(icon->Scale(), Vec2(1));

  Localization::SetLanguage(Localization::kPersian);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(icons[i]->Scale(), cases[i].turns ? Vec2(-1, 1) : Vec2(1)) << cases[i].glyph.text;
  }
  Localization::SetLanguage(Localization::kEnglish);
  for (Node* icon : icons) EXPECT_EQ(icon->Scale(), Vec2(1));
}

TEST_F(KitTest, ATallDialogStaysBetweenTheNotchAndTheBanner) {
  Screen::Resize({1170, 2080}, {.top = 100});
  const Dialog dialog = AddDialog(Stage(), "Dialog", {.emblem = Icon::kInfo});
  AddGap(dialog.body, 2400);
  RunFrames(2);
  EXPECT_LE(dialog.emblem->WorldBounds().max.y, 1980);
  EXPECT_GE(dialog.card.WorldBounds().min.y, Theme::kBannerHeight);
}

// A duel's summary on a short screen shrank to the whole room and covered the hint under it that says how to peek at
// the board. A card that fits stays in the middle.
TEST_F(KitTest, ADialogThatCanBeHeldAsideKeepsItsHintInViewUnderTheCard) {
  Screen::Resize({1170, 2080});
  const Dialog tall = AddDialog(Stage(), "Tall", {.emblem = Icon::kInfo, .holdToPeek = true});
  AddGap(tall.body, 2400);
  const Dialog small = AddDialog(Stage(), "Small", {.emblem = Icon::kInfo, .holdToPeek = true});
  AddGap(small.body, 400);
  RunFrames(2);
  Node& hint = *tall.frame.holdToDisappearText;
  ASSERT_TRUE(hint.IsActiveInHierarchy());
  EXPECT_GE(tall.card.WorldBounds().min.y, hint.WorldBounds().max.y);
  EXPECT_LE(tall.emblem->WorldBounds().max.y, 2080);
  const Rect room = small.card.Parent()->Parent()->WorldBounds();
  EXPECT_NEAR(small.card.WorldBounds().min.y + small.emblem->WorldBounds().max.y, room.min.y + room.max.y, 1)
      << "in the middle";

  hint.SetActive(false);
  RunFrames(2);
  EXPECT_LT(tall.card.WorldBounds().min.y, hint.WorldBounds().max.y) << "the room is the card's again";
}

// The screens that play keep their bottom rows clear of a banner from the frame it comes; a still one, such as the
// loading screen, glides clear of it, since a jump would catch the eye.
TEST_F(KitTest, ASafeAreaMakesRoomForABannerAtOnceOrInAGlide) {
  Node& atOnce = AddSafeArea(Stage(), BannerRoom::WhileShown);
  Node& gliding = AddSafeArea(Stage(), BannerRoom::GlidingWhileShown);
  RunFrames();
  const float bottom = gliding.WorldBounds().min.y;
  ASSERT_EQ(atOnce.WorldBounds().min.y, bottom);
  Platform::BannerArea::SetShown(true);
  RunFrames(2);
  EXPECT_EQ(atOnce.WorldBounds().min.y, bottom + Theme::kBannerHeight);
  EXPECT_GT(gliding.WorldBounds().min.y, bottom);
  EXPECT_LT(gliding.WorldBounds().min.y, bottom + Theme::kBannerHeight * 0.5f) << "on its way";
  RunFor(0.4);
  EXPECT_EQ(gliding.WorldBounds().min.y, bottom + Theme::kBannerHeight);
  Platform::BannerArea::SetShown(false);
  RunFor(0.4);
  EXPECT_EQ(gliding.WorldBounds().min.y, bottom);
}

// A page, as a tab page, gives a player without ads its whole height: an empty strip at its bottom would wait for a
// banner that never comes.
TEST_F(KitTest, APageLeavesTheBannersStripOnlyWhileABannerShows) {
  const Page page = AddPage(Stage(), "Page", "");
  RunFrames();
  const float bottom = page.body.WorldBounds().min.y;
  Platform::BannerArea::SetShown(true);
  RunFrames(2);
  EXPECT_EQ(page.body.WorldBounds().min.y, bottom + Theme::kBannerHeight);
  Platform::BannerArea::SetShown(false);
  RunFrames(2);
  EXPECT_EQ(page.body.WorldBounds().min.y, bottom);
}

// A page's title stands in the middle of the window, with or without a button of the page's own across from the close
// button, in both languages: a title off to one side beside a share or refresh button looked misplaced.
TEST_F(KitTest, APagesTitleStandsInTheMiddleWithOrWithoutAButtonOfThePagesOwn) {
  const Page plain = AddPage(Stage(), "Plain", "");
  const Page shared = AddPage(Stage(), "Shared", "");
  AddHeaderButton(shared, "ShareButton", Icon::kShare);
  for (const std::string_view language : {Localization::kEnglish, Localization::kPersian}) {
    Localization::SetLanguage(language);
    RunFrames();
    for (const Page* page : {&plain, &shared}) {
      const float middle = page->header.WorldBounds().Center().x;
      EXPECT_NEAR(page->title.GetNode().WorldBounds().Center().x, middle, 1) << page->root.Name() << " " << language;
    }
  }
}

// A list of two hundred rows below a header makes views only for the rows in view and a few beyond, and as it
// scrolls gives them to the rows that come, each standing where its row stands in the whole list.
TEST_F(KitTest, ALongListMakesViewsOnlyForTheRowsInViewAndReusesThemAsItScrolls) {
  constexpr float kPitch = 110;
  Node& page = Fix(AddColumn(Stage(), "Page"), {600, 1000});
  ScrollView& scroll = AddScrollList(page, "List");
  AddGap(scroll.Content(), 300);
  RecycledRows& rows = AddRecycledRows(scroll.Content(), "Rows", {.rowHeight = 100, .spacing = 10});
  int shows = 0;
  rows.SetViews({.make = [](Node& column) -> Node& { return FixHeight(column.AddChild("Row"), 100); },
                 .show =
                     [&shows](Node& view, int index) {
                       view.SetName(fmt::format("Row_{}", index));
                       ++shows;
                     }});
  rows.SetCount(200);
  // Every row that the viewport shows has a view at its own place, named for it.
  const auto expectTheRowsInViewShown = [&] {
    const Rect viewport = scroll.Viewport().WorldBounds();
    const float top = rows.GetNode().WorldBounds().max.y;
    int seen = 0;
    for (int index = 0; index < rows.Count(); ++index) {
      const float rowTop = top - (static_cast<float>(index) * kPitch);
      if (rowTop - 100 > viewport.max.y || rowTop < viewport.min.y) continue;
      ++seen;
      const Node* view = rows.ViewOf(index);
      ASSERT_NE(view, nullptr) << index;
      EXPECT_EQ(view->Name(), fmt::format("Row_{}", index));
      EXPECT_NEAR(view->WorldBounds().max.y, rowTop, 0.01) << index;
    }
    EXPECT_GT(seen, 5);
    int previous = -1;
    for (const Node* view : rows.GetNode().Children()) {
      if (!view->IsActiveSelf()) continue;
      const int index = std::stoi(view->Name().substr(4));
      EXPECT_GT(index, previous) << "the views stand in the order of their rows";
      previous = index;
    }
  };
  RunFrames();
  EXPECT_NEAR(rows.GetNode().Size().y, (200 * kPitch) - 10, 0.01) << "the list is as long as all its rows";
  expectTheRowsInViewShown();
  EXPECT_EQ(rows.ViewOf(20), nullptr);

  // A viewport of 1,000 shows ten rows at most; two more stand beyond each edge.
  scroll.SetNormalizedPosition(kVertical, 0.5f);
  RunFrames();
  expectTheRowsInViewShown();
  EXPECT_EQ(rows.ViewOf(0), nullptr);
  const int made = rows.ViewsMade();
  EXPECT_LE(made, 15);
  scroll.SetNormalizedPosition(kVertical, 0.2f);
  RunFrames();
  expectTheRowsInViewShown();
  EXPECT_EQ(rows.ViewsMade(), made) << "the views of the rows that left show the ones that came";

  // A shorter list: its rows are all shown again, and the spare views leave under the name they were made with.
  shows = 0;
  rows.SetCount(3);
  scroll.ScrollToTop();
  RunFrames();
  EXPECT_EQ(shows, 3);
  EXPECT_NEAR(rows.GetNode().Size().y, (3 * kPitch) - 10, 0.01);
  for (int index = 0; index < 3; ++index) EXPECT_NE(rows.ViewOf(index), nullptr) << index;
  int spare = 0;
  for (const Node* view : rows.GetNode().Children()) {
    if (view->IsActiveSelf()) continue;
    ++spare;
    EXPECT_EQ(view->Name(), "Row");
  }
  EXPECT_EQ(spare, made - 3);
}

// The XP star stands beside the scores of the player's own rows, whose face is plum as the star's is: only an edge of
// another shade keeps its shape there, all the way round.
TEST(KitArtTest, TheXpStarShowsItsEdgeOnAPlumFace) {
  std::ifstream file(Files::Shipped(std::string(Art::kXp.file)));
  std::stringstream document;
  document << file.rdbuf();
  const std::optional<Image> star = Image::FromSvg(document.str(), {48, 48});
  ASSERT_TRUE(star);
  const Pixel plum = Pixel::From(Theme::kPlum);
  const auto isSolid = [&](int x, int y) { return x >= 0 && y >= 0 && x < 48 && y < 48 && star->At(x, y).a == 255; };
  int edge = 0;
  int likePlum = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      if (!isSolid(x, y) || (isSolid(x - 1, y) && isSolid(x + 1, y) && isSolid(x, y - 1) && isSolid(x, y + 1)))
        continue;
      const Pixel& pixel = star->At(x, y);
      ++edge;
      likePlum += std::abs(pixel.r - plum.r) + std::abs(pixel.g - plum.g) + std::abs(pixel.b - plum.b) < 90;
    }
  }
  ASSERT_GT(edge, 40);
  EXPECT_LT(likePlum, edge / 10) << likePlum << " of the edge's " << edge << " pixels look like the plum face";
}

}  // namespace
}  // namespace Brackenhold::Ui::Kit
