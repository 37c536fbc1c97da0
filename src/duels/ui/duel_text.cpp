#include "duels/ui/duel_text.h"

#include <algorithm>
#include <cmath>

#include "duels/ui/duel_ui_config.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "game/language/persian_letter_replacer.h"
#include "social/friends/profile/friends/friend_row_view.h"
#include "social/friends/profile/friends/friends_toast.h"
#include "social/friends/profile/friends/player_name_digits.h"
#include "social/friends/remote_avatars.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Duels::Ui::DuelText {
namespace {

constexpr std::string_view kRightToLeftIsolate = "\u2067";
constexpr std::string_view kPopIsolate = "\u2069";

/// The colour as a tag writes it: "#FFD54A".
std::string TagColor(Color color) {
  const auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
  return fmt::format("#{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

std::string BadgeText(bool rtl) {
  std::string badge = Localization::TryTranslate(BotTerm).value_or("");
  if (badge.empty()) badge = rtl ? "ربات" : "Bot";
  return badge;
}

/// A name for the label as the friends' rows write one; without a label, in no font of its own.
std::string Keep(std::string_view name, const Label* label) {
  return label ? Social::Friends::PlayerNameDigits::Keep(name, *label)
               : Social::Friends::PlayerNameDigits::Keep(name, std::nullopt);
}

/// A name as a term's parameter writes it, before it is made literal.
std::string ParamText(std::string_view name) {
  return Game::PersianLetterReplacer::ReplaceArabicLetters(Text::Trim(name));
}

}  // namespace

std::string Name(std::string_view name, const Label* label) {
  return Keep(Social::Friends::FriendRowView::DisplayName(name), label);
}

std::string OpponentName(const Core::DuelMatch* match, const Label* label) {
  if (!match) return "?";
  const Core::DuelPlayer* opponent = match->OpponentPlayer();
  if (!opponent) return "?";
  const std::string name = Name(opponent->Name, label);
  return match->OpponentIsBot() ? WithBotBadge(name, Core::DuelLanguage::IsRtl(match->Language)) : name;
}

std::string WithBotBadge(std::string_view displayName, bool rtl) {
  const std::string badge = fmt::format("<size=65%><color={}>{}</color></size>",
                                        TagColor(Brackenhold::Ui::Kit::Theme::kDuelBadge), Name(BadgeText(rtl)));
  // The badge follows the name as it reads; a right-to-left name keeps that direction in any label, so the badge
  // stands on its left.
  const std::string named = std::string(displayName) + " " + badge;
  return rtl ? std::string(kRightToLeftIsolate) + named + std::string(kPopIsolate) : named;
}

std::string ParamName(std::string_view name, const Label* label) {
  return Text::IsBlank(name) ? "-" : Keep(ParamText(name), label);
}

std::string QuestionName(std::string_view name) {
  return Text::IsBlank(name) ? "-" : Social::Friends::FriendsToast::QuestionParameter(ParamText(name));
}

std::string Word(std::string_view word) {
  if (word.empty()) return {};
  if (!Game::PersianLetterReplacer::DoesTextContainPersianLetter(word)) return Text::ToUpper(word);
  // The label shapes and orders the letters itself.
  return Game::PersianLetterReplacer::ReplaceArabicLetters(word);
}

std::optional<Sprite> Avatar(const Social::Friends::AvatarDatabase* database, std::string_view asset) {
  if (!database) {
    const DuelUiConfig* config = DuelUiConfig::Instance();
    database = config ? config->avatars : nullptr;
  }
  if (!database) return std::nullopt;
  if (const Sprite& picture = database->GetAvatar(asset).avatar) return picture;
  if (const Sprite& fallback = database->GetDefaultAvatar().avatar) return fallback;
  return std::nullopt;
}

void SetAvatar(Picture* image, const std::string& asset, const Social::Friends::AvatarDatabase* database) {
  if (!image) return;
  Social::Friends::RemoteAvatars::Show(*image, Avatar(database, asset).value_or(Sprite()), asset);
}

int RoundPair(int round) { return (std::max(1, round) + 1) / 2; }

}  // namespace Brackenhold::Duels::Ui::DuelText
