/*
 * Finds or makes a spinner on a child node of its anchor and draws it as two rings in one mesh.
 * The mesh is built at creation and again when the rect changes size; a tick merely turns the
 * node. Show switches that node on and off and remembers the graphic it hid, so that hiding can
 * bring it back.
 */
#include "duels/ui/duel_busy_spinner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/ui/mesh.h"

namespace Brackenhold::Duels::Ui {
namespace {

constexpr float kDiscAlpha = 0.45f;
// Both are shares of the disc's radius: at radius 35 the arc runs from 17.5 to 24.5.
constexpr float kArcInner = 0.5f;
constexpr float kArcOuter = 0.7f;

Vec2 At(Vec2 centre, float degrees, float radius) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return centre + radius * Vec2{std::cos(radians), std::sin(radians)};
}

}  // namespace

DuelBusySpinner* DuelBusySpinner::On(Node* button, bool make) {
  if (!button) return nullptr;
  // Reusing the child keeps one spinner to an anchor, however often it is asked for.
  for (int i = 0; i < button->ChildCount(); ++i) {
    Node& child = button->Child(i);
    if (child.Name() != ObjectName) continue;
    if (auto* spinner = child.Get<DuelBusySpinner>()) return spinner;
  }
  if (!make) return nullptr;
  Node& node = button->AddChild(std::string(ObjectName));
  node.SetActive(false);
  node.SetAnchors({0, 0}, {1, 1}).SetPivot({0.5f, 0.5f}).Stretch();
  return &node.Add<DuelBusySpinner>();
}

void DuelBusySpinner::OnCreated() {
  _mesh = &GetNode().GetOrAdd<Mesh>();
  _mesh->SetColor(Color::White());
  _mesh->SetBlocksTouch(false);
  Rebuild();
}

bool DuelBusySpinner::Showing() const { return GetNode().IsActiveSelf(); }

void DuelBusySpinner::Show(bool show, Graphic* hide) {
  if (show) {
    // A second show with another graphic first gives back the earlier one, which nothing would
    // switch on again otherwise.
    if (_hidden && _hidden != hide) _hidden->SetEnabled(true);
    _hidden = hide;
    // Moved to the end at every show, since siblings may have been added after the spinner.
    GetNode().SetSiblingIndex(GetNode().Parent()->ChildCount() - 1);
  }
  // When hiding, the remembered graphic counts and the argument is ignored; a second hide finds
  // none.
  if (_hidden) _hidden->SetEnabled(!show);
  if (!show) _hidden = nullptr;
  GetNode().SetActive(show);
}

void DuelBusySpinner::Tick() {
  // Real time, so that it turns on while the game stands still.
  const double turned = std::fmod(Time::UnscaledElapsed() * TurnsPerSecond * 360, 360.0);
  GetNode().SetRotation(-static_cast<float>(turned));
}

void DuelBusySpinner::Rebuild() {
  // A resize may come before OnCreated has set the mesh.
  if (!_mesh) return;
  _mesh->Clear();
  const Vec2 size = GetNode().Size();
  const float radius = std::min(size.x, size.y) * SizeOfButton * 0.5f;
  // The disc goes in first so that the arc lies over it; an inner radius of 0 fills it.
  AddRing(360, 0, radius, Color::Black().WithAlpha(kDiscAlpha));
  AddRing(ArcDegrees, kArcInner * radius, kArcOuter * radius, Color::White());
}

void DuelBusySpinner::AddRing(float degrees, float inner, float outer, Color color) {
  const Vec2 centre = GetNode().LocalRect().Center();
  // 360 degrees give 48 steps and 270 give 36, so both rings step by 7.5 degrees.
  const int n = std::max(3, static_cast<int>(std::ceil(Segments * degrees / 360)));
  MeshVertex lastInner;
  MeshVertex lastOuter;
  for (int i = 0; i <= n; ++i) {
    // From the top, clockwise.
    const float angle = 90 - static_cast<float>(i) * degrees / static_cast<float>(n);
    const MeshVertex nextInner{At(centre, angle, inner), color};
    const MeshVertex nextOuter{At(centre, angle, outer), color};
    if (i > 0) _mesh->AddQuad({lastInner, lastOuter, nextOuter, nextInner});
    lastInner = nextInner;
    lastOuter = nextOuter;
  }
}

}  // namespace Brackenhold::Duels::Ui
