// One reward as a small picture over its amount, which the daily rewards, the quests and other reward screens place.
#pragma once

#include <optional>

#include "engine/localization/localized_label.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Meta::Shop {

class PrizeInfo final : public Component {
 public:
  struct Wiring {
    Picture& icon;
    /// A term with the parameter "value".
    LocalizedLabel& amountText;
    /// What `SetSize` resizes; without one, the widget's own node.
    Node* root = nullptr;
  };

  explicit PrizeInfo(const Wiring& wiring) : _wiring(wiring) {}

  void SetPrize(const Sprite& prizeIcon, int amount);
  /// A length left out keeps its present value.
  void SetSize(std::optional<float> width, std::optional<float> height = std::nullopt);

 private:
  void OnCreated() override;

  Wiring _wiring;
};

/// The template: a copy of it stands in a row or column of `parent`.
PrizeInfo& BuildPrizeInfo(Node& parent);

}  // namespace Brackenhold::Meta::Shop
