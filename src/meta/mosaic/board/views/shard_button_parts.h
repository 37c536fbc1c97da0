// The parts of one shard's button on a board's inventory row, built in code: a dark face, the shard's swatch or icon,
// its name and its count, outlined while its shard is selected.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/shape.h"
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

}  // namespace Brackenhold::Meta::Mosaic
