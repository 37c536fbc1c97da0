// The cloud-save sample: the key and value fields, the two buttons, and a row for each save that the device holds.
#include "samples/cloud_save/cloud_save_demo_handler.h"
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"

namespace Brackenhold::Pelm::CloudSave::Demo {

using namespace Ui::Kit;

// Serves as the row template: the handler calls it through a plain function pointer, so it must
// keep this signature and cannot capture state. It builds under the parent it is given, and the
// returned row's node is what LoadAll later destroys.
SaveRow& BuildSaveRow(Node& parent) {
  Node& row = Samples::AddRowCard(parent, "SaveRow");
  Label& key = AddLabel(row, "KeyText", {.align = Side::Start});
  Label& value = AddLabel(row, "ValueText", {.type = Type::Caption, .align = Side::End});
  // Both labels are set to grow, the key aligned to the start of the row and the value to its end.
  Grow(key.GetNode());
  Grow(value.GetNode());
  return row.Add<SaveRow>({.keyText = key, .valueText = value});
}

}  // namespace Brackenhold::Pelm::CloudSave::Demo

namespace Brackenhold::Samples {

using namespace Ui::Kit;

// The controls go into the page's body, while saved rows go into its separate rows container, so
// rebuilding the list leaves the fields and buttons alone.
void BuildCloudSaveScene(Node& root) {
  const SamplePage page = AddSamplePage(root, "Samples/CloudSave/Title");
  TextField& key = AddTextField(page.body, "KeyInput", {.placeholder = "Samples/CloudSave/Key"});
  TextField& value = AddTextField(page.body, "ValueInput", {.placeholder = "Samples/CloudSave/Value"});
  Node& buttons = AddButtonRow(page.body, "Buttons");
  Button& save = AddSampleButton(buttons, "SaveButton", "Samples/CloudSave/Save");
  Button& load = AddSampleButton(buttons, "LoadButton", "Samples/CloudSave/Load");
  // Added last because its wiring holds references to the fields, buttons and status label built
  // above. It sits on a node of its own, apart from the controls it drives.
  root.AddChild("CloudSaveDemoHandler")
      .Add<Pelm::CloudSave::Demo::CloudSaveDemoHandler>({.saveRowTemplate = &Pelm::CloudSave::Demo::BuildSaveRow,
                                                         .saveRowsContainer = page.rows,
                                                         .keyInput = key,
                                                         .valueInput = value,
                                                         .saveButton = save,
                                                         .loadButton = load,
                                                         .statusText = page.status});
}

}  // namespace Brackenhold::Samples
