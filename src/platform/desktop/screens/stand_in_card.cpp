#include "platform/desktop/screens/stand_in_card.h"

#include <utility>

#include "engine/localization/localization.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/scenes.h"
#include "engine/ui/fitters.h"
#include "engine/ui/input.h"
#include "engine/ui/sorting_override.h"
#include "platform/device.h"
#include "ui/framework/vexa_panel.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Platform::Desktop {

using namespace Ui::Kit;

namespace {

/// Above every order that the game gives, the lists of a drop-down included.
constexpr int kPhoneScreenOrder = 1'000'000;

class BackKeyHolder final : public Component {
 public:
  explicit BackKeyHolder(std::function<void()> onBack) : _onBack(std::move(onBack)) { TickOnlyInFramesThatRun(); }

 private:
  // The screens in front tick first, so the key is theirs before any panel hears it.
  void Tick() override {
    if (!Input::BackPressedThisFrame() || Ui::VexaPanel::EscapeConsumedThisFrame()) return;
    Ui::VexaPanel::ConsumeEscape();
    if (_onBack) _onBack();
  }

  std::function<void()> _onBack;
};

}  // namespace

std::string_view PhoneLanguage() {
  return Localization::IsRightToLeft(Device().systemLanguage) ? Localization::kPersian : Localization::kEnglish;
}

Node& AddPhoneScreen(std::string name, PhoneScreen kind) {
  Node& screen = Scenes::AddKeptNode(std::move(name));
  // The phone draws its own screens over the app's, whatever the game lifts: a lesson's guide, a flight of coins. A
  // sheet dims a banner that came before it, as it dims the rest of the app.
  screen.Add<SortingOverride>(kind == PhoneScreen::Banner ? kPhoneScreenOrder : kPhoneScreenOrder + 1);
  HoldDirection(screen, Localization::IsRightToLeft(PhoneLanguage()));
  return screen;
}

void HoldBackKey(Node& screen, std::function<void()> onBack) { screen.Add<BackKeyHolder>(std::move(onBack)); }

void SpeakPhoneLanguage(Node& screen) {
  for (LocalizedLabel* text : screen.GetAllInChildren<LocalizedLabel>()) text->FixLanguage(PhoneLanguage());
}

Node& AddCreamCard(Node& parent) {
  Node& card = Pin(parent.AddChild("Card").SetWidth(Theme::kDialogWidth), Anchor::kCenter);
  card.Add<Shape>({.color = Theme::kCream, .corners = Theme::kRadiusDialog, .lip = Theme::kLipDialog});
  MakeColumn(card, {.spacing = 2 * Theme::kStep, .padding = Insets::All(Theme::kDialogPadding)});
  card.Add<SizeFitter>({.height = true});
  return card;
}

}  // namespace Brackenhold::Platform::Desktop
