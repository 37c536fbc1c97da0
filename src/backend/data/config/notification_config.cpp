#include "backend/data/config/notification_config.h"

namespace Brackenhold::Pelm::Config {
namespace {

NotificationData Comeback(double days, int coins, std::vector<std::string> messages) {
  return {.title = "لوربین",
          .messages = std::move(messages),
          .delay = days,
          .notificationPrize = coins > 0 ? NotificationPrize::Coin : NotificationPrize::None,
          .prizeAmount = coins};
}

}  // namespace

NotificationConfig::NotificationConfig() {
  weeklyLeaderboard = {
      .title = "لوربین",
      .messages = {
          "تا ۶ ساعت دیگه جدول هفتگی بسته می‌شه! بیا جایزتو قطعی کن! "
          "🏆"}};
  notificationsData = {
      Comeback(1, 0,
               {"معمای امروز منتظرته — میای؟ 🧠", "وقتِ حدسِ کلمهٔ امروز رسیده — بزن بریم! 🧠",
                "حاضری ذهنت رو گرم کنی؟ کلمه‌ی امروز آماده‌ست. 🧠",
                "یه دست لوربین بزنیم؟ معمای امروز آمادست. 🧠", "امروز رو با یک حدسِ تازه شروع کنیم؟ 🧠"}),
      Comeback(2, 0,
               {"تسلیم که نشدی؟ 💪 کلی کلمه منتظرته.", "برگرد و یک حدسِ تازه بزن — حیفه از دست بره. 💪",
                "ذهنت رو تازه کن 💪 — معمای امروز آماده‌ست.",
                "یک قدم تا جواب مونده 💪 — میای ادامه بدی؟"}),
      Comeback(3, 0,
               {"یه چیزی یادت نرفته؟ 🤔 کلمهٔ امروز آماده‌ست.",
                "کنجکاویت رو سیر کن. 🤔 معمای امروز منتظرته.", "یه حدسِ دیگه بزن؛ شاید همین امروز ببری. 🤔"}),
      Comeback(5, 100,
               {"برگرد و {0} سکه بگیر 💰 — بزن بریم!❤️",
                "هدیهٔ بازگشت: {0} سکه. 💰 آماده‌ای حدس بزنی؟"}),
      Comeback(7, 200, {"{0} سکه و کلی کلمه منتظرته — برگرد! 😉🎁"}),
      Comeback(10, 300, {"{0} سکه بگیر و پرقدرت ادامه بده! 💪💰"}),
      Comeback(14, 500, {"چالش تازه + {0} سکه منتظرته! 💰"}),
      Comeback(21, 600, {"{0} سکه برای خوش‌آمدگویی — برگرد! 🎉💰"}),
      Comeback(28, 700, {"بازگشت باشکوه با {0} سکه! 🥳💰"}),
  };
}

}  // namespace Brackenhold::Pelm::Config
