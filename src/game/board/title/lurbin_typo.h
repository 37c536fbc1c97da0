// The game's display title as a row of letter blocks in the current language, which can jump one after another in a
// playful wave.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/ease.h"
#include "engine/scene/component.h"
#include "engine/ui/label.h"
#include "game/language/language_events.h"

namespace Brackenhold::Game::Board {

/// One block of the title: it shows one character. Its face jumps while the block keeps its place in the row.
class LurbinTypoLetter final : public Component {
 public:
  struct Wiring {
    Label& letterText;
    Node& face;
  };

  explicit LurbinTypoLetter(const Wiring& wiring) : _wiring(wiring) {}

  void SetLetter(char16_t letter);
  const std::string& Letter() const { return _wiring.letterText.Text(); }
  Node& Face() const { return _wiring.face; }

 private:
  Wiring _wiring;
};

class LurbinTypo final : public Component {
 public:
  struct Wiring {
    /// Holds the blocks in a row layout, which starts at the right in Persian.
    Node& parentBlock;
    std::function<LurbinTypoLetter&(Node& parent, int index)> blockTemplate;
    LanguageVariable* languageVariable = nullptr;
  };

  explicit LurbinTypo(const Wiring& wiring) : _wiring(wiring) {}

  /// The game's name, in the language of the language variable.
  std::string GetLoadingText() const;
  void CreateBlocks(int charsLength);
  void InitAnimation(const std::u16string& chars);
  void PlayHappyJumpAnimation();

  const std::vector<LurbinTypoLetter*>& Blocks() const { return _blocks; }

  float jumpDuration = 0.6f;
  float delayBetweenBlocks = 0.1f;
  int jumpCount = 1;
  float jumpHeight = 20;
  Ease jumpUpEase = Ease::OutBack;
  Ease jumpDownEase = Ease::OutBounce;
  bool enableScaling = true;
  float scaleMultiplier = 1.2f;
  float scaleDuration = 0.15f;
  Ease scaleEase = Ease::OutBack;
  int scaleLoops = 2;
  bool enableRotation = true;
  float minRotation = -5;
  float maxRotation = 5;
  float rotationDuration = 0.3f;
  Ease rotationEase = Ease::OutElastic;
  int rotationLoops = 2;
  bool useCustomCurve = false;
  Curve customCurve = Curve::EaseInOut(0, 0, 1, 1);
  bool autoPlayOnStart = true;

 private:
  void OnStarted() override;
  Routine AnimateBlocksSequentially();
  void Jump(LurbinTypoLetter& block) const;

  bool IsPersian() const;

  Wiring _wiring;
  std::vector<LurbinTypoLetter*> _blocks;
};

/// The title in coloured tiles of `tileSize`, on `parent`.
LurbinTypo& BuildLurbinTypo(Node& parent, float tileSize = 150);

}  // namespace Brackenhold::Game::Board
