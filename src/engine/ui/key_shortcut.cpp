/*
 * Keeps a list of the active shortcuts and turns a letter or key into a tap on the first match
 * that can be reached. Shortcuts are asked in the order of their activation, and one that is
 * covered or hidden passes the key on to the next.
 */
#include "engine/ui/key_shortcut.h"

#include <algorithm>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/core/unicode.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/touch.h"

namespace Brackenhold::inline Engine {
namespace {

PerRun<std::vector<const KeyShortcut*>> activeShortcuts;

char16_t Fold(char16_t letter) { return static_cast<char16_t>(Unicode::ToLower(letter)); }

}  // namespace

KeyShortcut::KeyShortcut(const Wiring& wiring) : _letters(wiring.letters), _key(wiring.key) {
  std::ranges::transform(_letters, _letters.begin(), Fold);
}

void KeyShortcut::TapFor(char16_t letter) {
  for (const KeyShortcut* shortcut : *activeShortcuts) {
    // The tap may activate or deactivate shortcuts and so change the list, so the loop must end
    // right after it.
    if (shortcut->Takes(letter) && shortcut->TryTap()) return;
  }
}

void KeyShortcut::TapFor(Key key) {
  for (const KeyShortcut* shortcut : *activeShortcuts) {
    if (shortcut->_key == key && shortcut->TryTap()) return;
  }
}

bool KeyShortcut::IsReachable(char16_t letter) {
  // Spans the batches that FindTapPoint opens, so all shortcuts are checked against one reading.
  const HitTestBatch batch;
  return std::ranges::any_of(*activeShortcuts, [letter](const KeyShortcut* shortcut) {
    return shortcut->Takes(letter) && Input::FindTapPoint(shortcut->GetNode());
  });
}

// The stored letters were folded by the constructor, so folding the typed one makes "A" match "a".
bool KeyShortcut::Takes(char16_t letter) const { return _letters.find(Fold(letter)) != std::u16string::npos; }

void KeyShortcut::OnActivated() { activeShortcuts->push_back(this); }

void KeyShortcut::OnDeactivated() { std::erase(*activeShortcuts, this); }

bool KeyShortcut::TryTap() const {
  const std::optional<Vec2> point = Input::FindTapPoint(GetNode());
  // This touch never enters the input state, so the pointer position and the frame's flags stay as
  // they are.
  if (point) Touch(*point).Lift();
  return point.has_value();
}

}  // namespace Brackenhold::inline Engine
