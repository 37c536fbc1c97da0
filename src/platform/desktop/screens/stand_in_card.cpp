#include "platform/desktop/screens/stand_in_card.h"

#include "engine/localization/localization.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/fitters.h"
#include "platform/device.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Platform::Desktop {

using namespace Ui::Kit;

std::string_view PhoneLanguage() {
  return Localization::IsRightToLeft(Device().systemLanguage) ? Localization::kPersian : Localization::kEnglish;
}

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
