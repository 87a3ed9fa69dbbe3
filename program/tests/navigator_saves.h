// The saves a navigator makes onto a name of their choosing, each as the
// navigator makes it: Save As of the plan on the Voyage screen and of the
// sights in the Sights window (the name chosen in its dialog), Save of
// either where it was saved before, and Print to a PDF file (the name told
// to the printer dialog). For tests of what each save does with the name.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/shell/main_window.h"
#include "core/navplan.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "program/tests/started_program.h"
#include "sights/sight_files.h"
#include "sights/sight_records.h"
#include "sights/sights_window.h"
#include "voyage/voyage_files.h"

namespace mv::testing {

// What the navigator reads when a save of `work` ("The voyage plan") at
// `path` is refused, word for word, `sentence` ("The file is read-only.")
// saying why.
inline std::string Refused_Text(const std::string& work, const std::string& path, const std::string& sentence) {
  return work + " could not be saved to\r\n" + path + "\r\n\n" + sentence +
         "\r\n\nAny file of that name has been kept as it was.";
}

struct Navigator_Save {
  const char* what;
  const char* name;  // the file's name, as the navigator would give it
  const char* work;  // the work, as a refusal names it
  bool saved_there_before;
  std::function<void()> save;
  std::function<std::string()> file_in_use;  // where the work is saved now
};

class Saving_Program : public Started_Program {
 protected:
  void TearDown() override {
    End_Saving();
    Program_Fixture::TearDown();
  }
  // The program ended, and with it the names chosen and the sights.
  void End_Saving() {
    Set_File_Dialog_Hook({});
    Set_Print_Dialog_Hook({});
    Printers::Set_Discovery_Hook({});
    Unload_Sights();
    Program_Sights = Sight_Set{};
    Sights_Changed = VB_FALSE;
    Sight_File_Path.clear();
    End_The_Program();
  }

  void Plan_Menu(const char* caption) {
    if (Current_Kind != "NavPlan") Screen(Screen_Voyage);
    Click_File_Menu(Win(), caption);
  }
  void Sights_Menu(const char* caption) {
    Screen(Screen_Sights);
    ASSERT_NE(Sights_Form(), nullptr);
    Click_File_Menu(Sights_Form()->window(), caption);
  }

  // Every save; those that save where the work was saved before only with
  // `with_save`.
  std::vector<Navigator_Save> Saves(bool with_save = true) {
    auto plan_file = [] { return Current_Plan.File; };
    auto sight_file = [] { return Sight_File_Path; };
    std::vector<Navigator_Save> saves = {
        {"Voyage > Save As", "Passage.Voy", "The voyage plan", false, [this] { Plan_Menu("Save &As"); }, plan_file},
        {"Voyage > Save", "Passage.Voy", "The voyage plan", true, [this] { Plan_Menu("&Save"); }, plan_file},
        {"Sights > Save As", "Noon.Sight", "The sights", false, [this] { Sights_Menu("Save &As"); }, sight_file},
        {"Sights > Save", "Noon.Sight", "The sights", true, [this] { Sights_Menu("&Save"); }, sight_file},
        {"File > Print to a PDF file", "Passage.pdf", "The PDF file", false, [this] { Plan_Menu("&Print"); },
         [] { return std::string(); }},
    };
    if (!with_save) std::erase_if(saves, [](const Navigator_Save& s) { return s.saved_there_before; });
    return saves;
  }

  // The name the navigator chooses from now on, in the file dialogs and as
  // the PDF printer's file.
  void Choose(const std::string& path) {
    chosen_ = path;
    Printers::Set_Discovery_Hook([] { return Printers::Discovery{{}, true}; });
    Set_File_Dialog_Hook([this](const File_Dialog_Request&) { return chosen_; });
    Set_Print_Dialog_Hook([this](Print_Dialog_Request& r) {
      r.Printer.Device_Name = Pdf_Printer_Name;
      r.Printer.Output_File = chosen_;
      return true;
    });
  }

  // A save that saves where the work was saved before: the work saved
  // there first, by Save As of the chosen name.
  void Save_There_First(const Navigator_Save& save) {
    if (!save.saved_there_before) return;
    ASSERT_NO_FATAL_FAILURE(std::string(save.what) == "Voyage > Save" ? Plan_Menu("Save &As")
                                                                      : Sights_Menu("Save &As"));
    ASSERT_EQ(save.file_in_use(), chosen_);
  }

  // Every message box from now on is kept in boxes_, answered OK (so
  // "Replace Existing File" replaces).
  void Record_Boxes() {
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      boxes_.push_back(r);
      return IDOK;
    });
  }
  // What the boxes kept said, title and text.
  std::string Said() const {
    std::string said;
    for (const Message_Box_Request& box : boxes_) said += box.Title + ": " + box.Text + "\n";
    return said;
  }

  std::string chosen_;
  std::vector<Message_Box_Request> boxes_;
};

}  // namespace mv::testing
