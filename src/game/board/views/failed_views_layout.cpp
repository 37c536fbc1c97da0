// The fail views: what the word was, then try again or go home.
#include "game/board/views/failed_view.h"
#include "game/board/views/result_layout.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {
namespace {

using namespace Ui::Kit;

template <class View>
View& AddFailedView(Node& parent, std::string_view panelId, std::string title, const Symbol& emblem) {
  const Dialog dialog =
      AddDialog(parent, std::string(panelId),
                {.title = std::move(title), .emblem = emblem, .color = Theme::kGrey, .dismiss = Dismiss::ByButton});
  AddText(dialog.body, "Fail/TheWordWas", {.type = Type::Paragraph});
  AddAnswer(dialog.body);
  Node& ways = AddRow(dialog.actions, "Ways");
  const IconButtonParts home = AddIconButton(ways, "HomeButton", Icon::kHome, {.size = Theme::kButtonHeight});
  const TextButtonParts retry = AddButton(ways, "RetryButton", {.term = "General/Retry", .icon = Icon::kReplay});
  return dialog.root.Add<View>(panelId,
                               typename View::Wiring{.frame = dialog.frame, .retryButton = retry, .exitButton = home});
}

}  // namespace

Ui::VexaPanel& BuildJourneyFailedView(Node& parent) {
  return AddFailedView<JourneyFailedView>(parent, Ui::LurbinPanelIds::JOURNEYFAILEDVIEW, "Fail/JourneyTitle",
                                          Art::kHeartBroken);
}

Ui::VexaPanel& BuildMarathonFailedView(Node& parent) {
  return AddFailedView<MarathonFailedView>(parent, Ui::LurbinPanelIds::MARATHONFAILEDVIEW, "Fail/MarathonTitle",
                                           Art::kFlameUnlit);
}

}  // namespace Brackenhold::Game::Board
