// The English words: SCOWL's American and British lists, our additions, and meanings from WordNet or by hand.
#pragma once

#include "word_data/language_words.h"
#include "word_data/sources.h"

namespace Brackenhold::WordData {

LanguageWords EnglishWords(const Sources& sources);

}  // namespace Brackenhold::WordData
