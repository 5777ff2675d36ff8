/*
 * Turns each stadium's shapes into one model file, and writes the goal, boards, big screen, sky
 * dome and textures that go with it. Stadiums registers these as jobs, so a stadium is built when
 * its job runs and then handed to WriteStadium. Scenery and crowd are cut into pieces by a
 * function of position, SectorOf or StandOf, before they enter the model, while the other shapes
 * go in whole.
 */
#include <fmt/format.h>

#include <set>

#include "bake/kit/model_file.h"
#include "bake/stadiums/stadium.h"

namespace bake::stadiums {
namespace {

// Which piece of a stadium a point belongs to. Cameras skip the pieces they cannot see.
int SectorOf(Vec3 at) {
  // The clamp puts whatever lies far out into the end columns. Since `along` stays within -2 to 2,
  // steps of 10 and 100 can't collide: (45, 10, 20) gives 100 + 2 * 10 + 2 = 122.
  const int along = engine::Clamp(engine::RoundToInt(at.x / 20), -2, 2);
  const int across = at.z > 34 ? 3 : at.z > 14 ? 2 : at.z > -14 ? 1 : at.z > -26 ? 0 : -1;
  return (at.y > 9 ? 100 : 0) + across * 10 + along;
}

void AddInSectors(ModelFile& model, const std::string& name, const Shape& shape,
                  int (*sector_of)(Vec3)) {
  // This first pass keeps no geometry: its test notes the sector and then returns false. The set
  // drops repeats and sorts, so pieces enter the model in a fixed order, and an empty shape adds
  // none.
  std::set<int> sectors;
  (void)shape.Where([&](Vec3 at) { return sectors.insert(sector_of(at)), false; });
  for (const int sector : sectors) {
    model.AddShape(name, shape.Where([&](Vec3 at) { return sector_of(at) == sector; }),
                   {"Stadiums/Materials/" + name});
  }
}

// The crowd's order of painting must survive, so it is cut only where rows do not overlap.
int StandOf(Vec3 at) {
  // Tells the ends from the long sides by comparing how far a point lies beyond 22 along z,
  // measured from z = -3, and beyond 40 along x. At (45, 0, 0), -19 < 5 makes it an end.
  if (std::abs(at.z + 3) - 22 < std::abs(at.x) - 40) return at.x > 0 ? 0 : 1;
  return at.z > 0 ? 2 : 3;
}

void WriteStadium(Output& output, const std::string& name, Stadium stadium) {
  AddCornerFlags(stadium);
  ModelFile model;
  model.AddShape("Turf", stadium.turf, {"Stadiums/Materials/Turf"});
  model.AddShape("Lines", PitchLines(), {"Stadiums/Materials/Lines"});
  AddInSectors(model, "Scenery", stadium.scenery, SectorOf);
  AddInSectors(model, "Crowd", stadium.crowd, StandOf);
  // The shapes are held by reference, so `stadium` must outlive this list.
  const std::pair<std::string, const Shape&> rest[] = {{"Lamps", stadium.lamps},
                                                       {"Glow", stadium.glow},
                                                       {"Flags", stadium.flags},
                                                       {"Fence", stadium.fence},
                                                       {"Signs", stadium.signs}};
  for (const auto& [kind, shape] : rest) {
    if (!shape.mesh.indices.empty()) model.AddShape(kind, shape, {"Stadiums/Materials/" + kind});
  }
  output.Write(fmt::format("Stadiums/Models/{}.glb", name), model.Glb());
}

void WriteFittings(Output& output) {
  output.Write("Stadiums/Models/Goal.glb", Glb(GoalFrame(), {"Stadiums/Materials/Goal"}));
  ModelFile boards;
  boards.AddParts("Boards", {{BoardFaces(0), {}}, {BoardFaces(1), {}}});
  output.Write("Stadiums/Models/Boards.glb", boards.Glb());

  const Shape screen = Box({8.5f, 4.5f, 0.4f}).Moved({0, 8, 0}) +
                       Rod({2.5f, 0, 0}, {2.5f, 6, 0}, 0.16f).WithMirrorX();
  output.Write("Stadiums/Models/BigScreen.glb",
               Glb(screen.Painted(kNavy), {"Stadiums/Materials/Scenery"}));

  // From just under the horizon to the zenith; its texture's rows are even steps of the angle.
  std::vector<Vec2> dome;
  // The first point lies 3 degrees below the horizon, so the dome's rim hides under it.
  for (int degrees = -3; degrees <= 90; degrees += 3) {
    const float angle = degrees * engine::kDegToRad;
    dome.emplace_back(Vec2(std::cos(angle), std::sin(angle)) * 300.f);
  }
  output.Write("Stadiums/Models/Sky.glb", Glb(Lathe(dome, 32).InsideOut(), {}));
}

void Stadiums(Plan& plan) {
  plan.AddJob("street cage", "",
              [](Output& out) { WriteStadium(out, "StreetCage", StreetCage()); });
  plan.AddJob("town ground", "",
              [](Output& out) { WriteStadium(out, "TownGround", TownGround()); });
  plan.AddJob("arena", "", [](Output& out) { WriteStadium(out, "Arena", Arena()); });
  plan.AddJob("stadium fittings", "", WriteFittings);
  plan.AddJob("grass", "", WriteGrass);
  plan.AddJob("fans", "", WriteFans);
  plan.AddJob("boards", "", WriteBoards);
  plan.AddJob("signs", "", WriteSigns);
  plan.AddJob("skies", "", WriteSkies);
}
BAKE_STEP(Stadiums);

}  // namespace
}  // namespace bake::stadiums
