// Screens that show nothing, for tests of the shell and the framework
// without the screens' and the voyage plan's code: each keeps its table
// state and sets Current_Kind when loaded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/tables/current_screen.h"
#include "platform/seam.h"

namespace mv {

class Empty_Screen : public Screen_Content {
 public:
  explicit Empty_Screen(std::string kind) : kind_(std::move(kind)) {}
  Layout_Engine& MyForm() override { return engine_; }
  std::string ClassType() const override { return kind_; }
  void Load() override { Current_Kind = kind_; }

 private:
  std::string kind_;
  Layout_Engine engine_;
};

namespace testing {

// A maker of a test's own screens for one of the shell's makers, bound for
// the life of the object.
class Test_Screen_Maker : public Screen_Maker {
 public:
  using Making = std::function<std::unique_ptr<Screen_Content>()>;
  Test_Screen_Maker(Seam<Screen_Maker>& seam, Making make) : make_(std::move(make)), binding_(seam, *this) {}
  std::unique_ptr<Screen_Content> Make_Screen() override { return make_(); }
  // The screens made from now on.
  void Use(Making make) { make_ = std::move(make); }

 private:
  Making make_;
  Seam_Binding<Screen_Maker> binding_;
};

// Empty screens for both makers: of the kind word New_Window_Kind names
// for the general screens, "NavPlan" for the voyage plan.
class Empty_Screens {
 private:
  Test_Screen_Maker general_{General_Form_Maker, [] { return std::make_unique<Empty_Screen>(New_Window_Kind); }};
  Test_Screen_Maker plan_{NavPlan_Form_Maker, [] { return std::make_unique<Empty_Screen>("NavPlan"); }};
};

}  // namespace testing
}  // namespace mv
