// The base of every page of a pager.
#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/scene/node.h"
#include "game/records/content_model.h"

namespace Brackenhold::Ui {

/// The names are sent to analytics.
enum class PageViewType { None = 0, Home = 1, Leaderboard = 2, Shop = 3, Quests = 4, Profile = 5 };
LURBIN_ENUM_NAMES(PageViewType, None, Home, Leaderboard, Shop, Quests, Profile);

/// Build a page active, so that it learns its lock before the pager starts. An override calls the base.
class PageView : public Component {
 public:
  struct Wiring {
    /// The feature whose unlock opens the page; with `None` it is never locked.
    Game::ContentName contentName = Game::ContentName::None;
    /// The nodes of the counters that are shown only while this is the current page.
    std::vector<Node*> resourceDisplays;
    PageViewType pageViewType = PageViewType::None;
  };

  PageView() : PageView(Wiring{}) {}
  explicit PageView(Wiring wiring) : _wiring(std::move(wiring)) {}

  bool IsLocked() const { return _isLocked; }
  /// Whether its node has been active: a page built inactive sleeps until then, and has heard no hook.
  bool IsAwake() const { return _isAwake; }
  void SetLocked(bool isLocked) { _isLocked = isLocked; }
  /// Asks again, and says whether the lock changed.
  bool RefreshLockState();

  virtual void NotifyPageEnter();
  virtual void NotifyPageExit();
  /// All that leaving asks of a page that sleeps: its hooks hear nothing before it wakes.
  void HideResourceDisplays() const { ChangeResourceDisplayStatus(false); }
  /// The strip is on its way to this page.
  virtual void OnPageGoingToActive(float /*progress*/) {}
  /// While the page sleeps, before the pager readies it, it may do ahead one step of what its first activation would
  /// do, in a frame of its own each, and says whether it did any. Its activation does whatever is left at once.
  virtual bool PrepareStepAsleep() { return false; }

  /// A page may be made before its content, so that the first frame of a pager makes only the page that it shows:
  /// `make` builds the content under the page's node and hands its parts to the view. A pager makes it in a frame of
  /// its own after its start, or at once when the page is to be shown; else the page's first activation makes it.
  void MakeContentLater(std::function<void()> make) { _makeContent = std::move(make); }
  bool HasContent() const { return !_makeContent; }
  /// Makes the content now, if it is still to be made.
  void MakeContent();

 protected:
  void OnCreated() override {
    MakeContent();
    _isAwake = true;
    CheckIsQuestUnlocked();
  }
  /// The counters of content made later. Hidden until the page is entered, as those of a page that is not shown.
  void SetResourceDisplays(std::vector<Node*> displays);

 private:
  void CheckIsQuestUnlocked();
  void UpdateContentUnlock(bool unlocked) { _isLocked = !unlocked; }
  void ChangeResourceDisplayStatus(bool status) const;

  Wiring _wiring;
  bool _isLocked = false;
  bool _isAwake = false;
  std::function<void()> _makeContent;
};

/// Adds a page view made with `args` to `page`, its content made later by `make(view)`. A page built active makes its
/// content before its view hears of the activation.
template <std::derived_from<PageView> View, class Make, class... Args>
View& AddPageWithContentLater(Node& page, Make make, Args&&... args) {
  const ActivationHold hold;
  View& view = page.Add<View>(std::forward<Args>(args)...);
  view.MakeContentLater([&view, make = std::move(make)] { make(view); });
  return view;
}

}  // namespace Brackenhold::Ui
