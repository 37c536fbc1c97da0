/*
 * Lets mkdtemp choose the name and create the folder in one step, and throws if it can't.
 */
#include "temp_folder/temp_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Brackenhold {

TempFolder::TempFolder(std::string_view name) {
  std::string pattern = std::filesystem::temp_directory_path() / ("lurbin-" + std::string(name) + "-XXXXXX");
  // Writes the chosen characters over the X's, in `pattern` itself.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make " + pattern);
  _path = pattern;
}

TempFolder::~TempFolder() {
  // A destructor must not throw, so a failed removal is passed over.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace Brackenhold
