// Whether the controls of the program's windows show their texts whole.
//
// The windows keep the pixel sizes they were laid out in; a caption fits
// only when the font is the one those sizes were made for. This measures,
// for every visible control of a window, its text in the control's own font
// against the room the control's style gives that text (a button's face
// inside its frame, a check box's caption beside its box, a list's or
// combo box's items, a text box's value) and reports the texts that are cut.
// Tests use it to check every window; the pictures it saves show the result.
#pragma once

#include <string>
#include <vector>

#include "platform/drawn_text.h"
#include "platform/window.h"

namespace mv {

struct Cut_Text {
  std::string Window;  // the window's title
  std::string Kind;    // "button", "check box", "label", ...
  std::string Text;
  int Width = 0;  // the text's width in pixels
  int Room = 0;   // the width the control gives it
};

// One line per cut text, for a test's failure message.
std::string Describe(const std::vector<Cut_Text>& cut);

// The cut texts of one window's visible controls.
std::vector<Cut_Text> Cut_Texts(Window& w);

// The cut texts of every window on the screen; each window is saved as
// `<png_prefix><n>.png` when the prefix is not empty.
std::vector<Cut_Text> Cut_Texts_Of_Shown_Windows(const std::string& png_prefix);

// Every text the visible controls of the windows on the screen show: a
// caption, each item of a list, a text box's value.
std::vector<std::string> Texts_Of_Shown_Windows();

// The message box the text, title and style make, shown without waiting
// for an answer: its cut texts (the title counts as cut when the box is
// narrower than the title bar needs), its picture saved at `png_path`
// when that is not empty.
std::vector<Cut_Text> Message_Box_Cut_Texts(const std::string& text, const std::string& title,
                                            unsigned style, const std::string& png_path);

// Owner-drawn windows draw their captions with Dc::Draw_Text into boxes
// of their layout. While recording, every text drawn that way into a box
// narrower than the text (and clipped there) is noted.
void Start_Recording_Cut_Drawn_Texts();
std::vector<Cut_Text> Stop_Recording_Cut_Drawn_Texts();

// ... and every text drawn that way whose letters reach below the box it
// is clipped to (the tail of a "g", a mark some scripts set below a
// letter), so that they are cut there: Width is the height from the box's
// top its letters need, Room the box's height.
void Start_Recording_Cut_Descents();
std::vector<Cut_Text> Stop_Recording_Cut_Descents();

// Every line of text drawn with Dc::Draw_Text or Dc::Text_Out while
// recording, on whatever it is drawn: what the owner-drawn windows show.
void Start_Recording_Drawn_Texts();
std::vector<Drawn_Text> Stop_Recording_Drawn_Texts();

}  // namespace mv
