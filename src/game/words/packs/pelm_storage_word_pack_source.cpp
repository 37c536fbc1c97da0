/*
 * Asks the backend's storage for manifests and files, and turns storage errors into return values
 * that tell the update whether to ask again.
 */
#include "game/words/packs/pelm_storage_word_pack_source.h"

#include "backend/data/storage/storage.h"
#include "engine/core/log.h"

namespace Brackenhold::Game {

namespace Storage = Pelm::Storage;

bool PelmStorageWordPackSource::Ready() const { return Storage::Ready(); }

Task<IWordPackSource::Offer> PelmStorageWordPackSource::GetManifest(std::string pack, std::int64_t currentVersion) {
  if (!Ready()) co_return {.found = false};
  try {
    const Storage::PackAnswer answer = co_await Storage::GetPack(pack, currentVersion);
    if (answer.status == Storage::StoragePackStatus::Found) {
      // The backend's pack becomes the game's own manifest type by way of JSON; a JsonError on
      // that way ends in the branch below.
      co_return {.found = true, .manifest = FromJson<WordPackManifest>(ToJson(answer.pack))};
    }
  } catch (const Storage::StorageException& error) {
    // A forbidden pack passes this test without a log and falls through to the last return.
    if (error.ErrorCode != Pelm::Core::PelmExceptionErrorCode::Forbidden) {
      Log::Warning("[WordPacks] Could not ask for {}: {}", pack, error.what());
      co_return {.found = false};
    }
  } catch (const JsonError& error) {
    Log::Warning("[WordPacks] Refused {}: {}", pack, error.what());
  }
  // Reached without a usable manifest: the status was not Found, access was forbidden, or the JSON
  // did not fit.
  co_return {.found = true};
}

Task<std::optional<std::string>> PelmStorageWordPackSource::GetFile(std::string pack, WordPackFile file) {
  try {
    co_return co_await Storage::GetFile(pack, file.sha256, file.gzipSize);
  } catch (const Storage::StorageException& error) {
    Log::Warning("[WordPacks] Could not download {}: {}", file.name, error.what());
  }
  co_return std::nullopt;
}

}  // namespace Brackenhold::Game
