// What the game asks of an analytics service, and the events in the neutral form that every provider translates.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/analytics/constants.h"
#include "foundation/analytics/custom_fields.h"

namespace Brackenhold::inline Foundation {

/// The parts of a design event's name, which each provider joins in its own way.
using EventSteps = std::vector<std::string>;

struct DesignReport {
  EventSteps eventSteps;
  std::optional<float> value;
  std::optional<CustomFields> customFields;
};

struct ProgressionReport {
  BrackenholdProgressionStatus progressionStatus{};
  std::string levelType;
  std::string levelNumber;
  std::optional<int> score;
  std::optional<CustomFields> customFields;
};

struct ResourceReport {
  BrackenholdResourceFlowType flowType{};
  std::string currency;
  float amount = 0;
  std::string itemType;
  std::string itemId;
};

/// A purchase with real money.
struct BusinessReport {
  static constexpr char kInvalidWarning[] =
      "BusinessEvent: Invalid parameters - currency and itemId cannot be null/empty, amount must be > 0. PaymentSDK: "
      "{0}";

  std::string currency;
  /// Counts as the decimal number it is written as: 1.99 is exactly 199 cents.
  double amount = 0;
  std::string itemType;
  std::string itemId;
  std::string cartType;
  PaymentSDK paymentSDK = PaymentSDK::Other;
  std::optional<std::string> receipt;
  std::optional<CustomFields> customData;

  bool IsValid() const { return !currency.empty() && !itemId.empty() && amount > 0; }
  bool IsOfficialStore() const { return paymentSDK == PaymentSDK::AppStore || paymentSDK == PaymentSDK::GooglePlay; }
};

/// A provider ignores events until it is initialised.
class IAnalytics {
 public:
  static constexpr int kNoLimit = -1;

  virtual ~IAnalytics() = default;

  /// The class name, for log lines.
  virtual std::string_view Name() const = 0;
  /// In UTF-16 units.
  virtual int EventLengthLimit() const { return kNoLimit; }
  virtual int EventStepLengthLimit() const { return kNoLimit; }
  virtual std::string_view EventSeparator() const { return "_"; }

  virtual bool IsInitialized() const = 0;
  /// Starts the service, which may become ready later or never.
  virtual void Initialize() = 0;
  /// Applies the stored custom user id.
  virtual void SetUserIdentifier() = 0;
  virtual void SetConsents() = 0;

  virtual void ErrorEvent(BrackenholdErrorSeverity severity, const std::string& message) = 0;
  virtual void UserSegmentation(const std::string& name, const std::string& property, int dimension) = 0;
  virtual void ResourceEvent(const ResourceReport& report) = 0;
  virtual void BusinessEvent(const BusinessReport& report) = 0;
  virtual void DesignEvent(const DesignReport& report) = 0;
  virtual void ProgressionEvent(const ProgressionReport& report) = 0;
  virtual void NonLevelProgressionEvent(BrackenholdNonLevelStatus status, const std::string& progressionType) = 0;
  virtual void SignUpEvent(const std::string& method, const CustomFields& extraFields) = 0;
};

}  // namespace Brackenhold::inline Foundation
