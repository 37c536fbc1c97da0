// What the consent platform knows of the player's privacy choices. Any question may throw.
#pragma once

namespace Brackenhold::Platform {

class IConsentAnswers {
 public:
  /// In the IAB's list of vendors.
  static constexpr int kGoogleVendorId = 755;

  virtual ~IConsentAnswers() = default;

  virtual bool GdprApplies() const = 0;
  virtual bool HasVendorConsent(int vendorId) const = 0;
  virtual bool AllowsAdStorage() const = 0;
  virtual bool AllowsAdPersonalization() const = 0;
  virtual bool AllowsAdUserData() const = 0;
};

}  // namespace Brackenhold::Platform
