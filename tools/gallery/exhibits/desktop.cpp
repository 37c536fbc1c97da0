// What the desktop draws in place of the phone's own sheets: the share sheet, the store's review and payment sheets
// and the phone's notification permission and settings. They speak the phone's language, which in these pictures is
// the picture's.
#include "gallery/exhibit.h"
#include "platform/desktop/screens/notification_sheets_screen.h"
#include "platform/desktop/screens/purchase_sheet_screen.h"
#include "platform/desktop/screens/review_sheet_screen.h"
#include "platform/desktop/screens/share_sheet_screen.h"

namespace Brackenhold::Gallery {
namespace {

void ShareSheet(Studio& studio) {
  studio.SpeakOnThePhone();
  Platform::Desktop::ShowShareSheet(
      {.subject = "Lurbin",
       .text = studio.Pick("I solved level 7 of Lurbin in 3 guesses!\n🟩🟨⬛🟩🟩\nhttps://lurbin.example/app",
                           "مرحله‌ی ۷ لوربین را با ۳ حدس حل "
                           "کردم!\n🟩🟨⬛🟩🟩\nhttps://lurbin.example/app")},
      [](Platform::ShareResult /*result*/) {});
  studio.Wait(0.5);
}

void StoreReviewSheet(Studio& studio) {
  studio.SpeakOnThePhone();
  Platform::Desktop::ShowReviewSheet([](int /*stars*/) {});
  studio.Wait(0.5);
  studio.Tap("Star_3");
  studio.Wait(0.5);
}

void StorePurchaseSheet(Studio& studio) {
  studio.SpeakOnThePhone();
  Platform::Desktop::ShowPurchaseSheet({.id = "com.brackenhold.lurbin.coinpack2",
                                        .titles = {{"en", "5,000 Coins"}, {"fa", "۵٬۰۰۰ سکه"}},
                                        .price = "4.99",
                                        .currency = "USD"},
                                       [](bool /*paid*/) {});
  studio.Wait(0.5);
}

void NotificationPermissionSheet(Studio& studio) {
  studio.SpeakOnThePhone();
  Platform::Desktop::ShowPermissionSheet([](bool /*allowed*/) {});
  studio.Wait(0.5);
}

void NotificationSettingsSheet(Studio& studio) {
  studio.SpeakOnThePhone();
  Platform::Desktop::ShowNotificationSettingsSheet(true, [](bool /*on*/) {});
  studio.Wait(0.5);
}

const Exhibits kDesktop{
    {"NotificationPermissionSheet", &NotificationPermissionSheet},
    {"NotificationSettingsSheet", &NotificationSettingsSheet},
    {"ShareSheet", &ShareSheet},
    {"StoreReviewSheet", &StoreReviewSheet},
    {"StorePurchaseSheet", &StorePurchaseSheet},
};

}  // namespace
}  // namespace Brackenhold::Gallery
