// The account-linking sample: the status line, the four buttons and the parties that this build can link.
#include "engine/storage/settings.h"
#include "samples/linking/third_party_auth_example.h"
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"

namespace Brackenhold::Samples {

namespace Linking = Pelm::Core::User::ThirdPartyAuthentication;

namespace {

// Turns each entry of the "third_parties" settings section into one record, in the section's
// order. Nothing is filtered or merged here: two entries for one party give two records, and a
// section without entries gives an empty list.
std::vector<Linking::Data::ThirdPartySettings> ThisBuildsParties() {
  std::vector<Linking::Data::ThirdPartySettings> settings;
  for (const Json& entry : Settings::Section("third_parties").Items()) {
    settings.push_back(Linking::Data::ThirdPartySettings::FromJson(entry));
  }
  return settings;
}

}  // namespace

// The component comes last, since its wiring refers to the status line and buttons built before
// it. Which buttons can be pressed isn't decided here; the component sets that from the stored
// links when it is created.
void BuildLinkingScene(Node& root) {
  const SamplePage page = AddSamplePage(root, "Samples/Linking/Title");
  Node& links = AddButtonRow(page.body, "LinkButtons");
  Button& google = AddSampleButton(links, "LinkGoogleButton", "Samples/Linking/LinkGoogle");
  Button& apple = AddSampleButton(links, "LinkAppleButton", "Samples/Linking/LinkApple");
  Node& others = AddButtonRow(page.body, "OtherButtons");
  Button& unlink = AddSampleButton(others, "UnlinkButton", "Samples/Linking/Unlink");
  Button& list = AddSampleButton(others, "GetAllLinksButton", "Samples/Linking/GetAllLinks");
  // The parties are read once, while the scene is built, and the component keeps its own copy of
  // the list.
  root.AddChild("ThirdPartyAuthExample")
      .Add<Linking::Demo::ThirdPartyAuthExample>({.statusText = page.status,
                                                  .linkGoogleButton = google,
                                                  .linkAppleButton = apple,
                                                  .unlinkButton = unlink,
                                                  .getAllLinksButton = list,
                                                  .mySettings = ThisBuildsParties()});
}

}  // namespace Brackenhold::Samples
