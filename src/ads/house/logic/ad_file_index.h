// The record of the ad cache folder: which file answers which asset address, partial downloads that may resume, and
// files that nothing names any more but that were still in use. It touches no file or clock; the store does.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace Brackenhold::Ads::House {

class AdFileIndex {
 public:
  struct FileRecord {
    /// "orphan:" and the name for a file found on disk without an address; none for a detached file nobody owned.
    std::optional<std::string> key;
    std::string file;
    std::int64_t size = 0;
    std::int64_t lastUsed = 0;
    LURBIN_JSON(key, file, size, lastUsed)
  };

  struct PartialRecord {
    std::string key;
    std::string file;
    /// What a resumed request must match.
    std::optional<std::string> validator;
    std::int64_t started = 0;
    LURBIN_JSON(key, file, validator, started)
  };

  /// The shape of the index file.
  struct Stored {
    int version = 1;
    std::vector<std::optional<FileRecord>> files;
    std::vector<std::optional<PartialRecord>> partials;
    std::vector<std::optional<FileRecord>> detached;
    LURBIN_JSON(version, files, partials, detached)
  };

  struct DiskFile {
    std::string name;
    std::int64_t size = 0;
    std::int64_t lastWrite = 0;
  };

  static constexpr std::int64_t DefaultCapBytes = 52428800;
  static constexpr std::int64_t RecentUseGraceSeconds = 300;
  static constexpr std::int64_t PartialMaxAgeSeconds = 604800;
  static constexpr std::string_view OrphanKeyPrefix = "orphan:";
  static constexpr std::string_view FileName = "pelm_ad_files.json";

  /// An asset address by its path alone, so that another host finds the same file; none for a blank address.
  static std::optional<std::string> KeyFor(std::optional<std::string_view> url);

  using Records = std::map<std::string, FileRecord, std::less<>>;
  using PartialRecords = std::map<std::string, PartialRecord, std::less<>>;

  const Records& Files() const { return _byKey; }
  const PartialRecords& Partials() const { return _partials; }
  const Records& Detached() const { return _detached; }
  int Count() const { return static_cast<int>(_byKey.size()); }
  std::int64_t TotalBytes() const;

  const FileRecord* Find(std::optional<std::string_view> key) const;
  const FileRecord* FindFile(std::optional<std::string_view> file) const;
  bool Touch(std::string_view key, std::int64_t now);
  /// The name of the file it displaced, which is kept as detached.
  std::optional<std::string> Add(std::string_view key, std::string_view file, std::int64_t size, std::int64_t now);
  /// Hands the newest orphan whose name starts with the prefix to the key; its name, or none.
  std::optional<std::string> AdoptOrphan(std::string_view key, std::string_view namePrefix, std::int64_t now);
  bool Remove(std::optional<std::string_view> key);
  bool RemoveFile(std::string_view file);
  void Detach(std::string_view file, std::int64_t size);
  bool IsDetached(std::optional<std::string_view> file) const;

  using FileTest = std::function<bool(const std::string&)>;
  /// The names the caller must delete: detached files no longer pinned, then the oldest unpinned files not used in
  /// the last five minutes until the folder is under the cap.
  std::vector<std::string> Evict(std::int64_t capBytes, const FileTest& isPinned, std::int64_t now);
  /// Squares the records with the files on disk; how many records it added.
  int Adopt(const std::vector<DiskFile>& onDisk, const std::map<std::string, std::string>& knownKeys);

  const PartialRecord* FindPartial(std::string_view key) const;
  void SetPartial(std::string_view key, std::string_view file, std::optional<std::string> validator,
                  std::int64_t started);
  bool RemovePartial(std::optional<std::string_view> key);
  /// The partial files the caller must delete: those a week old, or started in the future.
  std::vector<std::string> ExpirePartials(std::int64_t now, const FileTest& fileExists);
  bool IsKnownPartial(std::optional<std::string_view> file) const;

  std::string ToJson() const;
  /// Damaged text gives an empty index marked corrupt; blank text an empty one.
  static AdFileIndex Parse(std::string_view json, bool& corrupt);

 private:
  Records _byKey;
  PartialRecords _partials;
  Records _detached;  // By file name.
};

}  // namespace Brackenhold::Ads::House
