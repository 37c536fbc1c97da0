// Keeps a label showing a term, with its parameters filled in, in the current language and its direction.
#pragma once

#include <string>
#include <string_view>

#include "engine/localization/localization.h"
#include "engine/scene/component.h"

namespace Brackenhold::inline Engine {

class Label;

///   LocalizedLabel& level = node.Add<LocalizedLabel>({.label = label, .term = "Menu/Level"});
///   level.SetParameter("value", 12);
///
/// Changes reach the label at once, also on an inactive node. Disabled, it leaves the label to other code.
class LocalizedLabel final : public Component {
 public:
  struct Wiring {
    Label& label;
    std::string term;
    TermParameters parameters;
  };

  explicit LocalizedLabel(const Wiring& wiring);

  Label& GetLabel() const { return _label; }

  const std::string& Term() const { return _term; }
  /// The parameters set so far stay. The empty term clears the label, and then leaves it to other code.
  void SetTerm(std::string_view term, const TermParameters& parameters = {});

  /// Shows the term in that language, its direction and, for a left-to-right one, its digits from now on, whatever the
  /// game's language.
  void FixLanguage(std::string_view language);

  const TermParameters& Parameters() const { return _parameters; }
  void SetParameter(std::string_view name, const FormatValue& value);
  void SetParameters(const TermParameters& parameters);

 private:
  void OnActivated() override { Refresh(); }
  void Refresh();

  Label& _label;
  std::string _term;
  TermParameters _parameters;
  /// Empty: the game's.
  std::string _language;
};

}  // namespace Brackenhold::inline Engine
