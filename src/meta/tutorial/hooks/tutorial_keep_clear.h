// Marks what a lesson's guide must leave readable while it talks, such as the title and the figure of the view that
// the lesson explains. The guide and its bubble move aside from it, as they do from what they point at.
//
//   title.Add<TutorialKeepClear>();
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Brackenhold::Meta::Tutorial {

class TutorialKeepClear final : public Component {
 public:
  /// The marked nodes that are active now, in the order they became so.
  static std::vector<const Node*> Active();

 private:
  void OnActivated() override;
  void OnDeactivated() override;
};

}  // namespace Brackenhold::Meta::Tutorial
