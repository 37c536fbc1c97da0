// The one form in which words are compared. Dictionaries, word packs and duel opponents all hold exactly this form,
// so its quirks cannot change: what decomposition produces is not folded again, and digits are left alone.
#pragma once

#include <string>
#include <string_view>

/// `language` is a language's name, such as "Persian". An unknown one only loses marks, blanks and punctuation.
namespace Brackenhold::Game::WordNormalizeUtil {

std::u16string NormalizeStringAllLanguages(std::u16string_view word, std::string_view language);
std::string NormalizeStringAllLanguages(std::string_view word, std::string_view language);

/// Takes the full step only for Persian and Arabic, so accented Latin letters stay whole.
std::u16string NormalizeStringProblematicLanguages(std::u16string_view word, std::string_view language);

/// Removes marks, blanks and punctuation, then folds letter variants or case.
std::u16string GeneralNormalizer(std::u16string_view word, std::string_view language);
std::u16string PersianGeneralNormalizer(std::u16string_view word);
std::u16string ArabicGeneralNormalizer(std::u16string_view word);

std::u16string PersianFullNormalizer(std::u16string_view word);
std::u16string ArabicFullNormalizer(std::u16string_view word);
std::u16string EnglishFullNormalizer(std::u16string_view word);
std::u16string SpanishFullNormalizer(std::u16string_view word);
std::u16string TurkishFullNormalizer(std::u16string_view word);

std::u16string Upper(std::u16string_view word, std::string_view language);
/// Puts a capital I and a combining dot above back together.
std::u16string TurkishDots(std::u16string_view word);

}  // namespace Brackenhold::Game::WordNormalizeUtil
