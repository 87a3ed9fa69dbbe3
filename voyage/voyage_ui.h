// The message boxes of the voyage code: over the main window when it runs,
// else straight through the platform (tests answer through its hook).
#pragma once

#include <string>

#include "app/tables/host.h"

namespace mv {

Msg_Answer Voyage_Message_Box(const std::string& text, const std::string& title,
                              Msg_Buttons buttons);

}  // namespace mv
