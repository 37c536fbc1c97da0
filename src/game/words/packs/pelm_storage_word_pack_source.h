// Word packs from the backend's content storage.
#pragma once

#include "game/words/packs/word_pack_source.h"

namespace Brackenhold::Game {

class PelmStorageWordPackSource final : public IWordPackSource {
 public:
  bool Ready() const override;
  /// A pack that is forbidden or unreadable counts as nothing new: asking again soon would not help.
  Task<Offer> GetManifest(std::string pack, std::int64_t currentVersion) override;
  Task<std::optional<std::string>> GetFile(std::string pack, WordPackFile file) override;
};

}  // namespace Brackenhold::Game
