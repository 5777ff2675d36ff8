/*
 * Draws a path as one stretched image per segment, each on a child object named "Line". OnStart
 * removes such children, then InitLines makes the images and DrawLines places them, in that order,
 * since DrawLines relies on the count and list that InitLines leaves.
 */
#include "ui/match/poly_line.h"

#include "engine/canvas/image.h"
#include "engine/scene/fields.h"

namespace soccer::NewPolyLine {

ENGINE_COMPONENT(Polyline);
ENGINE_COMPONENT(Polygon);

void Polyline::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, path, thickness, color, sprite);
}

void Polyline::OnStart() {
  // A copy of a started widget brings lines along that it does not know of.
  for (const Ref<Object>& child : GetObject().Children()) {
    if (child->Name() == "Line") DestroyNow(child);
  }
  InitLines();
  DrawLines();
}

void Polyline::InitLines() {
  total = std::max<int>(std::ssize(path) - 1, 0);
  sprites.clear();
  for (int i = 0; i < total; ++i) {
    const Ref<Object> line = Object::Create("Line", GetObject());
    line->SetLayer(GetObject().Layer());
    const Ref<Image> image = sprites.emplace_back(line->AddComponent<Image>());
    image->sprite = sprite;
    image->stretch = true;
    image->color = color;
    // With the pivot in the middle of its bottom edge, a line starts at its point and turns about
    // it.
    image->GetRect().SetPivot({0.5f, 0});
    image->SetEnabled(false);
  }
}

void Polyline::DrawLines() {
  for (int i = 0; i < total; ++i) {
    const Vec3 way = path.at(i + 1) - path.at(i);
    Image& line = *sprites.at(i);
    line.GetRect().SetSize({thickness, std::floor(Length(way))});
    // Angle has no sign, so way.x gives the side: a way of (30, 40) turns about 37 degrees
    // clockwise from up.
    line.GetObject().SetLocalRotation(AngleAxis(Angle(way, kUp) * Sign(way.x), -kForward));
    line.GetObject().SetLocalPosition(path[i]);
    line.SetEnabled(true);
  }
}

void Polyline::SetVisible(bool on) {
  for (const Ref<Image>& line : sprites) line->SetEnabled(on);
}

void Polygon::DescribeFields(FieldList& fields) {
  ENGINE_FIELDS(fields, total, radius, thickness, color);
}

void Polygon::InitLines() {
  path.clear();
  // Corner `total` repeats corner 0 to close the shape: 5 sides need 6 points, which the base
  // counts as 5 segments again.
  for (int corner = 0; corner <= total; ++corner) {
    const float angle = 2 * kPi * corner / total;
    path.push_back(Vec3(std::sin(angle), std::cos(angle), 0) * radius);
  }
  Polyline::InitLines();
}

}  // namespace soccer::NewPolyLine
