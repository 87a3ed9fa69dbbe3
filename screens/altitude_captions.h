// The captions outside the screens that name the observer's kind of
// altitude. The screens retitle their own altitude columns
// (Retitle_Altitudes); a window above them that names the kind too
// (the star atlas's chart options) answers this interface, and the program
// binds it, so that whoever changes the observer settings can reach it
// without knowing the window.
#pragma once

#include "platform/seam.h"

namespace mv {

class Altitude_Captions {
 public:
  virtual ~Altitude_Captions() = default;
  // The observer's height of eye or index error changed: every caption that
  // names the kind of altitude is written again from User_Settings
  // ("Sex. Alt." with an index error, else "Obs. Alt." with a height of eye,
  // else "App. Alt."). A window not built yet has nothing to retitle and
  // takes the kind when it is built.
  virtual void Retitle_Altitude_Captions() = 0;
};
inline Seam<Altitude_Captions> Altitude_Caption_Windows{"Altitude_Captions"};

}  // namespace mv
