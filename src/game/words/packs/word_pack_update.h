// One attempt to bring a language's words up to date: ask, download what changed, check it, activate.
#pragma once

#include <memory>
#include <string>

#include "engine/core/task.h"
#include "game/words/packs/word_packs.h"

namespace Brackenhold::Game::WordPacks {

/// Whether a new pack was activated; it never fails. The language is marked as checked only when the outcome is final.
/// A version counts as final even when all its files were refused, or a bad pack would be fetched for ever.
Task<bool> UpdateNow(std::shared_ptr<WordPackStore> store, std::shared_ptr<IWordPackSource> source,
                     std::string language, AnswerWords answers);

}  // namespace Brackenhold::Game::WordPacks
