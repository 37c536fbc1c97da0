// A variable that holds a list of texts, with the operations that fill it from a text file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/variables/variable.h"

namespace Brackenhold::inline Foundation {

/// Its own operations change the list in place and raise nothing.
class ListOfStringVariable : public VariableGeneric<std::vector<std::string>> {
 public:
  using VariableGeneric::VariableGeneric;

  /// Appends the lines and comma-separated pieces of `text` that the list lacks.
  void ApeendValue(std::string_view text);
  /// Replaces the first entries by the lines of `text`. Throws `std::out_of_range` at a line beyond the list's end.
  void UpdateValue(std::string_view text);
  void MakeAllUpperCase();
};

}  // namespace Brackenhold::inline Foundation
