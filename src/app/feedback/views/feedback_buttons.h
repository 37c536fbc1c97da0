// The buttons that open feedback and word suggestions, their coin badges, and the rows that hosts place them in.
#pragma once

#include "app/feedback/feedback_rewards.h"
#include "app/feedback/feedback_rules.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"

namespace Brackenhold::App {

class FeedbackButton final : public Component {
 public:
  FeedbackButton(Button& button, FeedbackSource source) : _button(button), _source(source) {}

 private:
  void OnActivated() override { _button.onClick.Add({this, &FeedbackButton::OnClick}); }
  void OnDeactivated() override { _button.onClick.Remove({this, &FeedbackButton::OnClick}); }
  void OnClick();

  Button& _button;
  FeedbackSource _source;
};

class WordSuggestionButton final : public Component {
 public:
  WordSuggestionButton(Button& button, FeedbackSource source) : _button(button), _source(source) {}

 private:
  void OnActivated() override { _button.onClick.Add({this, &WordSuggestionButton::OnClick}); }
  void OnDeactivated() override { _button.onClick.Remove({this, &WordSuggestionButton::OnClick}); }
  void OnClick();

  Button& _button;
  FeedbackSource _source;
};

/// In the settings' debug area: the rate-us prompt whatever its conditions say.
class RateUsDebugButton final : public Component {
 public:
  explicit RateUsDebugButton(Button& button) : _button(button) {}

 private:
  void OnActivated() override { _button.onClick.Add({this, &RateUsDebugButton::OnClick}); }
  void OnDeactivated() override { _button.onClick.Remove({this, &RateUsDebugButton::OnClick}); }
  static void OnClick();

  Button& _button;
};

/// The coins promised for a kind of feedback. Its own node stays active, so that it keeps listening.
class RewardBadge final : public Component {
 public:
  static constexpr std::string_view Term = "Feedback/RewardBadge";
  static constexpr std::string_view AmountParameter = "AMOUNT";

  struct Wiring {
    FeedbackRewardKind kind;
    Node& chip;
    LocalizedLabel& amount;
  };

  explicit RewardBadge(const Wiring& wiring) : _wiring(wiring) {}

  FeedbackRewardKind Kind() const { return _wiring.kind; }
  bool Shown() const { return _wiring.chip.IsActiveSelf(); }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void Refresh();

  Wiring _wiring;
};

/// Shows each row only while its service is on, and again when that changes.
class FeedbackEntries final : public Component {
 public:
  struct Wiring {
    Node& feedbackRow;
    Node& wordSuggestionRow;
  };

  explicit FeedbackEntries(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void RefreshSupportFeatures();

  Wiring _wiring;
};

/// The two rows, in a settings-style list, for a panel that offers feedback.
void AddFeedbackEntries(Node& list, FeedbackSource source);

}  // namespace Brackenhold::App
