// Where the words come from, and the readers of the hand-written files among them.
#pragma once

#include <string>
#include <vector>

#include "engine/storage/files.h"

namespace Brackenhold::WordData {

struct Sources {
  Path scowl;
  Path wordNet;
  Path persianWords;
  /// Our additions and meanings.
  Path data;
  /// The answers and the Journeys.
  Path answers;
  /// The daily challenge's table of words.
  Path dailyWords;
};

/// The lines of a hand-written file, without empty ones and those that start with "#".
std::vector<std::string> ReadLines(const Path& file);
/// The same, split at blanks.
std::vector<std::string> ReadWords(const Path& file);

}  // namespace Brackenhold::WordData
