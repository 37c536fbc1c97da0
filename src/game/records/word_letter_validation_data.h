// What a guess reveals about each of its letters.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/json.h"

namespace Brackenhold::Game {

enum class LetterStatus : std::int32_t {
  None,
  Wrong,  ///< Not in the word, or all its copies are accounted for.
  OnWrongPlace,
  Correct,
};
LURBIN_ENUM_NAMES(LetterStatus, None, Wrong, OnWrongPlace, Correct);

struct WordLetterValidationData {
  LetterStatus letterStatus = LetterStatus::None;
  char16_t letter = 0;
  int index = 0;

  bool operator==(const WordLetterValidationData&) const = default;
  LURBIN_JSON(letterStatus, letter, index)
};

/// One record for each position of a guess.
using GuessFeedback = std::vector<WordLetterValidationData>;

}  // namespace Brackenhold::Game
