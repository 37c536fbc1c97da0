// When the Journey may offer coins for sharing the game: once in every bucket of levels, in each language.
#pragma once

#include <string>
#include <string_view>

namespace Brackenhold::Meta::Shop::RewardedShareScheduler {

/// Levels in a bucket; fewer in user-debug mode, so that a tester meets the offer soon.
int LevelInterval();
int GetBucket(int journeyLevel);

/// `language` is the name of the game language, such as "English". 0 until the offer was first made.
int GetLastShownBucket(std::string_view language);
/// Saved at once.
void SetLastShownBucket(std::string_view language, int bucket);

/// Whether the level has reached a bucket in which the offer was not yet made.
bool ShouldShow(int journeyLevel, std::string_view language);
void MarkShown(int journeyLevel, std::string_view language);

}  // namespace Brackenhold::Meta::Shop::RewardedShareScheduler
