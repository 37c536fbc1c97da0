// The sample of the older friends interface: the uuid field, its buttons, and the friends or the friends' board.
#include "samples/leaderboard/leaderboard_row.h"
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"
#include "samples/socialization/socialization_demo_handler.h"

namespace Brackenhold::Samples {

using namespace Ui::Kit;

// Creates the controls first and the handler last, because the handler's wiring refers to them.
void BuildFriendsScene(Node& root) {
  const SamplePage page = AddSamplePage(root, "Samples/Friends/Title");
  TextField& id = AddTextField(page.body, "IdInput", {.placeholder = "Samples/Friends/Uuid", .latinDigits = true});
  Node& change = AddButtonRow(page.body, "Change");
  Button& add = AddSampleButton(change, "AddButton", "Samples/Friends/Add");
  Button& remove = AddSampleButton(change, "RemoveButton", "Samples/Friends/Remove");
  Button& friends = AddSampleButton(change, "FriendsButton", "Samples/Friends/List");
  Node& board = AddButtonRow(page.body, "Board");
  Button& get = AddSampleButton(board, "GetLeaderboardButton", "Samples/Leaderboard/Get");
  // Made without a caption; the handler writes "Relative:Yes" or "Relative:No" into it when it
  // starts and on each press.
  Button& relative = AddCaptionButton(board, "SetRelativeButton", "").button;
  Label& header = AddLabel(page.rows, "HeaderText", {.type = Type::Heading, .align = Side::Start});
  // The rows get a column of their own below the header, so the handler can destroy and add rows
  // while the header keeps its place above them.
  Node& rows = AddColumn(page.rows, "FriendRows", {.spacing = Theme::kStep / 2});
  // Designated initializers must follow the order in which the wiring declares its fields. Those
  // not named here, such as LeaderboardID, score and resultCount, keep the wiring's defaults.
  root.AddChild("SocializationDemoHandler")
      .Add<Pelm::Socialization::Demo::SocializationDemoHandler>(
          {.friendRowTemplate = &Pelm::Socialization::Demo::BuildFriendRow,
           .leaderboardRowTemplate = &Pelm::Leaderboard::Demo::BuildLeaderboardRow,
           .rowsContainer = rows,
           .idInput = id,
           .addButton = add,
           .removeButton = remove,
           .friendsButton = friends,
           .getLeaderboardButton = get,
           .setRelativeButton = relative,
           .headerText = header,
           .statusText = page.status});
}

}  // namespace Brackenhold::Samples
