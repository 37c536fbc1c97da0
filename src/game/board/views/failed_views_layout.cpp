// The fail views: try again or go home. A Marathon run that is over tells its word, since the next round has another;
// a Journey level keeps its word hidden, since trying again plays the same word.
#include <cstdint>

#include "game/board/views/failed_view.h"
#include "game/board/views/result_layout.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {
namespace {

using namespace Ui::Kit;

enum class Word : std::uint8_t { Told, KeptHidden };

template <class View>
View& AddFailedView(Node& parent, std::string_view panelId, std::string title, const Symbol& emblem, Word word) {
  const Dialog dialog =
      AddDialog(parent, std::string(panelId),
                {.title = std::move(title), .emblem = emblem, .color = Theme::kGrey, .dismiss = Dismiss::ByButton});
  if (word == Word::Told) {
    AddText(dialog.body, "Fail/TheWordWas", {.type = Type::Paragraph});
    AddAnswer(dialog.body);
  } else {
    AddText(dialog.body, "Fail/WordStaysHidden", {.type = Type::Paragraph});
  }
  Node& ways = AddRow(dialog.actions, "Ways");
  const IconButtonParts home = AddIconButton(ways, "HomeButton", Icon::kHome, {.size = Theme::kButtonHeight});
  const TextButtonParts retry = AddButton(ways, "RetryButton", {.term = "General/Retry", .icon = Icon::kReplay});
  return dialog.root.Add<View>(panelId,
                               typename View::Wiring{.frame = dialog.frame, .retryButton = retry, .exitButton = home});
}

}  // namespace

Ui::VexaPanel& BuildJourneyFailedView(Node& parent) {
  return AddFailedView<JourneyFailedView>(parent, Ui::LurbinPanelIds::JOURNEYFAILEDVIEW, "Fail/JourneyTitle",
                                          Art::kHeartBroken, Word::KeptHidden);
}

Ui::VexaPanel& BuildMarathonFailedView(Node& parent) {
  return AddFailedView<MarathonFailedView>(parent, Ui::LurbinPanelIds::MARATHONFAILEDVIEW, "Fail/MarathonTitle",
                                           Art::kFlameUnlit, Word::Told);
}

}  // namespace Brackenhold::Game::Board
