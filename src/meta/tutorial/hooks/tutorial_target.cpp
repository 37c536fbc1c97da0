/*
 * Active elements are listed by id in a registry, which lookups clear of stale entries before they
 * answer. A change of id or rectangle takes the element out, edits it and lists it again. Lift
 * records the element's sorting before changing it, and Drop works from that record. The helpers
 * at the end mark and unmark nodes through the same steps.
 */
#include "meta/tutorial/hooks/tutorial_target.h"

#include <algorithm>

#include "engine/ui/sorting_override.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

using TargetList = std::vector<Handle<TutorialTarget>>;

PerRun<std::map<TutorialTargetId, TargetList>> targets;

// An element whose pointed-at node is gone counts as stale too, even while the element itself
// lives.
bool IsStale(const Handle<TutorialTarget>& entry) { return !entry || !entry->UIBlock(); }

}  // namespace

TutorialTarget::TutorialTarget(const Wiring& wiring) : _id(wiring.id), _uiBlock(wiring.uiBlock) {
  for (Node* node : wiring.shouldInvisible) _shouldInvisible.emplace_back(node);
}

void TutorialTarget::SetUIBlock(Node* rect) {
  // Listing it again puts the element at the end of its list, so if active it becomes the one Get
  // returns.
  TutorialTargetRegistry::Unregister(this);
  _uiBlock = rect;
  FallBackToOwnRect();
  ReRegister();
}

void TutorialTarget::SetId(TutorialTargetId newId) {
  TutorialTargetRegistry::Unregister(this);
  _id = newId;
  FallBackToOwnRect();
  ReRegister();
}

void TutorialTarget::InvisibleObject() {
  for (const Handle<Node>& node : _shouldInvisible) {
    // Companions that are already hidden are not recorded, so VisibleObject does not show what
    // something else had hidden, and a second lift adds no duplicates.
    if (!node || !node->IsActiveSelf()) continue;
    node->SetActive(false);
    _hiddenObjects.push_back(node);
  }
}

void TutorialTarget::VisibleObject() {
  for (const Handle<Node>& node : _hiddenObjects) {
    if (node) node->SetActive(true);
  }
  _hiddenObjects.clear();
}

void TutorialTarget::Lift() {
  auto* sorting = GetNode().Get<SortingOverride>();
  // Recorded on the first lift only. An override at order 5 and disabled is kept as just that; a
  // second record would hold the lifted order, enabled, and Drop would restore the wrong state.
  if (!_lift) {
    _lift = LiftRecord{.addedOverride = sorting == nullptr,
                       .wasEnabled = sorting && sorting->IsEnabled(),
                       .order = sorting ? sorting->Order() : 0};
  }
  if (!sorting) sorting = &GetNode().Add<SortingOverride>(kLiftedOrder);
  sorting->SetOrder(kLiftedOrder);
  sorting->SetEnabled(true);
  InvisibleObject();
}

void TutorialTarget::Drop() {
  if (!_lift) return;
  // The override may have gone since the lift; the companions are shown again even so.
  if (auto* sorting = GetNode().Get<SortingOverride>()) {
    if (_lift->addedOverride) {
      sorting->DestroyComponent();
    } else {
      sorting->SetOrder(_lift->order);
      sorting->SetEnabled(_lift->wasEnabled);
    }
  }
  GetNode().RequestRedraw();
  _lift.reset();
  VisibleObject();
}

void TutorialTarget::OnCreated() { FallBackToOwnRect(); }

void TutorialTarget::OnActivated() {
  FallBackToOwnRect();
  TutorialTargetRegistry::Register(this);
}

void TutorialTarget::OnDeactivated() { TutorialTargetRegistry::Unregister(this); }

void TutorialTarget::FallBackToOwnRect() {
  // Keeps a rectangle that was set and is still there. Without a node it does nothing, and
  // OnCreated and OnActivated try again.
  if (!_uiBlock && HasNode()) _uiBlock = &GetNode();
}

void TutorialTarget::ReRegister() {
  // An inactive element stays unlisted here, and OnActivated lists it later under its current id.
  if (IsActiveAndEnabled()) TutorialTargetRegistry::Register(this);
}

namespace TutorialTargetRegistry {

void Register(TutorialTarget* target) {
  if (!target) return;
  TargetList& list = (*targets)[target->Id()];
  // Registering an element already listed keeps its place.
  if (std::ranges::find(list, Handle<TutorialTarget>(target)) == list.end()) list.emplace_back(target);
}

void Unregister(TutorialTarget* target) {
  if (!target) return;
  for (auto& [id, list] : *targets) {
    // A destroyed element reads as empty, so its entry goes with the stale ones.
    std::erase_if(list, [target](const Handle<TutorialTarget>& entry) { return !entry || entry.Get() == target; });
  }
  std::erase_if(*targets, [](const auto& entry) { return entry.second.empty(); });
}

std::vector<TutorialTarget*> GetAll(TutorialTargetId id) {
  const auto found = targets->find(id);
  if (found == targets->end()) return {};
  std::erase_if(found->second, IsStale);
  if (found->second.empty()) {
    targets->erase(found);
    return {};
  }
  // A list of its own, so a caller can register or unregister elements while walking it.
  std::vector<TutorialTarget*> live;
  for (const Handle<TutorialTarget>& entry : found->second) live.push_back(entry.Get());
  return live;
}

TutorialTarget* Get(TutorialTargetId id) {
  const std::vector<TutorialTarget*> all = GetAll(id);
  return all.empty() ? nullptr : all.back();
}

void Clear() { targets->clear(); }

}  // namespace TutorialTargetRegistry

namespace TutorialScenarioTargetHelper {

TutorialTarget* AddTarget(Node* object, TutorialTargetId id) {
  if (!object) return nullptr;
  auto& target = object->GetOrAdd<TutorialTarget>();
  // Between these two calls an active target is listed under its earlier id, None if it is new,
  // and SetId then moves it.
  target.SetUIBlock(object);
  target.SetId(id);
  return &target;
}

void RemoveTarget(Node* object, TutorialTargetId id) {
  if (!object) return;
  auto* target = object->Get<TutorialTarget>();
  if (!target || target->Id() != id) return;
  // Unlisted by hand, so lookups miss it from here on, whenever the destruction takes effect.
  TutorialTargetRegistry::Unregister(target);
  target->DestroyComponent();
}

}  // namespace TutorialScenarioTargetHelper
}  // namespace Brackenhold::Meta::Tutorial
