// A short hint that rises from a point and fades.
#pragma once

#include <string>

#include "engine/localization/localized_label.h"
#include "engine/ui/group.h"
#include "ui/framework/message_popup.h"

namespace Brackenhold::Ui {

/// A start node in the request overrules both positions.
struct TextMessagePopupData {
  /// A term.
  std::string message;
  /// In world space.
  Vec2 targetPosition{0};
  bool useScreenPosition = false;
  /// In pixels.
  Vec2 screenPosition{0};
  /// Unless it is -1, the term's "value".
  int unlockLevel = -1;
};

class TextMessagePopup final : public MessagePopup {
 public:
  /// How far it rises while it shows.
  static constexpr float HideOffsetY = 150;

  struct Wiring {
    /// Built as wide as it may get.
    Node& rootBlock;
    Group& canvasGroup;
    LocalizedLabel& messageLocalize;
  };

  explicit TextMessagePopup(const Wiring& wiring)
      : MessagePopup(MessagePopupIds::TEXTMESSAGEPOPUP, wiring.rootBlock), _wiring(wiring) {}

  void SetPosition(Vec2 worldPosition) override;
  void AnimateToHide() override;

 private:
  void OnShow(const PanelData& data) override;
  void ApplyData(const TextMessagePopupData& data);

  Wiring _wiring;
};

TextMessagePopup& BuildTextMessagePopup(Node& parent);

}  // namespace Brackenhold::Ui
