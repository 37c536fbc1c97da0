/*
 * Runs the panel for the player's name and avatar. Showing it fills a previous and a current pair
 * of name and avatar; typing and tapping change the current pair, and the save button's rule then
 * compares the two. Saving checks the name, raises the profile event with the current pair and
 * hides the panel. Avatar buttons are rebuilt on each showing, from the catalogue at once and from
 * Google pictures as they load, and each reports its model back through a callback.
 */
#include "social/friends/profile/views/change_name_view.h"

#include "backend/core/third_party/linking_prefs.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "game/util/string_extensions.h"
#include "social/friends/remote_avatars.h"
#include "ui/popups/notiff_message_popup.h"

namespace Brackenhold::Social::Friends {

void SelectAvatarButton::Initialize(AvatarAssetModel model, bool isSelected, Delegate<AvatarAssetModel> callback) {
  _avatarModel = std::move(model);
  _callback = std::move(callback);
  // Named by its key, for whoever taps it by name.
  GetNode().SetName("Avatar_" + _avatarModel.avatarUrl);
  HandleSelectionState(isSelected);
  _wiring.avatarImage.SetSprite(_avatarModel.avatar);
}

void SelectAvatarButton::HandleSelectionState(bool isSelected) {
  _wiring.borderImage.SetColor(isSelected ? _wiring.borderSelectedColor : _wiring.borderUnselectedColor);
}

void SelectAvatarButton::OnActivated() { _wiring.button.onClick.Add({this, &SelectAvatarButton::OnClick}); }
void SelectAvatarButton::OnDeactivated() { _wiring.button.onClick.Remove({this, &SelectAvatarButton::OnClick}); }

// The button marks itself first; the callback then lets the view clear the border of the others.
void SelectAvatarButton::OnClick() {
  HandleSelectionState(true);
  if (_callback) _callback(_avatarModel);
}

ChangeNameView::ChangeNameView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::CHANGENAMEVIEW, wiring.frame), _wiring(wiring) {}

bool ChangeNameView::Chosen() { return Prefs::GetInt(ChosenKey, 0) == 1; }
void ChangeNameView::SetChosen(bool chosen) { Prefs::SetInt(ChosenKey, chosen ? 1 : 0); }

std::pair<std::string, int> ChangeNameView::Refusal(std::string_view name) {
  // Lengths are counted in UTF-16 units, spaces included, as the name was typed.
  const std::size_t length = Text::ToUtf16(name).size();
  // Both limits are allowed lengths: 3 and 20 pass, 2 and 21 are refused. An emoji outside the
  // basic plane counts as two.
  if (length > kMaxNameLength) return {"Msg/NameCannotBeLongerThanNCharacters", kMaxNameLength};
  if (length < kMinNameLength) return {"Msg/NameCannotBeShorterThanNCharacters", kMinNameLength};
  std::string letters = Text::Trim(name);
  // Inner spaces are dropped for the test alone, so "Al Bo" is tested as "AlBo" and still saved
  // with its space.
  std::erase(letters, ' ');
  // A name of spaces leaves nothing to test, and passes.
  if (!letters.empty() && !Game::StringExtensions::IsAlphaNumeric(letters)) {
    return {"Msg/NameCanOnlyContainLettersAndNumbers", 0};
  }
  return {};
}

void ChangeNameView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.inputField.onValueChanged.Add({this, &ChangeNameView::OnTextChanged});
  _wiring.saveButton.onClick.Add({this, &ChangeNameView::OnSave});
}

void ChangeNameView::OnDeactivated() {
  _wiring.inputField.onValueChanged.Remove({this, &ChangeNameView::OnTextChanged});
  _wiring.saveButton.onClick.Remove({this, &ChangeNameView::OnSave});
  VexaPanel::OnDeactivated();
}

void ChangeNameView::OnPanelShow(const Ui::PanelData& data) {
  const auto* model = data.As<ChangeNameViewModel>();
  if (!model) return;
  _wiring.inputField.SetTextSilently(model->PlayerCurrentNameString);
  _previousNameString = _playerCurrentNameString = model->PlayerCurrentNameString;
  _previousAvatarUrl = _playerCurrentAvatarUrl = model->PlayerCurrentAvatarUrl;
  _allowUnchanged = model->AllowUnchanged;
  // Runs after the current avatar is set, since AddAvatarButton compares each key with it to mark
  // the chosen one.
  RebuildAvatars();
  ApplySaveButtonRule();
}

SelectAvatarButton& ChangeNameView::AddAvatarButton(const AvatarAssetModel& model) {
  SelectAvatarButton& button = _wiring.avatarTemplate(_wiring.avatarsContainer);
  button.Initialize(model, model.avatarUrl == _playerCurrentAvatarUrl, {this, &ChangeNameView::OnAvatarSelected});
  _avatarButtons.push_back(&button);
  return button;
}

void ChangeNameView::RebuildAvatars() {
  // The list is emptied before the nodes are destroyed, so OnAvatarSelected cannot walk over a
  // button that is gone.
  for (SelectAvatarButton* button : std::exchange(_avatarButtons, {})) button->GetNode().Destroy();
  AddAvatarButton(_wiring.avatarDatabase.GetDefaultAvatar());
  for (const AvatarAssetModel& avatar : _wiring.avatarDatabase.GetAvatars()) AddAvatarButton(avatar);
  // Each load carries the number of its rebuild: one begun under 1 that ends after the next
  // rebuild finds 2 and adds nothing.
  const int version = ++_avatarsVersion;
  const std::vector<RemoteAvatars::Link> links = Pelm::Core::User::ThirdPartyAuthentication::LinkingPrefs::Links();
  for (const std::string& key : RemoteAvatars::GooglePictureChoices(_playerCurrentAvatarUrl, &links)) {
    // A picture may arrive after the panel is gone, hence the handle instead of a bare pointer.
    // The key is copied because the loop's string does not live that long.
    RemoteAvatars::Load(key, [handle = Handle<ChangeNameView>(this), version, key](const Sprite& picture) {
      // Pictures of an earlier opening are dropped.
      if (!picture || !handle || handle->_avatarsVersion != version) return;
      // The new button is marked if its key is the current avatar at this moment. With several
      // pictures, the last to load stands nearest the default.
      SelectAvatarButton& button = handle->AddAvatarButton({.avatar = picture, .avatarUrl = key});
      // Right after the default avatar.
      button.GetNode().SetSiblingIndex(1);
    });
  }
}

void ChangeNameView::OnTextChanged(std::string text) {
  _playerCurrentNameString = std::move(text);
  ApplySaveButtonRule();
}

void ChangeNameView::OnAvatarSelected(AvatarAssetModel model) {
  _playerCurrentAvatarUrl = model.avatarUrl;
  ApplySaveButtonRule();
  for (SelectAvatarButton* button : _avatarButtons) {
    if (!button->IsEqual(model.avatarUrl)) button->HandleSelectionState(false);
  }
}

void ChangeNameView::ApplySaveButtonRule() {
  const std::string& text = _wiring.inputField.Text();
  // An empty field can be saved only if the opening name was empty too and may stay unchanged.
  // Otherwise a new name or a new avatar is enough, or nothing new at all when unchanged is
  // allowed. The name's validity is not judged here but on saving.
  const bool enabled = text.empty() ? _allowUnchanged && text == _previousNameString
                                    : _allowUnchanged || _playerCurrentNameString != _previousNameString ||
                                          _playerCurrentAvatarUrl != _previousAvatarUrl;
  _wiring.saveButton.SetInteractable(enabled);
}

void ChangeNameView::ShowRefusal(const std::string& term, int number) const {
  const std::string text = Localization::HasTerm(term) ? Localization::Translate(term, {{"value", number}}) : "";
  Ui::PanelSignals::ShowPopupMessage->Dispatch({Ui::MessagePopupIds::NOTIFFMESSAGEPOPUP,
                                                Ui::NotiffMessagePopupData{.MessageString = text, .hideDelay = 2},
                                                Handle<Node>(&GetNode())});
}

void ChangeNameView::OnSave() {
  // Locked at once, so a second tap during the hide cannot raise the change again. Only a refusal
  // unlocks it here; the next showing applies the rule anew.
  _wiring.saveButton.SetInteractable(false);
  // An allowed opening name skips the check, so a 25-character name can be kept while only the
  // avatar changes. Edited to another 25 characters, it is refused.
  if (!(_allowUnchanged && _playerCurrentNameString == _previousNameString)) {
    const auto [term, number] = Refusal(_playerCurrentNameString);
    if (!term.empty()) {
      ShowRefusal(term, number);
      _wiring.saveButton.SetInteractable(true);
      return;
    }
  }
  if (_wiring.changeProfileAvatarGameEvent) {
    _wiring.changeProfileAvatarGameEvent->Raise(
        {.name = _playerCurrentNameString, .avatarUrl = _playerCurrentAvatarUrl});
  }
  // Set on every save that gets this far, even one that changes only the avatar.
  SetChosen(true);
  Hide();
}

}  // namespace Brackenhold::Social::Friends
