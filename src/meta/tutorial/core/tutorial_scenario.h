// One scripted tutorial: a routine that drives the panel and the gate through the context it is given.
#pragma once

#include <memory>

#include "engine/scene/routine.h"
#include "meta/tutorial/hooks/tutorial_id.h"

namespace Brackenhold::Meta::Tutorial {

class TutorialContext;

/// The manager steps `Run` to its end and completes the run then, unless the run already ended.
class TutorialScenario {
 public:
  virtual ~TutorialScenario() = default;

  virtual TutorialId Id() const = 0;
  /// The context outlives its run, so a routine that goes on after its end finds every operation harmless.
  virtual Routine Run(std::shared_ptr<TutorialContext> context) = 0;
};

/// Something on the menu that is about to start a tutorial, so that other offers on the menu hold back.
class ITutorialMenuInterventionSource {
 public:
  virtual ~ITutorialMenuInterventionSource() = default;

  virtual bool WillPlayMenuTutorial() = 0;
};

}  // namespace Brackenhold::Meta::Tutorial
