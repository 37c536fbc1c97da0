#include "word_data/persian_forms.h"

#include <initializer_list>

namespace Brackenhold::WordData {
namespace {

using Forms = std::vector<std::u16string>;
using Affixes = std::initializer_list<std::u16string_view>;

void AddEndings(Forms& forms, std::u16string_view stem, Affixes endings) {
  for (const std::u16string_view ending : endings) forms.emplace_back(stem).append(ending);
}

/// Everyday writing joins "me", "you" or "it" to the simple past and the subjunctive: دیدمش, ببینمت, بخورش.
void AddObjectPronouns(Forms& forms, std::u16string_view stem, Affixes persons) {
  for (const std::u16string_view person : persons) {
    const std::u16string form = std::u16string(stem).append(person);
    AddEndings(forms, form, {u"م", u"ت", u"ش"});
  }
}

bool EndsInVowel(std::u16string_view word) { return word.ends_with(u'ا') || word.ends_with(u'و'); }

/// After ب and ن a glide comes before a vowel: بیامد, نیفتاد. Stems that start with ای have it already.
std::u16string Prefixed(std::u16string_view prefix, const std::u16string& stem) {
  std::u16string form(prefix);
  if (prefix.size() != 1 || stem.starts_with(u"ای")) return form + stem;
  if (stem.starts_with(u'آ')) return form + u"ی" + stem;
  if (stem.starts_with(u'ا')) return form + u"ی" + stem.substr(1);
  return form + stem;
}

/// The imperative drops a glide: بگو, بیا.
std::u16string WithoutGlide(std::u16string stem) {
  if (stem.ends_with(u"ای") || stem.ends_with(u"آی") || stem.ends_with(u"وی")) stem.pop_back();
  return stem;
}

}  // namespace

Forms NounForms(std::u16string_view word) {
  Forms forms;
  AddEndings(forms, word, {u"ها", u"های", u"هایی", u"هایم", u"هایت", u"هایش"});
  // The spelling does not tell whether a final ه or و is a vowel (خانه, دارو) or not (کوه, گاو), so both sets go in.
  const bool endsInSilentLetter = word.ends_with(u'ه') || word.ends_with(u'ی');
  if (EndsInVowel(word)) AddEndings(forms, word, {u"ی", u"یی", u"یم", u"یت", u"یش", u"یمان", u"یتان", u"یشان"});
  if (endsInSilentLetter) AddEndings(forms, word, {u"ای", u"ام", u"ات", u"اش", u"ایم", u"اید", u"اند"});
  AddEndings(forms, word, {u"م", u"ت", u"ش", u"مان", u"تان", u"شان"});
  if (!word.ends_with(u'ی')) AddEndings(forms, word, {u"ی"});
  if (!EndsInVowel(word) && !endsInSilentLetter) AddEndings(forms, word, {u"یم", u"ید", u"ند"});
  return forms;
}

Forms AdjectiveForms(std::u16string_view word) {
  Forms forms = NounForms(word);
  AddEndings(forms, word, {u"", u"تر", u"تری", u"ترین"});
  return forms;
}

Forms VerbForms(const PersianVerb& verb) {
  Forms forms;
  const auto stem = [&](std::u16string_view prefix, const std::u16string& bare) {
    return verb.preverb + Prefixed(prefix, bare);
  };
  for (const std::u16string_view prefix : {u"", u"ن", u"می", u"نمی"}) {
    AddEndings(forms, stem(prefix, verb.past), {u"", u"م", u"ی", u"یم", u"ید", u"ند", u"ه"});
  }
  for (const std::u16string_view prefix : {u"", u"ن"}) {
    AddEndings(forms, stem(prefix, verb.past), {u"ن", u"نی", u"هام", u"های", u"هایم", u"هاید", u"هاند"});
  }
  for (const std::u16string_view prefix : {u"", u"ب", u"ن", u"می", u"نمی"}) {
    if (prefix == u"ب" && !verb.preverb.empty()) continue;
    AddEndings(forms, stem(prefix, verb.present), {u"م", u"ی", u"د", u"یم", u"ید", u"ند"});
    if (prefix.size() <= 1) forms.push_back(WithoutGlide(stem(prefix, verb.present)));
  }
  // Everyday speech ends "he" with ه and "you all" with ین: میخوره, بپرسه, رفتین.
  for (const std::u16string_view prefix : {u"", u"ب", u"ن", u"می", u"نمی"}) {
    if (prefix == u"ب" && !verb.preverb.empty()) continue;
    AddEndings(forms, stem(prefix, verb.present), {u"ه", u"ین"});
  }
  for (const std::u16string_view prefix : {u"", u"ن", u"می", u"نمی"})
    AddEndings(forms, stem(prefix, verb.past), {u"ین"});
  AddObjectPronouns(forms, stem(u"", verb.past), {u"م", u"ی", u"", u"یم", u"ید", u"ند"});
  if (verb.preverb.empty()) {
    AddObjectPronouns(forms, stem(u"ب", verb.present), {u"م", u"ی", u"د", u"یم", u"ید", u"ند"});
    AddObjectPronouns(forms, WithoutGlide(stem(u"ب", verb.present)), {u""});
  }
  return forms;
}

}  // namespace Brackenhold::WordData
