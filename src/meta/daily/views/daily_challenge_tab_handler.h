// The daily challenge screen's two tabs: the calendar with its badge strip, and the album of badges. The calendar is
// the tab each time the screen opens; coming back to it redraws the strip a frame later.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "meta/daily/views/daily_challenge_collectible_view.h"

namespace Brackenhold::Meta::Daily {

class DailyChallengeTabButton final : public Component {
 public:
  struct Wiring {
    Button* button = nullptr;
    Graphic* background = nullptr;
    Color activeBackgroundColor;
    Color deactiveBackgroundColor;
  };

  explicit DailyChallengeTabButton(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize(bool isActive, Callback onClickAction);
  void SetActiveState(bool isActive);
  void Deinitialize();

 private:
  Wiring _wiring;
  Callback _onClickAction;
};

class DailyChallengeTabHandler final : public Component {
 public:
  struct Wiring {
    DailyChallengeTabButton& calendarTabButton;
    DailyChallengeTabButton& badgeTabButton;
    Node& calendarTabContent;
    Node& badgeTabContent;
  };

  explicit DailyChallengeTabHandler(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize();
  void ShowCalendarTab();
  void ShowBadgeTab();

 private:
  void OnActivated() override { Initialize(); }
  void OnStarted() override { Initialize(); }
  void OnDeactivated() override;
  Routine RefreshCalendarOnNextFrame();

  Wiring _wiring;
  bool _initialized = false;
  DailyChallengeCollectibleView* _collectibleView = nullptr;
  RoutineHandle _pendingRedraw;
};

}  // namespace Brackenhold::Meta::Daily
