// The game's own drawings, from assets/art. They are square unless noted.
#pragma once

#include <string_view>

#include "engine/render/sprite.h"

namespace Brackenhold::Ui::Kit {

/// Stands wherever a sprite is asked for, and loads it then.
struct Artwork {
  std::string_view file;

  operator Sprite() const { return Sprite::Load(file); }
};

namespace Art {

inline constexpr Artwork kCoin{"art/coin.svg"};
inline constexpr Artwork kCoinPile{"art/coin_pile.svg"};
inline constexpr Artwork kHeart{"art/heart.svg"};
inline constexpr Artwork kHeartBroken{"art/heart_broken.svg"};
inline constexpr Artwork kHeartUnlimited{"art/heart_unlimited.svg"};
inline constexpr Artwork kXp{"art/xp.svg"};
inline constexpr Artwork kLamp{"art/lamp.svg"};
inline constexpr Artwork kDart{"art/dart.svg"};
inline constexpr Artwork kSkip{"art/skip.svg"};

inline constexpr Artwork kShardWarm{"art/shard_warm.svg"};
inline constexpr Artwork kShardBlue{"art/shard_blue.svg"};
inline constexpr Artwork kShardGreen{"art/shard_green.svg"};
inline constexpr Artwork kShardNeutral{"art/shard_neutral.svg"};
inline constexpr Artwork kShardDark{"art/shard_dark.svg"};
inline constexpr Artwork kShardRandom{"art/shard_random.svg"};
/// The four sides of a finished mosaic's frame: the top and bottom reach across the corners, the sides fit between.
inline constexpr Artwork kMosaicFrameTop{"art/mosaic_frame_top.svg"};
inline constexpr Artwork kMosaicFrameRight{"art/mosaic_frame_right.svg"};
inline constexpr Artwork kMosaicFrameBottom{"art/mosaic_frame_bottom.svg"};
inline constexpr Artwork kMosaicFrameLeft{"art/mosaic_frame_left.svg"};
/// A white tile chip, for particles tinted in the shards' colours.
inline constexpr Artwork kMosaicTessera{"art/mosaic_tessera.svg"};

inline constexpr Artwork kChest{"art/chest.svg"};
inline constexpr Artwork kChestOpen{"art/chest_open.svg"};
inline constexpr Artwork kGift{"art/gift.svg"};
/// The gift apart, body and lid, each on the whole square, for a lid that lifts.
inline constexpr Artwork kGiftBody{"art/gift_body.svg"};
inline constexpr Artwork kGiftLid{"art/gift_lid.svg"};
inline constexpr Artwork kTrophy{"art/trophy.svg"};
inline constexpr Artwork kCrown{"art/crown.svg"};
inline constexpr Artwork kMedalGold{"art/medal_gold.svg"};
inline constexpr Artwork kMedalSilver{"art/medal_silver.svg"};
inline constexpr Artwork kMedalBronze{"art/medal_bronze.svg"};
inline constexpr Artwork kFlame{"art/flame.svg"};
inline constexpr Artwork kFlameUnlit{"art/flame_unlit.svg"};
inline constexpr Artwork kLock{"art/lock.svg"};
inline constexpr Artwork kLockOpen{"art/lock_open.svg"};

/// The prize wheel's: its needle points down from a round head, three wide to four high, at rest and bent as a peg
/// pushes it; the rim is a ring with room inside for the face, and its lamps are dark or lit.
inline constexpr Artwork kWheelNeedle{"art/wheel_needle.svg"};
inline constexpr Artwork kWheelNeedleBentLeft{"art/wheel_needle_bent_left.svg"};
inline constexpr Artwork kWheelNeedleBentRight{"art/wheel_needle_bent_right.svg"};
inline constexpr Artwork kWheelHub{"art/wheel_hub.svg"};
inline constexpr Artwork kWheelRim{"art/wheel_rim.svg"};
inline constexpr Artwork kWheelLampOff{"art/wheel_lamp_off.svg"};
inline constexpr Artwork kWheelLampOn{"art/wheel_lamp_on.svg"};

inline constexpr Artwork kEmblem{"art/emblem.svg"};
inline constexpr Artwork kRocket{"art/rocket.svg"};  ///< Flies to the right.
inline constexpr Artwork kHand{"art/hand.svg"};      ///< The fingertip is in the top left corner.
inline constexpr Artwork kAvatarDefault{"art/avatar_default.svg"};
inline constexpr Artwork kAppIcon{"art/app_icon.svg"};

inline constexpr Artwork kLattice{"art/lattice.svg"};  ///< White, for tinting, as are the rest of this group.
inline constexpr Artwork kStar{"art/star.svg"};
inline constexpr Artwork kSpark{"art/spark.svg"};
inline constexpr Artwork kConfetti{"art/confetti.svg"};
inline constexpr Artwork kCloud{"art/cloud.svg"};
inline constexpr Artwork kGlow{"art/glow.svg"};
inline constexpr Artwork kRays{"art/rays.svg"};
inline constexpr Artwork kBubbleTail{"art/bubble_tail.svg"};  ///< Points down; twice as wide as high.

/// The guide is a hoopoe. Its moods are neutral, happy, excited, curious, thinking, warning, sad and surprised.
Sprite Guide(std::string_view mood);  ///< Four wide to five high.
Sprite GuideHead(std::string_view mood);

}  // namespace Art
}  // namespace Brackenhold::Ui::Kit
