// What everything else stands on: the night sky, cards and wells.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/shape.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Ui::Kit {

/// The colour of the nearest solid shape on or above `node`, or the night's when there is none.
Color SurfaceColorOn(const Node& node);
/// Whether the nearest solid shape on or above `node` is a light one, such as a dialog's card.
bool IsOnLight(const Node& node);
Color TextColorOn(const Node& node);
Color SecondaryColorOn(const Node& node);
Color WellColorOn(const Node& node);

/// The gradient with its star lattice. It fills `parent` and stops touches.
Node& AddBackground(Node& parent);

/// A raised plate. It holds whatever `MakeRow` or `MakeColumn` puts in it.
Shape& AddCard(Node& parent, std::string name, Color color = Theme::kCard);
/// A sunken area for figures and lists: deep blue on the night, sand on a dialog.
Shape& AddWell(Node& parent, std::string name, Corners corners = Theme::kRadiusTile);
/// A hairline between the rows of a column.
Node& AddDivider(Node& parent);
/// Makes the node's whole rectangle take touches without drawing anything.
Shape& CatchTouches(Node& node);

}  // namespace Brackenhold::Ui::Kit
