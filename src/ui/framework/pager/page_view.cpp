/*
 * Keeps a page's lock, its counters and its deferred content in step with the hooks that the pager
 * calls. Content has to be made before NotifyPageEnter, since SetResourceDisplays hides the
 * counters that it is given.
 */
#include "ui/framework/pager/page_view.h"

#include <string>
#include <utility>

#include "foundation/analytics/analytics_events.h"
#include "game/records/content_events.h"

namespace Brackenhold::Ui {

bool PageView::RefreshLockState() {
  const bool wasLocked = _isLocked;
  CheckIsQuestUnlocked();
  return _isLocked != wasLocked;
}

void PageView::NotifyPageEnter() {
  const std::string name = EnumName(_wiring.pageViewType);
  sendAnalyticsDesignGameEvent->Raise({.costumFIelds = {{"PanelID", name}, TimestampField()},
                                       .steps = {AnalyticsDesignEventPrefix::UserInteraction, "navigate", name}});
  ChangeResourceDisplayStatus(true);
}

void PageView::NotifyPageExit() { ChangeResourceDisplayStatus(false); }

void PageView::MakeContent() {
  // The function is taken out before it runs, so a second call, even from within `make`, does
  // nothing.
  if (const std::function<void()> make = std::exchange(_makeContent, {})) make();
}

void PageView::SetResourceDisplays(std::vector<Node*> displays) {
  _wiring.resourceDisplays = std::move(displays);
  ChangeResourceDisplayStatus(false);
}

void PageView::CheckIsQuestUnlocked() {
  if (_wiring.contentName == Game::ContentName::None) return UpdateContentUnlock(true);
  // RefreshLockState sees a change only if the answer reaches UpdateContentUnlock before Raise
  // returns.
  Game::checkForUnlockContent->Raise(_wiring.contentName, {this, &PageView::UpdateContentUnlock});
}

void PageView::ChangeResourceDisplayStatus(bool status) const {
  for (Node* display : _wiring.resourceDisplays) display->SetActive(status);
}

}  // namespace Brackenhold::Ui
