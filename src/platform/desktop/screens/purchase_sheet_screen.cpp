#include "platform/desktop/screens/purchase_sheet_screen.h"

#include <utility>

#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/render/text/display_text.h"
#include "engine/ui/button.h"
#include "platform/desktop/screens/stand_in_card.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Platform::Desktop {

using namespace Ui::Kit;

namespace {

/// The listing in the phone's language, else the first.
std::string TitleOnThePhone(const StoreProduct& product) {
  const std::string_view code = PhoneLanguage() == Localization::kPersian ? "fa" : "en";
  for (const auto& [language, title] : product.titles) {
    if (language == code) return title;
  }
  return product.titles.empty() ? product.id : product.titles.front().second;
}

/// As the store writes its prices: dollars before the number with cents, other currencies after it in whole units.
std::string PriceOnThePhone(const StoreProduct& product) {
  const double value = Text::ParseDouble(product.price).value_or(0);
  if (Text::EqualsIgnoreCase(product.currency, "USD")) return "$" + ToText(value, "N2");
  return ToText(value, "N0") + " " + Text::ToUpper(product.currency);
}

}  // namespace

void ShowPurchaseSheet(const StoreProduct& product, std::function<void(bool paid)> onAnswer) {
  Node& root = AddPhoneScreen("PurchaseSheet");
  root.AddChild("Overlay").Stretch().Add<Shape>({.color = Theme::kOverlay});
  Node& card = AddCreamCard(AddSafeArea(root, BannerRoom::No));
  AddPicture(card, Art::kAppIcon, 160);
  // The listing is the store's text, drawn as it stands, with the digits of the phone's language.
  const bool latinDigits = PhoneLanguage() != Localization::kPersian;
  AddLabel(card, "ProductTitle", {.type = Type::Title, .wrap = true, .latinDigits = latinDigits})
      .SetText(Literal(TitleOnThePhone(product)));
  AddLabel(card, "ProductPrice", {.type = Type::Heading, .latinDigits = latinDigits})
      .SetText(Literal(PriceOnThePhone(product)));
  AddText(card, "Store/Note", {.type = Type::Note});
  Node& actions = AddColumn(card, "Actions");
  const TextButtonParts buy = AddButton(actions, "StoreBuyButton", {.term = "Store/Buy"});
  const TextButtonParts cancel = AddSecondaryButton(actions, "StoreCancelButton", {.term = "Store/Cancel"});
  SpeakPhoneLanguage(card);

  const auto answer = [root = Handle<Node>(root), onAnswer = std::move(onAnswer)](bool paid) {
    Node* sheet = root.Get();
    // A second tap in the frame of the first reaches a sheet already gone.
    if (!sheet) return;
    sheet->Destroy();
    onAnswer(paid);
  };
  buy.button.onClick.Add(Delegate<>(&buy.button, [answer] { answer(true); }));
  cancel.button.onClick.Add(Delegate<>(&cancel.button, [answer] { answer(false); }));
  HoldBackKey(root, [answer] { answer(false); });
}

}  // namespace Brackenhold::Platform::Desktop
