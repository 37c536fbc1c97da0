// Custom fields as Firebase's typed parameters: whole numbers, fractions, and the text of everything else.
#pragma once

#include "foundation/analytics/custom_fields.h"
#include "platform/analytics/firebase.h"

namespace Brackenhold::inline Foundation {

Platform::FirebaseParameters MakeParameters(const CustomFields& customFields);

/// The form of ad events, in which a single-precision number goes as text.
Platform::FirebaseParameters ConvertToFirebaseParameters(const CustomFields& fields);

}  // namespace Brackenhold::inline Foundation
