// The word picker: in the pick phase of a round the player chooses the word the opponent must guess, one of the four
// words the server drew (Easy to VeryHard) or a word of their own (Custom). The harder tiers open after rounds played
// together and cost coins, and the offers can be drawn again for coins. A tap sends the word at once.
//
// It is one content component, shown inline in the lobby or alone in "DuelPickerView". Every answer that arrives
// after its session ended is dropped, except that coins already taken for it are refunded or kept.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "duels/core/duel_records.h"
#include "duels/ui/duel_panel_data.h"
#include "duels/ui/views/duel_lobby_hosted.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Brackenhold::inline Engine {
class Button;
class Label;
class LocalizedLabel;
class Mask;
class Picture;
class TextField;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::Duels {
class WordPackDuelWordSource;
}

namespace Brackenhold::Duels::Ui {

class WordSelectorButton;

class DuelWordPickerContent final : public Component, public IDuelLobbyPicker {
 public:
  struct Wiring {
    /// The recipient line, "Duels/Picker/ForWhoeverJoins" until there is an opponent.
    LocalizedLabel& forParams;
    /// "Duels/Picker/YouArePlauingWith", over the opponent's name.
    Node* playingWith = nullptr;
    Picture* opponentAvatar = nullptr;
    WordSelectorButton& easy;
    WordSelectorButton& medium;
    WordSelectorButton& hard;
    WordSelectorButton& veryHard;
    Label* veryHardPrice = nullptr;
    WordSelectorButton& customSelector;
    TextField& customInput;
    Button& refreshButton;
    Label* refreshPrice = nullptr;
    Node& loading;
    LocalizedLabel& loadingLabel;
    /// The typing overlay; the picker builds a plain one when the layout gives none.
    Node* customOverlay = nullptr;
    Node* customOverlaySlot = nullptr;
    Button* customOverlaySend = nullptr;
    Button* customOverlayClose = nullptr;
    /// Calls `Close`.
    Button* closeButton = nullptr;
    /// Unrolls upwards from its bottom edge when the picker shows. It stands in its parent by anchors and offsets.
    Node* revealRoot = nullptr;
    bool animateReveal = true;
    float revealDuration = 0.35f;
  };

  static constexpr double WrongLetterToastGap = 2.0;
  static constexpr std::u32string_view PersianAlphabet =
      U"\u0622\u0627\u0628\u067E\u062A\u062B\u062C\u0686\u062D\u062E\u062F\u0630\u0631\u0632\u0698\u0633\u0634\u0635"
      U"\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u06A9\u06AF\u0644\u0645\u0646\u0648\u0647\u06CC\u0626";

  explicit DuelWordPickerContent(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  void Show(const DuelPickerRequest& request) override { Show(std::optional(request)); }
  /// Without a request: no match, no offers.
  void Show(std::optional<DuelPickerRequest> request);
  /// Ends the session; the request's `OnDone` runs unless a word was sent.
  void Dismiss() override;
  /// Asks the host to close the picker, then dismisses it.
  void Close();
  /// The host closes the picker when it asks.
  Event<>& CloseRequested() override { return _closeRequested; }
  Node& ViewNode() override { return GetNode(); }

  void Select(Core::DuelTier tier);
  void SelectCustomOffer();
  void Send();
  void Refresh();
  void DoneTyping();

  bool IsShowing() const { return _showing; }
  bool IsBusy() const { return _busy; }
  bool CustomOverlayOpen() const { return _rowParent != nullptr; }
  Core::DuelTier Tier() const { return _tier; }
  const std::optional<Core::DuelOffers>& Offers() const { return _offers; }
  const std::optional<Core::DuelMatch>& Match() const { return _match; }

  // The rules, without a screen.
  /// The picking is over for this answer: the match ended or is no longer in the player's pick phase.
  static bool PickingIsOver(const Core::DuelMatchResult* result);
  static std::string NotSentTerm(const Core::DuelMatchResult& result, int paid);
  static bool ShouldRetrySend(const Core::DuelMatchResult* result);
  /// The character as it is kept in a custom word of that language, or 0 when it cannot be.
  static char32_t CustomCharacter(char32_t c, std::string_view language);
  /// The same, with the wrong-letter toast at most once in `WrongLetterToastGap` for all pickers.
  static char32_t TypedCharacter(char32_t c, std::string_view language);
  static char32_t TypedCharacter(char32_t c, std::string_view language, double now);
  /// The word list of that length, made once for the run.
  static WordPackDuelWordSource& DictionaryFor(int length);

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;
  /// Its tick runs in the frames that run; the overlay's opening and the field's refocus that wait ask for theirs.
  void WakeForWhatIsDue();

  bool IsCurrent(int session) const;
  int WordLength() const;
  std::string Language() const;
  std::optional<std::string> WordFor(Core::DuelTier tier) const;
  void Render();
  void ShowOffer(WordSelectorButton& offer, Core::DuelTier tier, bool locked, int rounds, std::optional<int> price);
  void TakeMatch(const Core::DuelMatchResult& result);
  void Finish(const std::function<void()>& onDone);

  Task<> Load(int session, Core::DuelMatch match);
  void Spent(bool ok, int session, std::string word, Core::DuelTier tier, int paid, Core::DuelMatch match);
  Task<> SendAsync(std::string word, Core::DuelTier tier, int paid, int session, Core::DuelMatch match);
  void Refreshed(bool ok, int session, int paid, Core::DuelMatch match);
  Task<> RefreshAsync(int paid, int session, Core::DuelMatch match);
  void Fail(const std::exception_ptr& error, int paid, std::string_view source, int session);

  void OnCustomTyped(char32_t& c);
  /// The custom input was chosen or changed: the Custom tier is; the text itself is read when sending.
  void SelectCustom(std::string text);
  void OnCustomSubmitted(std::string text);
  void OnCustomFocused();
  void SelectEasy() { Select(Core::DuelTier::Easy); }
  void SelectMedium() { Select(Core::DuelTier::Medium); }
  void SelectHard() { Select(Core::DuelTier::Hard); }
  void SelectVeryHard() { Select(Core::DuelTier::VeryHard); }
  void OpenCustomOverlay();
  bool EnsureCustomOverlay();
  void WireCustomOverlayBackdrop();
  void CloseCustomOverlay();
  void PlayReveal();
  void ShowRevealed(float shown);
  void RestoreLayout();

  Wiring _wiring;
  Event<> _closeRequested;
  std::optional<DuelPickerRequest> _request;
  std::optional<Core::DuelMatch> _match;
  std::optional<Core::DuelOffers> _offers;
  Core::DuelTier _tier = Core::DuelTier::None;
  bool _busy = false;
  bool _sendingWord = false;
  bool _sent = false;
  int _session = 0;
  bool _showing = false;

  Tween _reveal;
  Mask* _revealMask = nullptr;
  Vec2 _originalOffsetMin{0};
  Vec2 _originalOffsetMax{0};
  bool _revealing = false;

  Node* _rowParent = nullptr;
  int _rowSibling = 0;
  Node* _rowPlaceholder = nullptr;
  Vec2 _rowAnchorMin{0};
  Vec2 _rowAnchorMax{0};
  Vec2 _rowPivot{0};
  Vec2 _rowPosition{0};
  Vec2 _rowSize{0};
  bool _overlayBuilt = false;
  bool _overlayOwn = false;
  double _refocusAt = -1;
  double _openOverlayAt = -1;
  bool _disabling = false;
  bool _restorePending = false;
};

}  // namespace Brackenhold::Duels::Ui
