// The remote-config sample: the developer-mode switch with its label, the fetch button and the fetched text.
#include "samples/remote_config/remote_config_demo_handler.h"
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"

namespace Brackenhold::Samples {

// The controls are made before the handler because its Wiring holds references to them. They all
// stand under `root`, as the handler does.
void BuildRemoteConfigScene(Node& root) {
  const SamplePage page = AddSamplePage(root, "Samples/RemoteConfig/Title");
  Node& buttons = AddButtonRow(page.body, "Buttons");
  // The caption starts empty: its label is passed on as setDevText, so the text is left to the
  // handler.
  const Ui::Kit::TextButtonParts setDev = AddCaptionButton(buttons, "SetDevButton", "");
  Button& fetch = AddSampleButton(buttons, "FetchButton", "Samples/RemoteConfig/Fetch");
  // The fetched text goes to the page's status label, which wraps inside the scrolling output
  // list.
  root.AddChild("RemoteConfigDemoHandler")
      .Add<Pelm::RemoteConfig::Demo::RemoteConfigDemoHandler>({.setDevButton = setDev.button,
                                                               .setDevText = setDev.text.GetLabel(),
                                                               .fetchedDataText = page.status,
                                                               .fetchButton = fetch});
}

}  // namespace Brackenhold::Samples
