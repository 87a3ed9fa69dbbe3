// The main window's menu bar as data: the tree as designed, with captions,
// visibility and enabled state of every item. The window shows whatever
// this model holds; the shell and the screens change the model and ask the
// window to show it again.
#pragma once

#include <string>
#include <vector>

namespace mv {

struct Menu_Entry {
  std::string Name;     // control name ("mnuFile"); items of an array share it
  int Index = -1;       // index within its array, -1 for a single item
  std::string Caption;  // "-" is a separator
  bool Visible = true;
  bool Enabled = true;
  std::vector<Menu_Entry> Items;  // a submenu when not empty
};

// The whole bar; the first entry is the hidden table pop-up menu.
struct Menu_Tree {
  std::vector<Menu_Entry> Menus;

  // The top-level menu or command of that control name (and index).
  Menu_Entry* Top(const std::string& name, int index = -1);
  // Item `index` of the item array of that name, searched through the tree.
  Menu_Entry* Item(const std::string& name, int index);
  const Menu_Entry* Item(const std::string& name, int index) const;
};

// The tree as designed, before anything is changed at run time.
Menu_Tree Design_Menu_Bar();

// The menu bar of the main window.
extern Menu_Tree Main_Menu;

// Shows the menu model again after a change.
void Menus_Changed();

// The File menu for the current screen (Current_Kind), and the Undo and
// Redo commands, which only the voyage plan and the clocks offer.
void Build_File_Menu();

// Makes the Insert Column submenu hold n entries (at least one; disabled
// when n <= 0).
void Menu_Insert_AddRemove(long n);

}  // namespace mv
