// Where word packs come from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/task.h"
#include "game/words/rules/word_pack_manifest.h"

namespace Brackenhold::Game {

class IWordPackSource {
 public:
  struct Offer {
    /// False when the source could not be asked, so that it is worth asking again later.
    bool found = false;
    /// None when there is nothing new.
    std::optional<WordPackManifest> manifest;
  };

  virtual ~IWordPackSource() = default;

  virtual bool Ready() const = 0;
  virtual Task<Offer> GetManifest(std::string pack, std::int64_t currentVersion) = 0;
  /// The bytes as the source stores them, gzipped or plain; none when the download failed.
  virtual Task<std::optional<std::string>> GetFile(std::string pack, WordPackFile file) = 0;
};

}  // namespace Brackenhold::Game
