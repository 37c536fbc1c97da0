// Keeps the rows and cells of long or often rebuilt lists for reuse, in one pool for each template.
#pragma once

#include <deque>
#include <map>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "ui/framework/panel_data.h"

namespace Brackenhold::Ui {

/// Known by its address, so declare each once: `inline constexpr PoolTemplate kDayCell{"DayCell", &BuildDayCell};`
struct PoolTemplate {
  std::string_view name;
  Node& (*build)(Node& parent);
};

/// For components on a pooled instance's own node.
class IPoolable {
 public:
  virtual ~IPoolable() = default;

  virtual void OnSpawn(const PanelData& data) = 0;
  virtual void OnDespawn() = 0;
};

/// There is one at a time. It goes with its scene, and its pools with it.
class PoolManager final : public Component {
 public:
  /// The scene's manager, made if there is none.
  static PoolManager& Instance();
  /// The scene's manager, or null when there is none: putting an instance back needs no new one.
  static PoolManager* Existing();

  /// Without `instant`, the reserve is built over the next frames that have room, a tenth in each.
  void CreatePool(const PoolTemplate& source, int reserveCount, bool instant);
  void EnsurePool(const PoolTemplate& source, int reserveCount, bool instant);

  /// Takes the instance that has been idle longest, or builds one. `position` and `rotation` are in world space;
  /// without a parent the instance goes to the scene's root.
  Node& Spawn(const PoolTemplate& source, Vec2 position, float rotation, const PanelData& data = {},
              Node* parent = nullptr);
  /// Ignores a node that is not out of a pool.
  void Despawn(Node& node);

 private:
  struct Pool {
    const PoolTemplate* source;
    int reserveCount;
    int created = 0;
    std::deque<Handle<Node>> available;
  };
  class PooledObject;

  void OnCreated() override;
  /// The parent of the idle instances.
  Node& PoolRoot();
  void CreateInstances(Pool& pool, int count);
  Routine PrewarmGradually(Pool* pool);
  Node& TakeInstance(Pool& pool);

  std::map<const PoolTemplate*, Pool> _pools;
  Node* _poolRoot = nullptr;
};

}  // namespace Brackenhold::Ui
