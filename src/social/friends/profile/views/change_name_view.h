// The panel on which the player types a display name and picks an avatar from the catalogue and their Google
// pictures. A valid name raises the profile change, which the profile manager applies and uploads.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "engine/ui/shape.h"
#include "engine/ui/text_field.h"
#include "social/friends/avatar_database.h"
#include "social/friends/profile_model.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Social::Friends {

struct ChangeNameViewModel {
  std::string PlayerCurrentNameString;
  std::string PlayerCurrentAvatarUrl;
  /// The opening name may be saved unchanged, without being checked.
  bool AllowUnchanged = false;
};

/// One avatar on the panel, with a border that marks the chosen one.
class SelectAvatarButton final : public Component {
 public:
  struct Wiring {
    Button& button;
    Picture& avatarImage;
    Shape& borderImage;
    Color borderSelectedColor;
    Color borderUnselectedColor;
  };

  explicit SelectAvatarButton(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize(AvatarAssetModel model, bool isSelected, Delegate<AvatarAssetModel> callback);
  void HandleSelectionState(bool isSelected);
  bool IsEqual(std::string_view avatarUrl) const { return _avatarModel.avatarUrl == avatarUrl; }
  void OnClick();

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  Wiring _wiring;
  AvatarAssetModel _avatarModel;
  Delegate<AvatarAssetModel> _callback;
};

class ChangeNameView final : public Ui::VexaPanel {
 public:
  static constexpr std::string_view ChosenKey = "Profile.NameChosen";
  static constexpr int kMaxNameLength = 20;
  static constexpr int kMinNameLength = 3;

  struct Wiring {
    Ui::PanelFrame frame;
    TextField& inputField;
    Button& saveButton;
    ChangeProfileAvatarGameEvent* changeProfileAvatarGameEvent = nullptr;
    const AvatarDatabase& avatarDatabase;
    /// Builds one avatar button under the container.
    SelectAvatarButton& (*avatarTemplate)(Node& container);
    Node& avatarsContainer;
  };

  explicit ChangeNameView(const Wiring& wiring);

  /// Whether the player has ever saved a name here.
  static bool Chosen();
  static void SetChosen(bool chosen);
  /// The refusal's term and number for a name; an empty term for a valid one.
  static std::pair<std::string, int> Refusal(std::string_view name);

  void OnSave();

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override {}

  void RebuildAvatars();
  SelectAvatarButton& AddAvatarButton(const AvatarAssetModel& model);
  void OnAvatarSelected(AvatarAssetModel model);
  void OnTextChanged(std::string text);
  void ApplySaveButtonRule();
  void ShowRefusal(const std::string& term, int number) const;

  Wiring _wiring;
  std::string _previousNameString;
  std::string _previousAvatarUrl;
  std::string _playerCurrentNameString;
  std::string _playerCurrentAvatarUrl;
  bool _allowUnchanged = false;
  std::vector<SelectAvatarButton*> _avatarButtons;
  int _avatarsVersion = 0;
};

ChangeNameView& BuildChangeNameView(Node& parent);

}  // namespace Brackenhold::Social::Friends
