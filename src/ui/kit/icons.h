// The plain one-colour icons, which are glyphs of the Material Icons font.
#pragma once

#include <string_view>

namespace Brackenhold::Ui::Kit {

// One icon as text for a label, with a flag for turning it round. It is a literal type, so the
// whole table below is built at compile time. `ToggleIcon` uses `text` alone when it swaps icons
// on a label.
struct Glyph {
  // A view that owns nothing. The constants below point at string literals, which last for the
  // whole program; a glyph made from a temporary string would be left dangling.
  std::string_view text;
  /// It points along the line of reading, so it turns round in Persian: an arrow, the paper plane, the question
  /// mark (which Persian writes mirrored). Media keys and clocks keep their way.
  bool mirrors = false;
};

namespace Icon {
// Each constant holds a single code point from the font's private use area, so it shows as an icon
// only in a label that uses that font. Where just the text is given, `mirrors` stays false.
inline constexpr Glyph kAdd{"\ue145"};
// Left and right are named for a left-to-right language. Both arrows carry the flag, so a caller
// picks one for that case and does not swap them for Persian.
inline constexpr Glyph kArrowLeft{.text = "\ue5c4", .mirrors = true};
inline constexpr Glyph kArrowRight{.text = "\ue5c8", .mirrors = true};
inline constexpr Glyph kBackspace{"\ue14a"};
inline constexpr Glyph kBell{"\ue7f4"};
inline constexpr Glyph kBlock{"\ue14b"};
inline constexpr Glyph kBook{"\uea19"};
inline constexpr Glyph kBug{"\ue868"};
inline constexpr Glyph kCalendar{"\uebcc"};
inline constexpr Glyph kCampaign{"\uef49"};
inline constexpr Glyph kChart{"\uf20c"};
inline constexpr Glyph kChat{"\ue0b7"};
inline constexpr Glyph kCheck{"\ue5ca"};
inline constexpr Glyph kCheckCircle{"\ue86c"};
// Points down, across the line of reading, so it needs no mirroring, unlike the left and right
// chevrons.
inline constexpr Glyph kChevronDown{"\ue5cf"};
inline constexpr Glyph kChevronLeft{.text = "\ue5cb", .mirrors = true};
// `MakeButtonRow` puts this at the end of a row, where it has to point outwards in both
// directions.
inline constexpr Glyph kChevronRight{.text = "\ue5cc", .mirrors = true};
inline constexpr Glyph kClock{"\ue8b5"};
inline constexpr Glyph kClose{"\ue5cd"};
inline constexpr Glyph kCopy{"\ue14d"};
inline constexpr Glyph kDownload{"\uf090"};
inline constexpr Glyph kEdit{"\ue3c9"};
inline constexpr Glyph kExit{.text = "\ue9ba", .mirrors = true};
inline constexpr Glyph kFlag{"\ue153"};
inline constexpr Glyph kFlame{"\uef55"};
inline constexpr Glyph kFriends{"\ue7ef"};
inline constexpr Glyph kGift{"\ue8f6"};
inline constexpr Glyph kGrid{"\ue9b0"};
inline constexpr Glyph kHeart{"\ue87d"};
inline constexpr Glyph kHelp{.text = "\ue887", .mirrors = true};
inline constexpr Glyph kHome{"\ue88a"};
inline constexpr Glyph kIdea{"\ue0f0"};
inline constexpr Glyph kInfinity{"\ueb3d"};
inline constexpr Glyph kInfo{"\ue88e"};
inline constexpr Glyph kLanguage{"\ue894"};
inline constexpr Glyph kLock{"\ue897"};
inline constexpr Glyph kLockOpen{"\ue898"};
inline constexpr Glyph kMail{"\ue158"};
inline constexpr Glyph kMusic{"\ue405"};
inline constexpr Glyph kOffline{"\ue648"};
inline constexpr Glyph kPaste{"\ue14f"};
inline constexpr Glyph kPause{"\ue034"};
inline constexpr Glyph kPerson{"\ue7fd"};
inline constexpr Glyph kPersonAdd{"\ue7fe"};
inline constexpr Glyph kPersonRemove{"\uef66"};
inline constexpr Glyph kPlay{"\ue037"};
inline constexpr Glyph kPrivacy{"\uf0dc"};
inline constexpr Glyph kQuestion{.text = "\ueb8b", .mirrors = true};
inline constexpr Glyph kQuests{"\ue2e6"};
inline constexpr Glyph kRefresh{"\ue5d5"};
inline constexpr Glyph kReplay{"\ue042"};
inline constexpr Glyph kSearch{"\ue8b6"};
inline constexpr Glyph kSend{.text = "\ue163", .mirrors = true};
inline constexpr Glyph kSettings{"\ue8b8"};
inline constexpr Glyph kShare{"\ue80d"};
inline constexpr Glyph kShop{"\uea12"};
inline constexpr Glyph kSkip{"\ue044"};
inline constexpr Glyph kSound{"\ue050"};
// The same kind of symbol as `kSound`, so the two can serve as `offIcon` and row icon in
// `AddToggleRow`.
inline constexpr Glyph kSoundOff{"\ue04f"};
inline constexpr Glyph kStar{"\ue838"};
// `AddStarRow` lays this and `kStar` in the same place at the same size, and `FillStars` shows one
// of the two.
inline constexpr Glyph kStarOutline{"\ue83a"};
inline constexpr Glyph kSupport{"\uf0e2"};
inline constexpr Glyph kTarget{"\ue55c"};
inline constexpr Glyph kThumbDown{"\ue8db"};
inline constexpr Glyph kThumbUp{"\ue8dc"};
inline constexpr Glyph kTrophy{"\uea23"};
inline constexpr Glyph kUpdate{"\ue62a"};
inline constexpr Glyph kVibration{"\ue62d"};
inline constexpr Glyph kVideo{"\ue038"};
inline constexpr Glyph kWarning{"\ue002"};
inline constexpr Glyph kWheel{"\ue918"};
}  // namespace Icon

}  // namespace Brackenhold::Ui::Kit
