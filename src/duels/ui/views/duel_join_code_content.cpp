/*
 * Turns typed or pasted text into a join code and hands it to DuelFlow. The text field holds the
 * code, HasJoinCode judges it, and Refresh sets both buttons from that and from _joining. The join
 * button and the field's submit event both end in RunJoin, which lets one join run at a time.
 */
#include "duels/ui/views/duel_join_code_content.h"

#include "backend/matches/logic/join_codes.h"
#include "duels/links/duel_links.h"
#include "duels/ui/duel_flow.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "platform/clipboard.h"
#include "social/friends/profile/friends/friends_page_view.h"

namespace Brackenhold::Duels::Ui {

using Social::Friends::FriendsPageView;
namespace JoinCodes = Pelm::Matches::Logic::JoinCodes;

std::optional<std::string> DuelJoinCodeContent::CodeFrom(const std::string& clipboard) {
  const std::optional<std::string> picked = FriendsPageView::CodeFromClipboard(clipboard);
  if (!picked) return std::nullopt;
  std::optional<std::string> code = JoinCodes::Normalize(*picked);
  if (!code || !DuelLinks::IsJoinCodeLength(code->size())) return std::nullopt;
  return code;
}

bool DuelJoinCodeContent::HasJoinCode() const {
  const std::string& text = _wiring.codeInput.Text();
  return DuelLinks::IsJoinCodeLength(Text::Utf16Length(text)) && JoinCodes::Normalize(text).has_value();
}

void DuelJoinCodeContent::OnActivated() {
  _wiring.codeInput.SetFilter({this, &DuelJoinCodeContent::Filter});
  _wiring.codeInput.SetCharacterLimit(MaxTyped);
  _wiring.codeInput.onValueChanged.Add({this, &DuelJoinCodeContent::OnChanged});
  _wiring.codeInput.onSubmit.Add({this, &DuelJoinCodeContent::OnSubmit});
  _wiring.pasteButton.onClick.Add({this, &DuelJoinCodeContent::Paste});
  _wiring.joinButton.onClick.Add({this, &DuelJoinCodeContent::Join});
  Refresh();
}

// Takes off the four handlers that OnActivated adds; one left behind would be added again on the
// next activation. The filter and the limit are set, not added, so they can stay.
void DuelJoinCodeContent::OnDeactivated() {
  _wiring.codeInput.onValueChanged.Remove({this, &DuelJoinCodeContent::OnChanged});
  _wiring.codeInput.onSubmit.Remove({this, &DuelJoinCodeContent::OnSubmit});
  _wiring.pasteButton.onClick.Remove({this, &DuelJoinCodeContent::Paste});
  _wiring.joinButton.onClick.Remove({this, &DuelJoinCodeContent::Join});
}

void DuelJoinCodeContent::Filter(char32_t& c) const { c = FriendsPageView::CodeCharacter(c); }

void DuelJoinCodeContent::Refresh() {
  _wiring.pasteButton.SetInteractable(!_joining);
  _wiring.joinButton.SetInteractable(!_joining && HasJoinCode());
}

void DuelJoinCodeContent::Paste() {
  if (_joining) return;
  const auto* clipboard = FindService<Platform::IClipboard>();
  if (!clipboard) return;
  if (const std::optional<std::string> code = CodeFrom(clipboard->Text())) {
    _wiring.codeInput.SetText(*code);
    _wiring.codeInput.MoveCaretToEnd();
    Refresh();
  }
}

Task<> DuelJoinCodeContent::RunJoin() {
  // The field's submit event bypasses the join button, so the button's conditions are tested again
  // here.
  if (_joining || !HasJoinCode()) co_return;
  const Handle<DuelJoinCodeContent> alive(this);
  _joining = true;
  Refresh();
  // Ends the join on any way out from here, exceptions included, unless the form is gone. After a
  // normal return the field is emptied first, so this Refresh leaves the join button off; after an
  // exception the typed code stays.
  struct Done {
    const Handle<DuelJoinCodeContent>& form;
    ~Done() {
      if (!form) return;
      form->_joining = false;
      form->Refresh();
    }
  } done{alive};
  co_await DuelFlow::JoinByCode(_wiring.codeInput.Text());
  if (alive) _wiring.codeInput.SetText("");
}

}  // namespace Brackenhold::Duels::Ui
