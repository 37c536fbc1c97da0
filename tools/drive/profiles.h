// Players as the tests, benchmarks and gallery prepare them in the preference store, before the game's first frame.
#pragma once

namespace Brackenhold::Drive::Profiles {

/// Every lesson seen.
void MarkLessonsDone();
/// English chosen at the first start, and every lesson seen.
void EnglishPastTheLessons();

}  // namespace Brackenhold::Drive::Profiles
