/*
 * Builds the node trees for the collection page, its cards and its tab, and wires their components
 * to the parts. BuildMosaicCard is handed to the page as its card template, so the page calls it
 * whenever a card is missing. BuildMosaicPage and BuildMosaicTab pass on the same catalogue,
 * variables and events, so that the cards and the tab's badge follow one state. The card and tab
 * components are added after the nodes that their wiring refers to.
 */
#include "game/resources/views/resource_counters.h"
#include "meta/mosaic/screens/views/mosaic_restoration_tab.h"
#include "meta/mosaic/screens/views/mosaic_tab_deck_button.h"
#include "meta/mosaic/screens/views/mosaic_views.h"
#include "ui/kit/kit.h"
#include "ui/kit/tab_page.h"

namespace Brackenhold::Meta::Mosaic {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kCardHeight = 380;
// The card is 60 taller than the artwork. The row's padding takes 3 * kStep of its height, top and
// bottom together, so the artwork fits as long as that is no more than 60.
constexpr float kArtworkSize = 320;
/// White, as the other tabs' icons are, so that the tab bar tints it; a coloured shard turned muddy under the tint.
inline constexpr Artwork kMosaicTabArt{"art/mosaic/mosaic_tab.svg"};

/// What a locked card shows over its texts: the lock, and the level or the price. The picture stays in view.
Node& AddLockState(Node& texts, LocalizedLabel*& text) {
  // Floated and stretched, so that it covers the column instead of taking a place in its flow; the
  // kCard fill is what hides the texts beneath.
  Node& lock = Float(texts.AddChild("Lock")).Stretch();
  lock.Add<Shape>({.color = kCard, .corners = kRadiusTile, .blocksTouch = false});
  Node& row = AddRow(lock, "LockRow", {.spacing = kStep});
  row.Stretch();
  AddPicture(row, Art::kLock, 110);
  text = &AddText(row, "", {.type = Type::Heading, .color = kCream});
  return lock;
}

}  // namespace

MosaicCard& BuildMosaicCard(Node& content) {
  Shape& face = AddCard(content, "MosaicCard");
  Node& card = FixHeight(face.GetNode(), kCardHeight);
  // The button sits on the card's own node. The shapes laid over it here turn blocksTouch off, so
  // that a tap on the artwork or the lock cover still reaches it.
  auto& button = card.Add<Button>();
  AddClickFeedback(button);
  Node& row = AddRow(card, "Row", {.spacing = 2 * kStep, .padding = Insets::All(kStep * 1.5f)});
  row.Stretch();

  Node& art = Fix(row.AddChild("Artwork"), Vec2(kArtworkSize));
  art.Add<Shape>({.color = kDeep, .corners = kRadiusKey, .blocksTouch = false});
  Shape& image = art.AddChild("Preview").Stretch().Add<Shape>({.corners = kRadiusKey, .blocksTouch = false});

  Node& column = Grow(AddColumn(row, "Column", {.spacing = kStep, .align = Anchor::kLeft}));
  LocalizedLabel& title = AddText(column, "", {.type = Type::Heading, .align = Side::Start, .ellipsis = true});
  // From the start, so that a picture not begun, whose bar is hidden, shows its percent under its title.
  Node& progressRow = AddRow(column, "Progress", {.spacing = kStep, .align = Anchor::kLeft});
  Ui::ExtendedSlider& bar = AddProgressBar(progressRow, "ProgressBar", {.color = kGold, .height = 36});
  Grow(bar.GetNode());
  Label& percent = AddLabel(progressRow, "Percent", {.type = Type::Action, .latinDigits = false});
  Node& emptyText =
      AddText(column, "Mosaic/Card/NotStarted", {.type = Type::Caption, .align = Side::Start, .color = kMute})
          .GetNode();
  // Centred on the artwork and wired together with emptyText: the two parts that stand for a
  // picture not begun.
  Node& emptyMark = Pin(Fix(art.AddChild("EmptyMark"), Vec2(96)), Anchor::kCenter);
  AddPicture(emptyMark, Art::kShardRandom, 96, Color::White().WithAlpha(0.85f));

  LocalizedLabel* lockText = nullptr;
  // Added to the column after the texts it has to cover. The call also fills lockText, which is
  // null until then and is dereferenced in the wiring below.
  Node& lock = AddLockState(column, lockText);
  const BadgeParts badge = AddBadge(art, kRose, 72);
  return card.Add<MosaicCard>({.button = button,
                               .image = image,
                               .progressbar = bar,
                               .lockText = *lockText,
                               .lockState = lock,
                               .emptyPatternMark = emptyMark,
                               .emptyPatternText = emptyText,
                               .progressText = percent,
                               .titleText = title,
                               .badge = badge.node,
                               .badgeText = badge.count});
}

MosaicRestorationTab& BuildMosaicPage(Node& pages, float tabBarHeight, GameEventTilePattern* requestSelectPattern) {
  Node& page = pages.AddChild("MosaicPage");
  // Runs when the page's content is made, which can be after this function has returned. The
  // height is therefore captured by value, while page names a node that lives on under pages.
  const auto make = [&page, tabBarHeight](MosaicRestorationTab& view) {
    const auto [column, hud] = AddTabPage(page, "HUD", {.deckRoom = tabBarHeight + kStep});
    Node& coins = Game::BuildCoinCounter(hud).GetNode();
    AddSpacer(hud);
    AddText(column, "Mosaic/Tab/Title", {.type = Type::Title});
    // ShowCard makes its cards under this list, so the list has to be set before the first card is
    // made.
    view.SetContent(AddScrollList(column, "MosaicList", kStep).Content(), {&coins});
  };
  return Ui::AddPageWithContentLater<MosaicRestorationTab>(
      page, make,
      MosaicRestorationTab::Wiring{
          .page = {.contentName = Game::ContentName::MosaicRestore, .pageViewType = Ui::PageViewType::None},
          .mosaicCardTemplate = &BuildMosaicCard,
          .catalog = &*patternCatalog,
          .collectionVariable = &*collectionVariable,
          .requestClaimMosaicPattern = &*requestClaimPattern,
          .requestPurchaseMosaicPattern = &*requestPurchasePattern,
          .patternStateChanged = &*patternStateChanged,
          .progressChangedGameEvent = &*progressChangedGameEvent,
          .restorationProgressVariable = &*restorationProgressVariable,
          .requestSelectMosaicPattern = requestSelectPattern});
}

Ui::DeckButtonView& BuildMosaicTab(Node& slot) {
  const DeckTabParts deck = AddDeckTab(slot, "MosaicTab", kMosaicTabArt, "Mosaic/Tab/Title");
  Node& tab = deck.node;
  const BadgeParts badge = AddBadge(deck.icon.GetNode(), kRose, 36);
  // The tab is locked by the same content name that the page carries.
  tab.Add<MosaicTabDeckButton>({.deck = App::LockedTab(deck, Game::ContentName::MosaicRestore),
                                .badge = badge.node,
                                .badgeText = badge.count,
                                .catalog = &*patternCatalog,
                                .collectionVariable = &*collectionVariable,
                                .restorationProgressVariable = &*restorationProgressVariable,
                                .patternStateChanged = &*patternStateChanged,
                                .progressChangedGameEvent = &*progressChangedGameEvent});
  return AddDeckButtonView(deck);
}

}  // namespace Brackenhold::Meta::Mosaic
