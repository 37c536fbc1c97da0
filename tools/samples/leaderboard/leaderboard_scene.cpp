// The leaderboard sample: the player's line, the three buttons and the board's rows.
#include "samples/leaderboard/leaderboard_demo_handler.h"
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"

namespace Brackenhold::Samples {

// The views are built first and the handler last, because its wiring holds references to the
// labels, buttons and row container made here.
void BuildLeaderboardScene(Node& root) {
  const SamplePage page = AddSamplePage(root, "Samples/Leaderboard/Title");
  Label& yourScore = AddSampleText(page.body, "YourScore", Ui::Kit::Type::Body);
  Node& buttons = AddButtonRow(page.body, "Buttons");
  Button& get = AddSampleButton(buttons, "GetLeaderboardButton", "Samples/Leaderboard/Get");
  Button& remove = AddSampleButton(buttons, "DeleteScoreButton", "Samples/Leaderboard/Delete");
  // The handler writes this caption from its own mode at start and after each switch.
  Button& relative = AddCaptionButton(page.body, "SetRelativeButton", "").button;
  // Score, result count and board id aren't named below, so they keep the defaults of Wiring: 100,
  // 100 and "demo_dec_manual".
  root.AddChild("LeaderboardDemoHandler")
      .Add<Pelm::Leaderboard::Demo::LeaderboardDemoHandler>(
          {.setRelativeButton = relative,
           .leaderboardRowTemplate = &Pelm::Leaderboard::Demo::BuildLeaderboardRow,
           .yourScore = yourScore,
           .resultText = page.status,
           .leaderboardContainer = page.rows,
           .deleteScoreButton = remove,
           .getLeaderboardButton = get});
}

}  // namespace Brackenhold::Samples
