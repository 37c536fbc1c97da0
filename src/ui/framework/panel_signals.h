// How anything asks the scene's panel manager to show or hide a screen by its id.
//
//   PanelSignals::ShowPanel->Dispatch({LurbinPanelIds::CONFIRMVIEW, ConfirmViewPanelData{...}});
//   PanelSignals::HidePanel->Dispatch({LurbinPanelIds::CONFIRMVIEW});
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/scene/node.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/message_popup_ids.h"
#include "ui/framework/panel_data.h"
#include "ui/framework/signal.h"

namespace Brackenhold::Ui {

class VexaPanel;

enum class PanelShowMode {
  /// At once, over whatever is there.
  Stack = 0,
  /// A panel waits until no other is shown, a popup for the running transition, a message popup for the queued one.
  Queue = 1,
  Instant = 2,
  /// Takes away all panels, or all message popups, and drops the queued requests without their callbacks.
  Replace = 3,
};

/// `Pop` hides the front one whatever its id; all the others hide by id.
enum class PanelHideMode { Default = 0, Stack = 1, Queue = 2, Instant = 3, Pop = 4, Replace = 5 };

struct PanelShowRequest {
  PanelShowRequest(std::string_view id, PanelData showData = {}, PanelShowMode showMode = PanelShowMode::Stack,
                   Callback onShown = {})
      : panelId(id), data(std::move(showData)), mode(showMode), onComplete(std::move(onShown)) {}

  std::string panelId;
  PanelData data;
  PanelShowMode mode;
  /// Called when the show has completed, or at once when it cannot be carried out.
  Callback onComplete;
  /// For a screen that the game opens by itself, never for one a tap opens: it is built, set up with its data and
  /// laid out, and its textures painted, out of sight over the next few frames, and then shown in a frame that only
  /// shows it, so that no frame pays for all of that at once. Meanwhile it counts as showing.
  bool readiesUnseen = false;
};

struct PanelHideRequest {
  PanelHideRequest(std::string_view id, PanelHideMode hideMode = PanelHideMode::Stack, Callback onHidden = {})
      : panelId(id), mode(hideMode), onComplete(std::move(onHidden)) {}

  std::string panelId;
  PanelHideMode mode;
  /// Called when the hide has completed, or at once when there is nothing to hide.
  Callback onComplete;
};

struct ShowPopupMessageRequest {
  ShowPopupMessageRequest(std::string_view id, PanelData showData, Handle<Node> start = {}, Callback onDone = {})
      : ShowPopupMessageRequest(id, std::move(showData), std::move(start), PanelShowMode::Stack, std::move(onDone)) {}
  ShowPopupMessageRequest(std::string_view id, PanelData showData, Handle<Node> start, PanelShowMode showMode,
                          Callback onDone = {})
      : popupId(id),
        data(std::move(showData)),
        startTransform(std::move(start)),
        mode(showMode),
        onComplete(std::move(onDone)) {}

  std::string popupId;
  PanelData data;
  /// Where the popup is placed; without one it stays where its template puts it.
  Handle<Node> startTransform;
  PanelShowMode mode;
  /// Called when the popup has finished or was replaced, or at once when the id has no template.
  Callback onComplete;
};

namespace PanelSignals {

inline PerRun<Signal<PanelShowRequest>> ShowPanel;
inline PerRun<Signal<PanelHideRequest>> HidePanel;
/// Popups stand in front of all panels and have a stack and a queue of their own.
inline PerRun<Signal<PanelShowRequest>> ShowPopup;
inline PerRun<Signal<PanelHideRequest>> HidePopup;
inline PerRun<Signal<ShowPopupMessageRequest>> ShowPopupMessage;
inline PerRun<Signal<>> HideAllPopups;
/// Hands the manager a panel that was built with the scene.
inline PerRun<Signal<VexaPanel*>> RegisterPanel;
inline PerRun<Signal<std::string>> UnregisterPanel;
inline PerRun<Event<std::string>> PanelCloseRequested;

}  // namespace PanelSignals
}  // namespace Brackenhold::Ui
