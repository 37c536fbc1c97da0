/*
 * Keeps the stock of shards along two paths, chosen for each shard by TryGetManagedVariable. A
 * local count lives in `_quantities` and is changed and published here. A managed shard's balance
 * is read from its variable and changed only by raising a request; a listener on the resource's
 * change event then publishes the new amount. The starting inventory both seeds the counts and
 * names the shards whose resource changes are announced.
 */
#include "meta/mosaic/board/model/shard_inventory_manager.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/enum_names.h"
#include "engine/scene/node.h"
#include "foundation/events/game_event_listener.h"
#include "meta/mosaic/board/events/mosaic_event_bus.h"

namespace Brackenhold::Meta::Mosaic {

void ShardInventoryManager::Configure(std::vector<ShardInventoryEntry> entries, MosaicEventBus* bus) {
  _wiring.startingInventory = std::move(entries);
  // Without this, Initialize would return early for an unchanged hub and keep the old counts.
  _initialized = false;
  Initialize(bus);
}

void ShardInventoryManager::Configure(std::vector<ShardInventoryEntry> entries, MosaicEventBus* bus,
                                      Game::GameEventResourceConsume* consumeEvent,
                                      Game::GameEventResourceAdd* addEvent) {
  _wiring.consumeResourceEvent = consumeEvent;
  _wiring.addResourceEvent = addEvent;
  Configure(std::move(entries), bus);
  // Comes last, as it walks the new starting inventory. It adds the listeners that are missing and
  // removes none.
  CreateResourceListeners();
}

void ShardInventoryManager::Initialize(MosaicEventBus* bus) {
  if (_initialized && bus == _wiring.eventBus) return;
  // A null bus keeps the hub that is already set.
  if (bus) _wiring.eventBus = bus;
  _quantities.clear();
  _initialized = true;
  for (const ShardInventoryEntry& entry : _wiring.startingInventory) {
    if (!entry.shard) continue;
    // When a shard is listed twice the later entry wins: 3 and then 5 leave 5. For a managed shard
    // the seed is not used, and the line below publishes its saved balance.
    _quantities[entry.shard] = entry.StartingAmount();
    PublishAmount(entry.shard, GetAmount(entry.shard));
  }
}

void ShardInventoryManager::OnCreated() {
  // Does nothing if Configure has already run, so spends made before this point are not undone.
  Initialize(_wiring.eventBus);
  CreateResourceListeners();
}

void ShardInventoryManager::OnDestroyed() {
  for (Node* listener : _resourceListeners) listener->Destroy();
  _resourceListeners.clear();
}

Game::ResourceVariable* ShardInventoryManager::TryGetManagedVariable(const TileShardSO* shard) {
  return shard && shard->UsesResourceManager() ? shard->ResourceVariable() : nullptr;
}

int ShardInventoryManager::GetAmount(const TileShardSO* shard) const {
  if (Game::ResourceVariable* variable = TryGetManagedVariable(shard)) {
    const Game::ResourceVariableModel* record = variable->Load();
    return record ? record->currentValue : 0;
  }
  if (!shard) return 0;
  const auto found = _quantities.find(shard);
  return found == _quantities.end() ? 0 : found->second;
}

bool ShardInventoryManager::HasAtLeast(const TileShardSO* shard, int amount) const {
  // A request for 0 or less is false, even with stock in hand.
  return amount >= 1 && GetAmount(shard) >= amount;
}

bool ShardInventoryManager::TryConsume(const TileShardSO* shard, int amount) {
  // A null shard counts as 0 and fails here, so the code below may dereference it.
  if (amount <= 0 || GetAmount(shard) < amount) return false;
  if (!TryGetManagedVariable(shard)) {
    // The check above has proved that an entry exists, so the index operator creates none.
    // Spending 2 of 5 publishes 3.
    const int left = _quantities[shard] -= amount;
    PublishAmount(shard, left);
    return true;
  }
  if (!_wiring.consumeResourceEvent) return false;
  // The resource manager answers inside the raise, and its change of the balance reaches OnResourceChanged.
  bool granted = false;
  // The callback writes to a local by reference, so it must run before Raise returns. Without an
  // answer the spend counts as refused.
  _wiring.consumeResourceEvent->Raise({.type = shard->ResourceType(),
                                       .callback = {this, [&granted](bool met) { granted = met; }},
                                       .amount = amount,
                                       .reason = kSpendReason,
                                       .source = kSource});
  return granted;
}

bool ShardInventoryManager::Add(const TileShardSO* shard, int amount) {
  if (amount <= 0 || !shard) return false;
  if (TryGetManagedVariable(shard)) {
    if (!_wiring.addResourceEvent) return false;
    const Game::AddResourceModel grant{
        .type = shard->ResourceType(), .amount = amount, .reason = kGrantReason, .source = kSource};
    _wiring.addResourceEvent->Raise(grant);
    // Read only after the raise, since it is the receiver that marks the grant as handled.
    return grant.handled;
  }
  // A shard outside the starting inventory starts at 0 here, so adding 3 makes 3.
  PublishAmount(shard, _quantities[shard] += amount);
  return true;
}

void ShardInventoryManager::CreateResourceListeners() {
  std::set<const Game::ResourceVariable*> handled;
  for (const ShardInventoryEntry& entry : _wiring.startingInventory) {
    Game::ResourceVariable* variable = TryGetManagedVariable(entry.shard);
    Game::GameEventResource* changed = variable ? entry.shard->ResourceChangedEvent() : nullptr;
    // Shards that share a variable need one listener. A variable whose entry has no event is not
    // marked, so a later entry can still supply one.
    if (!changed || !handled.insert(variable).second) continue;
    // Guards against a second run, as when both Configure and OnCreated come here: two listeners
    // on one event would publish each change twice.
    const bool listening = std::ranges::any_of(_resourceListeners, [changed](Node* node) {
      const auto* listener = node->Get<Game::GameEventListenerResource>();
      return listener && &listener->gameEvent == changed;
    });
    if (listening) continue;
    Node& node = GetNode().AddChild(EnumName(entry.shard->ResourceType()) + "Changed");
    // The node stays inactive until its listener is wired and recorded.
    node.SetActive(false);
    Listen(node, *changed, {this, &ShardInventoryManager::OnResourceChanged});
    _resourceListeners.push_back(&node);
    node.SetActive(true);
  }
}

void ShardInventoryManager::OnResourceChanged(Game::ResourceVariable* const& variable) {
  // Null must stop here: TryGetManagedVariable also returns null for local shards, so the
  // comparison below would match them.
  if (!variable) return;
  const Game::ResourceVariableModel* record = variable->Load();
  const int amount = record ? record->currentValue : 0;
  for (const ShardInventoryEntry& entry : _wiring.startingInventory) {
    // No break, because several shards may draw on one balance and each needs its own event.
    if (TryGetManagedVariable(entry.shard) == variable) PublishAmount(entry.shard, amount);
  }
}

void ShardInventoryManager::PublishAmount(const TileShardSO* shard, int amount) const {
  if (_wiring.eventBus) _wiring.eventBus->Publish(InventoryChangedEvent{shard, amount});
}

}  // namespace Brackenhold::Meta::Mosaic
