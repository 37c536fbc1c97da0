// Turns the backend's answer into the config models and stores every one of them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "backend/data/config/fill_record.h"
#include "engine/core/json_tree.h"

namespace Brackenhold::Pelm::Config {

/// Takes the answer's two objects, null where it has none. A model whose entry is missing or unreadable gets its
/// defaults, and without the remote configs all do.
void FillModels(const Json* remoteConfigs, const Json* exchangeRates);

/// A fill made a few models at a time, so that no frame has to make them all, and put in place at once: until then
/// every model and its stored copy are as they were. Keeps its own copy of the answer's two objects.
class StagedFill {
 public:
  /// About as much JSON as a step reads and writes, in bytes: the shop's catalogue takes two steps of its own, one
  /// to read it and one to write its text.
  static constexpr std::size_t kBytesAStep = 8 * 1024;
  /// How a made model is put in place.
  using Put = std::function<void(FillRecord&)>;
  /// Writes a read model's text, counting it in the bytes given, and gives how the model is put in place.
  using Write = std::function<Put(std::size_t&)>;

  StagedFill(const Json* remoteConfigs, const Json* exchangeRates);

  /// Makes the next models, or the rest of one, until their texts reach `kBytesAStep`. False once every model is
  /// made.
  bool MakeSome();
  /// Makes what is left, then puts every model in place and stores it.
  void PutInPlace();

 private:
  std::optional<Json> _remoteConfigs;
  std::optional<Json> _exchangeRates;
  FillRecord _record;
  /// The models read so far.
  std::size_t _made = 0;
  /// A model read whose text is written in the next step.
  Write _unwritten;
  /// Each changed model's own, in the order they were made.
  std::vector<Put> _puts;
};

/// Reads every model's stored copy that no one has read yet.
void LoadStoredModels();

}  // namespace Brackenhold::Pelm::Config
