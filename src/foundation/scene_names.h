// The names of the three scenes.
#pragma once

namespace Brackenhold::inline Foundation {
namespace SceneNames {

/// Start-up.
inline constexpr const char* kIntro = "Intro";
/// Everything around play.
inline constexpr const char* kMenu = "Menu";
/// The board.
inline constexpr const char* kMain = "Main";

}  // namespace SceneNames
}  // namespace Brackenhold::inline Foundation
