/*
 * Turns three of the client's static events into blocks of text in one label. Each handler formats
 * its block and passes it to Append, which adds it below the earlier ones. The subscriptions last
 * from creation to destruction.
 */
#include "samples/shell/demo_data_filler.h"

#include "backend/core/tokens/authenticate.h"
#include "samples/token_mask.h"

namespace Brackenhold::Pelm::Core::Demo {
namespace {

// Both tokens are masked before they enter the label's text. The two leading breaks leave an empty
// line between blocks.
std::string TokenLines(std::string_view heading, const TokenData& tokenData) {
  return std::string("\n\n") + std::string(heading) + "\nAccess Token: " + Samples::MaskToken(tokenData.Access) +
         "\nRefresh Token: " + Samples::MaskToken(tokenData.Refresh);
}

}  // namespace

void DemoDataFiller::OnCreated() {
  // Cleared before subscribing, so that no reported block is wiped.
  _dataBox.SetText("");
  Authenticate::OnUserReady->Add({this, &DemoDataFiller::FillData});
  Authenticate::OnUserRegistered->Add({this, &DemoDataFiller::FillTokenDataRegister});
  Authenticate::OnTokenRefreshed->Add({this, &DemoDataFiller::FillRefreshTokenData});
}

// The events are static and outlast this component, so each pair added in OnCreated is taken off
// again; a later report would otherwise call a destroyed object.
void DemoDataFiller::OnDestroyed() {
  Authenticate::OnUserReady->Remove({this, &DemoDataFiller::FillData});
  Authenticate::OnUserRegistered->Remove({this, &DemoDataFiller::FillTokenDataRegister});
  Authenticate::OnTokenRefreshed->Remove({this, &DemoDataFiller::FillRefreshTokenData});
}

void DemoDataFiller::FillTokenDataRegister(const TokenData& tokenData) { Append(TokenLines("Registered!", tokenData)); }

void DemoDataFiller::FillRefreshTokenData(const TokenData& tokenData) { Append(TokenLines("Refreshed!", tokenData)); }

void DemoDataFiller::FillData(const UserInfo& userInfo) {
  Append("\n\nReady\nUsername: " + userInfo.username + "\nName: " + userInfo.name);
}

// The label is the only store of the record: its text is read back and set again with the new
// block at the end.
void DemoDataFiller::Append(const std::string& block) { _dataBox.SetText(_dataBox.Text() + block); }

}  // namespace Brackenhold::Pelm::Core::Demo
