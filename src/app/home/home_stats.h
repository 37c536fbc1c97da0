// The figures under the title on the home page, kept up to date.
#pragma once

#include "engine/localization/localized_label.h"
#include "engine/ui/label.h"

namespace Brackenhold::App {

class HomeStats final : public Component {
 public:
  struct Wiring {
    /// Shows "Home/Percent".
    LocalizedLabel& winRate;
    Label& streak;
  };

  explicit HomeStats(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void Refresh() const;

  Wiring _wiring;
};

/// Keeps the player's level on the Journey button.
class JourneyButton final : public Component {
 public:
  explicit JourneyButton(LocalizedLabel& levelText) : _levelText(levelText) {}

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPlayerLevelInfoChanged() const;
  void UpdateLevelText(int level) const;

  LocalizedLabel& _levelText;
};

}  // namespace Brackenhold::App
