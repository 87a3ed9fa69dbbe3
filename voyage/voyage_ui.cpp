/*
 * Asks through Host when one is set, else through the platform box, whose button code becomes a
 * Msg_Answer.
 */
#include "voyage/voyage_ui.h"

#include "platform/application.h"

namespace mv {

Msg_Answer Voyage_Message_Box(const std::string& text, const std::string& title,
                              Msg_Buttons buttons) {
  if (Host) return Host->Message_Box(text, title, buttons);
  const unsigned style = Message_Box_Style(buttons);
  switch (Message_Box(text, title, style)) {
    case IDOK: return Msg_Answer::OK;
    case IDYES: return Msg_Answer::Yes;
    case IDNO: return Msg_Answer::No;
    // Any other code, 0 included, counts as Cancel, whatever buttons were shown.
    default: return Msg_Answer::Cancel;
  }
}

}  // namespace mv
