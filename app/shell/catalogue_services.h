#pragma once

namespace mv {

// Plugs the star catalogue into the shell's entries and hands the catalogue
// the program's clock and the ship's position. Called once at start-up.
void Use_Catalogue_Services();

}  // namespace mv
