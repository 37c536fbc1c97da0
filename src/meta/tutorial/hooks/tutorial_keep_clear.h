// Marks what a lesson's guide must leave readable while it talks, such as the title and the figure of the view that
// the lesson explains. The guide and its bubble move aside from it, as they do from what they point at.
//
//   title.Add<TutorialKeepClear>();
//   plate.Add<TutorialKeepClear>(TutorialKeepClear::Wiring{.onlyWhileStill = true});
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Brackenhold::Meta::Tutorial {

class TutorialKeepClear final : public Component {
 public:
  struct Wiring {
    /// For what flies by, such as a guess's praise: it counts while it holds still in full view to be read, so that
    /// the guide stands aside once and does not chase it on its way in and out.
    bool onlyWhileStill = false;
    /// Marks that share a kind are like rows of one list, such as the done quests' Claims: the guide leaves them all
    /// readable where it finds room beside them, and else only the one highest on the screen, which is enough to show
    /// what the line speaks of on a short phone.
    std::string_view kind;
    /// For what the guide may stand over where it finds no other place, such as the counters at the top of a screen,
    /// which the lesson dims with the rest: it leaves them readable where it has the room.
    bool onlyWhereRoom = false;
  };

  /// Which of the marks that share a kind count.
  enum class OfAKind { Every, Highest };
  /// Whether the marks kept clear only where there is room count.
  enum class WhereRoom { Ignored, Counts };

  TutorialKeepClear() : TutorialKeepClear(Wiring{}) {}
  /// Whether it stands still is a matter of the frames that run.
  explicit TutorialKeepClear(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  /// The marked nodes that are active now and count, in the order they became so.
  static std::vector<const Node*> Active(OfAKind ofAKind = OfAKind::Highest, WhereRoom whereRoom = WhereRoom::Ignored);

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void LateTick() override;
  bool IsHighestOfItsKind() const;

  Wiring _wiring;
  /// Where the node stood at the end of the last frame, and whether it stood there at the end of the one before.
  Rect _lastBounds;
  bool _isStill = false;
};

}  // namespace Brackenhold::Meta::Tutorial
