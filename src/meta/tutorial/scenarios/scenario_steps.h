// The steps that the lessons share: a line said, a target lit up, a tap waited for, the guide stepping aside.
#pragma once

#include <memory>
#include <string>

#include "engine/localization/localization.h"
#include "engine/scene/routine.h"
#include "meta/tutorial/hooks/tutorial_target_id.h"

namespace Brackenhold::Meta::Tutorial {

class TutorialContext;

/// Says the lesson's line "Tutorial/<lesson>/<step>" and goes on once it is typed.
Routine Say(std::shared_ptr<TutorialContext> context, std::string lesson, std::string step,
            TermParameters parameters = {});

/// Says the line and waits for continue.
Routine Line(std::shared_ptr<TutorialContext> context, std::string lesson, std::string step,
             TermParameters parameters = {});

/// Lights up one target while the line is said, and waits for continue.
Routine Show(std::shared_ptr<TutorialContext> context, TutorialTargetId target, std::string lesson, std::string step);

/// Continue and skip are offered, and the rest of the screen is held still.
void HoldScreen(const TutorialContext& context);

/// The overlay, a pause of `seconds` so that the screen below settles, then `HoldScreen`.
Routine Open(std::shared_ptr<TutorialContext> context, double seconds);

/// The gate and the screen below answer every tap again.
void ReleaseScreen(const TutorialContext& context);

/// Only the target can be tapped, and nothing goes on until it is; its own action then runs as usual.
Routine TapStep(std::shared_ptr<TutorialContext> context, TutorialTargetId target);

/// The bubble and the guide leave, and the overlay stays.
Routine StepAside(std::shared_ptr<TutorialContext> context);

/// The guide steps aside, the overlay goes and the lesson is done.
Routine Close(std::shared_ptr<TutorialContext> context);

/// `ReleaseScreen`, then `Close`.
Routine ReleaseAndClose(std::shared_ptr<TutorialContext> context);

}  // namespace Brackenhold::Meta::Tutorial
