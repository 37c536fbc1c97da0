// One fresh run of the engine, in one language and one window, in which a screen is posed and photographed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "drive/driver.h"
#include "engine/render/image.h"
#include "game/records/language_type.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Gallery {

/// It starts with an empty stage under the game's panels, unless `PlayGame` comes first.
class Studio : public Drive::Driver {
 public:
  Studio(const std::filesystem::path& folder, Game::LanguageType language, Vec2 windowSize);

  bool IsPersian() const { return _language == Game::LanguageType::Persian; }
  /// For sample data that differs by language.
  std::string Pick(std::string english, std::string persian) const { return IsPersian() ? persian : english; }
  /// The vendors' screens (ads, the privacy form, the system's sheets) speak the phone's language, whatever the game's:
  /// this makes the phone's the picture's.
  void SpeakOnThePhone() const;

  /// Runs the whole game instead, against a local backend, for the driver to play to the screen. The language is
  /// already chosen; other preferences can still be written.
  void PlayGame() { device.otherPlan.reset(); }
  /// Plays the game to the menu of a player who has answered the language question and heard the welcome, and who has
  /// taken the day's reward unless the exhibit stored another.
  void PlayToMenu();
  /// The same, as a player at that Journey level who has seen every lesson and the news of the features that opened
  /// on the way (`announced`, the stored list of their numbers), which would otherwise stand over the screen.
  void PlayToMenuAtLevel(int journeyLevel, std::string_view announced);
  /// What a player at Journey level 8 has been told of: Marathon, daily challenge, shop, free coins, daily reward,
  /// mosaic, wheel and duels.
  static constexpr std::string_view kAnnouncedAtLevelEight = "[1,2,3,7,8,10,11,12]";

  /// A node over the night sky and behind the game's panels, for loose pieces and the managers that a screen needs.
  Node& Stage();

  // These return once the screen has settled.
  void ShowPanel(std::string_view id, Ui::PanelData data = {});
  void ShowPopup(std::string_view id, Ui::PanelData data = {});
  /// Returns `seconds` into the message's short life.
  void ShowMessage(std::string_view id, Ui::PanelData data, double seconds = 0.8);
  void Tap(std::string_view nameOrText);

  Image Photograph();
  /// What a player would notice: missing terms and glyphs, overflowing labels, exceptions.
  static std::vector<std::string> Flaws();

 private:
  void Show(Ui::Signal<Ui::PanelShowRequest>& signal, std::string_view id, Ui::PanelData data);

  Game::LanguageType _language;
};

}  // namespace Brackenhold::Gallery
