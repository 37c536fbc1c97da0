// Writes one language's word files and their manifest.
#pragma once

#include "engine/storage/files.h"
#include "word_data/language_words.h"

namespace Brackenhold::WordData {

/// Throws std::runtime_error, and writes nothing, when the words have problems.
void WriteWordPack(const LanguageWords& words, const Path& folder);

}  // namespace Brackenhold::WordData
