/*
 * Keeps one manager per run behind a shared handle and flushes the asset index whenever the app is
 * paused or loses focus.
 */
#include "ads/house/pelm_ad_manager.h"

#include "ads/house/cache/asset_cache.h"
#include "engine/core/per_run.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads::House {
namespace {

PerRun<Handle<PelmAdManager>> instance;

}  // namespace

PelmAdManager* PelmAdManager::Instance() { return instance->Get(); }

PelmAdManager& PelmAdManager::GetOrCreate() {
  if (PelmAdManager* live = Instance()) return *live;
  return Scenes::AddKeptNode("PelmAdManager").Add<PelmAdManager>();
}

void PelmAdManager::OnCreated() {
  // A second manager destroys its whole node and leaves the handle with the first.
  if (PelmAdManager* live = Instance(); live && live != this) {
    GetNode().Destroy();
    return;
  }
  *instance = this;
}

void PelmAdManager::OnAppPaused(bool isPaused) {
  if (isPaused) AssetCache::FlushIndex();
}

void PelmAdManager::OnAppFocusChanged(bool hasFocus) {
  if (!hasFocus) AssetCache::FlushIndex();
}

void PelmAdManager::OnDestroyed() {
  // Only the manager that holds the handle clears it, so a refused duplicate cannot unseat the
  // live one.
  if (instance->Get() == this) *instance = nullptr;
}

}  // namespace Brackenhold::Ads::House
