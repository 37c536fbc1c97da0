// The game's look in numbers: Persian tilework at night. Lengths are canvas units.
#pragma once

#include "engine/core/math.h"

namespace Brackenhold::Ui::Kit::Theme {

// The night: the background from top to bottom, then wells, bars and the overlay.
inline constexpr Color kSky = Color::Hex(0x1D3170);
inline constexpr Color kNight = Color::Hex(0x14224A);
inline constexpr Color kDeep = Color::Hex(0x0C1533);
inline constexpr Color kWell = kDeep.WithAlpha(0.55f);
inline constexpr Color kOverlay = kDeep.WithAlpha(0.8f);
inline constexpr Color kLattice = Color::White().WithAlpha(0.045f);

// On the night: secondary buttons, outlines, secondary text.
inline constexpr Color kCard = Color::Hex(0x22356B);
inline constexpr Color kLine = Color::Hex(0x3A4F8F);
inline constexpr Color kMute = Color::Hex(0xA9B7E0);

// Dialogs and keys are cream, with sand wells, ink text and slate secondary text.
inline constexpr Color kCream = Color::Hex(0xFFF8EA);
inline constexpr Color kSand = Color::Hex(0xF0E6CD);
inline constexpr Color kInk = Color::Hex(0x1B2547);
inline constexpr Color kSlate = Color::Hex(0x56618A);

inline constexpr Color kGreen = Color::Hex(0x23A566);      ///< A letter in its place; the main action.
inline constexpr Color kOrange = Color::Hex(0xF08A24);     ///< A letter that belongs elsewhere; an ad offer.
inline constexpr Color kGrey = Color::Hex(0x4A5578);       ///< An absent letter.
inline constexpr Color kTurquoise = Color::Hex(0x17AFC2);  ///< Everything daily.
inline constexpr Color kPlum = Color::Hex(0x8467E8);       ///< Duels and XP.
inline constexpr Color kRose = Color::Hex(0xEE5A6F);       ///< Hearts and badges.
inline constexpr Color kGold = Color::Hex(0xFFC53D);       ///< Coins and the chosen tab.
inline constexpr Color kDisabled = Color::Hex(0x8E96B0);

// Duels wear plum; their cards tell the phase of a match by these, and the bot's badge is gold.
inline constexpr Color kDuelMyTurn = Color::Hex(0xFFD648);
inline constexpr Color kDuelTheirTurn = Color::Hex(0xC7DFF0);
inline constexpr Color kDuelFinished = Color::Hex(0xBEBEBE);
inline constexpr Color kDuelWon = Color::Hex(0x78E060);
inline constexpr Color kDuelLost = Color::Hex(0xFF6056);
inline constexpr Color kDuelDraw = kDuelMyTurn;
inline constexpr Color kDuelBadge = Color::Hex(0xFFD54A);
/// The flash of the winner's round slots at the end of a duel.
inline constexpr Color kDuelVictoryGold = Color::Hex(0xFFD24D);

/// The lip that a face of this colour stands on.
constexpr Color Lip(Color face) { return {face.r * 0.7f, face.g * 0.7f, face.b * 0.7f, face.a}; }

/// Whether text on this colour must be ink rather than cream.
constexpr bool IsLight(Color color) { return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b > 0.72f; }

/// The points of a duel round as they fly from the board into the player's score.
inline constexpr Color kDuelRoundScore = Color::Hex(0x3CCB7F);

inline constexpr float kTextSmall = 36;
inline constexpr float kTextBody = 50;
inline constexpr float kTextButton = 60;
inline constexpr float kTextHeading = 68;
inline constexpr float kTextTitle = 92;
inline constexpr float kTextHuge = 104;

inline constexpr float kRadiusKey = 22;
inline constexpr float kRadiusTile = 36;
inline constexpr float kRadiusButton = 48;
inline constexpr float kRadiusDialog = 72;

inline constexpr float kStep = 24;  ///< Gaps and paddings are multiples of this.
inline constexpr float kMargin = 2 * kStep;
inline constexpr float kOutline = 5;
inline constexpr float kLipTile = 10;
inline constexpr float kLipButton = 14;
inline constexpr float kLipDialog = 20;

inline constexpr float kTouchSize = 132;
inline constexpr float kButtonHeight = 164;
inline constexpr float kDialogWidth = 990;
inline constexpr float kEmblemSize = 340;  ///< The star on a dialog's top edge; half of it stands above the card.
inline constexpr float kDialogPadding = 3 * kStep;
inline constexpr float kDialogContentWidth = kDialogWidth - 2 * kDialogPadding;
inline constexpr float kBannerHeight = 150;  ///< The strip at the bottom of the safe area that an ad banner covers.

}  // namespace Brackenhold::Ui::Kit::Theme
