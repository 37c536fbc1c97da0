// The regular inflections of Persian, written without non-joiners, as a player types them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::WordData {

struct PersianVerb {
  std::u16string past;
  /// With the glide that it takes before an ending: گوی, آی.
  std::u16string present;
  /// Such as بر; it stands before the other prefixes.
  std::u16string preverb;
};

/// The plurals, and the word with each possessive, indefinite or "to be" ending; not the word itself.
std::vector<std::u16string> NounForms(std::u16string_view word);
/// The word, its comparative and superlative, and the endings of a noun.
std::vector<std::u16string> AdjectiveForms(std::u16string_view word);
/// The simple, continuous and perfect past, the present, subjunctive and imperative, and their negatives.
std::vector<std::u16string> VerbForms(const PersianVerb& verb);

}  // namespace Brackenhold::WordData
