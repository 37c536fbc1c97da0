// Where the snapshot reads and writes the device's records: by key, and nowhere else.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Brackenhold::CloudSave {

class ICloudSaveStore {
 public:
  virtual ~ICloudSaveStore() = default;

  /// "" for a missing key.
  virtual std::string GetString(std::string_view key) = 0;
  /// -1 for a missing key.
  virtual int GetInt(std::string_view key) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void Save() = 0;
};

/// The preference store. Its writes reach the disk with the frame's other writes; `Save` asks for them to be made
/// safe against a power cut too.
class PrefsCloudSaveStore final : public ICloudSaveStore {
 public:
  std::string GetString(std::string_view key) override;
  int GetInt(std::string_view key) override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  void DeleteKey(std::string_view key) override;
  void Save() override;
};

/// Keeps writes in memory over another store's entries, so that a restore that fails half way leaves the device as
/// it was; `CopyInto` hands them on once the whole restore has been written.
class StagedCloudSaveStore final : public ICloudSaveStore {
 public:
  explicit StagedCloudSaveStore(ICloudSaveStore& device) : _device(device) {}

  std::string GetString(std::string_view key) override;
  int GetInt(std::string_view key) override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  void DeleteKey(std::string_view key) override;
  void Save() override { _saved = true; }

  /// Writes what was staged, in one go, and saves when the staged side was saved.
  void CopyInto(ICloudSaveStore& target) const;

 private:
  /// Null for a deleted key.
  using Entry = std::variant<std::monostate, int, std::string>;
  const Entry* Staged(std::string_view key) const;

  ICloudSaveStore& _device;
  std::map<std::string, Entry, std::less<>> _writes;
  bool _saved = false;
};

}  // namespace Brackenhold::CloudSave
