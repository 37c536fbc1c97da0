/*
 * Every change of the term, its parameters or the language ends in `Refresh`, which writes
 * direction and text to the label. It does nothing while the component is disabled or has no term,
 * and `OnActivated` calls it too.
 */
#include "engine/localization/localized_label.h"

#include "engine/ui/label.h"

namespace Brackenhold::inline Engine {

LocalizedLabel::LocalizedLabel(const Wiring& wiring)
    : _label(wiring.label), _term(wiring.term), _parameters(wiring.parameters) {
  Localization::Changed().Add({this, &LocalizedLabel::Refresh});
  Refresh();
}

void LocalizedLabel::SetTerm(std::string_view term, const TermParameters& parameters) {
  _term = term;
  // Done here because `Refresh` skips an empty term and would leave the old text standing.
  if (_term.empty() && IsEnabled()) _label.SetText("");
  // The term is already in place, so this one refresh shows it with its new parameters.
  SetParameters(parameters);
}

void LocalizedLabel::SetParameter(std::string_view name, const FormatValue& value) {
  _parameters.Set(name, value);
  Refresh();
}

void LocalizedLabel::SetParameters(const TermParameters& parameters) {
  _parameters.SetAll(parameters);
  Refresh();
}

void LocalizedLabel::FixLanguage(std::string_view language) {
  _language = language;
  Refresh();
}

void LocalizedLabel::Refresh() {
  if (_term.empty() || !IsEnabled()) return;
  if (_language.empty()) {
    _label.SetRightToLeft(Localization::IsRightToLeft());
    _label.SetText(Localization::Translate(_term, _parameters));
  } else {
    const bool rightToLeft = Localization::IsRightToLeft(_language);
    _label.SetRightToLeft(rightToLeft);
    // English counts in Latin digits, whatever the game's language draws.
    if (!rightToLeft) _label.SetLatinDigits(true);
    _label.SetText(Localization::TranslateIn(_language, _term, _parameters));
  }
}

}  // namespace Brackenhold::inline Engine
