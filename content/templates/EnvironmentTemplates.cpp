/*
 * Builds pieces of road 20 m long out of coloured primitive shapes and registers each as a
 * template. A constant table holds one row per look, and registration pairs each row with a
 * builder that reads it. The builder lays the road, then the strips and posts along its edges,
 * then the props that stand further out. Size, colour and place of a prop follow from a running
 * index and not from chance, so a look comes out the same every time it is built.
 */
#include <vector>

#include "content/art/Palette.h"
#include "content/models/ModelKit.h"
#include "content/templates/ShootingTemplates.h"
#include "engine/core/Templates.h"

namespace content {

namespace {
using engine::Vector3;
using models::Shape;

// The road and the edge strips take their length from here, but the posts in BuildSides are
// counted and spaced by hand to fill 20 m, so a new length needs new post numbers too.
constexpr float kSegmentLength = 20.0f;

// Rails, Fence and Water have their own case in BuildSides and the other four are looked up in
// kPlainSides. A new value with neither would get only the verge.
enum class Side { Rails, Wall, Hedge, Fence, Water, Neon, Kerb };
enum class Prop {
  Trees,
  Pines,
  Palms,
  Cacti,
  Rocks,
  Buildings,
  Towers,
  Crystals,
  Lamps,
  Bushes,
  Barns,
  Stands,
  DeadTrees,
  Acacias,
  Candy,
  Columns,
};

// One look of a 20 m track segment: the road, what lines it and what stands beside it.
struct TrackLook {
  const char* name;
  unsigned road;
  unsigned verge;  // the strip either side of the road
  Side side;
  unsigned sideColour;
  Prop near;  // close to the road
  Prop far;   // further out
  // Both rows draw on this pair. Palms, cacti, lamps, stands, dead trees and acacias read only
  // propA, pines and barns use both colours in one prop, and the other kinds take one or the other
  // by side.
  unsigned propA, propB;
  // Shared between the near and the far row in turn, so 5 gives three near and two far props on a
  // side.
  int perSide;  // props per side of a segment
};

// clang-format off
// name, road, verge, side, side colour, near props, far props, prop colours, props per side
const std::vector<TrackLook>& Looks() {
  // Built on the first call and kept until the program ends. The registered builders hold
  // references to these rows, so the table must stay static and unchanged. The name is both the
  // root entity's name and the last part of the template path, so it has to be unique.
  static const std::vector<TrackLook> looks = {
      {"Env_01", 0x5E7A62, 0x6E9E58, Side::Rails, 0xB8BCC8, Prop::Trees, Prop::Rocks, 0x3E9B4F, 0x8D8A86, 5},
      {"Env_02", 0x6A5A4A, 0xA8652E, Side::Fence, 0x7A5230, Prop::Trees, Prop::Trees, 0xD9622B, 0xB83A24, 6},
      {"Env_03", 0xB89A6A, 0xE3C58A, Side::Kerb, 0xC7A36B, Prop::Cacti, Prop::Rocks, 0x4F8A3C, 0xB9855A, 4},
      {"Env_04", 0x5F7F66, 0x79B35E, Side::Rails, 0xC8CCD6, Prop::Bushes, Prop::Trees, 0x4BAA55, 0x2F8A45, 5},
      {"Env_05", 0x8A9AA8, 0xEEF3F7, Side::Hedge, 0xFFFFFF, Prop::Pines, Prop::Pines, 0x2E5D43, 0xF4F8FB, 6},
      {"Env_06", 0x55595F, 0x8C9097, Side::Wall, 0xA3A7AE, Prop::Buildings, Prop::Towers, 0x9FB3C8, 0xC9B79C, 4},
      {"Env_07", 0x23262E, 0x30343F, Side::Neon, 0xFFC200, Prop::Lamps, Prop::Towers, 0xFFE08A, 0x3B4A7A, 4},
      {"Env_08", 0xC9B58A, 0xF2E3B3, Side::Water, 0x2F9BD8, Prop::Palms, Prop::Rocks, 0x3FA34D, 0xA8937A, 4},
      {"Env_09", 0x2E2626, 0x4A3030, Side::Kerb, 0xFF6A1A, Prop::Rocks, Prop::Crystals, 0x3A2E2E, 0xFF7A1A, 5},
      {"Env_10", 0x9A5A3A, 0xC06A3A, Side::Wall, 0xA0502C, Prop::Rocks, Prop::Columns, 0xB5562F, 0x8E3F22, 4},
      {"Env_11", 0x4A5A3A, 0x2F6B2F, Side::Hedge, 0x1F5A2A, Prop::Trees, Prop::Palms, 0x1E7A32, 0x2E9A3E, 7},
      {"Env_12", 0x6A6080, 0xB59BDD, Side::Fence, 0xF2EAF8, Prop::Bushes, Prop::Trees, 0x9A6FD0, 0x6FB36A, 6},
      {"Env_13", 0x8FB4C4, 0xCDEFF7, Side::Kerb, 0xFFFFFF, Prop::Crystals, Prop::Crystals, 0x7FE0F5, 0xB8F2FF, 5},
      {"Env_14", 0x8A7A5A, 0xD8C25E, Side::Fence, 0xF2F2F2, Prop::Barns, Prop::Bushes, 0xC8372D, 0xE0B43A, 3},
      {"Env_15", 0x4A3E52, 0x6A4E6A, Side::Rails, 0xFFB070, Prop::Lamps, Prop::Trees, 0xFFD27A, 0x3A2A4A, 4},
      {"Env_16", 0x4A4A36, 0x56603C, Side::Kerb, 0x3E4630, Prop::DeadTrees, Prop::Rocks, 0x4A3A2A, 0x5E6650, 5},
      {"Env_17", 0x6F8A6A, 0xA5D28E, Side::Hedge, 0xF7B6CC, Prop::Trees, Prop::Bushes, 0xF59FBE, 0xF7C8D8, 6},
      {"Env_18", 0x5C5C64, 0x9A9AA2, Side::Kerb, 0xC8C8D0, Prop::Rocks, Prop::Rocks, 0x77777F, 0xA8A8B2, 6},
      {"Env_19", 0x4E4B47, 0x6A665F, Side::Wall, 0xC9A23A, Prop::Towers, Prop::Buildings, 0x8A5A3A, 0x6E7378, 3},
      {"Env_20", 0x8A6A4A, 0x2A6FA8, Side::Rails, 0x9A7A52, Prop::Columns, Prop::Rocks, 0x7A5A3A, 0x2F5A7A, 5},
      {"Env_21", 0x7A3A22, 0xB0502E, Side::Kerb, 0xD8743E, Prop::Rocks, Prop::Crystals, 0x8E3A20, 0xE08A4A, 5},
      {"Env_22", 0x1A1230, 0x24154A, Side::Neon, 0xFF3FD0, Prop::Columns, Prop::Lamps, 0x3FF0FF, 0xFF3FD0, 4},
      {"Env_23", 0x9A8050, 0xD2AE5E, Side::Kerb, 0xB08A48, Prop::Acacias, Prop::Rocks, 0x6E8A34, 0xA88A5A, 3},
      {"Env_24", 0x6A8A7A, 0x7ADBA0, Side::Fence, 0xFFFFFF, Prop::Bushes, Prop::Lamps, 0x3FBF7F, 0xFFF2B0, 6},
      {"Env_25", 0x3E4A3E, 0x4E6B4E, Side::Rails, 0x6E7480, Prop::Pines, Prop::Rocks, 0x2A4A36, 0x5A5E66, 5},
      {"Env_26", 0xB07AC8, 0xFFA8CC, Side::Hedge, 0xFFFFFF, Prop::Candy, Prop::Candy, 0xFF5A9A, 0x6FD8FF, 5},
      {"Env_27", 0x8A7A5E, 0xC2A36A, Side::Fence, 0x8A5A36, Prop::Trees, Prop::Buildings, 0xC8782E, 0xE8C8A0, 4},
      {"Env_28", 0x4A4E56, 0x6B8E4E, Side::Rails, 0xE8E8EE, Prop::Lamps, Prop::Trees, 0xFFF2C0, 0x3E8A3E, 4},
      {"Env_29", 0xBFAE88, 0xE8D9A8, Side::Water, 0x1FB5B0, Prop::Palms, Prop::Bushes, 0x2FA860, 0x5FCF8A, 4},
      {"Env_30", 0x3C8D4B, 0x2F7A3E, Side::Wall, 0xE8E8F0, Prop::Stands, Prop::Lamps, 0x2E4E9E, 0xFFF6C8, 3},
      {"Env_31", 0xC7A97A, 0xB8966A, Side::Wall, 0xD9C39A, Prop::Columns, Prop::Stands, 0xE6D2A8, 0x9A7A52, 4},
      {"Env_Diamond", 0x4A5A7A, 0x5A6A9A, Side::Neon, palette::kCyan, Prop::Crystals, Prop::Crystals, palette::kCyan, 0xB8F2FF, 6},
  };
  return looks;
}
// clang-format on

// A trunk or pole standing on the ground at (x, z): `height` half its length, `width` across.
void Stem(engine::Entity* props, const char* name, const engine::Color& colour, float x, float z, float height,
          float width) {
  // A cylinder's y scale is half its length, so raising the centre by the same amount puts the
  // foot on the ground: 0.75 gives a trunk from 0 to 1.5.
  models::Part(props, name, Shape::Cylinder, colour, Vector3(x, height, z), Vector3(width, height, width));
}

// One prop standing at (x, 0, z); `a` and `b` are the look's two colours.
void PlaceProp(engine::Entity* props, Prop prop, float x, float z, int n, unsigned a, unsigned b) {
  // n is the loop index of BuildEnvironment, where odd means the right side. So `n % 2 ? a : b`
  // below paints the right side in a and the left in b, while k goes 0, 1, 2 and round again.
  const float k = static_cast<float>(n % 3);  // a little variety of size along the road
  // There is no default, so a new Prop without a case here leaves its places empty.
  switch (prop) {
    case Prop::Trees:
      Stem(props, "Trunk", Hex(0x7A5230), x, z, 0.75f, 0.3f);
      models::Part(props, "Crown", Shape::Sphere, Hex(n % 2 ? a : b), Vector3(x, 2.0f + 0.2f * k, z),
                   Vector3(1.6f + 0.2f * k, 1.8f + 0.2f * k, 1.6f + 0.2f * k));
      break;
    case Prop::Pines:
      Stem(props, "Trunk", Hex(0x5A3A22), x, z, 0.5f, 0.25f);
      for (int layer = 0; layer < 3; ++layer) {
        // The layers narrow as they rise: 1.6, 1.15 and 0.7 wide at heights 1.2, 2.0 and 2.8. Only
        // the top one takes the second colour.
        const float s = 1.6f - 0.45f * static_cast<float>(layer);
        models::Part(props, "Needles", Shape::Sphere, Hex(layer == 2 ? b : a),
                     Vector3(x, 1.2f + 0.8f * static_cast<float>(layer), z), Vector3(s, 0.9f, s));
      }
      break;
    case Prop::Palms:
      // The lean is -6, 0 or 6 degrees as k goes 0, 1, 2.
      models::Part(props, "Trunk", Shape::Cylinder, Hex(0x9A7448), Vector3(x, 1.6f, z), Vector3(0.22f, 1.6f, 0.22f),
                   Vector3(0, 0, 6.0f * (k - 1)));
      // Each leaf is centred on the trunk and sticks out both ways, so four of them turned by 45
      // degrees make a crown of eight tips.
      for (int leaf = 0; leaf < 4; ++leaf)
        models::Part(props, "Leaf", Shape::Sphere, Hex(a), Vector3(x, 3.2f, z), Vector3(2.4f, 0.18f, 0.6f),
                     Vector3(0, 45.0f * static_cast<float>(leaf), 12));
      break;
    case Prop::Cacti:
      models::Part(props, "Cactus", Shape::Capsule, Hex(a), Vector3(x, 1.1f, z), Vector3(0.45f, 1.1f, 0.45f));
      models::Part(props, "Arm", Shape::Capsule, Hex(a), Vector3(x + 0.35f, 1.3f, z), Vector3(0.25f, 0.45f, 0.25f));
      break;
    case Prop::Rocks:
      models::Part(props, "Rock", Shape::Sphere, Hex(n % 2 ? a : b), Vector3(x, 0.3f, z),
                   Vector3(1.4f + 0.4f * k, 0.6f + 0.3f * k, 1.1f + 0.3f * k), Vector3(0, 30.0f * k, 0));
      break;
    case Prop::Buildings:
      // The centre is half the height, which keeps the base on the ground at every size: k = 2
      // gives 8 m with its centre at 4. Scaling x by 1.3 moves the wide block away from the road
      // on either side, since x carries the sign.
      models::Part(props, "Building", Shape::Cube, Hex(n % 2 ? a : b), Vector3(x * 1.3f, 2.0f + k, z),
                   Vector3(3.0f, 4.0f + 2.0f * k, 3.0f));
      break;
    case Prop::Towers:
      models::Part(props, "Tower", Shape::Cube, Hex(n % 2 ? a : b), Vector3(x * 1.6f, 5.0f + 2.0f * k, z),
                   Vector3(2.2f, 10.0f + 4.0f * k, 2.2f));
      // The tower ends at 10 + 4k and the roof's underside lies 0.05 below that, so the two
      // overlap and leave no gap.
      models::Part(props, "Roof", Shape::Cube, Hex(0xFFE08A), Vector3(x * 1.6f, 10.1f + 4.0f * k, z),
                   Vector3(2.4f, 0.3f, 2.4f));
      break;
    case Prop::Crystals:
      models::Part(props, "Crystal", Shape::Sphere, Hex(n % 2 ? a : b), Vector3(x, 0.8f + 0.3f * k, z),
                   Vector3(0.8f, 1.6f + 0.6f * k, 0.8f), Vector3(0, 45.0f * static_cast<float>(n), 10.0f * (k - 1)));
      break;
    case Prop::Lamps:
      Stem(props, "Pole", Hex(0x3A3E48), x, z, 1.5f, 0.12f);
      models::Part(props, "Lamp", Shape::Sphere, Hex(a), Vector3(x, 3.1f, z), Vector3(0.5f, 0.5f, 0.5f));
      break;
    case Prop::Bushes:
      models::Part(props, "Bush", Shape::Sphere, Hex(n % 2 ? a : b), Vector3(x, 0.45f, z),
                   Vector3(1.2f + 0.3f * k, 0.9f, 1.2f + 0.3f * k));
      break;
    case Prop::Barns:
      models::Part(props, "Barn", Shape::Cube, Hex(a), Vector3(x * 1.3f, 1.5f, z), Vector3(3.5f, 3.0f, 4.0f));
      models::Part(props, "Roof", Shape::Cube, Hex(0xF2F2F2), Vector3(x * 1.3f, 3.2f, z), Vector3(3.7f, 0.4f, 4.2f));
      // The bale's offset is not mirrored: for x = 5 it lies at 3.5, on the road side of the barn,
      // and for x = -5 at -9.5, behind it. The 90 degree roll lays the cylinder on its side.
      models::Part(props, "Hay", Shape::Cylinder, Hex(b), Vector3(x * 1.3f - 3.0f, 0.5f, z + 2.5f),
                   Vector3(1.0f, 0.5f, 1.0f), Vector3(0, 0, 90));
      break;
    case Prop::Stands:
      models::Part(props, "Stand", Shape::Cube, Hex(a), Vector3(x * 1.4f, 1.5f, z), Vector3(4.0f, 3.0f, 3.2f),
                   Vector3(x < 0 ? -20.0f : 20.0f, 0, 0));
      // The crowd's colours are fixed here and do not come from the look.
      models::Part(props, "Crowd", Shape::Cube, Hex(n % 2 ? 0xFF4D4D : 0xFFC200), Vector3(x * 1.4f, 3.2f, z),
                   Vector3(3.8f, 0.5f, 3.0f));
      break;
    case Prop::DeadTrees:
      Stem(props, "Trunk", Hex(a), x, z, 1.4f, 0.25f);
      models::Part(props, "Branch", Shape::Cylinder, Hex(a), Vector3(x + 0.4f, 2.2f, z), Vector3(0.12f, 0.6f, 0.12f),
                   Vector3(0, 0, -40));
      break;
    case Prop::Acacias:
      Stem(props, "Trunk", Hex(0x6A4A2A), x, z, 1.2f, 0.2f);
      models::Part(props, "Crown", Shape::Sphere, Hex(a), Vector3(x, 2.5f, z), Vector3(3.4f, 0.6f, 3.0f));
      break;
    case Prop::Candy:
      Stem(props, "Stick", Hex(0xFFFFFF), x, z, 1.0f, 0.12f);
      models::Part(props, "Sweet", Shape::Sphere, Hex(n % 2 ? a : b), Vector3(x, 2.3f, z), Vector3(1.3f, 1.3f, 0.4f));
      break;
    case Prop::Columns:
      models::Part(props, "Column", Shape::Cylinder, Hex(n % 2 ? a : b), Vector3(x, 2.0f + 0.5f * k, z),
                   Vector3(0.7f, 2.0f + 0.5f * k, 0.7f));
      break;
  }
}

// The sides that are one strip along the segment: its name, its centre across (on either side)
// and up the road, its width and height.
struct PlainSide {
  Side side;
  const char* name;
  float x, y, width, height;
};
// x is meant for the right side and is multiplied by -1 for the left. For the wall and the hedge y
// is half the height, so they stand on the ground.
constexpr PlainSide kPlainSides[] = {{Side::Wall, "Wall", 3.3f, 0.6f, 0.4f, 1.2f},
                                     {Side::Hedge, "Hedge", 3.4f, 0.45f, 0.8f, 0.9f},
                                     {Side::Neon, "Glow", 3.05f, 0.05f, 0.12f, 0.12f},
                                     {Side::Kerb, "Kerb", 3.1f, 0.08f, 0.3f, 0.25f}};

void BuildSides(engine::Entity* root, const TrackLook& look) {
  const float mid = kSegmentLength * 0.5f;
  const auto colour = Hex(look.sideColour);
  // A strip along the whole segment: its centre across and up the road, its width and height.
  auto strip = [root, mid](const char* name, const engine::Color& tint, float x, float y, float width, float height) {
    models::Part(root, name, Shape::Cube, tint, Vector3(x, y, mid), Vector3(width, height, kSegmentLength));
  };
  for (float side : {-1.0f, 1.0f}) {
    // Covers 3 to 8 m from the middle, starting where the 6 m road ends. Its top is at -0.02 and
    // the road's at 0, so the road stands slightly proud.
    strip("Verge", Hex(look.verge), 5.5f * side, -0.07f, 5.0f, 0.1f);
    switch (look.side) {
      case Side::Rails:
        strip(side < 0 ? "RailLeft" : "RailRight", colour, 3.1f * side, 0.4f, 0.15f, 0.15f);
        // Posts stand at 2, 6, 10, 14 and 18, so the 4 m spacing carries on over the joint when
        // the next segment starts at 20.
        for (int post = 0; post < 5; ++post)
          models::Part(root, "Post", Shape::Cube, Hex(0x8A8F9C), Vector3(3.1f * side, 0.2f, 2.0f + 4.0f * post),
                       Vector3(0.12f, 0.4f, 0.12f));
        break;
      case Side::Fence:
        // Pickets run from 1 to 19 in steps of 2, which also stays even across a joint.
        for (int post = 0; post < 10; ++post)
          models::Part(root, "Picket", Shape::Cube, colour, Vector3(3.2f * side, 0.4f, 1.0f + 2.0f * post),
                       Vector3(0.12f, 0.8f, 0.12f));
        strip("Plank", colour, 3.2f * side, 0.55f, 0.06f, 0.15f);
        break;
      // The water reaches from x = 3 to 15 with its top at 0, above the verge's -0.02, so it hides
      // the verge laid just before.
      case Side::Water:
        // Water on the right, a sandy kerb on the left.
        if (side > 0)
          strip("Water", colour, 9.0f, -0.05f, 12.0f, 0.1f);
        else
          strip("Kerb", Hex(0xEDE6D2), -3.1f, 0.05f, 0.3f, 0.2f);
        break;
      default:
        for (const PlainSide& plain : kPlainSides)
          if (plain.side == look.side) strip(plain.name, colour, plain.x * side, plain.y, plain.width, plain.height);
        break;
    }
  }
}

// A 20 m stretch of road along +z, lined and propped by its look.
engine::Entity* BuildEnvironment(const TrackLook& look) {
  // The root's origin is the near end of the segment, in the middle of the road; everything is
  // placed from z = 0 up to 20.
  engine::Entity* root = engine::Entity::Create(look.name);
  const float mid = kSegmentLength * 0.5f;
  models::Part(root, "Road", Shape::Cube, Hex(look.road), Vector3(0, -0.05f, mid), Vector3(6, 0.1f, kSegmentLength));
  BuildSides(root, look);
  engine::Entity* props = models::Holder(root, "Props");
  const float step = kSegmentLength / static_cast<float>(look.perSide);
  for (int i = 0; i < look.perSide * 2; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    const int along = i / 2;
    const bool nearRow = along % 2 == 0;
    // The left side stands at 0.2 of a step and the right at 0.5, so props do not face each other
    // in pairs. With perSide 5 the step is 4: the first two are at 0.8 and 2, and the last on the
    // right is at 18, still inside the segment.
    const float z = step * (static_cast<float>(along) + (side > 0 ? 0.5f : 0.2f));
    // Near props vary between 5, 5.6 and 6.2 m from the middle. In the far row i % 4 is 2 on the
    // left and 3 on the right, so those stand at -11 and 12.
    const float x = side * (nearRow ? 5.0f + static_cast<float>(i % 3) * 0.6f : 9.0f + static_cast<float>(i % 4));
    // Skipping inside the loop leaves the index running, so the left side keeps the places, sizes
    // and colours it would have with any other edge.
    if (look.side == Side::Water && side > 0) continue;  // nothing stands in the water
    PlaceProp(props, nearRow ? look.near : look.far, x, z, i, look.propA, look.propB);
  }
  return root;
}
}  // namespace

// Bare names in table order; a caller has to put kEnvironmentFolder and a slash in front to get
// the template path.
std::vector<std::string> EnvironmentNames() {
  std::vector<std::string> names;
  for (const TrackLook& look : Looks()) names.emplace_back(look.name);
  return names;
}

void RegisterEnvironments() {
  // `look` must stay a reference: the lambda then refers to the static table's row, which outlives
  // it. With a copy per turn of the loop it would be left pointing at a dead variable.
  for (const TrackLook& look : Looks())
    engine::Templates::Register(std::string(kEnvironmentFolder) + "/" + look.name,
                                [&look] { return BuildEnvironment(look); });
}

}  // namespace content
