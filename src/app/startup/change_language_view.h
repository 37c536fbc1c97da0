// The question "which language?", asked at the first start and from the settings.
#pragma once

#include "engine/ui/button.h"
#include "game/records/language_type.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::App {

struct ChangeLanguageViewData {
  bool hasClose = false;
};

/// The close button, a tap beside the card and the back key close it only when the data asks for the close button: at
/// the first start there is no way around the question.
/// Once the question was answered, the language in use is marked, and choosing it again only closes the panel.
class ChangeLanguageView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& englishButton;
    Button& persianButton;
    /// On each button: shown while its language is the one the game is played in.
    Node& englishMark;
    Node& persianMark;
  };

  explicit ChangeLanguageView(const Wiring& wiring);

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void MarkLanguageInUse() const;

  void ChangeToEnglish() { ChangeTo(Game::LanguageType::English); }
  void ChangeToPersian() { ChangeTo(Game::LanguageType::Persian); }
  void ChangeTo(Game::LanguageType language);

  Wiring _wiring;
};

ChangeLanguageView& BuildChangeLanguageView(Node& parent);

}  // namespace Brackenhold::App
