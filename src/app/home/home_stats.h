// The figures under the title on the home page, kept up to date.
#pragma once

#include "engine/localization/localized_label.h"
#include "engine/ui/label.h"

namespace Brackenhold::App {

class HomeStats final : public Component {
 public:
  struct Wiring {
    Label& winRate;
    Label& streak;
  };

  explicit HomeStats(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void Refresh() const;

  Wiring _wiring;
};

/// The level on the Journey button.
class JourneyLevelText final : public Component {
 public:
  explicit JourneyLevelText(LocalizedLabel& text) : _text(text) {}

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void Refresh() const;

  LocalizedLabel& _text;
};

}  // namespace Brackenhold::App
