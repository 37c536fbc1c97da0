/*
 * Reads and writes whole files through a small owner of a POSIX descriptor, and turns failed
 * system calls into filesystem errors. Replacing a file goes through a draft that is written,
 * synced and then renamed over the target, while appending writes straight to the file. The data
 * folder must be set before it is asked for; the shipped folder is found from the running
 * executable.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>

#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/per_run.h"

namespace Brackenhold::inline Engine::Files {
namespace {

namespace fs = std::filesystem;

PerRun<Path> dataFolder;

class OpenFile {
 public:
  // The mode counts only when this call makes the file; one that exists keeps its own.
  OpenFile(const Path& path, int flags)
      : _path(path), _descriptor(open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    if (_descriptor < 0) Fail("cannot open");
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { close(_descriptor); }

  std::string ReadAll() const { return ReadAtMost(std::numeric_limits<std::size_t>::max()); }

  std::string ReadAtMost(std::size_t most) const {
    std::string bytes;
    // Room for the whole file at once, where it tells its size: a word list of half a megabyte is not moved as it
    // grows.
    struct stat info{};
    if (fstat(_descriptor, &info) == 0 && info.st_size > 0) {
      bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), most));
    }
    std::array<char, 65536> chunk;
    // A read may return less than asked, so only a count of 0 means the end of the file. With
    // `most` at 100000, the first read asks for 65536 bytes and, if it gets them all, the next for
    // 34464.
    while (bytes.size() < most) {
      const ssize_t count = read(_descriptor, chunk.data(), std::min(chunk.size(), most - bytes.size()));
      if (count == 0) break;
      if (count > 0) bytes.append(chunk.data(), count);
      if (count < 0 && errno != EINTR) Fail("cannot read");
    }
    return bytes;
  }

  void WriteAll(std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t count = write(_descriptor, bytes.data(), bytes.size());
      if (count > 0) bytes.remove_prefix(count);
      if (count < 0 && errno != EINTR) Fail("cannot write");
    }
  }

  void Sync() const {
    if (fdatasync(_descriptor) != 0) Fail("cannot sync");
  }

 private:
  [[noreturn]] void Fail(const char* what) const {
    const std::error_code error(errno, std::generic_category());
    throw fs::filesystem_error(what, _path, error);
  }

  Path _path;
  int _descriptor;
};

void MakeFolderOf(const Path& file) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
}

void WriteAndRename(const Path& file, const Path& draft, int draftFlags, std::string_view bytes) {
  MakeFolderOf(file);
  try {
    const OpenFile out(draft, O_WRONLY | O_CREAT | draftFlags);
    out.WriteAll(bytes);
    // Without a sync before the rename, a power cut could leave the file's name on bytes that
    // never reached the disk.
    out.Sync();
    fs::rename(draft, file);
  } catch (const fs::filesystem_error&) {
    // A failed removal must not take the place of the error that is on its way to the caller.
    std::error_code ignored;
    fs::remove(draft, ignored);
    throw;
  }
}

}  // namespace

std::string Read(const Path& file) { return OpenFile(file, O_RDONLY).ReadAll(); }

std::optional<std::string> TryRead(const Path& file) {
  try {
    return Read(file);
  } catch (const fs::filesystem_error&) {
    return std::nullopt;
  }
}

std::optional<std::string> TryReadStart(const Path& file, std::size_t count) {
  try {
    return OpenFile(file, O_RDONLY).ReadAtMost(count);
  } catch (const fs::filesystem_error&) {
    return std::nullopt;
  }
}

void Write(const Path& file, std::string_view bytes) {
  WriteAndRename(file, fmt::format("{}.{}.tmp", file.string(), ToHex(SecureRandomBytes(4))), O_EXCL, bytes);
}

// The draft must lie on the same file system as the file, since a rename cannot cross to another.
void WriteByDraft(const Path& file, const Path& draft, std::string_view bytes) {
  WriteAndRename(file, draft, O_TRUNC, bytes);
}

void Append(const Path& file, std::string_view bytes) {
  MakeFolderOf(file);
  OpenFile(file, O_WRONLY | O_CREAT | O_APPEND).WriteAll(bytes);
}

void Remove(const Path& file) { fs::remove(file); }

const Path& DataFolder() {
  if (dataFolder->empty()) throw std::logic_error("The app has no data folder");
  return *dataFolder;
}

bool HasDataFolder() { return !dataFolder->empty(); }

void SetDataFolder(const Path& folder) {
  // Only a folder made here is given these permissions; one that was there keeps its own.
  if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
  *dataFolder = fs::absolute(folder);
}

Path Shipped(const Path& name) {
  // An executable at /opt/game/bin/app gives /opt/game/assets. An absolute `name` would replace
  // this root.
  static const Path root = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
  return root / name;
}

}  // namespace Brackenhold::inline Engine::Files
