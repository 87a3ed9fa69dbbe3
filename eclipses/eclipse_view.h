// What the drawings of the Moon Phases screen's eclipse area share: the view
// state (map or diagram, the selected panel line, the instant shown), the
// shadow of the instant being drawn, the eclipse page, and the world map's
// drawing surface with its map-sized layers.
//
// Every layer and the page are 16-colour palette bitmaps whose index 0 is
// white. The drawing layer goes onto the page by OR of palette indices and
// the world map over it in its own colours (Put_Eclipse_Map); the solar
// diagram's Earth by XOR. White leaves whatever lies below unchanged.
#pragma once

#include <cstdint>

#include "app/drawing/drawing_objects.h"
#include "app/shell/shell.h"  // Show_Map: the map (True) or the diagram is shown
#include "eclipses/eclipse_records.h"
#include "platform/gdi.h"

namespace mv {

// Panel lines: 0 "Select Time", 1..7 the contacts Events[0..6], 8 "Path of Eclipse".
inline constexpr std::int32_t Panel_Select_Time = 0;
inline constexpr std::int32_t Panel_Path = 8;

inline std::int32_t Eclipse_Panel_Mode = 0;
// The instant shown on the solar map, days since J2000.0 (UT).
inline double Eclipse_Select_Time = 0;
// The shadow of the instant being drawn on the map (the solar map writes it,
// the outline and the night region read it).
inline Shadow_Elements Map_Shadow;
// The picture's rectangle on the page.
inline RECT Eclipse_Frame_Rect{};

// The eclipse page (Screen_Width x Screen_Height), made on first use.
inline Bitmap Eclipse_Page_Bitmap;
// The map's layers, Eclipse_Map_Width x Eclipse_Map_Height: the world map
// (grey coastlines, black frame), the drawing layer, the diagram's Earth.
inline Bitmap Eclipse_Map_Base_Bmp, Eclipse_Map_Work_Bmp, Eclipse_Plan_Layer_Bmp;
// The world map's memory context: transparent background, null brush.
Dc& Eclipse_Map_Mem_DC();

// How many times the world map picture has been read (it should be read
// only when the map's size changes).
inline std::int32_t World_Map_Reads = 0;

// The stored world map picture as a 1418 x 970 mono bitmap (coastlines
// black, 0). When the picture cannot be read the map is blank (white).
Bitmap Load_World_Map();

// Sets the map size and scales and remakes the three map layers at that
// size; the drawing layer is left selected in the map context.
void Make_Eclipse_Map_Bitmap(const std::int32_t& width, const std::int32_t& height);

// Releases the page and the map layers (shut-down).
void Delete_Eclipse_Bitmaps();

}  // namespace mv
