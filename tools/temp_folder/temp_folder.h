// A folder that exists for as long as a test needs it.
#pragma once

#include <filesystem>

namespace Brackenhold::Testing {

class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace Brackenhold::Testing
