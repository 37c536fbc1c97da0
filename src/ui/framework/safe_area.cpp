/*
 * Finds the part of the canvas that is free to use, from the real screen or a simulated device,
 * and turns it into anchors for a node. Refresh runs on activation and on ticks, compares the
 * result with what was last applied, and goes on to ApplySafeArea only after a change.
 * SafeAreaInsets measures against the same rectangle.
 */
#include "ui/framework/safe_area.h"

#include <array>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/screen.h"

namespace Brackenhold::Ui {
namespace {

/// Fractions of the screen.
struct SimulatedArea {
  // The lower left corner, as y grows upwards.
  Vec2 corner;
  Vec2 size;
};

struct SimulatedDevice {
  SimulatedArea portrait;
  SimulatedArea landscape;
};

constexpr SimulatedDevice NSA_iPhoneX{{{0, 0.041872f}, {1, 0.903941f}}, {{0.054187f, 0.056f}, {0.891626f, 0.944f}}};
constexpr SimulatedDevice NSA_iPhoneXsMax{{{0, 0.037946f}, {1, 0.912946f}},
                                          {{0.049107f, 0.050725f}, {0.901786f, 0.949275f}}};
constexpr SimulatedDevice NSA_Pixel3XL_LSL{{{0, 0}, {1, 0.942230f}}, {{0, 0}, {0.942230f, 1}}};
constexpr SimulatedDevice NSA_Pixel3XL_LSR{{{0, 0}, {1, 0.942230f}}, {{0.057770f, 0}, {0.942230f, 1}}};

/// In the order of `SimDevice`, after `None`.
constexpr std::array kSimulatedDevices{NSA_iPhoneX, NSA_iPhoneXsMax, NSA_Pixel3XL_LSL, NSA_Pixel3XL_LSR};

}  // namespace

Rect SafeAreaFitter::GetSafeArea() {
  if (*Sim == SimDevice::None) return Screen::SafeArea();
  // `None` has no entry, so the index is one less than the enum value: Pixel3XL_LSL, 3, is at
  // index 2.
  const SimulatedDevice& device = kSimulatedDevices.at(static_cast<int>(*Sim) - 1);
  const auto [corner, size] = Screen::PixelSize().x < Screen::PixelSize().y ? device.portrait : device.landscape;
  // On a canvas of 1000 by 2000, the portrait NSA_iPhoneX reaches from y = 83.7 to y = 1891.6 over
  // the full width.
  return {corner * Screen::CanvasSize(), (corner + size) * Screen::CanvasSize()};
}

void SafeAreaFitter::Refresh() {
  const Rect safeArea = GetSafeArea();
  const Vec2 screenSize = Screen::CanvasSize();
  if (safeArea == LastSafeArea && screenSize == LastScreenSize && _wiring.IgnoreBottom == LastIgnoreBottom) return;
  LastSafeArea = safeArea;
  LastScreenSize = screenSize;
  LastIgnoreBottom = _wiring.IgnoreBottom;
  ApplySafeArea(safeArea);
}

void SafeAreaFitter::ApplySafeArea(Rect area) const {
  const Vec2 screen = Screen::CanvasSize();
  if (!_wiring.ConformX) area = {{0, area.min.y}, {screen.x, area.max.y}};
  if (!_wiring.ConformY) area = {{area.min.x, 0}, {area.max.x, screen.y}};
  if (_wiring.IgnoreBottom) area.min.y = 0;

  // Checks the lower of both corners, in case they are swapped. With an empty screen, which would
  // mean dividing by zero, or a negative corner, the anchors stay as they are.
  const Vec2 lowest = glm::min(area.min, area.max);
  if (screen.x > 0 && screen.y > 0 && lowest.x >= 0 && lowest.y >= 0) {
    GetNode().SetAnchors(area.min / screen, area.max / screen);
  }
  if (_wiring.Logging) {
    Log::Info("New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}", GetNode().Name(),
              area.min.x, area.min.y, area.Width(), area.Height(), screen.x, screen.y);
  }
}

float SafeAreaInsets::Top(const Node& element) {
  const Node* parent = element.Parent();
  if (!parent) return 0;
  const auto corners = parent->WorldCorners();
  // Measured in world space and then scaled to the parent's units: 100 covered of a world height
  // of 2000 is 50 for a parent whose own height is 1000.
  const float covered = corners[1].y - SafeAreaFitter::GetSafeArea().max.y;
  const float height = corners[1].y - corners[0].y;
  return covered > 0 && height > 0 ? covered * parent->Size().y / height : 0;
}

}  // namespace Brackenhold::Ui
