#include "meta/mosaic/board/placement/mosaic_flight_ledger.h"

#include <algorithm>
#include <optional>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Meta::Mosaic::MosaicFlightLedger {
namespace {

/// Only the five coloured kinds are ever spent on a tile; a record that names anything else was not written by us.
std::optional<Game::ResourceType> ShardKind(const std::string& name) {
  using enum Game::ResourceType;
  const std::optional<Game::ResourceType> type = ParseEnum<Game::ResourceType>(name);
  if (!type || *type < MosaicWarmShard || *type > MosaicDarkShard) return std::nullopt;
  return type;
}

}  // namespace

void Note(const MosaicFlightRecord& flight) {
  mosaicFlights->SetAsideIfUnreadable();
  MosaicFlightsModel& model = mosaicFlights->Edit();
  model.flights.push_back(flight);
  mosaicFlights->Save();
}

void StrikeOff(const MosaicFlightRecord& flight) {
  if (mosaicFlights->SetAsideIfUnreadable() || !mosaicFlights->Load()) return;
  MosaicFlightsModel& model = mosaicFlights->Edit();
  const auto found = std::ranges::find(model.flights, flight);
  if (found == model.flights.end()) return;
  model.flights.erase(found);
  mosaicFlights->Save();
}

int ReturnLeftFlights(Game::GameEventResourceAdd& addResource) {
  mosaicFlights->SetAsideIfUnreadable();
  const MosaicFlightsModel* model = mosaicFlights->Load();
  if (!model || model->flights.empty()) return 0;
  MosaicFlightsModel unreturned;
  int returned = 0;
  for (const MosaicFlightRecord& flight : model->flights) {
    const std::optional<Game::ResourceType> kind = ShardKind(flight.shard);
    if (!kind) continue;
    const Game::AddResourceModel grant{
        .type = *kind, .amount = 1, .reason = "mosaicShardGrant", .source = "mosaicInventory"};
    addResource.Raise(grant);
    if (grant.handled) {
      ++returned;
    } else {
      // Nobody took it: it stays on record for the next try.
      unreturned.flights.push_back(flight);
    }
  }
  // Written in the frame of the grants, which the store commits together.
  mosaicFlights->SetValue(unreturned);
  if (returned > 0) Log::Info("Gave back the shards of {} tiles that were in flight", returned);
  return returned;
}

}  // namespace Brackenhold::Meta::Mosaic::MosaicFlightLedger
