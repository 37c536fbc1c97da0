// The shards of tiles still in the air, saved in the frame of their launch and struck off at their landing or
// release, so that a game killed mid-flight gives them back at its next start rather than lose them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/per_run.h"
#include "foundation/variables/saved_variable.h"
#include "game/resources/resource_events.h"

namespace Brackenhold::Meta::Mosaic {

struct MosaicFlightRecord {
  /// The resource kind of the spent shard, by name.
  std::string shard;
  std::string pattern;
  std::string region;

  bool operator==(const MosaicFlightRecord&) const = default;
  LURBIN_JSON(shard, pattern, region)
};

struct MosaicFlightsModel {
  std::vector<MosaicFlightRecord> flights;

  LURBIN_JSON(flights)
};

using MosaicFlightsVariable = Saved<MosaicFlightsModel, "MosaicRestoration.Flights">;
inline PerRun<MosaicFlightsVariable> mosaicFlights;

namespace MosaicFlightLedger {

void Note(const MosaicFlightRecord& flight);
/// Strikes off one flight of that record, if there is one.
void StrikeOff(const MosaicFlightRecord& flight);
/// Gives back one shard for every flight left in the record and strikes it off, before any board opens. A record that
/// cannot be read is set aside and gives nothing; so does an entry that names no shard kind. A grant that nobody took
/// stays on record. Returns the shards given back.
int ReturnLeftFlights(Game::GameEventResourceAdd& addResource);

}  // namespace MosaicFlightLedger
}  // namespace Brackenhold::Meta::Mosaic
