// The analytics test screen: the mirrored log.
#include "samples/analytics/demo_init_call.h"
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"

namespace Brackenhold::Samples {

void BuildAnalyticsScene(Node& root) {
  const SamplePage page = AddSamplePage(root, "Samples/Analytics/Title");
  Label& text = AddSampleText(page.rows, "Log", Ui::Kit::Type::Note);
  // The log sits on the label's own node and is made before DemoInitCall, which keeps a reference
  // to it and appends to it.
  SampleLog& log = text.GetNode().Add<SampleLog>({.label = text});
  root.AddChild("DemoInitCall").Add<Analytics::Demo::DemoInitCall>({.log = log});
}

}  // namespace Brackenhold::Samples
