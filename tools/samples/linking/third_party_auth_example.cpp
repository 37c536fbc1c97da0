/*
 * Runs account linking in two stages: the backend services start first, and their ready event then
 * starts social authentication with the wired parties. Button presses only send a request and
 * write a status; the answers come back through the shared Social events, whose handlers write the
 * result. The links stored in LinkingPrefs, not the answers themselves, decide which buttons are
 * enabled. Listeners are added in three places, at creation, at activation and when the services
 * become ready, and are all taken off at deactivation.
 */
#include "samples/linking/third_party_auth_example.h"

#include <fmt/format.h>

#include "backend/core/pelm_services.h"
#include "backend/core/third_party/linking_prefs.h"
#include "samples/token_mask.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::Demo {
namespace {

namespace Social = SocialAuthentication;

/// The answer as compact JSON with the names of its record, every token in it masked.
template <class Answer>
std::string AnswerText(const Answer& answer) {
  // Masking works on the JSON before it is dumped, so the unmasked answer is never turned into
  // text here.
  return Samples::MaskLinkTokens(ToJson(answer)).Dump();
}

/// The exception's kind and its message, as a full description names them.
std::string Describe(const PelmException& exception) {
  return fmt::format("PelmException ({}): {}", EnumName(exception.ErrorCode), exception.what());
}

}  // namespace

void ThirdPartyAuthExample::OnCreated() {
  // Comes first because OnPelmServicesReady may run within this method and replace the text.
  SetStatus("Initializing Pelm SDK...");
  PelmServices::OnServicesReady->Add({this, &ThirdPartyAuthExample::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Add({this, &ThirdPartyAuthExample::OnPelmServicesInitializationFailed});
  if (PelmServices::Ready()) {
    OnPelmServicesReady();
  } else {
    PelmServices::InitializeAsync();
  }
  for (auto& [button, listener] : ButtonListeners()) button->onClick.Add(listener);
  // Sets the buttons from the stored links right away, without waiting for either start-up stage
  // to finish.
  UpdateButtons();
}

// The one list serves both adding and removing, so the pairs can't drift apart; a new button needs
// an entry only here.
std::vector<std::pair<Button*, Callback>> ThirdPartyAuthExample::ButtonListeners() {
  return {{&_wiring.linkGoogleButton, {this, &ThirdPartyAuthExample::LinkGoogle}},
          {&_wiring.linkAppleButton, {this, &ThirdPartyAuthExample::LinkApple}},
          {&_wiring.unlinkButton, {this, &ThirdPartyAuthExample::Unlink}},
          {&_wiring.getAllLinksButton, {this, &ThirdPartyAuthExample::GetLinks}}};
}

// The three failure events share OnFailure, while each success event has a handler of its own, as
// its answer has its own type.
void ThirdPartyAuthExample::OnActivated() {
  Social::OnLinkSuccessCallback->Add({this, &ThirdPartyAuthExample::OnLinkSuccess});
  Social::OnLinkFailureCallback->Add({this, &ThirdPartyAuthExample::OnFailure});
  Social::OnUnlinkFailureCallback->Add({this, &ThirdPartyAuthExample::OnFailure});
  Social::OnGetAllLinksFailureCallback->Add({this, &ThirdPartyAuthExample::OnFailure});
  Social::OnUnlinkSuccessCallback->Add({this, &ThirdPartyAuthExample::OnUnlinkSuccess});
  Social::OnGetAllLinksSuccessCallback->Add({this, &ThirdPartyAuthExample::OnGetAllLinksSuccess});
  Social::OnAccessRevoked->Add({this, &ThirdPartyAuthExample::OnAccessRevoked});
}

void ThirdPartyAuthExample::OnDeactivated() {
  PelmServices::OnServicesReady->Remove({this, &ThirdPartyAuthExample::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Remove({this, &ThirdPartyAuthExample::OnPelmServicesInitializationFailed});
  // OnPelmServicesReady can add these listeners more than once, so all of this object's entries
  // are removed rather than a single one.
  Social::OnInitializationSuccess->RemoveAllOf(this);
  Social::OnInitializationFailed->RemoveAllOf(this);
  Social::OnLinkSuccessCallback->Remove({this, &ThirdPartyAuthExample::OnLinkSuccess});
  Social::OnLinkFailureCallback->Remove({this, &ThirdPartyAuthExample::OnFailure});
  Social::OnUnlinkFailureCallback->Remove({this, &ThirdPartyAuthExample::OnFailure});
  Social::OnGetAllLinksFailureCallback->Remove({this, &ThirdPartyAuthExample::OnFailure});
  Social::OnUnlinkSuccessCallback->Remove({this, &ThirdPartyAuthExample::OnUnlinkSuccess});
  Social::OnGetAllLinksSuccessCallback->Remove({this, &ThirdPartyAuthExample::OnGetAllLinksSuccess});
  Social::OnAccessRevoked->Remove({this, &ThirdPartyAuthExample::OnAccessRevoked});
  for (auto& [button, listener] : ButtonListeners()) {
    // A button may be destroyed before this component is deactivated.
    if (button->IsAlive()) button->onClick.Remove(listener);
  }
}

// Passes each tick on to Social; nothing else in this class calls its Update.
void ThirdPartyAuthExample::Tick() { Social::Update(); }

void ThirdPartyAuthExample::OnPelmServicesReady() {
  // A start made elsewhere raises nothing more, so a second visit goes on at once.
  if (Social::Ready()) return OnSocialAuthenticationInitialized();
  SetStatus("Pelm SDK ready. Initializing Social Authentication...");
  // Added at every ready broadcast, as the sample always did: a second one makes these run twice.
  Social::OnInitializationSuccess->Add({this, &ThirdPartyAuthExample::OnSocialAuthenticationInitialized});
  Social::OnInitializationFailed->Add({this, &ThirdPartyAuthExample::OnSocialAuthenticationFailed});
  // Called after both listeners are added, so a result raised during the call is still heard.
  Social::Initialize(_wiring.mySettings);
}

void ThirdPartyAuthExample::OnPelmServicesInitializationFailed(const PelmException& exception) {
  SetStatus(std::string("SDK initialization failed: ") + exception.what());
}

// Allows one link at a time: with any stored link only Unlink is enabled of these three, with none
// only the two link buttons are. The list button isn't touched.
void ThirdPartyAuthExample::UpdateButtons() {
  const bool linked = !LinkingPrefs::Links().empty();
  _wiring.unlinkButton.SetInteractable(linked);
  _wiring.linkGoogleButton.SetInteractable(!linked);
  _wiring.linkAppleButton.SetInteractable(!linked);
}

// Returns once the request is sent; the outcome arrives later in OnLinkSuccess or OnFailure.
void ThirdPartyAuthExample::LinkGoogle() {
  SetStatus("Linking Google account...");
  Social::Link(Data::ThirdParty::google);
}

void ThirdPartyAuthExample::LinkApple() {
  SetStatus("Linking Apple account...");
  Social::Link(Data::ThirdParty::apple);
}

void ThirdPartyAuthExample::Unlink() {
  const std::vector<Data::LinkPostResponse> links = LinkingPrefs::Links();
  // The button is disabled without links, but the method is public and front() on an empty vector
  // is undefined, so the check stays.
  if (links.empty()) return SetStatus("No link found to unlink");
  const Data::ThirdParty party = links.front().Party();
  // Written before the request, so that an answer raised during the call isn't overwritten by this
  // text.
  SetStatus(fmt::format("Unlinking {}...", EnumName(party)));
  Social::Unlink(party);
}

void ThirdPartyAuthExample::GetLinks() {
  SetStatus("Getting all links...");
  Social::GetLinks();
}

void ThirdPartyAuthExample::OnSocialAuthenticationInitialized() {
  SetStatus("Social Authentication initialized successfully.");
  UpdateButtons();
}

void ThirdPartyAuthExample::OnSocialAuthenticationFailed(const PelmException& exception) {
  SetStatus(std::string("Social Authentication initialization failed: ") + exception.what());
}

void ThirdPartyAuthExample::OnLinkSuccess(const Data::LinkPostResponse& linkPostResponse) {
  // Shows the masked answer, then reads the stored links again to set the buttons.
  SetStatus("Link success: " + AnswerText(linkPostResponse));
  UpdateButtons();
}

void ThirdPartyAuthExample::OnUnlinkSuccess(const Data::UnlinkResponse& unlinkResponse) {
  SetStatus("Unlink success: " + AnswerText(unlinkResponse));
  UpdateButtons();
}

void ThirdPartyAuthExample::OnGetAllLinksSuccess(const Data::LinkGetResponse& linkGetResponse) {
  SetStatus("Get all links success: " + AnswerText(linkGetResponse));
  UpdateButtons();
}

// Names the party as well as the error, because one handler serves requests for different parties.
// The buttons keep their state.
void ThirdPartyAuthExample::OnFailure(Data::ThirdParty party, const PelmException& exception) {
  SetStatus(fmt::format("Link failure: {} - {}", EnumName(party), Describe(exception)));
}

void ThirdPartyAuthExample::OnAccessRevoked(Data::ThirdParty party) {
  SetStatus(fmt::format("Access revoked for {}", EnumName(party)));
  // A revoked access comes without a button press, so the buttons are set again here too.
  UpdateButtons();
}

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::Demo
