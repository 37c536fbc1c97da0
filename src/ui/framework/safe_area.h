// Keeps the interface clear of notches, rounded corners and gesture bars. All measures are canvas units.
#pragma once

#include "engine/core/per_run.h"
#include "engine/scene/node.h"

namespace Brackenhold::Ui {

/// Anchors its node, whose parent must fill the screen, to the safe area.
class SafeAreaFitter final : public Component {
 public:
  enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };

  struct Wiring {
    bool ConformX = true;
    bool ConformY = true;
    /// Reaches down to the screen's edge, and keeps clear of the top only.
    bool IgnoreBottom = false;
    bool Logging = false;
  };

  /// For development: the device whose safe area stands in for the real one.
  static inline PerRun<SimDevice> Sim;

  static Rect GetSafeArea();

  SafeAreaFitter() : SafeAreaFitter(Wiring{}) {}
  /// The safe area changes with the window, whose events bring frames.
  explicit SafeAreaFitter(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  void SetIgnoreBottom(bool ignoreBottom) { _wiring.IgnoreBottom = ignoreBottom; }
  /// Fits the node if anything has changed since it last did.
  void Refresh();

 private:
  void OnActivated() override { Refresh(); }
  void Tick() override { Refresh(); }

  void ApplySafeArea(Rect area) const;

  Wiring _wiring;
  // What it was fitted to last. The screen is never empty, so the first refresh always fits.
  Rect LastSafeArea{};
  Vec2 LastScreenSize{0};
  bool LastIgnoreBottom = false;
};

namespace SafeAreaInsets {

/// How far the parent of `element` reaches above the safe area, in the parent's own units.
float Top(const Node& element);

}  // namespace SafeAreaInsets
}  // namespace Brackenhold::Ui
