// The sample of the key-value cloud save: saves a typed key and value, loads a typed key, and lists every save that
// the device holds for the current player, rebuilt after each save or load.
#pragma once

#include <vector>

#include "backend/core/errors/pelm_exception.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "samples/cloud_save/save_row.h"

namespace Brackenhold::Pelm::CloudSave::Demo {

class CloudSaveDemoHandler final : public Component {
 public:
  struct Wiring {
    SaveRow& (*saveRowTemplate)(Node& parent);
    Node& saveRowsContainer;
    TextField& keyInput;
    TextField& valueInput;
    Button& saveButton;
    Button& loadButton;
    Label& statusText;
  };

  explicit CloudSaveDemoHandler(const Wiring& wiring) : _wiring(wiring) {}

  void Save();
  void Load();
  Task<> SaveAsync();
  Task<> LoadAsync();
  void LoadAll();
  void OnPelmServicesReady();
  void OnPelmServicesInitializationFailed(const Core::PelmException& exception);

 private:
  void OnStarted() override;
  void OnDestroyed() override;
  void SetStatus(std::string_view text) { _wiring.statusText.SetText(text); }

  Wiring _wiring;
  std::vector<SaveRow*> _saveRows;
};

}  // namespace Brackenhold::Pelm::CloudSave::Demo
