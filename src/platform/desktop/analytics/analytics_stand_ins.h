// Stand-ins for the analytics and attribution services and for the consent answers. Each writes what it receives into
// the journal, and behaves as its entry in the "vendors" settings says; assets/settings/README.md lists the entries.
#pragma once

namespace Brackenhold::Platform::Desktop {

void InstallAnalyticsStandIns();

}  // namespace Brackenhold::Platform::Desktop
