// Player feedback: the feedback panel, word suggestions and the rate-us prompt.
#include "app/feedback/feedback_rewards.h"
#include "app/feedback/views/feedback_view.h"
#include "app/feedback/views/word_suggestion_view.h"
#include "gallery/exhibit.h"

namespace Brackenhold::Gallery {
namespace {

/// Coins are promised only where the remote configuration says so; these show the lines that promise them.
void PromiseCoins() {
  // Replaces the source of the configuration with a function that returns a filled optional: 10
  // for a word and 30 for feedback. The exhibits call this before they open their panel, so the
  // amounts are in place when it is built.
  App::FeedbackRewards::Use().Config = [] {
    return std::optional(Pelm::Config::FeedbackConfig{.wordRewardAmount = 10, .feedbackRewardAmount = 30});
  };
}

void Feedback(Studio& studio) {
  PromiseCoins();
  studio.ShowPanel(LurbinPanelIds::FEEDBACKVIEW, App::FeedbackRequest{});
  studio.Tap("FeedbackInput");
  studio.Type(studio.Pick("The daily words are great, but I'd love a hint that shows a letter's place.",
                          "کلمه‌های روزانه عالی‌اند، "
                          "ولی راهنمایی که جای یک حرف "
                          "را نشان بدهد هم خوب است."));
}

// Opens the panel as if a rating of 2 had led to it and types nothing, so the input stays as the
// panel first shows it.
void FeedbackAfterRating(Studio& studio) {
  PromiseCoins();
  studio.ShowPanel(LurbinPanelIds::FEEDBACKVIEW,
                   App::FeedbackRequest{.Source = App::FeedbackSource::RateUs, .Rating = 2});
}

void WordSuggestion(Studio& studio) {
  PromiseCoins();
  studio.ShowPanel(LurbinPanelIds::WORDSUGGESTIONVIEW, App::WordSuggestionRequest{});
  // Each word takes the full path of tapping the field, typing and adding, so the two go in one
  // after the other.
  for (const std::string& word : {studio.Pick("qzxv", "کلوچه"), studio.Pick("brisk", "نارنج")}) {
    studio.Tap("WordInput");
    studio.Type(word);
    studio.Tap("AddWordButton");
  }
  // A two-letter entry goes in last, so the panel's response to it is what the exhibit ends on.
  studio.Tap("WordInput");
  studio.Type(studio.Pick("ab", "اب"));
  studio.Tap("AddWordButton");
}

void RateUs(Studio& studio) {
  studio.ShowPanel(LurbinPanelIds::RATEUSVIEW);
  studio.Tap("Star_3");
}

const Exhibits kFeedback{
    {"FeedbackView", Feedback},
    {"FeedbackViewAfterRating", FeedbackAfterRating},
    {"WordSuggestionView", WordSuggestion},
    {"RateUsView", RateUs},
};

}  // namespace
}  // namespace Brackenhold::Gallery
