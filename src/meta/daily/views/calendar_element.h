// One day of the calendar's grid: its number, coloured by what the day offers, a mark once its Normal word is won and
// a star that fills once its Plus word is.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "meta/daily/service/daily_challenge_service.h"

namespace Brackenhold::Meta::Daily {

/// The colours of a cell's parts, by the day's state.
struct CalendarElementColors {
  Color selected;
  Color expired;
  Color available;
  Color completed;
  Color unavailable;
  Color emptyStar;
  Color filledStar;
};

class CalendarElement final : public Component {
 public:
  struct Wiring {
    Button& button;
    Graphic& selectedBackground;
    Node& completedDayUi;
    Graphic& starImage;
    Label& dayText;
    CalendarElementColors colors;
  };

  explicit CalendarElement(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize(int dayNumber, int dayIndex, CalendarDayState state, bool isSelected, bool normalCompleted,
                  bool plusCompleted);
  void SetSelected(bool isSelected, CalendarDayState state);
  void ApplyTextColor(CalendarDayState state, bool isSelected);
  int DayIndex() const { return _dayIndex; }

  /// With the cell's day index.
  Event<int> onClicked;

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnClick();

  Wiring _wiring;
  int _dayIndex = -1;
};

}  // namespace Brackenhold::Meta::Daily
