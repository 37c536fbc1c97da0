// One suggested word in the word-suggestion panel, with its remove button.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::App {

class WordChip final : public Component {
 public:
  struct Wiring {
    Label& label;
    Button& removeButton;
  };

  explicit WordChip(const Wiring& wiring) : _wiring(wiring) {}

  /// The normalised word.
  const std::string& Word() const { return _word; }
  void Show(std::string word, Delegate<WordChip&> onRemove);
  void SetInteractable(bool interactable) { _wiring.removeButton.SetInteractable(interactable); }

 private:
  void OnRemoveClicked() { _onRemove(*this); }

  Wiring _wiring;
  std::string _word;
  Delegate<WordChip&> _onRemove;
};

WordChip& BuildWordChip(Node& parent);

}  // namespace Brackenhold::App
