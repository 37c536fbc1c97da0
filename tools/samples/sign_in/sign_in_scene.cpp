// The sign-in test screen: the button, the account's picture, name and id, the failure's type and message, and the
// spinner while the picture downloads.
#include "engine/storage/settings.h"
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"
#include "samples/sign_in/sample_ui.h"

namespace Brackenhold::Samples {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kAvatarSize = 240;

/// The Android client of Google among the parties this build links.
std::string AndroidGoogleClient() {
  // The first entry that matches both fields wins. The comparison is exact, so "android" or
  // "Google" would not match.
  for (const Json& entry : Settings::Section("third_parties").Items()) {
    if (entry["platform"].ToString() == "Android" && entry["thirdParty"].ToString() == "google") {
      return entry["clientId"].ToString();
    }
  }
  // With no such entry the scene is still built, and SampleUI receives an empty client id.
  return {};
}

// The Group sits on the column's own node, so whatever is added under that node shows and hides
// with it.
Group& AddGroup(Node& parent, std::string name) {
  Node& node = AddColumn(parent, std::move(name), {.spacing = kStep / 2});
  return node.Add<Group>();
}

}  // namespace

void BuildSignInScene(Node& root) {
  const SamplePage page = AddSamplePage(root, "Samples/SignIn/Title");
  Button& signIn = AddSampleButton(page.body, "SignInButton", "Samples/SignIn/Button");
  // The three groups share the scrolling list under the status line and stand in the order they
  // are added: account, failure, spinner. None is hidden here, because SampleUI hides them all
  // when it is created.
  Group& user = AddGroup(page.rows, "UserGroup");
  Picture& avatar = AddPicture(user.GetNode(), Art::kAvatarDefault, kAvatarSize);
  Label& name = AddSampleText(user.GetNode(), "NameText", Type::Heading);
  // Wired below as m_email, which SampleUI fills with the account's id.
  Label& id = AddSampleText(user.GetNode(), "IdText", Type::Body);
  Group& failure = AddGroup(page.rows, "ExceptionGroup");
  Label& type = AddSampleText(failure.GetNode(), "ExceptionTypeText", Type::Heading);
  Label& message = AddSampleText(failure.GetNode(), "ExceptionMessageText");
  Group& loading = AddGroup(page.rows, "LoadingGroup");
  AddSpinner(loading.GetNode());
  // Added last, since its Wiring takes references to the parts above. They all live under `root`,
  // as it does, so a part added elsewhere would have to outlive this component.
  root.AddChild("SampleUI")
      .Add<SampleUI>({.OathClientID = AndroidGoogleClient(),
                      .m_button = signIn,
                      .m_userGroup = user,
                      .m_avatar = avatar,
                      .m_email = id,
                      .m_name = name,
                      .m_excepetionGroup = failure,
                      .m_excepetionType = type,
                      .m_excepetionMessage = message,
                      .m_loading = loading});
}

}  // namespace Brackenhold::Samples
