#include "drive/on_screen.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/ui/control.h"
#include "engine/ui/group.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/board/grid/new_letter_cell.h"
#include "game/board/input/player_input_handler.h"
#include "ui/framework/buttons/disabled_tap_relay.h"
#include "ui/framework/buttons/press_feedback_relay.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Drive {
namespace {

bool IsDrawn(const Label& label) {
  constexpr float kFaintest = 0.01f;
  const float opacity = label.GetColor().a * Group::OpacityOf(label.GetNode());
  return label.IsActiveAndEnabled() && opacity > kFaintest && label.GetNode().WorldTransform().Determinant() != 0 &&
         label.GetNode().WorldBounds().Overlaps({Vec2(0), Screen::CanvasSize()});
}

/// Where a finger reaches the node: on itself, or else on a control laid over it that plays its press, as the typing
/// field over the duel word picker's Custom row does, so that a finger on the row lands on the field.
std::optional<Vec2> FingerPointOf(Node& node) {
  if (const auto point = Input::FindTapPoint(node)) return point;
  for (const Ui::PressFeedbackRelay* relay : node.GetAllInChildren<Ui::PressFeedbackRelay>()) {
    if (relay->Target.Get() != &node) continue;
    if (const auto point = Input::FindTapPoint(relay->GetNode())) return point;
  }
  return std::nullopt;
}

template <class Matches>
std::optional<Vec2> FindFrontFirst(Node& node, const Matches& matches) {
  if (!node.IsActiveSelf()) return std::nullopt;
  for (int index = node.ChildCount() - 1; index >= 0; --index) {
    if (const auto point = FindFrontFirst(node.Child(index), matches)) return point;
  }
  return matches(node) ? FingerPointOf(node) : std::nullopt;
}

template <class Matches>
Node* FindFrontFirstNode(Node& node, const Matches& matches) {
  if (!node.IsActiveSelf()) return nullptr;
  for (int index = node.ChildCount() - 1; index >= 0; --index) {
    if (Node* found = FindFrontFirstNode(node.Child(index), matches)) return found;
  }
  return matches(node) ? &node : nullptr;
}

std::optional<Vec2> TapPointIn(Node& root, std::string_view nameOrText) {
  const auto hasName = [&](const Node& node) { return node.Name() == nameOrText; };
  const auto hasText = [&](const Node& node) {
    const Label* label = node.Get<Label>();
    return label && label->PlainText() == nameOrText;
  };
  // Of several with the name, a finger goes to one that answers, as a player's would: a list may show the same button
  // greyed on some rows.
  const auto answers = [&](const Node& node) {
    const Control* control = node.Get<Control>();
    return hasName(node) && control && control->IsUsable();
  };
  const HitTestBatch batch;
  if (const auto usable = FindFrontFirst(root, answers)) return usable;
  const auto named = FindFrontFirst(root, hasName);
  return named ? named : FindFrontFirst(root, hasText);
}

}  // namespace

std::vector<std::string> OnScreen::Panels() {
  const auto* manager = Scenes::Find<Ui::VexaPanelManager>();
  return manager ? manager->ActivePanelIds() : std::vector<std::string>();
}

bool OnScreen::IsOpen(std::string_view panel) { return std::ranges::count(Panels(), panel) > 0; }

bool OnScreen::IsShown(std::string_view sceneOrPanel) {
  // A scene is on the screen from its first picture on, which the frames that make it come before.
  if (Scenes::Active().name == sceneOrPanel) return !Scenes::IsInFirstFrame();
  const auto* manager = Scenes::Find<Ui::VexaPanelManager>();
  return manager && manager->IsPanelSeen(sceneOrPanel);
}

std::vector<std::string> OnScreen::Texts() {
  std::vector<std::string> texts;
  for (const Label* label : Scenes::FindAll<Label>()) {
    if (label->Style().font == Font::Icons || !IsDrawn(*label)) continue;
    if (std::string text = label->PlainText(); !text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

std::vector<std::string> OnScreen::Buttons() {
  std::vector<std::string> names;
  const HitTestBatch batch;
  for (const Control* control : Scenes::FindAll<Control>()) {
    if (control->IsUsable() && FingerPointOf(control->GetNode())) names.push_back(control->GetNode().Name());
  }
  return names;
}

bool OnScreen::Reaches(std::string_view button) {
  // A button named within a part of the screen is reached as its own name.
  const std::size_t slash = button.rfind('/');
  const std::string_view own = slash == std::string_view::npos ? button : button.substr(slash + 1);
  // Only the controls of that name are hit-tested: the driver asks at every frame that it waits for a button.
  const HitTestBatch batch;
  return std::ranges::any_of(Scenes::FindAll<Control>(), [&](const Control* control) {
    const std::string& name = control->GetNode().Name();
    return (name == button || name == own) && control->IsUsable() && FingerPointOf(control->GetNode());
  });
}

bool OnScreen::HoldsTaps(std::string_view button) {
  if (Reaches(button)) return false;
  const HitTestBatch batch;
  return std::ranges::any_of(Scenes::FindAll<Control>(), [button](const Control* control) {
    // A relay takes the taps of a switched-off control to say why, as a locked mode's button does.
    return control->GetNode().Name() == button && !control->GetNode().Get<Ui::DisabledTapRelay>() &&
           FingerPointOf(control->GetNode());
  });
}

bool OnScreen::IsBoardBusy() {
  return std::ranges::any_of(Scenes::FindAll<Game::Board::NewLetterCell>(), &Game::Board::NewLetterCell::IsBusy) ||
         std::ranges::any_of(Scenes::FindAll<Game::Board::PlayerInputHandler>(),
                             &Game::Board::PlayerInputHandler::WaitingForResolver);
}

std::optional<Vec2> OnScreen::TapPointOf(std::string_view nameOrText) {
  if (const auto point = TapPointIn(Scenes::Everything(), nameOrText)) return point;
  // "PART/NAME", when no node has the whole name: a node so named inside the frontmost node called PART, such as a
  // list's section.
  const std::size_t slash = nameOrText.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view part = nameOrText.substr(0, slash);
  Node* within = FindFrontFirstNode(Scenes::Everything(), [&](const Node& node) { return node.Name() == part; });
  return within ? TapPointIn(*within, nameOrText.substr(slash + 1)) : std::nullopt;
}

}  // namespace Brackenhold::Drive
