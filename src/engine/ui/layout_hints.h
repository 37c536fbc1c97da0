// Sizes given to a node by hand, which overrule what its label or group would wish for.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/layout.h"

namespace Brackenhold::inline Engine {

///   row.Add<LayoutHints>({.preferredHeight = 160});
///   spacer.Add<LayoutHints>({.flexibleWidth = 1});
class LayoutHints final : public Component {
 public:
  struct Wiring {
    float minWidth = kNoWish;
    float preferredWidth = kNoWish;
    float flexibleWidth = kNoWish;
    float minHeight = kNoWish;
    float preferredHeight = kNoWish;
    float flexibleHeight = kNoWish;
    /// The parent's group leaves this node alone and keeps no room for it.
    bool ignoreLayout = false;

    bool operator==(const Wiring&) const = default;
  };

  /// Hints for a node that neither shrinks nor grows.
  static Wiring Fixed(Vec2 size) { return {size.x, size.x, 0, size.y, size.y, 0}; }

  /// The node's hints, if it has any that are enabled.
  static const LayoutHints* Of(const Node& node);

  LayoutHints() = default;
  explicit LayoutHints(const Wiring& hints) : _hints(hints) {}

  const Wiring& Get() const { return _hints; }
  void Set(const Wiring& hints);

  SizeWish Along(Axis axis) const;
  void SetWidth(SizeWish width);
  void SetHeight(SizeWish height);

  bool IgnoresLayout() const { return _hints.ignoreLayout; }
  void SetIgnoreLayout(bool ignore);

 private:
  void OnActivated() override { RequestLayout(GetNode()); }
  void OnDeactivated() override { RequestLayout(GetNode()); }

  Wiring _hints;
};

}  // namespace Brackenhold::inline Engine
