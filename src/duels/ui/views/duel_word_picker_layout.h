// The word picker's layout, for the lobby that shows it inline and for its own panel.
#pragma once

namespace Brackenhold::inline Engine {
class Node;
}

namespace Brackenhold::Duels::Ui {

class DuelWordPickerContent;

/// Where the picker stands: in the lobby, under the lobby's title, with its own "PickerCloseButton" and a line that
/// asks for a word; or on a page whose title asks for it and whose close button closes it.
enum class PickerHost { Lobby, OwnPage };

/// The picker fills `parent`.
DuelWordPickerContent& BuildDuelWordPicker(Node& parent, PickerHost host);

}  // namespace Brackenhold::Duels::Ui
