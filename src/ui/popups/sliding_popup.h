// The base of the message popups that slide in at the top of the screen, wait, and slide out again. Those of different
// kinds that stand at the top together, as a toast shown beside a friend's banner, rest one below the other, the
// earlier on top.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/localization/localized_label.h"
#include "engine/tween/tween.h"
#include "engine/ui/group.h"
#include "ui/framework/message_popup.h"

namespace Brackenhold::Ui {

class SlidingPopup : public MessagePopup {
 public:
  struct Wiring {
    Node& rootBlock;
    Group& canvasGroup;
    LocalizedLabel& messageLocalize;
    /// Where it rests on a screen without a notch.
    Vec2 targetPosition{0};
    /// Off the screen.
    Vec2 startPosition{0};
  };

  /// Wherever it was asked for, it comes from the top.
  void SetPosition(Vec2 /*worldPosition*/) override { RootBlock().SetPosition(_wiring.startPosition); }
  void AnimateToHide() override;
  /// Slides out at once from wherever it stands, as when what it told of is already in front of the player.
  void Leave();
  /// Where it rests while it comes in or stays; none once it leaves, so that a later one may take its place.
  const std::optional<Vec2>& Rest() const { return _rest; }
  void ShowMessagePopup() { AnimateToHide(); }

 protected:
  SlidingPopup(std::string_view panelId, const Wiring& wiring)
      : MessagePopup(panelId, wiring.rootBlock), _wiring(wiring) {}

  /// Shows the term, or without one the plain text.
  void SetMessage(const std::string& term, const TermParameters& parameters, const std::string& plainText) const;
  void SetHideDelay(float seconds) { _hideDelay = seconds; }
  /// Fades the banner in.
  void DoInitClipMast() const;
  /// At the top, below the notch and below the top bars in sight: where it rests when no other sliding popup stands
  /// there.
  Vec2 TopRest() const;
  /// A place of its own to rest instead of the top, if it has one: it then neither rests below the others nor makes
  /// a later one rest below it.
  virtual std::optional<Vec2> OwnRest() const { return std::nullopt; }
  Label& MessageLabel() const { return _wiring.messageLocalize.GetLabel(); }

 private:
  Tween SlideIn();
  Tween SlideOut();
  /// Below the notch, and below every sliding popup shown before this one that still stands at the top.
  Vec2 RestBelowTheOthers() const;
  /// Tells the marked message where its foot will stand once it has slid in.
  void TellWhereItRests() const;

  Wiring _wiring;
  float _hideDelay = 1.5f;
  Vec2 _slideFrom{0};
  std::optional<Vec2> _rest;
  bool _leaving = false;
};

/// The cream banner that a sliding popup moves, at the top of `root`, off the screen; its contents go in `banner`.
struct SlidingBanner {
  Node& banner;
  Group& canvasGroup;
  Vec2 targetPosition;
  Vec2 startPosition;
};
SlidingBanner AddSlidingBanner(Node& root);

}  // namespace Brackenhold::Ui
