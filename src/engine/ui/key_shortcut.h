// Lets a key of a physical keyboard stand for a tap on this node.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/input.h"

namespace Brackenhold::inline Engine {

/// The tap is a real one, with press, release and click, and happens only if a finger could reach the node.
///
///   key.Add<KeyShortcut>({.letters = u"a"});
///   submit.Add<KeyShortcut>({.key = Key::Enter});
class KeyShortcut final : public Component {
 public:
  struct Wiring {
    /// Any of these, in either case.
    std::u16string letters;
    std::optional<Key> key;
  };

  explicit KeyShortcut(const Wiring& wiring);

  /// For the input router: taps the first node bound to that letter or key that can be reached.
  static void TapFor(char16_t letter);
  static void TapFor(Key key);
  /// Whether typing that letter would tap anything now.
  static bool IsReachable(char16_t letter);

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  bool Takes(char16_t letter) const;
  bool TryTap() const;

  std::u16string _letters;
  std::optional<Key> _key;
};

}  // namespace Brackenhold::inline Engine
