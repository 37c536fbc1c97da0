/*
 * Builds the home's duels button from kit parts, then adds the component that drives them. That
 * component comes last because its wiring refers to the subtitle, badge and overlay made before
 * it.
 */
#include "app/home/game_mode_button.h"
#include "app/home/home_page.h"
#include "duels/ui/views/duel_connection_loading_dots.h"
#include "duels/ui/views/duels_home_button.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {
namespace {

using namespace Brackenhold::Ui::Kit;
using namespace Brackenhold::Ui::Kit::Theme;

constexpr float kWidth = 900;
constexpr float kHeight = 190;

DuelHomeConnectionOverlay& AddOverlay(Node& face, Node& content) {
  Node& shade = face.AddChild("ConnectionShade").Stretch();
  // The shade lets touches through, so a tap on it can still reach the button, which then says why
  // duels are not ready.
  shade.Add<Shape>({.color = kDeep.WithAlpha(0.7f), .corners = kRadiusButton, .blocksTouch = false});
  MakeColumn(shade, {.spacing = 0});
  LocalizedLabel& status = AddText(shade, "", {.type = Type::Body, .color = kCream});
  Node& dots = Fix(shade.AddChild("LoadingDots"), {90, 30});
  dots.Add<DuelConnectionLoadingDots>();
  // The overlay is given the button's content as what it covers, so the content row must exist
  // before this call.
  return face.Add<DuelHomeConnectionOverlay>(
      {.shade = shade, .status = status, .loadingDots = dots, .covered = &content});
}

}  // namespace

DuelsHomeButton& BuildDuelsHomeButton(Node& center) {
  Node& node = center.AddChild("DuelsButton").SetSize({kWidth, kHeight});
  const ButtonParts parts = Dress(node.Add<Button>(), {.color = kPlum});
  MakeRow(parts.content, {.spacing = kStep, .padding = Insets::All(kStep / 2)});
  AddIcon(parts.content, Icon::kFriends, 90, kCream);
  Node& lines = Grow(AddColumn(parts.content, "Lines", {.spacing = 0}));
  AddText(lines, std::string(DuelsHomeButton::TitleTerm), {.type = Type::Action, .align = Side::Start});
  // Play is only the first term; the label is kept because Render sets its term again from the
  // hub's state.
  LocalizedLabel& subtitle =
      AddText(lines, std::string(DuelsHomeButton::PlayTerm), {.type = Type::Caption, .align = Side::Start});
  subtitle.GetNode().SetName("Subtitle");
  const BadgeParts badge = AddBadge(node);
  DuelHomeConnectionOverlay& overlay = AddOverlay(node, parts.content);
  App::AddModeLock(parts, Game::ContentName::Duels);
  // Passing the overlay makes Open go by the state on the shade instead of the hub's flags.
  return node.Add<DuelsHomeButton>({.button = parts.button,
                                    .subtitle = subtitle,
                                    .badge = badge.node,
                                    .badgeText = badge.count,
                                    .connectionOverlay = &overlay});
}

}  // namespace Brackenhold::Duels::Ui
