// The home's way into the daily challenge: the day and the month of the challenge's today, and "!" while a free
// challenge waits and the challenge is open, both again whenever the progress is published, as it is when the day
// turns. Its click opens the calendar through the menu.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::App {

class DailyChallengeButton final : public Component {
 public:
  struct Wiring {
    Button& button;
    Label& dayText;
    Label& monthText;
    Node& badgeObject;
    Label& badgeText;
  };

  explicit DailyChallengeButton(const Wiring& wiring) : _wiring(wiring) {}

  void ShowBadge();
  void DisableBadge();

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void Refresh();
  /// The day that the challenge counts as today, which is what the calendar opens on; not the UTC date.
  void UpdateLabels();
  void RefreshBadge();
  void OnClick() { DisableBadge(); }

  Wiring _wiring;
};

}  // namespace Brackenhold::App
