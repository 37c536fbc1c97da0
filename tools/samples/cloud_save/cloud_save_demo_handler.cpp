/*
 * Drives the sample from service start-up to the list of saves. Start-up either finds the services
 * ready or waits for one of two events, and readiness leads to the first listing. Each button
 * checks its input and the services, then starts a coroutine that reports through the status label
 * and rebuilds the list. The coroutines run detached, so they check that the component is still
 * alive before touching it after a wait.
 */
#include "samples/cloud_save/cloud_save_demo_handler.h"

#include "backend/core/pelm_services.h"
#include "backend/data/cloud_save/cloud_save.h"
#include "backend/data/cloud_save/cloud_save_prefs.h"
#include "engine/scene/node.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::CloudSave::Demo {
namespace {

namespace PelmServices = Core::PelmServices;

// Short enough that the wait is hardly noticed; OnPelmServicesReady schedules itself again at this
// interval for as long as the services report not ready.
constexpr double kReadyRetrySeconds = 0.1;
constexpr std::string_view kRetryCall = "RetryReady";

std::string_view Flag(bool flag) { return flag ? "True" : "False"; }

}  // namespace

void CloudSaveDemoHandler::OnStarted() {
  SetStatus("Initializing Pelm SDK...");
  if (PelmServices::Ready()) {
    OnPelmServicesReady();
  } else {
    // Both handlers are added before InitializeAsync starts, so that an outcome raised during that
    // call is not missed.
    PelmServices::OnServicesReady->Add({this, &CloudSaveDemoHandler::OnPelmServicesReady});
    PelmServices::OnInitializationFailed->Add({this, &CloudSaveDemoHandler::OnPelmServicesInitializationFailed});
    PelmServices::InitializeAsync();
  }
  _wiring.saveButton.onClick.Add({this, &CloudSaveDemoHandler::Save});
  _wiring.loadButton.onClick.Add({this, &CloudSaveDemoHandler::Load});
}

void CloudSaveDemoHandler::OnDestroyed() {
  // Every handler added in OnStarted is bound to this object, so it has to be removed here, or a
  // later event would call into a destroyed component.
  PelmServices::OnServicesReady->Remove({this, &CloudSaveDemoHandler::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Remove({this, &CloudSaveDemoHandler::OnPelmServicesInitializationFailed});
  // The buttons live on other nodes and may be destroyed before this component when the screen is
  // torn down, hence the check before their events are touched.
  if (_wiring.saveButton.IsAlive()) _wiring.saveButton.onClick.Remove({this, &CloudSaveDemoHandler::Save});
  if (_wiring.loadButton.IsAlive()) _wiring.loadButton.onClick.Remove({this, &CloudSaveDemoHandler::Load});
}

// Reached directly from OnStarted, from the ready event or from its own retry, so it checks
// readiness itself instead of relying on the caller.
void CloudSaveDemoHandler::OnPelmServicesReady() {
  if (!PelmServices::Ready()) {
    MyDebug::LogWarning("OnPelmServicesReady called but PelmServices.Ready is still false. Retrying...");
    // The call ends with the component.
    CallLater(kReadyRetrySeconds, {this, &CloudSaveDemoHandler::OnPelmServicesReady}, std::string(kRetryCall));
    return;
  }
  SetStatus("Pelm SDK ready. Initializing CloudSave...");
  MyDebug::Info("CloudSave demo - PelmServices.Ready: {}", Flag(PelmServices::Ready()));
  LoadAll();
}

void CloudSaveDemoHandler::OnPelmServicesInitializationFailed(const Core::PelmException& exception) {
  SetStatus(std::string("SDK initialization failed: ") + exception.what());
}

void CloudSaveDemoHandler::Save() {
  // Input is checked before readiness, so an empty field is reported even while the services are
  // still starting.
  if (_wiring.keyInput.Text().empty() || _wiring.valueInput.Text().empty()) {
    return SetStatus("Please enter both key and value");
  }
  if (!PelmServices::Ready()) return SetStatus("Pelm SDK is not ready yet. Please wait...");
  // Nobody awaits the task: Save returns at once, and SaveAsync handles the request's exceptions
  // itself.
  SaveAsync().Forget();
}

Task<> CloudSaveDemoHandler::SaveAsync() {
  SetStatus("Saving data...");
  MyDebug::Info("CloudSave SaveAsync - PelmServices.Ready: {}, CloudSave.Ready: {}", Flag(PelmServices::Ready()),
                Flag(CloudSave::Ready()));
  // Declared outside the try so that the error text outlives the handler; the component is touched
  // only after the check that it is alive.
  std::string failure;
  try {
    co_await CloudSave::SaveAsync(_wiring.keyInput.Text(), Json(_wiring.valueInput.Text()), false);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // The screen may have been left while the request ran.
  if (!IsAlive()) co_return;
  if (failure.empty()) {
    SetStatus("Data saved successfully");
  } else {
    MyDebug::LogError("CloudSave SaveAsync failed: {}", failure);
    SetStatus("Save failed: " + failure);
  }
  // Runs after a failure too, so the list shows what the device holds now, whatever became of the
  // request.
  LoadAll();
}

void CloudSaveDemoHandler::Load() {
  if (_wiring.keyInput.Text().empty()) return SetStatus("Please enter a key to load");
  if (!PelmServices::Ready()) return SetStatus("Pelm SDK is not ready yet. Please wait...");
  LoadAsync().Forget();
}

Task<> CloudSaveDemoHandler::LoadAsync() {
  SetStatus("Loading data...");
  MyDebug::Info("CloudSave LoadAsync - PelmServices.Ready: {}, CloudSave.Ready: {}", Flag(PelmServices::Ready()),
                Flag(CloudSave::Ready()));
  std::string failure;
  // Kept outside the try for use after the check below; it is read only when no failure was
  // recorded.
  SaveModel loaded;
  try {
    loaded = co_await CloudSave::LoadAsync(_wiring.keyInput.Text());
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // As in SaveAsync, the component may have been destroyed during the wait, and the status label
  // and rows are reached through it.
  if (!IsAlive()) co_return;
  if (failure.empty()) {
    MyDebug::Info("Loaded {}: {}", loaded.key, loaded.value.ToString());
    SetStatus("Data loaded successfully");
  } else {
    MyDebug::LogError("CloudSave LoadAsync failed: {}", failure);
    SetStatus("Load failed: " + failure);
  }
  LoadAll();
}

void CloudSaveDemoHandler::LoadAll() {
  const std::vector<SaveModel> saves = CloudSavePrefs::Saves();
  // The old rows are destroyed and their pointers dropped before new ones are made, so _saveRows
  // holds just the rows of the latest listing.
  for (SaveRow* row : _saveRows) row->GetNode().Destroy();
  _saveRows.clear();
  for (const SaveModel& save : saves) {
    SaveRow& row = _wiring.saveRowTemplate(_wiring.saveRowsContainer);
    // A text shows as it is, anything else as its JSON, and a key that is gone as nothing.
    const std::optional<Json> value = CloudSavePrefs::Load(save.key);
    row.SetData(save.key, value ? value->ToString() : "");
    _saveRows.push_back(&row);
  }
}

}  // namespace Brackenhold::Pelm::CloudSave::Demo
