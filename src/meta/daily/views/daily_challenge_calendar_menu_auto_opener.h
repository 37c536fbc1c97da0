// Opens the calendar again when the menu comes back from a daily game that was left for it, on the month of the
// challenge just played.
#pragma once

#include "engine/scene/component.h"

namespace Brackenhold::Meta::Daily {

class DailyChallengeCalendarMenuAutoOpener final : public Component {
 private:
  void OnStarted() override;
  void OpenCalendar();
};

}  // namespace Brackenhold::Meta::Daily
