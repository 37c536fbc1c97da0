// The settings' language button. A change of language restarts the game behind the splash; the managers live on.
#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::App {

class ChangeLanguageButton final : public Component {
 public:
  struct Wiring {
    Button& button;
    Label& buttonText;
  };

  explicit ChangeLanguageButton(const Wiring& wiring) : _wiring(wiring) {}

  /// The current language in its own words.
  static std::string languageLabel();

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  void UpdateButtonText() const;
  void OnButtonClicked() const;
  void OnLanguageChanged(bool isChanged) const;

  Wiring _wiring;
};

}  // namespace Brackenhold::App
