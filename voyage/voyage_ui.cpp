#include "voyage/voyage_ui.h"

#include "platform/application.h"

namespace mv {

Msg_Answer Voyage_Message_Box(const std::string& text, const std::string& title,
                              Msg_Buttons buttons) {
  if (Host) return Host->Message_Box(text, title, buttons);
  unsigned style = buttons == Msg_Buttons::OK_Cancel       ? MB_OKCANCEL
                   : buttons == Msg_Buttons::Yes_No_Cancel ? MB_YESNOCANCEL
                   : buttons == Msg_Buttons::Yes_No        ? MB_YESNO
                                                           : MB_OK;
  switch (Message_Box(text, title, style)) {
    case IDOK: return Msg_Answer::OK;
    case IDYES: return Msg_Answer::Yes;
    case IDNO: return Msg_Answer::No;
    default: return Msg_Answer::Cancel;
  }
}

}  // namespace mv
