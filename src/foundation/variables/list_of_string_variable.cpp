/*
 * Fills and rewrites the list in place through Edit, so nothing is stored or raised until the
 * caller asks for it.
 */
#include "foundation/variables/list_of_string_variable.h"

#include <algorithm>

#include "engine/core/text.h"

namespace Brackenhold::inline Foundation {

void ListOfStringVariable::ApeendValue(std::string_view text) {
  std::vector<std::string>& list = Edit();
  // Pieces added in this loop count as present too: "a,b,a" adds a and b once.
  for (std::string& piece : Text::SplitAny(text, "\r\n,", {.skipEmpty = true})) {
    if (std::ranges::find(list, piece) == list.end()) list.push_back(std::move(piece));
  }
}

void ListOfStringVariable::UpdateValue(std::string_view text) {
  std::vector<std::string>& list = Edit();
  std::size_t index = 0;
  // Entries before a surplus line stay replaced when at() throws.
  for (std::string& line : Text::SplitAny(text, "\r\n", {.skipEmpty = true})) list.at(index++) = std::move(line);
}

void ListOfStringVariable::MakeAllUpperCase() {
  for (std::string& entry : Edit()) entry = Text::ToUpper(entry);
}

}  // namespace Brackenhold::inline Foundation
