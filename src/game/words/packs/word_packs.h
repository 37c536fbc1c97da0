// Keeps each language's word pack up to date: decides when to ask for a newer one, and when to ask again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/task.h"
#include "game/words/packs/word_pack_source.h"
#include "game/words/packs/word_pack_store.h"

namespace Brackenhold::Game::WordPacks {

/// Lists the words that a new pack must keep. It is asked at most once in an update, and only when a dictionary has
/// changed. An update can outlive its caller, so the function must own what it uses. It may be empty.
using AnswerWords = std::function<std::vector<std::string>()>;

/// How long an answer from the source stays valid.
inline constexpr TimeSpan CheckInterval = TimeSpan::FromHours(24);

/// Assign to either to replace it for the rest of the run.
std::shared_ptr<WordPackStore>& Store();
std::shared_ptr<IWordPackSource>& Source();

/// Returns at once and never fails. While the source gives no answer it tries again after 1, 5 and 15 minutes.
void UpdateWhenPossible(std::string language, AnswerWords answers);
/// Whether a new pack was activated in time. An update that takes longer goes on in the background.
Task<bool> UpdateWithin(std::string language, AnswerWords answers, TimeSpan timeout);
Task<bool> UpdateIfDue(std::string language, AnswerWords answers);
/// Whether a new pack was activated. Joins the language's running update, if there is one.
Task<bool> Update(std::string language, AnswerWords answers);

/// Whether the source has answered for this language within `CheckInterval`.
bool Answered(std::string_view language);
/// The version of the words that came with the app; 0 when their manifest cannot be read.
std::int64_t ShippedVersion(std::string_view language);

}  // namespace Brackenhold::Game::WordPacks
