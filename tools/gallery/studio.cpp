#include "gallery/studio.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/scene/scenes.h"
#include "engine/ui/group.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "engine/ui/renderer.h"
#include "game/language/language_events.h"
#include "platform/desktop/stand_ins.h"
#include "scenes/screens/screen_table.h"
#include "ui/framework/vexa_panel_manager.h"
#include "ui/kit/surfaces.h"

namespace Brackenhold::Gallery {
namespace {

constexpr double kFrameSeconds = 1.0 / 30;
constexpr double kSettleSeconds = 1;

void BuildStudioScene(Node& root) {
  Kit::AddBackground(root);
  root.AddChild("Stage").Stretch();
  Ui::BuildPanelManager(root, GameScreens());
}

}  // namespace

Studio::Studio(const std::filesystem::path& dataFolder, Game::LanguageType language, Vec2 windowSize)
    : _language(language), _runtime({.dataFolder = dataFolder, .clock = _clock, .seed = 1, .windowSize = windowSize}) {
  Log::SetEcho(false);
  Log::Written().Add([](LogSeverity severity, const std::string& line) {
    if (severity == LogSeverity::Error) fmt::print(stderr, "{}\n", line);
  });
  Platform::Desktop::InstallStandIns();
  Game::languageVariable->SetValue(Game::LanguageModel::Of(language));
  Localization::SetLanguage(EnumName(language));
}

Node& Studio::Stage() {
  if (!_stage) {
    Scenes::Register("Studio", &BuildStudioScene);
    _runtime.Start({.firstScene = "Studio"});
    _stage = Scenes::Root()->Find("Stage");
    Wait(kFrameSeconds);
  }
  return *_stage;
}

void Studio::ShowPanel(std::string_view id, Ui::PanelData data) {
  Show(*Ui::PanelSignals::ShowPanel, id, std::move(data));
}

void Studio::ShowPopup(std::string_view id, Ui::PanelData data) {
  Show(*Ui::PanelSignals::ShowPopup, id, std::move(data));
}

void Studio::Show(Ui::Signal<Ui::PanelShowRequest>& signal, std::string_view id, Ui::PanelData data) {
  Stage();
  signal.Dispatch({id, std::move(data)});
  Wait(kSettleSeconds);
  if (!Scenes::Find<Ui::VexaPanelManager>()->IsPanelActiveOrTransitioning(id)) {
    throw std::runtime_error(fmt::format("{} did not open", id));
  }
}

void Studio::ShowMessage(std::string_view id, Ui::PanelData data, double seconds) {
  Stage();
  Ui::PanelSignals::ShowPopupMessage->Dispatch({id, std::move(data)});
  Wait(seconds);
}

void Studio::Tap(std::string_view nodeName) {
  Wait(kFrameSeconds);
  Node* node = Scenes::Everything().FindDescendant(nodeName);
  const std::optional<Vec2> point = node ? Input::FindTapPoint(*node) : std::nullopt;
  if (!point) throw std::runtime_error(fmt::format("{} cannot be tapped", nodeName));
  InputFeed::Press(*point);
  InputFeed::Release(*point);
  Wait(kSettleSeconds);
}

void Studio::Wait(double seconds) {
  Stage();
  for (auto frames = std::lround(seconds / kFrameSeconds); frames > 0; --frames) {
    _clock->Advance(kFrameSeconds);
    _runtime.RunFrame();
  }
}

Image Studio::Photograph() {
  Wait(kFrameSeconds);
  return Renderer::Screenshot();
}

std::vector<std::string> Studio::Flaws() {
  std::vector<std::string> flaws;
  for (const std::string& term : Localization::MissingTerms()) flaws.push_back("missing term " + term);
  for (const Label* label : Scenes::FindAll<Label>()) {
    if (!label->IsEnabled() || Group::OpacityOf(label->GetNode()) == 0) continue;
    const std::string where = fmt::format("\"{}\" in {}", label->Text(), label->GetNode().Path());
    if (label->IsOverflowing()) flaws.push_back("no room for " + where);
    if (label->HasMissingGlyphs()) flaws.push_back("a glyph is missing from " + where);
  }
  if (Log::ContainedExceptionCount() > 0) flaws.emplace_back("an exception was thrown");
  return flaws;
}

}  // namespace Brackenhold::Gallery
