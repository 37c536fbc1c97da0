// The base of every full-screen panel and modal popup. It stands on the root node of the screen's template.
//
//   class PauseView final : public VexaPanel {
//    public:
//     struct Wiring { PanelFrame frame; Button& homeButton; };
//     explicit PauseView(const Wiring& wiring) : VexaPanel(LurbinPanelIds::PAUSEVIEW, wiring.frame), _wiring(wiring) {}
//
//    private:
//     void OnPanelShow(const PanelData& data) override;
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/sound_clip.h"
#include "engine/scene/component.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::inline Engine {
class Button;
class Group;
}  // namespace Brackenhold::inline Engine

namespace Brackenhold::Ui {

class ExtendedButton;
class IPanelTransitionComponent;

/// What every panel may have around its content. Whatever is left out is skipped.
struct PanelFrame {
  /// The content, made active before the show transition.
  Node* rootBlock = nullptr;
  /// Used, when there is a `canvasGroup`, in place of the transition on the panel's own node.
  IPanelTransitionComponent* customTransitionComponent = nullptr;
  Button* closeButton = nullptr;
  /// The dimmed background.
  ExtendedButton* overlayButton = nullptr;
  bool sendsDesignEvents = true;
  SoundClip showAudioClip;
  SoundClip hideAudioClip;
  /// Holding the overlay fades the panel away, to look at what lies behind. Needs `canvasGroup`.
  bool holdOverlayToDisappear = false;
  /// Also lets the back key close the panel.
  bool clickOverlayToClose = false;
  Node* holdToDisappearText = nullptr;
  Group* canvasGroup = nullptr;
};

/// A subclass that overrides one of the component hooks below calls the base hook too.
class VexaPanel : public Component {
 public:
  const std::string& PanelId() const { return _panelId; }
  /// The name in the open and close design events.
  virtual std::string analyticsName() const { return _panelId; }

  /// Whatever acts on the back key asks the one and calls the other, so that a press closes one thing.
  static bool EscapeConsumedThisFrame();
  static void ConsumeEscape();

  /// What the close button, the overlay and the back key call.
  virtual void Hide() { RequestClose(); }
  void RequestClose() const;
  /// From the start of its hide: an instance that is going may stand beside a new one of the same panel.
  bool IsLeaving() const { return _isLeaving; }
  virtual void Disappear() { FadeTo(0); }
  virtual void Appear() { FadeTo(1); }

  void SetTransitionComponent(IPanelTransitionComponent* component) { _transitionComponent = component; }

  // For the panel manager. A show completes once, and never before `OnPanelShow` has returned.
  virtual void OnShow(const PanelData& data, Callback onComplete);
  /// For a show readied unseen, before the panel is activated out of sight: until its show it leaves the back key to
  /// the screen that the player sees.
  void BeginReadying() { _isReadying = true; }
  /// Then sets it up for `data` ahead, so that its show only shows it.
  void Prepare(const PanelData& data);
  virtual void OnHide(Callback onComplete);
  /// Another panel covers this one, which stays active and visible.
  virtual void OnPause() {}
  virtual void OnResume() {}

 protected:
  /// A panel's tick hears the back key, which comes with a frame; a panel that also watches the clock asks for a
  /// frame at its next change with `WakeIn`.
  VexaPanel(std::string_view panelId, const PanelFrame& frame) : _panelId(panelId), _frame(frame) {
    TickOnlyInFramesThatRun();
  }

  virtual void OnPanelShow(const PanelData& /*data*/) {}
  virtual void OnPanelHide() {}
  virtual void OnShowTransitionComplete() {}

  void OnCreated() override { InitializeTransition(); }
  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;
  void OnDestroyed() override;

  const PanelFrame& Frame() const { return _frame; }
  /// For a panel that may be left only at some showings, such as a question that must be answered once.
  void SetClickOverlayToClose(bool closes);
  void InitializeTransition();
  void SendDesignEvent(std::string panelStatus) const;
  /// Without a transition, both call back at once.
  void PlayShowTransition(Callback onComplete);
  void PlayHideTransition(Callback onComplete);

 private:
  void FadeTo(float opacity);

  std::string _panelId;
  PanelFrame _frame;
  IPanelTransitionComponent* _transitionComponent = nullptr;
  bool _isLeaving = false;
  bool _isReadying = false;
  bool _isPrepared = false;
};

/// A panel together with the data to show it with.
struct PanelRequest {
  Handle<VexaPanel> Panel;
  PanelData Data;
};

}  // namespace Brackenhold::Ui
