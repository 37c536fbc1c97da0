// A folder that exists for as long as a test or a benchmark needs it.
#pragma once

#include <filesystem>
#include <string_view>

namespace Brackenhold {

/// A new empty folder in the temporary directory, "lurbin-NAME-" and six random characters, removed with all it holds
/// when this goes. Declared before what writes into it, it outlives that writer's last write.
class TempFolder {
 public:
  explicit TempFolder(std::string_view name = "test");
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace Brackenhold
