// The game's sounds. tools/sounds synthesises them, already balanced against each other: play them at volume 1.
#pragma once

#include <array>

#include "engine/audio/sound_clip.h"

namespace Brackenhold::Ui::Kit::Sounds {

inline constexpr SoundClip kClick{"click"};
inline constexpr SoundClip kToggle{"toggle"};
inline constexpr SoundClip kTick{"tick"};  ///< Counting, a wheel's needle.
inline constexpr SoundClip kPop{"pop"};
inline constexpr SoundClip kPanelOpen{"panel_open"};
inline constexpr SoundClip kPanelClose{"panel_close"};
inline constexpr SoundClip kSwipe{"swipe"};
inline constexpr SoundClip kRefuse{"refuse"};  ///< A word that is not accepted, a price that cannot be paid.

inline constexpr SoundClip kKey{"key"};
inline constexpr SoundClip kKeyDelete{"key_delete"};
inline constexpr SoundClip kGridBuilt{"grid_built"};
inline constexpr SoundClip kFlip{"flip"};        ///< A tile turns grey.
inline constexpr SoundClip kCorrect{"correct"};  ///< A tile turns green. Raise the pitch along the row.
inline constexpr SoundClip kWrongPlace{"wrong_place"};
inline constexpr SoundClip kHint{"hint"};
inline constexpr SoundClip kRocketLaunch{"rocket_launch"};
inline constexpr SoundClip kRocketImpact{"rocket_impact"};
inline constexpr SoundClip kCompliment{"compliment"};
inline constexpr SoundClip kWin{"win"};
inline constexpr SoundClip kLose{"lose"};
inline constexpr SoundClip kApplause{"applause"};
inline constexpr SoundClip kStreak{"streak"};
inline constexpr SoundClip kHeartLost{"heart_lost"};

inline constexpr std::array kCoins{SoundClip{"coin_1"}, SoundClip{"coin_2"}, SoundClip{"coin_3"}};
inline constexpr SoundClip kGain{"gain"};  ///< A resource other than coins arrives.
inline constexpr SoundClip kReward{"reward"};
inline constexpr SoundClip kUnlock{"unlock"};
inline constexpr SoundClip kLevelUp{"level_up"};
inline constexpr SoundClip kWheelTick{"wheel_tick"};      ///< A peg of the prize wheel passes its needle.
inline constexpr SoundClip kRankTick{"rank_tick"};        ///< A place passed on a board while the row climbs.
inline constexpr SoundClip kWheelReveal{"wheel_reveal"};  ///< The prize wheel stops on a prize.

/// A restored tile landing in its place: vary between them.
inline constexpr std::array kMosaicSnaps{SoundClip{"mosaic_snap_1"}, SoundClip{"mosaic_snap_2"},
                                         SoundClip{"mosaic_snap_3"}};
inline constexpr SoundClip kMosaicFrameSnap{"mosaic_frame_snap"};  ///< A side of a finished picture's frame.
inline constexpr SoundClip kMosaicComplete{"mosaic_complete"};     ///< The last region of a picture restored.

inline constexpr SoundClip kDuelStamp{"duel_stamp"};  ///< A round's result lands on its slot.
inline constexpr SoundClip kDuelCrown{"duel_crown"};  ///< The duel winner's crown lands.
inline constexpr SoundClip kDuelDraw{"duel_draw"};

inline constexpr std::array kChirps{SoundClip{"chirp_1"}, SoundClip{"chirp_2"},
                                    SoundClip{"chirp_3"}};  ///< The guide talking.

inline constexpr SoundClip kDuelSearching{"duel_searching"};  ///< Every few seconds while looking for an opponent.
inline constexpr SoundClip kDuelMatchFound{"duel_match_found"};

inline constexpr SoundClip kMenuMusic{"menu_music"};
inline constexpr SoundClip kRoundMusic{"round_music"};

}  // namespace Brackenhold::Ui::Kit::Sounds
