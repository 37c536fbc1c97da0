// The enumerations that the game, the logger and the analytics providers share. Their names go out on the wire.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::inline Foundation {

// Declares the enums that events and preferences use to describe severity, outcome, resource flow
// and payment. The macro after each enum lists the same names, so a new enumerator belongs in both
// places.
enum class BrackenholdErrorSeverity {
  UndefinedSeverity,
  DebugSeverity,
  InfoSeverity,
  WarningSeverity,
  ErrorSeverity,
  CriticalSeverity
};
LURBIN_ENUM_NAMES(BrackenholdErrorSeverity, UndefinedSeverity, DebugSeverity, InfoSeverity, WarningSeverity,
                  ErrorSeverity, CriticalSeverity);

// The undefined state comes first and is therefore 0, which is what a report with a `{}`
// initialiser starts with.
enum class BrackenholdProgressionStatus { UndefinedLevel, StartLevel, CompleteLevel, FailLevel };
LURBIN_ENUM_NAMES(BrackenholdProgressionStatus, UndefinedLevel, StartLevel, CompleteLevel, FailLevel);

enum class BrackenholdNonLevelStatus { Undefined, Start, Complete, Fail };
LURBIN_ENUM_NAMES(BrackenholdNonLevelStatus, Undefined, Start, Complete, Fail);

enum class BrackenholdResourceFlowType { UndefinedFlow, SourceFlow, SinkFlow };
LURBIN_ENUM_NAMES(BrackenholdResourceFlowType, UndefinedFlow, SourceFlow, SinkFlow);

// Only `AppStore` and `GooglePlay` count as official stores in `BusinessReport`.
enum class PaymentSDK { Other, AppStore, GooglePlay, Pelm, Myket, CafeBazaar };
LURBIN_ENUM_NAMES(PaymentSDK, Other, AppStore, GooglePlay, Pelm, Myket, CafeBazaar);

}  // namespace Brackenhold::inline Foundation
