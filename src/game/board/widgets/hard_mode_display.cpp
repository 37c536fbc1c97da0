/*
 * Shows the badge by the hard mode status, read at each activation and followed through its
 * value-set event.
 */
#include "game/board/widgets/hard_mode_display.h"

#include "foundation/events/game_event_listener.h"
#include "game/board/hard_mode.h"

namespace Brackenhold::Game::Board {

void HardModeDisplay::OnCreated() { Listen(this, hardModeStatus->onValueSet, &HardModeDisplay::ToggleHardModeText); }

void HardModeDisplay::OnActivated() { ToggleHardModeText(hardModeStatus->Value()); }

}  // namespace Brackenhold::Game::Board
