// The lists that answers and suggestions are drawn from. Each is read from assets/answers at its first use in a run,
// and holds normalised words that its language's dictionary accepts.
#pragma once

#include <string_view>

#include "engine/core/per_run.h"
#include "foundation/variables/list_of_string_variable.h"

namespace Brackenhold::Game::WordLists {

ListOfStringVariable Read(std::string_view name);
/// Without the four-letter answers: they have so many near twins that luck, not skill, would end a streak.
ListOfStringVariable ReadMarathon(std::string_view language);

// The Journey in level order, easy to hard.
inline PerRun<ListOfStringVariable> journeyEnglishLevelWordsVariable{[] { return Read("English_journey"); }};
inline PerRun<ListOfStringVariable> journeyPersianLevelWordsVariable{[] { return Read("Persian_journey"); }};

// The Persian Journeys of the A/B groups "gentle" and "brisk", which meet longer words later and sooner.
inline PerRun<ListOfStringVariable> journeyPersianGentleWordsVariable{[] { return Read("Persian_journey_gentle"); }};
inline PerRun<ListOfStringVariable> journeyPersianBriskWordsVariable{[] { return Read("Persian_journey_brisk"); }};

inline PerRun<ListOfStringVariable> marathonEnglishLevelWordsVariable{[] { return ReadMarathon("English"); }};
inline PerRun<ListOfStringVariable> marathonPersianLevelWordsVariable{[] { return ReadMarathon("Persian"); }};

// The word help prefers answers, because every player knows them.
inline PerRun<ListOfStringVariable> englishJourneySuggestionWords{[] { return Read("English"); }};
inline PerRun<ListOfStringVariable> persianJourneySuggestionWords{[] { return Read("Persian"); }};

}  // namespace Brackenhold::Game::WordLists
