// The parts of one shard's button on a board's inventory row, built in code: a dark face, the shard's swatch or icon,
// its name and its count, outlined while its shard is selected.
#pragma once

#include <map>

#include "engine/core/object.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/picture.h"
#include "engine/ui/shape.h"
#include "meta/mosaic/board/events/mosaic_event_bus.h"
#include "meta/mosaic/board/model/shard_inventory_manager.h"
#include "meta/mosaic/model/tile_shard.h"

namespace Brackenhold::Meta::Mosaic {

struct ShardButtonParts {
  const TileShardSO* shard = nullptr;
  Handle<Button> button;
  Handle<Shape> background;
  /// The colour swatch, or the icon.
  Handle<Graphic> swatch;
  Handle<Label> amountText;
  /// The selection's rim, drawn on the face.
  Handle<Shape> outline;
  bool showsIcon = false;

  /// Shows "×N"; a button with none is darker and cannot be used.
  void SetAmount(int amount) const;
  void SetSelected(bool selected) const;
};

/// Builds the button named after the shard under `parent`, with the icon when `showIcon` and the shard has one.
ShardButtonParts BuildShardButton(Node& parent, const TileShardSO& shard, bool showIcon);

class TilePlacementController;

/// A row of shard buttons, one per shard of the starting stock, which the inventory's events keep up to date.
template <class ButtonView>
class ShardButtonRow {
 public:
  using Create = ButtonView (*)(Node& parent, const TileShardSO& shard, TilePlacementController* controller);

  /// Destroys what `content` holds and builds a button for each entry that has a shard; a shard listed twice keeps
  /// the later button.
  void Build(Node& content, const ShardInventoryManager& inventory, TilePlacementController* controller,
             Create create) {
    _buttons.clear();
    const std::vector<Node*> children = content.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Destroy();
    for (const ShardInventoryEntry& entry : inventory.StartingInventory()) {
      if (!entry.shard) continue;
      ButtonView view = create(content, *entry.shard, controller);
      view.SetAmount(inventory.GetAmount(entry.shard));
      _buttons.insert_or_assign(entry.shard, view);
    }
    Layout::RebuildNow(content);
  }
  bool IsEmpty() const { return _buttons.empty(); }
  void ShowAmount(const InventoryChangedEvent& event) const {
    if (const auto found = _buttons.find(event.Shard); found != _buttons.end()) found->second.SetAmount(event.Amount);
  }
  void ShowSelection(const ShardSelectedEvent& event) const {
    for (const auto& [shard, view] : _buttons) view.SetSelected(shard == event.Shard);
  }
  const std::map<const TileShardSO*, ButtonView>& Buttons() const { return _buttons; }

 private:
  std::map<const TileShardSO*, ButtonView> _buttons;
};

}  // namespace Brackenhold::Meta::Mosaic
