#include "app/editor/editor_window.h"

namespace mv {

void Window_Edit_Form::Caret_Set(int x, int y, int height, int width) {
  window_.Create_Caret(width, height);
  window_.Set_Caret_Pos(x, y);
  window_.Show_Caret();
}

}  // namespace mv
