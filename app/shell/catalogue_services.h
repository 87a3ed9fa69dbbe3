#pragma once

namespace mv {

// Hands the catalogue the program's clock and the ship's position. Called
// once at start-up.
void Use_Catalogue_Services();

// Loads the star data (at the first activation); a table that could not be
// loaded is reported, and the program goes on with what did load.
void Load_Star_Data();

}  // namespace mv
