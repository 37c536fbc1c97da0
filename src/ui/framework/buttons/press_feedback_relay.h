// Lets a press on one node play the press feedback of another, without operating that node's control.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/control.h"

namespace Brackenhold::Ui {

class PressFeedbackRelay final : public Component, public PointerHandler {
 public:
  /// Attaching again replaces the target.
  static void Attach(Node& source, Node& target) { source.GetOrAdd<PressFeedbackRelay>().Target = target; }

  void OnPointerPressed(const PointerEvent& event) override { Forward(&PointerHandler::OnPointerPressed, event); }
  void OnPointerReleased(const PointerEvent& event) override { Forward(&PointerHandler::OnPointerReleased, event); }

  Handle<Node> Target;

 private:
  void Forward(void (PointerHandler::*hook)(const PointerEvent&), const PointerEvent& event) const {
    if (!Target) return;
    for (PointerHandler* handler : Target->GetAll<PointerHandler>()) {
      if (handler != this && !dynamic_cast<Control*>(handler)) (handler->*hook)(event);
    }
  }
};

}  // namespace Brackenhold::Ui
