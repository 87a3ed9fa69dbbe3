// cLatLong: a pair of angles drawn side by side in two framed boxes
// (latitude and longitude, declination and SHA, or altitude and azimuth),
// either of which the shared editor edits in place. The owner lays the
// field out beside a caption, draws it when it paints, and starts an edit
// when a box is clicked; the edited angle comes back through the editor's
// commit call of the owner's kind.
#pragma once

#include <cstdint>
#include <string>

#include "app/editor/editor.h"
#include "magvar/records.h"
#include "platform/gdi.h"

namespace mv {

class cLatLong {
 public:
  // Layouts from the caption's rectangle.
  void MyLatLongPosn(const RECT& caption);
  void MyShaDecPosn(const RECT& caption);
  void MyAltAzPosn(const RECT& caption);

  void DrawMe(Dc& dc, bool enabled);
  void DrawMe_AltAz(Dc& dc, bool enabled);
  void DrawMe_Sights(Dc& dc);

  void Edit_Lat();
  void Edit_Long();
  void Edit_Common_Call();

  const std::string& LatString() const { return Lat_Text_; }
  const std::string& LongtString() const { return Longt_Text_; }
  const std::string& AltString() const { return Alt_Text_; }
  const std::string& AzString() const { return Az_Text_; }
  RECT MyLatRect() const { return Box1_; }
  RECT MyLongtRect() const { return Box2_; }
  RECT MyLatFrame() const { return Frame1_; }
  RECT MyLongtFrame() const { return Frame2_; }
  // Both frames and the gap between them: the room the field takes.
  RECT Span() const;
  float MyLat() const { return Latitude_; }
  float MyLongt() const { return Longitude_; }

  void LabelsOffset(std::int32_t offset) { Offset_ = offset; }
  // The owner window (editor owner form) and, when it has one, its editor owner.
  void ClassOwner(Editor_Owner_Form* form, Editor_Owner* owner = nullptr) {
    Owner_Form_ = form;
    Owner_ = owner;
  }
  void ClassOwnerType(const std::string& kind) { Kind_ = kind; }
  void Latitude(float v);
  void Longitude(float v);
  void SHA(float v);
  void Azimuth(double v);
  void Altitude(float v);
  void MyDecPlaces(std::int32_t n) { Dec_Places_ = n; }
  std::int32_t MyDecPlaces() const { return Dec_Places_; }
  void ResetDecPlaces(std::int32_t n);
  void FontType(const Font& font);

 private:
  void Draw_Pair(Dc& dc, bool enabled, const std::string& first, const std::string& second);

  RECT Box1_{}, Box2_{}, Frame1_{}, Frame2_{};
  std::int32_t Field_Width_ = 1;
  std::int32_t Offset_ = 0;
  Editor_Owner_Form* Owner_Form_ = nullptr;
  Editor_Owner* Owner_ = nullptr;
  std::string Kind_;
  float Latitude_ = 0;
  float Longitude_ = 0;
  bool Second_Is_SHA_ = false;
  std::string Lat_Text_, Longt_Text_;
  double Azimuth_ = 0;
  std::string Az_Text_;
  float Altitude_ = 0;
  std::string Alt_Text_;
  Font Font_;
  std::int32_t Dec_Places_ = 2;
};

}  // namespace mv
