// What the stand-ins were asked to do: journal.jsonl in the data folder, one JSON object a line.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/json_tree.h"

namespace Brackenhold::Platform::Desktop::Journal {

/// Appends {"time", "service", "action"} with the members of `details`. A full disk loses the line and nothing else.
void Record(std::string_view service, std::string_view action, const Json& details = Json());
void Record(std::string_view service, std::string_view action, std::initializer_list<JsonMember> details);

/// The lines of one service, oldest first; with an action, only those of that action.
std::vector<Json> Read(std::string_view service, std::string_view action = {});

/// Moves a journal that has grown large to journal.old.jsonl.
void Trim();

}  // namespace Brackenhold::Platform::Desktop::Journal
