/*
 * Lends out nodes built from templates and takes them back, so that a list can reuse its rows.
 * Spawn finds the pool by the template's address, takes the node at the front of its idle queue,
 * places and activates it, then hands the data to its IPoolable components. Despawn runs the other
 * way and puts the node at the back of the queue it came from. A PooledObject on each instance
 * links the two, as it holds the home pool and whether the node is out.
 */
#include "ui/framework/pool_manager.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/waits.h"
#include "engine/scene/scenes.h"

namespace Brackenhold::Ui {
namespace {

constexpr int kOnDemandReserve = 5;
constexpr int kPrewarmFrames = 10;

PerRun<Handle<PoolManager>> instance;

// In degrees, from -180 to 180, read off the direction in which the node's x axis points in the
// world.
float WorldRotation(const Node& node) {
  const Vec2 right = node.WorldTransform().xAxis;
  return glm::degrees(std::atan2(right.y, right.x));
}

}  // namespace

class PoolManager::PooledObject final : public Component {
 public:
  explicit PooledObject(Handle<Pool> home) : pool(std::move(home)) {}

  Handle<Pool> pool;
  bool isSpawned = false;
};

PoolManager& PoolManager::Instance() {
  if (!*instance) {
    PoolManager* found = Scenes::Find<PoolManager>();
    *instance = found ? found : &Scenes::Root()->AddChild("PoolManager").Add<PoolManager>();
  }
  return **instance;
}

PoolManager* PoolManager::Existing() { return instance->Get(); }

void PoolManager::OnCreated() {
  // A second manager removes its own node and leaves the first one, with its pools, in place.
  if (*instance && instance->Get() != this) return GetNode().Destroy();
  *instance = this;
}

Node& PoolManager::PoolRoot() {
  if (!_poolRoot) _poolRoot = &GetNode().AddChild("PooledObjects");
  return *_poolRoot;
}

void PoolManager::CreatePool(const PoolTemplate& source, int reserveCount, bool instant) {
  // An existing pool is left as it was, reserve count included. Map entries keep their address
  // when others are added, which the prewarming routine relies on, since it holds a pointer to its
  // pool across frames.
  const auto [entry, isNew] = _pools.try_emplace(&source, &source, reserveCount);
  if (!isNew) {
    Log::Warning("Pool for {} already exists.", source.name);
  } else if (instant) {
    CreateInstances(entry->second, reserveCount);
  } else {
    StartRoutine(PrewarmGradually(&entry->second));
  }
}

void PoolManager::EnsurePool(const PoolTemplate& source, int reserveCount, bool instant) {
  if (!_pools.contains(&source)) CreatePool(source, reserveCount, instant);
}

Routine PoolManager::PrewarmGradually(Pool* pool) {
  // Whole division, but at least one: a reserve of 25 gives 2 a frame and so takes 13 frames, and
  // a reserve of 4 gives 1 a frame.
  const int perFrame = std::max(1, pool->reserveCount / kPrewarmFrames);
  // Instances that Spawn had to build meanwhile count too, so they shorten the prewarming.
  while (pool->created < pool->reserveCount) {
    co_await NextFrameWithRoom();
    CreateInstances(*pool, std::min(perFrame, pool->reserveCount - pool->created));
  }
}

void PoolManager::CreateInstances(Pool& pool, int count) {
  const ActivationHold hold;
  for (int i = 0; i < count; ++i) {
    Node& node = pool.source->build(PoolRoot()).SetActive(false);
    node.Add<PooledObject>(Handle<Pool>(pool, *this));
    pool.available.emplace_back(node);
    ++pool.created;
  }
}

// Drops handles at the front whose node is gone, then builds a single instance if none is left, so
// there is a node to return.
Node& PoolManager::TakeInstance(Pool& pool) {
  while (!pool.available.empty() && !pool.available.front()) pool.available.pop_front();
  if (pool.available.empty()) CreateInstances(pool, 1);
  Node& node = *pool.available.front();
  pool.available.pop_front();
  return node;
}

Node& PoolManager::Spawn(const PoolTemplate& source, Vec2 position, float rotation, const PanelData& data,
                         Node* parent) {
  if (!_pools.contains(&source)) {
    Log::Warning("No pool exists for {}. Creating on-demand.", source.name);
    CreatePool(source, kOnDemandReserve, true);
  }
  Node& node = TakeInstance(_pools.at(&source));
  node.SetParent(parent ? *parent : *Scenes::Root());
  // Needs the new parent to be set already, because its world rotation is subtracted: 90 degrees
  // under a parent turned by 30 becomes 60.
  node.SetWorldPosition(position).SetRotation(rotation - WorldRotation(*node.Parent())).SetScale(1);
  node.Get<PooledObject>()->isSpawned = true;
  node.SetActive(true);
  for (IPoolable* poolable : node.GetAll<IPoolable>()) poolable->OnSpawn(data);
  return node;
}

void PoolManager::Despawn(Node& node) {
  PooledObject* pooled = node.IsAlive() ? node.Get<PooledObject>() : nullptr;
  // The flag is cleared as it is tested, so a second Despawn of the same node stops here and the
  // node can't be queued twice.
  if (!pooled || !pooled->pool || !std::exchange(pooled->isSpawned, false)) return;
  for (IPoolable* poolable : node.GetAll<IPoolable>()) poolable->OnDespawn();
  node.SetActive(false).SetParent(PoolRoot());
  pooled->pool->available.emplace_back(node);
}

}  // namespace Brackenhold::Ui
