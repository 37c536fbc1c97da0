// The small rules that feedback, ratings and word suggestions share: cleaning free text, its length, the fingerprint of
// a repeat, the direction of typed text and the source of a feedback.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json_tree.h"
#include "game/records/language_type.h"

namespace Brackenhold::App {

/// Where the player opened feedback.
enum class FeedbackSource { Settings = 0, Pause = 1, RateUs = 2 };

namespace FeedbackRules {

inline constexpr std::string_view FeedbackChannel = "feedback";
inline constexpr std::string_view RatingChannel = "rate_app";
/// In UTF-16 units.
inline constexpr int MaxMessageLength = 500;
/// Visible characters a message needs.
inline constexpr int MinMessageLength = 3;
inline constexpr int LowRatingBelow = 4;
inline constexpr int MinRating = 1;
inline constexpr int MaxRating = 5;

/// "settings", "pause" or "rate_us".
std::string TargetOf(FeedbackSource source);
/// The 0-based star index as a rating from 1 to 5.
int RatingFromStarIndex(int index);
bool IsLowRating(int rating);
int Remaining(std::string_view text);
int CountVisible(std::string_view text);
bool IsLongEnough(std::string_view text);
/// Blanks folded, at most two line breaks in a row, no control characters, at most 500 units.
std::string Normalize(std::string_view text);
/// 16 hex digits that recognise the same feedback sent again.
std::string Fingerprint(std::string_view channel, std::optional<int> rating, std::string_view message);
/// None for a text without letters.
std::optional<bool> StartsRightToLeft(std::string_view text);
bool IsRightToLeftLetter(char32_t character);

}  // namespace FeedbackRules

/// What goes with every feedback: the interface language and its Journey level.
namespace FeedbackContext {

/// The interface's language, not the game's word language.
Game::LanguageType CurrentLanguage();
std::map<std::string, Json> Current();

}  // namespace FeedbackContext
}  // namespace Brackenhold::App
