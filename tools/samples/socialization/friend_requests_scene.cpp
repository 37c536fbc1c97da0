// The sample of friend requests: the code field, its buttons, the four tabs and a row for each player of the list.
// The refresh button's row leaves room for the two buttons that the sample adds beside it.
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"
#include "samples/socialization/friend_requests_demo_handler.h"

namespace Brackenhold::Samples {

using namespace Ui::Kit;

void BuildFriendRequestsScene(Node& root) {
  const SamplePage page = AddSamplePage(root, "Samples/FriendRequests/Title");
  Label& header = AddLabel(page.body, "HeaderText", {.type = Type::Body, .align = Side::Start, .latinDigits = true});
  TextField& id = AddTextField(page.body, "IdInput", {.placeholder = "Samples/FriendRequests/Code"});
  Node& typed = AddButtonRow(page.body, "Typed");
  Button& send = AddSampleButton(typed, "SendRequestButton", "Samples/FriendRequests/Send");
  Button& block = AddSampleButton(typed, "BlockButton", "Samples/FriendRequests/Block");
  Button& copy = AddSampleButton(typed, "CopyCodeButton", "Samples/FriendRequests/CopyCode");
  // Two lists to a row, so that each tab's name and count read in full.
  Node& tabs = AddButtonRow(page.body, "Tabs");
  Button& friends = AddCaptionButton(tabs, "FriendsTab", "Friends").button;
  Button& incoming = AddCaptionButton(tabs, "IncomingTab", "Received").button;
  Node& moreTabs = AddButtonRow(page.body, "MoreTabs");
  Button& outgoing = AddCaptionButton(moreTabs, "OutgoingTab", "Sent").button;
  Button& blocked = AddCaptionButton(moreTabs, "BlockedTab", "Blocked").button;
  // Refresh, and the two buttons the handler adds beside it, two to a row.
  constexpr float kMoreButtonWidth = (kSwitcherColumns * kSwitcherButtonWidth - kSwitcherSpacing) / 2;
  Node& more = AddGrid(page.body, "More", 2, {kMoreButtonWidth, kSampleButtonHeight}, kSwitcherSpacing);
  Button& refresh = AddSampleButton(more, "RefreshButton", "Samples/FriendRequests/Refresh");
  root.AddChild("FriendRequestsDemoHandler")
      .Add<Pelm::Socialization::Demo::FriendRequestsDemoHandler>(
          {.rowTemplate = &Pelm::Socialization::Demo::BuildFriendRequestRow,
           .rowsContainer = page.rows,
           .idInput = id,
           .sendRequestButton = send,
           .blockButton = block,
           .friendsTab = friends,
           .incomingTab = incoming,
           .outgoingTab = outgoing,
           .blockedTab = blocked,
           .copyCodeButton = copy,
           .refreshButton = refresh,
           .headerText = header,
           .statusText = page.status,
           .buttonTemplate = &AddCaptionButton});
}

}  // namespace Brackenhold::Samples
