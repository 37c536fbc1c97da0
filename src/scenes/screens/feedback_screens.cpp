/*
 * Enters the feedback, word suggestion and rating panels in the screen table. The id RATEUSVIEW is
 * bound to the popup that BuildStarsPopup makes.
 */
#include "app/feedback/views/feedback_view.h"
#include "app/feedback/views/stars_popup.h"
#include "app/feedback/views/word_suggestion_view.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddFeedbackScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::FEEDBACKVIEW, App::BuildFeedbackView);
  screens.panels.Add(LurbinPanelIds::WORDSUGGESTIONVIEW, App::BuildWordSuggestionView);
  screens.panels.Add(LurbinPanelIds::RATEUSVIEW, App::BuildStarsPopup);
}

}  // namespace Brackenhold
