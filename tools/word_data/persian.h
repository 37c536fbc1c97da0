// The Persian words: the spelling checker's list, our additions, the regular forms that it lacks, and our meanings.
#pragma once

#include "word_data/language_words.h"
#include "word_data/sources.h"

namespace Brackenhold::WordData {

LanguageWords PersianWords(const Sources& sources);

}  // namespace Brackenhold::WordData
