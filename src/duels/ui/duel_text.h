// How the duel screens write players' names, the bot badge, duel words and avatars. A name comes from another player
// or the server, so it is drawn as it stands: whatever tags it holds stay letters, and its direction cannot disturb
// the text around it. Only the game's own badge is markup.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "duels/core/duel_records.h"
#include "engine/render/sprite.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "social/friends/avatar_database.h"

namespace Brackenhold::Duels::Ui::DuelText {

inline constexpr std::string_view BotTerm = "Duels/Bot";

/// A player's name for a label: "-" for a blank one, Arabic letter forms replaced in a Persian one, isolated, its
/// typed digits kept Latin where the label's font would draw Persian ones.
std::string Name(std::string_view name, const Label* label = nullptr);
/// The opponent's name, with the bot badge for a bot; "?" without a match or an opponent.
std::string OpponentName(const Core::DuelMatch* match, const Label* label = nullptr);
/// The badge after the name as it reads, on its left for a right-to-left name. The label needs tags.
std::string WithBotBadge(std::string_view displayName, bool rtl);
/// A name as a term's parameter: "-" for a blank one, trimmed, Arabic letter forms replaced, isolated, its digits kept
/// as `Name` keeps them in the label that shows the term.
std::string ParamName(std::string_view name, const Label* label);
/// A name as a parameter of a yes-or-no question (the friends' Confirm): as `ParamName` writes it, with its Latin
/// digits.
std::string QuestionName(std::string_view name);
/// A duel word: an English one in capitals, a Persian one with its letter forms replaced.
std::string Word(std::string_view word);
/// The catalogue's picture of the asset, else its default one; none without a catalogue.
std::optional<Sprite> Avatar(const Social::Friends::AvatarDatabase* database, std::string_view asset);
/// The catalogue's picture, replaced by a downloaded one when the key names one.
void SetAvatar(Picture* image, const std::string& asset, const Social::Friends::AvatarDatabase* database = nullptr);
/// Rounds 1 and 2 are pair 1, rounds 3 and 4 pair 2.
int RoundPair(int round);

}  // namespace Brackenhold::Duels::Ui::DuelText
