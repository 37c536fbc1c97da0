/*
 * Supplies the default reminders in Persian and swaps them for English ones on request. One table
 * holds both languages; from it each default is built once as a Persian and English pair. A new
 * config is filled with the Persian halves, and `InEnglish` later finds entries equal to such a
 * half and puts the English one in their place. Recognition rests on full equality, so both steps
 * must use the same pairs.
 */
#include "backend/data/config/notification_config.h"

#include <algorithm>

namespace Brackenhold::Pelm::Config {
namespace {

/// One default reminder, with its texts in both languages of the game: the same meaning, and the same prize in "{0}".
struct DefaultReminder {
  // Becomes the entry's `delay` unchanged.
  double days = 0;
  // 0 means a reminder without a prize; its texts must then have no "{0}", as there is no amount
  // to show.
  int coins = 0;
  std::vector<std::string> persian;
  std::vector<std::string> english;
};

// The rows must stay in ascending order of days, because the constructor copies them in this order
// without sorting and `notificationsData` promises it. Each language's list is taken whole, so the
// two need not match line by line.
const std::vector<DefaultReminder>& DefaultReminders() {
  static const std::vector<DefaultReminder> reminders{
      {1,
       0,
       {"معمای امروز منتظرته — میای؟ 🧠", "وقتِ حدسِ کلمهٔ امروز رسیده — بزن بریم! 🧠",
        "حاضری ذهنت رو گرم کنی؟ کلمه‌ی امروز آماده‌ست. 🧠",
        "یه دست لوربین بزنیم؟ معمای امروز آمادست. 🧠", "امروز رو با یک حدسِ تازه شروع کنیم؟ 🧠"},
       {"Today's puzzle is waiting for you. Coming? 🧠", "Time to guess today's word. Let's go! 🧠",
        "Ready to warm up your mind? Today's word is ready. 🧠", "Fancy a round of Lurbin? Today's puzzle is ready. 🧠",
        "Shall we start the day with a fresh guess? 🧠"}},
      {2,
       0,
       {"تسلیم که نشدی؟ 💪 کلی کلمه منتظرته.", "برگرد و یک حدسِ تازه بزن — حیفه از دست بره. 💪",
        "ذهنت رو تازه کن 💪 — معمای امروز آماده‌ست.",
        "یک قدم تا جواب مونده 💪 — میای ادامه بدی؟"},
       {"You haven't given up, have you? 💪 Lots of words are waiting for you.",
        "Come back and make a fresh guess. It would be a shame to miss it. 💪",
        "Refresh your mind 💪 Today's puzzle is ready.", "One step from the answer 💪 Will you carry on?"}},
      {3,
       0,
       {"یه چیزی یادت نرفته؟ 🤔 کلمهٔ امروز آماده‌ست.",
        "کنجکاویت رو سیر کن. 🤔 معمای امروز منتظرته.", "یه حدسِ دیگه بزن؛ شاید همین امروز ببری. 🤔"},
       {"Forgotten something? 🤔 Today's word is ready.",
        "Satisfy your curiosity. 🤔 Today's puzzle is waiting for you.",
        "Make another guess; today could be the day you win. 🤔"}},
      {5,
       100,
       {"برگرد و {0} سکه بگیر 💰 — بزن بریم!❤️",
        "هدیهٔ بازگشت: {0} سکه. 💰 آماده‌ای حدس بزنی؟"},
       {"Come back and get {0} coins 💰 Let's go! ❤️", "A welcome-back gift: {0} coins. 💰 Ready to guess?"}},
      {7,
       200,
       {"{0} سکه و کلی کلمه منتظرته — برگرد! 😉🎁"},
       {"{0} coins and lots of words are waiting. Come back! 😉🎁"}},
      {10, 300, {"{0} سکه بگیر و پرقدرت ادامه بده! 💪💰"}, {"Take {0} coins and keep going strong! 💪💰"}},
      {14, 500, {"چالش تازه + {0} سکه منتظرته! 💰"}, {"A new challenge and {0} coins are waiting for you! 💰"}},
      {21,
       600,
       {"{0} سکه برای خوش‌آمدگویی — برگرد! 🎉💰"},
       {"{0} coins to welcome you back. Come back! 🎉💰"}},
      {28, 700, {"بازگشت باشکوه با {0} سکه! 🥳💰"}, {"A grand return with {0} coins! 🥳💰"}},
  };
  return reminders;
}

constexpr const char* kPersianTitle = "لوربین";
constexpr const char* kEnglishTitle = "Lurbin";
// The six hours are fixed in the words of both languages; nothing here works them out, so a change
// to when this is shown needs a change to the texts.
constexpr const char* kPersianWeeklyBoard =
    "تا ۶ ساعت دیگه جدول هفتگی بسته می‌شه! بیا جایزتو قطعی کن! 🏆";
constexpr const char* kEnglishWeeklyBoard = "The weekly board closes in 6 hours! Come and make your prize certain. 🏆";

// The prize type follows from the coins: the reminder after 1 day has 0 and gets `None`, the one
// after 5 days has 100 and gets `Coin`. Everything but title and messages is the same in both
// languages.
NotificationData Comeback(const DefaultReminder& reminder, bool english) {
  return {.title = english ? kEnglishTitle : kPersianTitle,
          .messages = english ? reminder.english : reminder.persian,
          .delay = reminder.days,
          .notificationPrize = reminder.coins > 0 ? NotificationPrize::Coin : NotificationPrize::None,
          .prizeAmount = reminder.coins};
}

// Leaves delay and prize at their defaults, 0 and `None`.
NotificationData WeeklyLeaderboard(bool english) {
  return {.title = english ? kEnglishTitle : kPersianTitle,
          .messages = {english ? kEnglishWeeklyBoard : kPersianWeeklyBoard}};
}

/// A default entry as the config holds it, and the same entry in English.
struct Translation {
  NotificationData persian;
  NotificationData english;
};

/// Made once: a reminders' set-up compares every entry with every default.
const std::vector<Translation>& DefaultComebacks() {
  // A static local is built on first use and lives until the program ends, so the returned
  // reference and iterators into it stay valid.
  static const std::vector<Translation> comebacks = [] {
    std::vector<Translation> made;
    for (const DefaultReminder& reminder : DefaultReminders())
      made.push_back({Comeback(reminder, false), Comeback(reminder, true)});
    return made;
  }();
  return comebacks;
}

const Translation& DefaultWeeklyLeaderboard() {
  static const Translation weekly{WeeklyLeaderboard(false), WeeklyLeaderboard(true)};
  return weekly;
}

}  // namespace

NotificationConfig::NotificationConfig() {
  weeklyLeaderboard = DefaultWeeklyLeaderboard().persian;
  for (const Translation& comeback : DefaultComebacks()) notificationsData.push_back(comeback.persian);
}

NotificationConfig NotificationConfig::InEnglish() const {
  // Works on a copy; the config it is called on keeps its Persian texts.
  NotificationConfig english = *this;
  if (english.weeklyLeaderboard == DefaultWeeklyLeaderboard().persian)
    english.weeklyLeaderboard = DefaultWeeklyLeaderboard().english;
  for (NotificationData& entry : english.notificationsData) {
    // The comparison covers title, messages, delay, prize type and amount. An entry with the
    // Persian texts of day 5 but 150 coins instead of 100 matches no default and stays Persian.
    // Entries are replaced where they stand, so their order and number do not change.
    const auto given = std::ranges::find(DefaultComebacks(), entry, &Translation::persian);
    if (given != DefaultComebacks().end()) entry = given->english;
  }
  return english;
}

}  // namespace Brackenhold::Pelm::Config
