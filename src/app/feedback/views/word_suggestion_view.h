// The word-suggestion panel: the player collects up to five words as chips and sends them together.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/feedback/feedback_rules.h"
#include "app/feedback/views/word_chip.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::App {

struct WordSuggestionRequest {
  // Stands when the panel is shown without a request of this type.
  FeedbackSource Source = FeedbackSource::Settings;
};

// Holds the state of one batch at a time. The chips themselves are the list of words, so there is
// no second copy to keep in step. The same view serves many showings: OnPanelShow resets the
// batch, and the showing count tells a late send that its batch is gone.
class WordSuggestionView final : public Ui::VexaPanel {
 public:
  static constexpr std::string_view TitleTerm = "WordSuggestion/Title";
  static constexpr std::string_view PromptTerm = "WordSuggestion/Prompt";
  static constexpr std::string_view PlaceholderTerm = "WordSuggestion/Placeholder";
  // This term and the four after it up to the full-list one, bar none, take turns in the single
  // hint label.
  static constexpr std::string_view RulesTerm = "WordSuggestion/Rules";
  static constexpr std::string_view LettersTerm = "WordSuggestion/OnlyLetters";
  static constexpr std::string_view LengthTerm = "WordSuggestion/Length";
  static constexpr std::string_view DuplicateTerm = "WordSuggestion/Duplicate";
  static constexpr std::string_view ListFullTerm = "WordSuggestion/ListFull";
  static constexpr std::string_view CountTerm = "WordSuggestion/Count";
  static constexpr std::string_view ThanksTerm = "WordSuggestion/Thanks";
  static constexpr std::string_view RewardLineTerm = "WordSuggestion/RewardLine";
  // Swapped with the waiting term on the same button while a send runs.
  static constexpr std::string_view SendTerm = "Send";
  static constexpr std::string_view WaitTerm = "Msg/PleaseWait";
  static constexpr Color HintColor{1, 1, 1, 0.75f};
  // The float divisor matters: 140 / 255 in integers would be 0, while here it gives about 0.55.
  static constexpr Color ProblemColor{1, 140 / 255.0f, 120 / 255.0f, 1};
  // These names must match the placeholders in the localized texts, or the numbers will not appear
  // there.
  static constexpr std::string_view CountParameter = "COUNT";
  static constexpr std::string_view MaxParameter = "MAX";
  static constexpr std::string_view AmountParameter = "AMOUNT";
  /// The waiting state shows at least this long.
  static constexpr double MinimumSendingMilliseconds = 900;

  // Apart from the frame, these are references to parts built by the layout, so those parts must
  // live as long as the view uses them.
  struct Wiring {
    Ui::PanelFrame frame;
    TextField& input;
    Button& addButton;
    LocalizedLabel& hint;
    Node& chipsGrid;
    LocalizedLabel& count;
    Button& sendButton;
    LocalizedLabel& sendLabel;
    Node& rewardLine;
    LocalizedLabel& rewardText;
  };

  explicit WordSuggestionView(const Wiring& wiring);

  static void Open(FeedbackSource source);
  std::vector<std::string> Words() const;

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void ShowHint(std::string_view term, bool problem);
  void Refresh();
  void OnTextChanged(const std::string& text);
  void OnSubmitted(const std::string& text);
  void OnAddClicked();
  // `keepFocus` returns the focus to the field for typing on; a send passes false.
  bool Add(bool keepFocus);
  void Remove(WordChip& chip);
  void OnSendClicked();
  Task<> SendAsync();

  Wiring _wiring;
  // Not owned: the nodes under the chips grid hold the components, so a chip must leave this list
  // when its node is destroyed.
  std::vector<WordChip*> _chips;
  WordSuggestionRequest _request;
  // Set at each showing and kept for the whole batch, so that its words are checked and sent in
  // one language. With None every typed word normalises to nothing.
  Game::LanguageType _language = Game::LanguageType::None;
  /// Kept for a retry of the same batch.
  std::optional<std::string> _clientId;
  /// Counts the showings, so that a send touches only the one it was started for.
  int _showing = 0;
  // Set from the start of a send until its outcome is shown; Add, Remove and a second send return
  // at once meanwhile.
  bool _sending = false;
  Task<> _send;
};

Ui::VexaPanel& BuildWordSuggestionView(Node& parent);

}  // namespace Brackenhold::App
