// The feedback panel: the player writes what they think, and after a low rating sees the stars just given.
#pragma once

#include <memory>
#include <optional>

#include "app/feedback/feedback_rules.h"
#include "app/feedback/feedback_service.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::App {

// Travels as the data of the ShowPanel signal, from Open to OnPanelShow.
struct FeedbackRequest {
  FeedbackSource Source = FeedbackSource::Settings;
  /// 1 to 5 when opened from the rate-us prompt.
  std::optional<int> Rating;
};

class FeedbackView final : public Ui::VexaPanel {
 public:
  static constexpr std::string_view TitleTerm = "Feedback/Title";
  static constexpr std::string_view PromptTerm = "Feedback/Prompt";
  static constexpr std::string_view RatingPromptTerm = "Feedback/RatingPrompt";
  static constexpr std::string_view PlaceholderTerm = "Feedback/Placeholder";
  static constexpr std::string_view CharactersLeftTerm = "Feedback/CharactersLeft";
  static constexpr std::string_view AnonymousTerm = "Feedback/Anonymous";
  static constexpr std::string_view RewardLineTerm = "Feedback/RewardLine";
  static constexpr std::string_view SendTerm = "Send";
  static constexpr std::string_view WaitTerm = "Msg/PleaseWait";
  static constexpr std::string_view CountParameter = "COUNT";
  static constexpr std::string_view AmountParameter = "AMOUNT";

  // References to parts that the builder made. The view changes them without owning them, so they
  // must live as long as it uses them.
  struct Wiring {
    Ui::PanelFrame frame;
    LocalizedLabel& prompt;
    // Hidden as a whole when there is no rating, while the holder below has its stars filled.
    Node& starsRow;
    Node& starsHolder;
    TextField& input;
    LocalizedLabel& counter;
    Button& sendButton;
    LocalizedLabel& sendLabel;
    Node& rewardLine;
    LocalizedLabel& rewardText;
  };

  explicit FeedbackView(const Wiring& wiring);

  static void Open(FeedbackSource source, std::optional<int> rating = std::nullopt);
  static std::map<std::string, Json> Context() { return FeedbackContext::Current(); }

  // Settles the rating and its reward before the base class hides the panel.
  void Hide() override;

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void RefreshLanguageAlignment();
  void OnTextChanged(const std::string& text);
  void OnSendClicked();
  Task<> SendAsync();
  void CloseForRating();

  Wiring _wiring;
  FeedbackRequest _request;
  /// Counts the showings, so that a send started for one touches nothing of a later one.
  int _showing = 0;
  // Kept after a failed send, so that another try with the same text sends the same submission.
  std::shared_ptr<OwnedSubmission> _submission;
  // The text that _submission was made from; a change is compared with it.
  std::string _submittedText;
  // True while a send of this showing is under way, which keeps the button off and the submission
  // in place.
  bool _sending = false;
  // Set once the rating has been handed to a send, by the form or on closing.
  bool _ratingHandled = false;
  // Set on closing, with or without a rating, and cleared by the next showing.
  bool _closed = false;
  // Keeps the queued reward from being announced twice in one showing.
  bool _rewardShown = false;
  Task<> _send;
};

Ui::VexaPanel& BuildFeedbackView(Node& parent);

}  // namespace Brackenhold::App
