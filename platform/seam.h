// Seams: an interface that one area of the program calls and a higher area
// answers. The caller's area declares the interface as an abstract class
// (pure virtual members, so an answerer that leaves one out does not
// compile); the answering area implements it; program/ binds the
// implementation once at start-up, and tests bind fakes.
//
// A call through a seam that nothing has bound throws Seam_Unbound, naming
// the seam; the event barrier reports it like any other failure, so a
// forgotten binding is seen at once instead of doing nothing. Plain C++, no
// toolkit.
#pragma once

#include <stdexcept>
#include <string>

namespace mv {

struct Seam_Unbound : std::logic_error {
  explicit Seam_Unbound(const char* seam)
      : std::logic_error(std::string("nothing answers ") + seam + ": it was used before it was bound") {}
};

template <class Interface>
class Seam {
 public:
  explicit constexpr Seam(const char* name) : name_(name) {}
  Seam(const Seam&) = delete;
  Seam& operator=(const Seam&) = delete;

  // The bound answerer; throws Seam_Unbound when there is none.
  Interface& operator()() const {
    if (!bound_) throw Seam_Unbound(name_);
    return *bound_;
  }
  // `answerer` must stay alive while bound; nullptr unbinds.
  void Bind(Interface* answerer) { bound_ = answerer; }
  bool Bound() const { return bound_ != nullptr; }
  const char* Name() const { return name_; }

 private:
  const char* name_;
  Interface* bound_ = nullptr;
};

// Binds `answerer` for the life of a scope, then puts back what was bound
// before (tests).
template <class Interface>
class Seam_Binding {
 public:
  Seam_Binding(Seam<Interface>& seam, Interface& answerer) : seam_(seam), before_(seam.Bound() ? &seam() : nullptr) {
    seam_.Bind(&answerer);
  }
  ~Seam_Binding() { seam_.Bind(before_); }
  Seam_Binding(const Seam_Binding&) = delete;
  Seam_Binding& operator=(const Seam_Binding&) = delete;

 private:
  Seam<Interface>& seam_;
  Interface* before_;
};

}  // namespace mv
