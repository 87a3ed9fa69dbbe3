// Plugs the computation core's answers into the shell's entries.
#pragma once

namespace mv {

void Use_Core_Services();

}  // namespace mv
