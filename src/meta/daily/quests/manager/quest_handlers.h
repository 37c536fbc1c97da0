// The progress handlers of the quests: each turns one event of the game into progress of one quest, and is named by
// the quest's definition.
#pragma once

#include <any>
#include <string_view>

#include "game/records/language_type.h"
#include "meta/daily/quests/quest_records.h"

namespace Brackenhold::Meta::Daily {

/// What a handler reads besides the quest and the event's payload.
struct QuestHandlerContext {
  bool hardMode = false;
  Game::LanguageType language = Game::LanguageType::Persian;
};

/// Raises `quest.progress` only, and only while the quest is Open and the payload is of the handler's kind.
using QuestHandler = void (*)(QuestData& quest, const std::any& payload, const QuestHandlerContext& context);

/// By its exact name; null when there is no such handler.
QuestHandler FindQuestHandler(std::string_view name);

}  // namespace Brackenhold::Meta::Daily
