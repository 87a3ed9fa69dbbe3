// The commands a web page is opened with: a desktop entry's Exec value as
// freedesktop.org's desktop entry format writes it (escapes, quotes and field
// codes), and the BROWSER variable as its convention writes it (a list
// apart by ':', %s for the address). Each case is written as the entries
// of common browsers and the examples of those two texts write them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web_page.h"

namespace mv {
namespace {

const std::string Address = "file:///opt/Marivane/Marivane%20Help.html#faults";
const std::string Path = "/opt/Marivane/Marivane Help.html";

TEST(Web_Page, DesktopEntryCommandsTakeTheAddressWhole) {
  const struct {
    const char* exec;
    Command_Words command;  // empty: the entry cannot open the page
    bool address;           // given the address (with its section), not only the file
  } cases[] = {
      {"/usr/lib/firefox-esr/firefox-esr %u", {"/usr/lib/firefox-esr/firefox-esr", Address}, true},
      {"chromium %U", {"chromium", Address}, true},
      {"epiphany --new-window %U", {"epiphany", "--new-window", Address}, true},
      // Icons, names and the entry's own file stand for nothing here.
      {"konqueror %i %c %k %u", {"konqueror", Address}, true},
      {"viewer --title=%c %u", {"viewer", "--title=", Address}, true},
      // A program that takes files only gets the file, its section lost.
      {"dillo %F", {"dillo", Path}, false},
      {"mousepad %f", {"mousepad", Path}, false},
      // Quotes keep a word whole; within them \" \` \$ \\ stand for their
      // second character, and the file's own escape \\ comes first.
      {"\"/opt/My Browser/browser\" --url %u", {"/opt/My Browser/browser", "--url", Address}, true},
      {"sh -c \"exec \\\\$0 \\\\\"$1\\\\\"\" browser %u", {"sh", "-c", "exec $0 \"$1\"", "browser", Address}, true},
      {"browser\\s--private %u", {"browser", "--private", Address}, true},
      {"browser --discount=10%% %u", {"browser", "--discount=10%", Address}, true},
      {"browser --open=%u", {"browser", "--open=" + Address}, true},
      // Nothing to give the page to, or a quote never closed.
      {"calculator", {}, false},
      {"viewer %i", {}, false},
      {"\"viewer %u", {}, false},
      {"", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exec);
    const Viewer_Command v = Desktop_Entry_Command(c.exec, Address, Path);
    EXPECT_EQ(v.Words, c.command);
    EXPECT_EQ(v.Takes_Address, c.address);
  }
}

TEST(Web_Page, BrowserNamesItsCommandsInTheirOrder) {
  const struct {
    const char* browser;
    std::vector<Command_Words> commands;
  } cases[] = {
      {"firefox", {{"firefox", Address}}},
      {"lynx:w3m", {{"lynx", Address}, {"w3m", Address}}},
      {"firefox -new-tab %s:links2", {{"firefox", "-new-tab", Address}, {"links2", Address}}},
      {"netscape -remote openURL(%s)", {{"netscape", "-remote", "openURL(" + Address + ")"}}},
      {"\"/opt/My Browser/browser\" %s", {{"/opt/My Browser/browser", Address}}},
      {"echo 100%%:", {{"echo", "100%", Address}}},
      {"::firefox", {{"firefox", Address}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.browser);
    EXPECT_EQ(Browser_Commands(c.browser, Address), c.commands);
  }
}

}  // namespace
}  // namespace mv
