/*
 * Builds the duel lobby page and wires its parts into one DuelsLobbyView component on the page's
 * root. The page body holds the lobby column, with a status row, a scrolling list of three
 * sections and a start button, and next to that column the hosted views, which start inactive. The
 * component is added last because its wiring refers to parts that must exist by then.
 */
#include "duels/ui/views/duel_card_view.h"
#include "duels/ui/views/duels_lobby_view.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/scroll_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {
namespace {

using namespace Brackenhold::Ui::Kit;
using namespace Brackenhold::Ui::Kit::Theme;

// The container goes on the section node itself and is handed the header, the cards column and the
// empty message, so all three must be made first.
TurnContainerView& AddSection(Node& list, std::string name) {
  Node& section = AddColumn(list, std::move(name), {.spacing = kStep / 2});
  LocalizedLabel& header = AddText(section, "", {.type = Type::Heading, .align = Side::Start, .color = kPlum});
  header.GetNode().SetName("Header");
  Node& cards = AddColumn(section, "Cards", {.spacing = kStep / 2});
  // The message is a child of the cards column, so clearing every child of that column would also
  // destroy the label the container was given.
  LocalizedLabel& empty =
      AddText(cards, std::string(TurnContainerView::EmptyTerm), {.type = Type::Caption, .align = Side::Start});
  empty.GetNode().SetName("EmptyMessage");
  return section.Add<TurnContainerView>({.header = header, .emptyMessage = empty, .cards = cards});
}

/// A hosted view fills the body in place of the list, and keeps the least height that its content asks for: a message's
/// room at the top of the page comes out of the height to spare, not out of the view.
template <class View>
View* Host(Node& body, const std::function<View&(Node&)>& build) {
  // Without a builder the matching container in the wiring is null.
  if (!build) return nullptr;
  View& view = build(body);
  // The builder may already have put hints on its view, so those are reused if present.
  view.ViewNode().template GetOrAdd<LayoutHints>().SetHeight({.flexible = 1});
  // Starts hidden, since the lobby column grows in the same body and the two would otherwise
  // compete for its height.
  view.ViewNode().SetActive(false);
  return &view;
}

}  // namespace

DuelsLobbyView& BuildDuelsLobbyView(Node& parent, const DuelLobbyHosts& hosts) {
  const Page page = AddPage(parent, "DuelsLobbyView", std::string(DuelsLobbyView::TitleTerm));
  Node& header = page.header;
  // Back stands beside the close button, where a view's way out is looked for.
  const IconButtonParts back = AddIconButton(header, "BackButton", Icon::kArrowLeft);
  back.node.SetSiblingIndex(1);
  const IconButtonParts refresh = AddHeaderButton(page, "RefreshButton", Icon::kRefresh);

  Node& lobby = GrowTall(AddColumn(page.body, "Lobby", {.spacing = kStep, .align = Anchor::kTop}));
  Node& statusRoot = AddRow(lobby, "Status", {.spacing = kStep});
  LocalizedLabel& status =
      AddText(statusRoot, std::string(DuelsLobbyView::LoadingTerm), {.type = Type::Paragraph, .wrap = true});
  ScrollView& scroll = AddScrollList(lobby, "List", kMargin);
  Node& list = scroll.Content();
  TurnContainerView& yourTurn = AddSection(list, "YourTurn");
  TurnContainerView& theirTurn = AddSection(list, "TheirTurn");
  TurnContainerView& finished = AddSection(list, "Finished");
  // Runs between the list and the start button, so what it adds to the lobby comes between them.
  // An empty function adds nothing, and no result is kept in the wiring.
  if (hosts.codeEntry) hosts.codeEntry(lobby);
  const TextButtonParts start = AddButton(
      lobby, "StartButton", {.term = std::string(DuelsLobbyView::StartTerm), .icon = Icon::kAdd, .color = kPlum});

  // Initialisers in braces run in the order written, so the start, search and picker views join
  // the body in that order, after the lobby.
  return page.root.Add<DuelsLobbyView>({.frame = page.frame,
                                        .lobbyContainer = lobby,
                                        .startNewGameContainer = Host(page.body, hosts.start),
                                        .duelSearchContainer = Host(page.body, hosts.search),
                                        .duelWordPickerContainer = Host(page.body, hosts.picker),
                                        .backButton = back.button,
                                        .backBalance = page.end,
                                        .startButton = start.button,
                                        .refreshButton = refresh.button,
                                        .scroll = scroll,
                                        .yourTurnContainer = yourTurn,
                                        .theirTurnContainer = theirTurn,
                                        .finishedContainer = finished,
                                        .cardTemplate = &BuildDuelCard,
                                        .statusRoot = statusRoot,
                                        .status = status});
}

}  // namespace Brackenhold::Duels::Ui
