// The voyage-plan screen offers itself to the table printer (File > Print).
#pragma once

namespace mv {

// Called with the screen's installation; safe to call again.
void Install_NavPlan_Printing();

}  // namespace mv
