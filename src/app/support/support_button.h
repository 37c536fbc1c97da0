// Opens the support chat with a message that says who is asking, from which build and store. The remote switch shows
// or hides the button's parent, so the button stands in a wrapper of its own.
#pragma once

#include <string>

#include "engine/ui/button.h"

namespace Brackenhold::App {

class SupportButton final : public Component {
 public:
  struct Wiring {
    Button& button;
    /// Used while remote configuration has none.
    std::string supportChatLink;
    std::string customPrefixText;
  };

  explicit SupportButton(Wiring wiring) : _wiring(std::move(wiring)) {}

  static std::string BuildSupportMessage(const std::string& customPrefixText);
  /// The chat link, with the message as its "text" parameter.
  static std::string SupportLink(const std::string& fallbackLink, const std::string& message);

 private:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnActivated() override { _wiring.button.onClick.Add({this, &SupportButton::OpenTelegramSupport}); }
  void OnDeactivated() override { _wiring.button.onClick.Remove({this, &SupportButton::OpenTelegramSupport}); }

  void ApplyRemoteSwitch() const;
  void OpenTelegramSupport() const;

  Wiring _wiring;
};

}  // namespace Brackenhold::App
