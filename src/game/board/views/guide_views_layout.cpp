// The pause panel, and the two guides that explain the colours of a guess.
#include "game/board/views/hard_mode_guide_view.h"
#include "game/board/views/pause_view.h"
#include "game/board/views/tutorial_view.h"
#include "game/board/widgets/hard_mode_toggle.h"
#include "game/board/widgets/tutorial_button.h"
#include "ui/framework/pager/tallest_page.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {
namespace {

using namespace Ui::Kit;

// Four such tiles take 520 and five take 650, before the gaps between them.
constexpr float kExampleTile = 130;
// Smaller than an example tile, as it shares its row with a paragraph.
constexpr float kLegendTile = 110;

// The tile starts blank in the disabled colour. The returned cell refers to the tile's face and
// letter, through which they can be set later.
ExampleCell AddLegend(Node& parent, std::string name, std::string term) {
  Node& row = AddRow(parent, std::move(name), {.align = Anchor::kLeft});
  const TileParts tile = AddTile(row, "", Theme::kDisabled, kLegendTile);
  // The text takes the width that the tile leaves, starting at the side where reading starts.
  Grow(AddText(row, std::move(term), {.type = Type::Paragraph, .align = Side::Start}).GetNode());
  return {tile.face, tile.letter};
}

/// The pager gives every page the height of the tallest; a shorter one stands in the middle of it.
Ui::PageView& AddPage(Node& pages, std::string name) {
  Node& page = pages.AddChild(std::move(name));
  MakeColumn(page, {.spacing = 1.5f * Theme::kStep});
  return page.Add<Ui::PageView>();
}

}  // namespace

// Builds the controls first and the view last, because the view's wiring needs them all. The view
// sits on the dialog's root, and the component for the switch and the one for the how-to button
// sit on their own nodes.
PauseView& BuildPauseView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "PauseView", {.title = "Pause/Title", .emblem = Icon::kPause, .color = Theme::kTurquoise});
  Node& settings = AddColumn(dialog.body, "Toggles", {.spacing = Theme::kStep / 2});
  Toggle& hardMode = AddToggleRow(settings, "HardModeToggle",
                                  {.term = "Pause/HardMode",
                                   .icon = Icon::kTarget,
                                   .detailTerm = "Pause/HardModeDetail",
                                   .iconColor = Theme::kRose});
  // The switch's behaviour is a component on its own node, so the pause view is not given the
  // toggle itself.
  hardMode.GetNode().Add<HardModeToggle>({.toggle = hardMode});
  const TextButtonParts guide =
      AddButtonRow(settings, "HardModeGuideButton", {.term = "Pause/HardModeGuide", .icon = Icon::kInfo});
  const TextButtonParts howTo =
      AddButtonRow(settings, "TutorialButton", {.term = "Pause/HowToPlay", .icon = Icon::kHelp});
  // This button is wired to its own component and not to the pause view, unlike the hard mode
  // guide's button.
  howTo.node.Add<TutorialButton>({.vexaButton = howTo});

  Node& ways = AddRow(dialog.actions, "Ways");
  const TextButtonParts home = AddSecondaryButton(ways, "HomeButton", {.term = "Pause/Home", .icon = Icon::kHome});
  const TextButtonParts resume = AddButton(ways, "ResumeButton", {.term = "Pause/Resume", .icon = Icon::kPlay});
  // The view also gets the column that holds the toggle and both guide buttons, so it can treat
  // them as one block.
  return dialog.root.Add<PauseView>({.frame = dialog.frame,
                                     .resumeButton = resume,
                                     .homeButton = home,
                                     .hardModeGuideButton = guide,
                                     .settingsList = settings});
}

// Each explanation is followed by its own row of four tiles, with the rule below both. The rows go
// to the view blank.
Ui::VexaPanel& BuildHardModeGuideView(Node& parent) {
  const Dialog dialog = AddDialog(parent, "HardModeGuideView",
                                  {.title = "HardMode/Title", .emblem = Icon::kTarget, .color = Theme::kRose});
  // Rows are collected in the order of the terms: row 0 belongs to the first example and row 1 to
  // the second. Changing the order of the terms changes which text each row stands under.
  std::vector<GuessExample> rows;
  for (const auto* term : {"HardMode/FirstExample", "HardMode/SecondExample"}) {
    AddText(dialog.body, term, {.type = Type::Paragraph, .align = Side::Start});
    rows.push_back(AddExampleRow(dialog.body, 4, kExampleTile));
  }
  AddText(dialog.body, "HardMode/Rule", {.type = Type::Paragraph, .align = Side::Start});
  const TextButtonParts gotIt = AddButton(dialog.actions, "GotItButton", {.term = "Guide/GotIt"});
  // The rows are moved into the wiring, so the local list must not be used after this.
  return dialog.root.Add<HardModeGuideView>(
      HardModeGuideView::Wiring{.frame = dialog.frame, .gotItButton = gotIt, .wordLetterCells = std::move(rows)});
}

// Builds two pages side by side in a viewport, then the pager's components, then the buttons, and
// last the view that gets them all. The pages must exist before the pager, which holds pointers to
// them.
Ui::VexaPanel& BuildTutorialView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "TutorialView", {.title = "Tutorial/Title", .emblem = Icon::kHelp, .color = Theme::kTurquoise});
  Node& viewport = dialog.body.AddChild("Pager");
  // The viewport itself takes touches, so a swipe may also start on an empty part of a page.
  CatchTouches(viewport);
  Node& pages = viewport.AddChild("Pages");
  // The row sets the pages next to each other, in the order in which they are added.
  pages.Add<RowLayout>();

  Ui::PageView& first = AddPage(pages, "Example");
  AddText(first.GetNode(), "Tutorial/Goal", {.type = Type::Paragraph});
  // Five tiles, one more than in the hard mode guide; a word put into them must fit that count.
  GuessExample example = AddExampleRow(first.GetNode(), 5, kExampleTile);
  AddText(first.GetNode(), "Tutorial/Example", {.type = Type::Paragraph});

  Ui::PageView& second = AddPage(pages, "Legend");
  // The names tell the three cells apart for the view; their colours are not set here, and all
  // three start in the disabled colour.
  const ExampleCell green = AddLegend(second.GetNode(), "Green", "Tutorial/Green");
  const ExampleCell yellow = AddLegend(second.GetNode(), "Yellow", "Tutorial/Yellow");
  const ExampleCell grey = AddLegend(second.GetNode(), "Grey", "Tutorial/Grey");

  // Both components get the same two pages. A new page has to be added to both lists, or it would
  // be left out of the height or out of the paging.
  viewport.Add<Ui::TallestPage>(std::vector<Ui::PageView*>{&first, &second});
  auto& swiper = viewport.Add<Ui::PageSwiperController>(
      {.viewport = viewport, .pagesContainer = pages, .pages = {&first, &second}});

  // All three buttons are built at once and go to the view together with the swiper. Nothing here
  // ties a button to a certain page.
  Node& ways = AddRow(dialog.actions, "Ways");
  const TextButtonParts previous = AddSecondaryButton(ways, "PreviousButton", {.term = "Guide/Previous"});
  const TextButtonParts next = AddButton(ways, "NextButton", {.term = "Guide/Next"});
  const TextButtonParts gotIt = AddButton(ways, "GotItButton", {.term = "Guide/GotIt"});
  return dialog.root.Add<TutorialView>(TutorialView::Wiring{.frame = dialog.frame,
                                                            .gotItButton = gotIt,
                                                            .nextButton = next,
                                                            .previousButton = previous,
                                                            .wordLetterCells = std::move(example),
                                                            .greenLetterCell = green,
                                                            .yellowLetterCell = yellow,
                                                            .grayLetterCell = grey,
                                                            .swiperController = swiper});
}

}  // namespace Brackenhold::Game::Board
