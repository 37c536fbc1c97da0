// The words that the lessons make a player type and that the guides show. Every dictionary must accept them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::Game {

/// The first is the answer of the first Journey level.
inline std::vector<std::string> LessonWords(std::string_view language) {
  if (language == "Persian") return {"بازی", "بزرگ", "بارز", "دشمن", "دنیا", "سلامت"};
  return {"SALT", "SLIM", "SAIL", "GIRL", "GLUE", "ABOUT"};
}

}  // namespace Brackenhold::Game
