// The two hint buttons: the lamp reveals a letter, the dart takes letters that are not in the word off the keyboard.
// Each pays first, from stock or with coins, and then asks the hint handler for its hint.
#pragma once

#include <optional>
#include <string>

#include "game/board/buttons/ability_button.h"
#include "game/board/hints/hint_events.h"
#include "meta/tutorial/hooks/tutorial_id.h"

namespace Brackenhold::Game::Board {

class HintButton : public AbilityButton {
 public:
  Node& BusyAnchor() const override { return GetButton().GetNode(); }
  void EconomyCallback(bool isSuccessful, const ConsumeResourceModel& payment);

 protected:
  struct Kind {
    /// Asks the hint handler for the hint; the payload is where its effect starts.
    GameEventTransform& request;
    GameEventBool& availability;
    std::string source;
    Meta::Tutorial::TutorialAbilityType tutorialAbility;
    /// Whether a duel has already paid for the next use.
    bool (*isPrepaid)();
  };

  HintButton(const Parts& parts, const Kind& kind) : AbilityButton(parts), _kind(kind) {}

 private:
  void OnCreated() override;
  void OnClick() override;
  void RequestHint(std::optional<ConsumeResourceModel> payment);

  Kind _kind;
};

class RevealLetterHintButton final : public HintButton {
 public:
  explicit RevealLetterHintButton(const Parts& parts)
      : HintButton(parts, {*onTryUsingRevealLetterHint, *onRevealLetterStatusToggled, "RevealLetterHintButton",
                           Meta::Tutorial::TutorialAbilityType::Lamp, &IsPrepaid}) {}

 private:
  static bool IsPrepaid();
};

class RemoveLettersHintButton final : public HintButton {
 public:
  explicit RemoveLettersHintButton(const Parts& parts)
      : HintButton(parts, {*onTryUsingRemoveLettersHint, *onRemoveLettersStatusToggled, "RemoveLettersHintButton",
                           Meta::Tutorial::TutorialAbilityType::Dart, &IsPrepaid}) {}

 private:
  static bool IsPrepaid();
};

}  // namespace Brackenhold::Game::Board
