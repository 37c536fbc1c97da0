// The views that the duels lobby shows in place of its list: the start of a new duel, the random search and the word
// picker, and the join-code form under the list. Their own screens build them; the lobby only switches between them.
// Each raises `CloseRequested` when it wants the list back.
#pragma once

#include <functional>

#include "duels/ui/duel_panel_data.h"
#include "engine/core/event.h"
#include "engine/scene/node.h"

namespace Brackenhold::Duels::Ui {

class IDuelLobbyView {
 public:
  virtual ~IDuelLobbyView() = default;
  /// The node the lobby makes active while the view is shown.
  virtual Node& ViewNode() = 0;
  virtual Event<>& CloseRequested() = 0;
};

class IDuelLobbyStart : public IDuelLobbyView {
 public:
  /// The player chose a random opponent.
  virtual Event<>& SearchRequested() = 0;
};

class IDuelLobbySearch : public IDuelLobbyView {
 public:
  virtual void BeginSearch() = 0;
  virtual void StopSearch() = 0;
};

class IDuelLobbyPicker : public IDuelLobbyView {
 public:
  virtual void Show(const DuelPickerRequest& request) = 0;
  virtual void Dismiss() = 0;
};

/// How the lobby builds the views it hosts, each under the node it is given; a view without a builder is left out.
struct DuelLobbyHosts {
  std::function<IDuelLobbyStart&(Node& parent)> start;
  std::function<IDuelLobbySearch&(Node& parent)> search;
  std::function<IDuelLobbyPicker&(Node& parent)> picker;
  /// The join-code form, which works by itself wherever it stands.
  std::function<void(Node& parent)> codeEntry;
};

}  // namespace Brackenhold::Duels::Ui
