// Opening a web page of the program's own (the help file, at a section) as
// the navigator's desktop opens web pages: with the program the desktop is
// set to open them with, or else the browser the BROWSER variable names,
// each given the page's whole address, its section after "#" included.
// Debian's xdg-open hands a file's address on without its section, so a
// page opened through it always showed its top.
#pragma once

#include <string>
#include <vector>

namespace mv {

// A command as it is started: its program, then its arguments.
using Command_Words = std::vector<std::string>;

// What a desktop entry's Exec value (as the entry's file writes it, its
// escapes and quotes included) makes of the page at `address` (its URL)
// and the file `path`: the command, empty where the value takes neither an
// address nor a file or its quotes are not closed; and whether it gives
// the address (for %u or %U), section and all, or only the file (for %f or
// %F), which opens at its top. % stands for %%; the other field codes
// stand for nothing here and go.
struct Viewer_Command {
  Command_Words Words;
  bool Takes_Address = false;
  bool operator==(const Viewer_Command&) const = default;
};
Viewer_Command Desktop_Entry_Command(const std::string& exec, const std::string& address, const std::string& path);

// The commands the BROWSER variable (`browser`) names, in its order: a list
// of commands apart by ':', each given `address` in place of its %s (% for
// %%), or after its words where it has no %s.
std::vector<Command_Words> Browser_Commands(const std::string& browser, const std::string& address);

// Starts the program the desktop opens web pages with (the text/html one
// xdg-mime names, found among the desktop entries of the data folders) on
// the page at `address`, the file `path`; where that program takes files
// only and a section is asked for (`at_section`), the first browser
// BROWSER names that can be started comes first, as only it is given the
// section. False where none starts: the caller may try what drops the
// section, or say where the file is.
bool Start_Web_Page_Viewer(const std::string& address, const std::string& path, bool at_section);

}  // namespace mv
