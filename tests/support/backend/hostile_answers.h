// Answers of a backend gone wrong: cut short, of the wrong types, far too large, or none at all. Each takes the
// backend's real answer, so the request is applied, and spoils what comes back.
#pragma once

#include <cstddef>

#include "support/backend/test_backend.h"

namespace Brackenhold::Testing::Faults {

/// The whole status and headers, and half the body, as if the server had stopped writing.
Fault Truncate();
/// Half the body, and then the connection breaks.
Fault CloseMidAnswer();
/// Every value of the top object as another type: texts as numbers, numbers as texts, flags as texts, nulls as
/// objects, objects as arrays and arrays as objects, all the way down.
Fault Retype();
/// Every member of the top object null.
Fault Nullify();
/// The answer as the only item of an array.
Fault WrapInArray();
/// About `bytes` of valid JSON: the answer's texts share the size, or, with none, one more member holds it.
Fault Inflate(std::size_t bytes);
/// Valid JSON nested far deeper than any answer needs, laid in the answer's first member.
Fault NestDeeply(int depth);

}  // namespace Brackenhold::Testing::Faults
