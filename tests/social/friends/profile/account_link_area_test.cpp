/*
 * Drives the account block of the profile panel with Google as the one enabled party. The fixture
 * stores that configuration, opens the panel and collects the id of each popup request, so a test
 * can check the visible buttons as well as the popups raised.
 */
#include "social/friends/profile/views/account_link_area.h"

#include <gmock/gmock.h>

#include "backend/data/config/auth_config.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using Social::Friends::AccountLinkArea;

/// The Overview tab's account block, with Google enabled by the remote configuration.
class AccountLinkAreaTest : public ScreenTest {
 protected:
  void OnRunStarted() override {
    // Saved before the base class starts the run, so that whatever reads the configuration from
    // then on finds Google enabled.
    Pelm::Config::AuthConfigPrefs::Save({.enabledParties = {Pelm::Core::ThirdPartyType::google}});
    ScreenTest::OnRunStarted();
    ShowPanel(LurbinPanelIds::PROFILEVIEW);
    Ui::PanelSignals::ShowPopupMessage->AddListener(
        {this, [this](const Ui::ShowPopupMessageRequest& request) { toasts.push_back(request.popupId); }});
  }

  static AccountLinkArea& Area() { return *Scenes::Find<AccountLinkArea>(); }

  std::vector<std::string> toasts;
};

TEST_F(AccountLinkAreaTest, WithGoogleEnabledAndNoLinkOnlyTheGoogleButtonAndTheHintShow) {
  EXPECT_TRUE(Named("GoogleLinkButton").IsActiveSelf());
  EXPECT_FALSE(Named("AppleLinkButton").IsActiveSelf()) << "Apple only on an iPhone";
  EXPECT_FALSE(Named("UnlinkButton").IsActiveSelf());
  EXPECT_THAT(Texts(), testing::Contains(Localization::Translate(AccountLinkArea::HintTerm)));
}

TEST_F(AccountLinkAreaTest, AnErrorOfASignInThatTheAreaDidNotStartOnlyRefreshesIt) {
  // Neither call follows a tap on a link button, so both errors belong to a sign-in begun
  // elsewhere.
  Area().OnAuthError(AccountLinkArea::ErrorCode::TransportError);
  Area().OnAuthError(AccountLinkArea::ErrorCode::Unknown);
  EXPECT_THAT(toasts, testing::IsEmpty());
  EXPECT_TRUE(Named("GoogleLinkButton").IsActiveSelf());
}

}  // namespace
}  // namespace Brackenhold::Testing
