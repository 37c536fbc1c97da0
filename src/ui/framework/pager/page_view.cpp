#include "ui/framework/pager/page_view.h"

#include <string>

#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "foundation/analytics/analytics_events.h"
#include "game/records/content_events.h"

namespace Brackenhold::Ui {
namespace {

/// A step asleep shapes texts until its frame is this far in: the first text of a kind takes long to shape, and a
/// card may hold a dozen texts.
constexpr double kShapingEndsIntoFrame = 0.001;

bool IsPastShapingTime() { return Time::SecondsIntoFrame() >= kShapingEndsIntoFrame; }

}  // namespace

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

bool PageView::ShapeTextsAhead(Node& part, std::optional<float> width) {
  bool shapedOne = false;
  for (Label* label : part.GetAllInChildren<Label>()) {
    if (label->IsShaped()) continue;
    if (shapedOne && IsPastShapingTime()) return false;
    label->WishedWidth();
    shapedOne = true;
  }
  if (shapedOne && IsPastShapingTime()) return false;
  if (width) Layout::WishedHeight(part, *width);
  return true;
}

void PageView::CheckIsQuestUnlocked() {
  if (_wiring.contentName == Game::ContentName::None) return UpdateContentUnlock(true);
  Game::checkForUnlockContent->Raise(_wiring.contentName, {this, &PageView::UpdateContentUnlock});
}

void PageView::ChangeResourceDisplayStatus(bool status) const {
  for (Node* display : _wiring.resourceDisplays) display->SetActive(status);
}

}  // namespace Brackenhold::Ui
