// The word picker's layout, for the lobby that shows it inline and for its own panel.
#pragma once

namespace Brackenhold::inline Engine {
class Node;
}

namespace Brackenhold::Duels::Ui {

class DuelWordPickerContent;

/// The picker fills `parent`. With `closeControl` it has its own "PickerCloseButton"; a host with a close button of its
/// own goes without.
DuelWordPickerContent& BuildDuelWordPicker(Node& parent, bool closeControl);

}  // namespace Brackenhold::Duels::Ui
