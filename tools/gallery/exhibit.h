// The screens that the gallery shows. Each area lists its own in a file of exhibits/:
//
//   const Exhibits kBoard{
//       {"PauseView", [](Studio& studio) { studio.ShowPanel(LurbinPanelIds::PAUSEVIEW, PauseData{.level = 14}); }},
//   };
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "gallery/studio.h"

namespace Brackenhold::Gallery {

using Ui::LurbinPanelIds;
using Ui::MessagePopupIds;

/// Brings a screen to the state in which its picture is taken.
using Pose = void (*)(Studio& studio);

/// A friend's request and the toast of a friend action, shown together over whatever screen stands.
void ShowFriendBannerAndToast(Studio& studio);

class Exhibits {
 public:
  Exhibits(std::initializer_list<std::pair<const std::string, Pose>> exhibits) { List().insert(exhibits); }

  static const std::map<std::string, Pose>& All() { return List(); }

 private:
  static std::map<std::string, Pose>& List() {
    static std::map<std::string, Pose> list;
    return list;
  }
};

}  // namespace Brackenhold::Gallery
