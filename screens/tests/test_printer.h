// Printers for tests: each document is opened by a function of the test's
// own (a page geometry of its choice, a record of the texts drawn, a look
// at the job while it opens), the platform's printers until one is given.
// Bound for the life of the object.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/printer.h"
#include "platform/seam.h"
#include "screens/print_job.h"

namespace mv::test {

class Test_Printer : public Printer_Opener {
 public:
  using Opening = std::function<std::unique_ptr<Print_Document>(const Printer_Settings&)>;

  explicit Test_Printer(Opening open = Platform) : open_(std::move(open)), binding_(Print_Opener, *this) {}
  std::unique_ptr<Print_Document> Open_Document(const Printer_Settings& printer) override { return open_(printer); }
  // The documents from now on.
  void Use(Opening open) { open_ = std::move(open); }

  static std::unique_ptr<Print_Document> Platform(const Printer_Settings& printer) {
    return std::make_unique<Print_Document>(printer);
  }

 private:
  Opening open_;
  Seam_Binding<Printer_Opener> binding_;
};

}  // namespace mv::test
