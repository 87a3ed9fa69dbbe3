// Seams: an interface that one area of the program calls and a higher area
// answers. The caller's area declares the interface as an abstract class
// (pure virtual members, so an answerer that leaves one out does not
// compile); the answering area implements it; program/ binds the
// implementation once at start-up, and tests bind fakes.
//
// A call through a seam that nothing has bound throws Seam_Unbound, naming
// the seam; the event barrier reports it like any other failure, so a
// forgotten binding is seen at once instead of doing nothing. Every seam
// the program links is listed (Unbound_Seams), so a test can check that
// start-up bound them all without keeping a list of its own. Plain C++, no
// toolkit.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace mv {

// When a seam is meant to answer: for the program's whole life once start-up
// has bound it, or only while something that binds it is open (a window
// that answers while shown; callers ask Bound() first).
enum class Seam_Life { Program, While_Open };

class Seam_Base {
 public:
  Seam_Base(const Seam_Base&) = delete;
  Seam_Base& operator=(const Seam_Base&) = delete;
  virtual bool Bound() const = 0;
  const char* Name() const { return name_; }
  Seam_Life Life() const { return life_; }

  // Every seam constructed and not yet destroyed, in order of construction.
  static std::vector<const Seam_Base*>& All() {
    static std::vector<const Seam_Base*> all;
    return all;
  }

 protected:
  Seam_Base(const char* name, Seam_Life life) : name_(name), life_(life) { All().push_back(this); }
  ~Seam_Base() { std::erase(All(), this); }

 private:
  const char* name_;
  Seam_Life life_;
};

struct Seam_Unbound : std::logic_error {
  explicit Seam_Unbound(const char* seam)
      : std::logic_error(std::string("nothing answers ") + seam + ": it was used before it was bound") {}
};

template <class Interface>
class Seam final : public Seam_Base {
 public:
  explicit Seam(const char* name, Seam_Life life = Seam_Life::Program) : Seam_Base(name, life) {}

  // The bound answerer; throws Seam_Unbound when there is none.
  Interface& operator()() const {
    if (!bound_) throw Seam_Unbound(Name());
    return *bound_;
  }
  // `answerer` must stay alive while bound; nullptr unbinds.
  void Bind(Interface* answerer) { bound_ = answerer; }
  bool Bound() const override { return bound_ != nullptr; }

 private:
  Interface* bound_ = nullptr;
};

// The names of the seams meant to answer for the program's whole life that
// nothing answers now.
inline std::vector<std::string> Unbound_Seams() {
  std::vector<std::string> names;
  for (const Seam_Base* seam : Seam_Base::All())
    if (seam->Life() == Seam_Life::Program && !seam->Bound()) names.push_back(seam->Name());
  return names;
}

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
