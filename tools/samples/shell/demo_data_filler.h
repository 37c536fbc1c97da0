// A text box that records, in order of arrival, the backend client's registrations, token refreshes and player-ready
// reports. Tokens show masked.
#pragma once

#include "backend/core/tokens/token_data.h"
#include "backend/core/user/user_info.h"
#include "engine/scene/component.h"
#include "engine/ui/label.h"

namespace Brackenhold::Pelm::Core::Demo {

class DemoDataFiller final : public Component {
 public:
  struct Wiring {
    Label& dataBox;
  };

  explicit DemoDataFiller(const Wiring& wiring) : _dataBox(wiring.dataBox) {}

  void FillTokenDataRegister(const TokenData& tokenData);
  void FillRefreshTokenData(const TokenData& tokenData);
  void FillData(const UserInfo& userInfo);

 private:
  void OnCreated() override;
  void OnDestroyed() override;
  void Append(const std::string& block);

  Label& _dataBox;
};

}  // namespace Brackenhold::Pelm::Core::Demo
