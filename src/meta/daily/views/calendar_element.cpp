/*
 * Paints a cell from the state its owner passes in and raises its day index when tapped.
 * Initialize ends in SetSelected and ApplyTextColor, the same path that a later change of
 * selection takes. The cell remembers neither state nor selection, so the caller passes both each
 * time.
 */
#include "meta/daily/views/calendar_element.h"

#include "game/tutorial_gate/i_tutorial_gate.h"

namespace Brackenhold::Meta::Daily {

void CalendarElement::Initialize(int dayNumber, int dayIndex, CalendarDayState state, bool isSelected,
                                 bool normalCompleted, bool plusCompleted) {
  _dayIndex = dayIndex;
  _wiring.dayText.SetNumber(dayNumber);
  _wiring.completedDayUi.SetActive(normalCompleted);
  _wiring.starImage.SetColor(plusCompleted ? _wiring.colors.filledStar : _wiring.colors.emptyStar);
  SetSelected(isSelected, state);
}

void CalendarElement::SetSelected(bool isSelected, CalendarDayState state) {
  _wiring.selectedBackground.GetNode().SetActive(isSelected);
  _wiring.selectedBackground.SetColor(_wiring.colors.available);
  ApplyTextColor(state, isSelected);
}

void CalendarElement::ApplyTextColor(CalendarDayState state, bool isSelected) {
  const CalendarElementColors& colors = _wiring.colors;
  // Serves Unavailable too, whose case leaves it as it is.
  Color color = colors.unavailable;
  switch (state) {
    case CalendarDayState::Expired: color = colors.expired; break;
    case CalendarDayState::Available: color = colors.available; break;
    case CalendarDayState::CompletedNormal:
    case CalendarDayState::CompletedPlus: color = colors.completed; break;
    case CalendarDayState::Unavailable: break;
  }
  // Selection covers the state's colour, which is why deselecting a cell needs its state again.
  _wiring.dayText.SetColor(isSelected ? colors.selected : color);
}

void CalendarElement::OnActivated() { _wiring.button.onClick.Add({this, &CalendarElement::OnClick}); }

void CalendarElement::OnDeactivated() { _wiring.button.onClick.Remove({this, &CalendarElement::OnClick}); }

void CalendarElement::OnClick() {
  const Game::ITutorialGate* tutorial = Game::TutorialGate();
  // Without a gate the tap goes through; with one, a refused tap raises nothing.
  if (tutorial && !tutorial->CanUseGameplayAction(Tutorial::TutorialTargetId::DailyChallengeCalendarDays)) return;
  onClicked.Raise(_dayIndex);
}

}  // namespace Brackenhold::Meta::Daily
