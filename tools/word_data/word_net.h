// Short meanings out of WordNet's database files.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/storage/files.h"

namespace Brackenhold::WordData::WordNet {

/// For each lower-case lemma that WordNet has, the definition of the sense that its sample texts use most.
std::map<std::string, std::string> CommonestMeanings(const Path& folder,
                                                     const std::set<std::string, std::less<>>& lemmas);

/// The first definition of a gloss, without its examples and asides.
std::string ShortDefinition(std::string_view gloss);

}  // namespace Brackenhold::WordData::WordNet
