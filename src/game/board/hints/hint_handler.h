// Carries out the two hint abilities of a round: reveal one letter of the hidden word, and take up to four letters
// that are not in it off the keyboard. It never takes payment: the ability button pays first and then asks. It keeps
// both abilities' availability current, which switches the buttons. In a duel the duel mode installs hooks with which
// the server decides what a hint brings.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/scene/component.h"
#include "game/board/hints/hint_events.h"
#include "game/modes/level_events.h"
#include "game/resources/resource_events.h"

namespace Brackenhold::Game::Board {

class HintHandler final : public Component {
 public:
  using RevealDone = std::function<void(std::optional<HintData>)>;
  using RemoveDone = std::function<void(std::vector<char16_t>)>;

  /// Installed and cleared together by the duel mode; they outlive every handler. Capture handles, not pointers.
  struct ExternalHooks {
    /// Replaces the local reveal, and is given the payment of the use in progress.
    std::function<void(const std::optional<ConsumeResourceModel>&, RevealDone)> ExternalReveal;
    /// Must also hold for the reveal to be available.
    std::function<bool()> ExternalRevealAllowed;
    std::function<void(const std::optional<ConsumeResourceModel>&, RemoveDone)> ExternalRemove;
    std::function<bool()> ExternalRemoveAllowed;
    /// Read by the buttons: the next use is already paid.
    std::function<bool()> ExternalRevealPrepaid;
    std::function<bool()> ExternalRemovePrepaid;
  };

  static const ExternalHooks& External() { return *external; }
  static void SetExternal(ExternalHooks hooks) { *external = std::move(hooks); }
  /// Tells every active handler to evaluate both abilities again.
  static PerRun<Event<>> ExternalAvailabilityChanged;
  static void RefreshExternalAvailability() { ExternalAvailabilityChanged->Raise(); }

  /// Raises the try-using event with the payment known to whatever it reaches, and then forgets it again.
  static void Use(std::optional<ConsumeResourceModel> payment, const std::function<void()>& raise);
  static const std::optional<ConsumeResourceModel>& PaymentInUse() { return *_paymentInUse; }

  void RevealOneLetter(const Handle<Node>& vfxOrigin);
  void RemoveSomeLetters(const Handle<Node>& vfxOrigin);
  /// Each raises its toggle event with the answer.
  bool IsRevealLetterHintAvailable();
  bool IsRemoveLettersHintAvailable();

 private:
  static constexpr char16_t kKnownMarker = u'1';
  static constexpr int kMaxRemovedLetters = 4;

  static PerRun<ExternalHooks> external;
  static PerRun<std::optional<ConsumeResourceModel>> _paymentInUse;

  void OnActivated() override;
  void OnDeactivated() override;

  void ObservePlayerGuess(const GuessFeedback& feedback);
  void ListenToLoadLevel(const LoadLevelDataModel& level);
  void OnExternalAvailabilityChanged();
  void OnInputToggle(bool isOn);
  void EvaluateBoth();

  /// Outside duels, the answer as guesses are compared with it.
  static std::u16string HiddenWord();
  std::vector<char16_t>& RevealedLetters();
  void MarkAlreadyKnownRevealPositions();
  static bool IsKnownFromSave(int position);
  static bool IsPositionAlreadyGuessed(const LevelSaveDataModel& save, int position);
  std::vector<int> CollectRevealCandidates();
  std::vector<char16_t> CollectRemoveCandidates() const;
  void Mark(int position);

  void PublishExternalReveal(const std::optional<HintData>& hint);

  /// One entry per position; a known one holds `kKnownMarker`. None until needed after a level load.
  std::optional<std::vector<char16_t>> _revealedLetters;
  /// The level's own save, so that letters appended to it later are seen here too.
  std::shared_ptr<LevelSaveDataModel> _save;
};

}  // namespace Brackenhold::Game::Board
