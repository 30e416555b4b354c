/*
 * Describes the game's models as lists of painted solids and hands each list, under a text key, to
 * ModelLibrary::Mesh. That call returns the stored mesh when the key is known and otherwise runs
 * the lambda on a fresh MeshBuilder, so a lambda's result must not depend on an input that its key
 * leaves out. Inside a lambda the order matters, because Paint sets the colour of the solids after
 * it. Many parts overlap slightly or stand a little proud of their neighbour, since faces lying in
 * the same plane would flicker.
 */
#include "content/models/ModelDesigns.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/models/ModelLibrary.h"

using engine::Color;
using engine::Vector3;
using M = MeshBuilder;

namespace {

constexpr float kPi = 3.1415927f;

// Gives eight hex digits, alpha included, for use in mesh keys. The colour is first rounded to
// bytes, so shades that round alike share one mesh. Opaque red gives "ff0000ff", which with its
// terminator takes 9 of the 16 chars.
std::string Hex(const Color& c) {
  const engine::Color32 b(c);
  char s[16];
  std::snprintf(s, sizeof s, "%02x%02x%02x%02x", b.r, b.g, b.b, b.a);
  return s;
}

// Each distinct colour takes one palette texel however many models use it, so reusing these saves
// palette space. Being at namespace scope, they need no capture in the lambdas.
const Color kSkin(1.0f, 0.82f, 0.66f, 1);
const Color kHair(0.32f, 0.2f, 0.12f, 1);
const Color kDark(0.12f, 0.12f, 0.14f, 1);
const Color kSteel(0.72f, 0.74f, 0.78f, 1);
const Color kWhite(0.95f, 0.95f, 0.93f, 1);
const Color kGlass(0.55f, 0.78f, 0.92f, 1);
const Color kRubber(0.16f, 0.16f, 0.17f, 1);

// Scales the channels toward black and keeps alpha, so a smaller k is darker. At 0.7 a channel of
// 0.2 becomes 0.14.
Color Darker(const Color& c, float k = 0.7f) { return Color(c.r * k, c.g * k, c.b * k, c.a); }
// Moves each channel the fraction k of its way to 1, so here a larger k means a stronger change.
// With 0.35, a channel of 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48.
Color Lighter(const Color& c, float k = 0.35f) {
  return Color(c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a);
}

// The banana's bend in `steps` pieces, within the unit cube.
std::vector<Vector3> BananaArc(int steps) {
  // The result has steps + 1 points, both ends included; steps must be above 0 because it is the
  // divisor below.
  std::vector<Vector3> arc;
  for (int i = 0; i <= steps; ++i) {
    const float a = -0.5f + 1.0f * static_cast<float>(i) / static_cast<float>(steps);
    // The angle runs from -0.5 to 0.5 radians. That takes x from about -0.297 to 0.297, z from
    // -0.036 at the ends to 0.04 in the middle, and y from -0.246 to -0.2, so the curve bends in
    // two directions.
    arc.emplace_back(std::sin(a) * 0.62f, -0.3f + 0.1f * std::cos(a * 2.0f), std::cos(a) * 0.62f - 0.58f);
  }
  return arc;
}

// A cylinder lying along x, centred at `c`.
void Roll(M& m, const Vector3& c, float r, float length, int sides = 12) {
  // Cylinder grows from its base along +y. The turn of -90 about z points it along +x, and
  // starting half a length back centres it: a length of 0.8 about x = 0 runs from -0.4 to 0.4.
  m.Cylinder(M::At(c + Vector3(-length * 0.5f, 0, 0), Vector3(0, 0, -90)), r, r, length, sides);
}

}  // namespace

// Each kind has a fixed key and, beside the painted design, a second lambda with fewer faces that
// becomes the shadow caster. Its outline has to follow the design, so a change of size in one
// belongs in the other too.
ModelDesigns::MeshPtr ModelDesigns::TrashPiece(Trash kind) {
  switch (kind) {
    case Trash::PaperBall:
      return ModelLibrary::Mesh("Trash/PaperBall", [](M& m) {
        m.Paint(Color(0.93f, 0.92f, 0.86f, 1));
        // The fixed seed makes the ball crumple the same way in each run. The shadow's sphere is
        // smooth and a little larger, 0.45 against 0.42, as the flat faces of a coarse sphere cut
        // inside its radius.
        m.Sphere(M::At(Vector3::zero, Vector3::zero, Vector3(0.42f, 0.42f, 0.42f)), 5, 7, 0.18f, 7);
      }, [](M& m) { m.Sphere(M::At(Vector3::zero, Vector3::zero, Vector3(0.45f, 0.45f, 0.45f)), 3, 6); });
    case Trash::Can:
      return ModelLibrary::Mesh("Trash/Can", [](M& m) {
        // A tin on its side; a ball's collider lets it roll the way it lies.
        m.Paint(Color(0.85f, 0.15f, 0.12f, 1));
        Roll(m, Vector3::zero, 0.4f, 0.8f);
        m.Paint(kWhite);
        // The label is 0.01 wider in radius than the tin, which keeps its surface in front of the
        // red one.
        Roll(m, Vector3::zero, 0.41f, 0.3f);
        m.Paint(kSteel);
        // The end discs cover 0.39 to 0.45 on either side, biting 0.01 into the body. Their outer
        // faces set the shadow's length of 0.9.
        Roll(m, Vector3(-0.42f, 0, 0), 0.36f, 0.06f);
        Roll(m, Vector3(0.42f, 0, 0), 0.36f, 0.06f);
      }, [](M& m) { Roll(m, Vector3::zero, 0.41f, 0.9f, 6); });
    case Trash::Box:
      return ModelLibrary::Mesh("Trash/Box", [](M& m) {
        m.Paint(Color(0.74f, 0.54f, 0.32f, 1));
        m.Box(M::At(Vector3::zero), Vector3(0.96f, 0.9f, 0.96f));
        m.Paint(Color(0.88f, 0.78f, 0.55f, 1));
        // The tape is centred on the box's top face at y = 0.45 and is 0.02 longer than the box,
        // so it shows on top and at both ends.
        m.Box(M::At(Vector3(0, 0.45f, 0)), Vector3(0.22f, 0.03f, 0.98f));
        m.Paint(Color(0.5f, 0.34f, 0.18f, 1));
        // The seam rises to 0.46 and the tape to 0.465, so the tape covers the seam where they
        // cross.
        m.Box(M::At(Vector3(0, 0.45f, 0)), Vector3(0.98f, 0.02f, 0.03f));
      }, [](M& m) { m.Box(M::At(Vector3::zero), Vector3(0.96f, 0.92f, 0.96f)); });
    case Trash::Bottle:
      return ModelLibrary::Mesh("Trash/Bottle", [](M& m) {
        // Lying along x, the neck toward +x, the body filling most of the cube.
        const float y = -0.115f;
        m.Paint(Color(0.25f, 0.7f, 0.42f, 1));
        // The axis lies at y = -0.115, so the label, the widest part with a radius of 0.38,
        // reaches down to -0.495 and stays inside the unit cube.
        Roll(m, Vector3(-0.17f, y, 0), 0.37f, 0.66f);
        // The shoulder takes over where the body ends, at x = 0.16, and narrows from 0.37 to 0.13
        // by x = 0.32. The neck starts at 0.30, inside it.
        m.Cylinder(M::At(Vector3(0.16f, y, 0), Vector3(0, 0, -90)), 0.37f, 0.13f, 0.16f, 12);
        Roll(m, Vector3(0.37f, y, 0), 0.12f, 0.14f, 8);
        m.Paint(kWhite);
        Roll(m, Vector3(-0.2f, y, 0), 0.38f, 0.2f);
        m.Paint(Color(0.9f, 0.2f, 0.15f, 1));
        Roll(m, Vector3(0.46f, y, 0), 0.14f, 0.06f, 8);
      }, [](M& m) {
        // Has to equal the design's y, or the shadow shifts away from the bottle.
        const float y = -0.115f;
        Roll(m, Vector3(-0.17f, y, 0), 0.37f, 0.66f, 6);
        m.Cylinder(M::At(Vector3(0.16f, y, 0), Vector3(0, 0, -90)), 0.37f, 0.13f, 0.16f, 6);
        // One roll from x = 0.3 to 0.5 stands for both neck and cap.
        Roll(m, Vector3(0.4f, y, 0), 0.13f, 0.2f, 4);
      });
    case Trash::Banana:
      return ModelLibrary::Mesh("Trash/Banana", [](M& m) {
        const std::vector<Vector3> arc = BananaArc(8);
        m.Paint(Color(0.98f, 0.84f, 0.18f, 1));
        m.Tube(arc, 0.18f, 8);
        m.Paint(Color(0.4f, 0.28f, 0.12f, 1));
        // The stem carries on the direction of the last segment for 0.06. Index 7 is the last
        // point but one of the nine that BananaArc(8) returns, so it must change together with
        // that step count.
        m.Tube({arc.back(), arc.back() + (arc.back() - arc[7]).normalized() * 0.06f}, 0.06f, 6);
        // A small ball centred on the first point makes the dark tip at the other end.
        m.Sphere(M::At(arc.front(), Vector3::zero, Vector3(0.07f, 0.07f, 0.07f)), 3, 6);
      }, [](M& m) { m.Tube(BananaArc(4), 0.2f, 4); });
    case Trash::GoldBar:
      return ModelLibrary::Mesh("Trash/GoldBar", [](M& m) {
        m.Paint(Color(1.0f, 0.78f, 0.12f, 1));
        // Four sides turn the cylinder into a tapered block, here from y = -0.45 to 0.25. The
        // shadow's box covers the same height.
        m.Cylinder(M::At(Vector3(0, -0.45f, 0), Vector3(0, 45, 0), Vector3(1.0f, 1.0f, 0.62f)), 0.66f, 0.46f, 0.7f, 4);
        m.Paint(Color(1.0f, 0.92f, 0.5f, 1));
        // The plate's underside is at 0.25, right on the bar's top.
        m.Box(M::At(Vector3(0, 0.26f, 0)), Vector3(0.5f, 0.02f, 0.22f));
      }, [](M& m) { m.Box(M::At(Vector3(0, -0.1f, 0)), Vector3(0.8f, 0.7f, 0.5f)); });
    case Trash::GoldNugget:
      return ModelLibrary::Mesh("Trash/GoldNugget", [](M& m) {
        m.Paint(Color(1.0f, 0.8f, 0.15f, 1));
        // The shadow's sphere adds 0.03 to each of these radii.
        m.Sphere(M::At(Vector3::zero, Vector3::zero, Vector3(0.43f, 0.4f, 0.43f)), 4, 6, 0.15f, 3);
      }, [](M& m) { m.Sphere(M::At(Vector3::zero, Vector3::zero, Vector3(0.46f, 0.43f, 0.46f)), 3, 4); });
  }
  // Reached only by a value outside the enumerators; callers then get null.
  return nullptr;
}

// The widest ring is at y = 0.1. The crown rises from it to a flat top at 0.4, and the lower part
// is a cone turned upside down by 180 degrees, ending in a point at -0.5.
ModelDesigns::MeshPtr ModelDesigns::Gem(const Color& color) {
  return ModelLibrary::Mesh("Gem/" + Hex(color), [color](M& m) {
    m.Paint(Lighter(color, 0.3f));
    m.Cylinder(M::At(Vector3(0, 0.1f, 0)), 0.5f, 0.3f, 0.3f, 8);
    m.Paint(color);
    m.Cylinder(M::At(Vector3(0, 0.1f, 0), Vector3(180, 0, 0)), 0.5f, 0.0f, 0.6f, 8);
  });
}

// The origin is near the leg's middle: the trousers reach up to 0.31 and the sole down to -0.32.
// The shoe is moved 0.04 along +z, so the toes point forward.
ModelDesigns::MeshPtr ModelDesigns::RoleLeg(const Color& trousers) {
  return ModelLibrary::Mesh("Role/Leg/" + Hex(trousers), [trousers](M& m) {
    m.Paint(trousers);
    m.Box(M::At(Vector3(0, 0.05f, 0)), Vector3(0.17f, 0.52f, 0.19f));
    m.Paint(kWhite);
    m.Box(M::At(Vector3(0, -0.25f, 0.04f)), Vector3(0.18f, 0.1f, 0.3f));
    m.Paint(kDark);
    m.Box(M::At(Vector3(0, -0.305f, 0.04f)), Vector3(0.19f, 0.03f, 0.31f));
  });
}

// The origin is near the sleeve's top. The forearm runs from -0.42 up to -0.18, ending 0.02 inside
// the sleeve, and the hand's ball hides its lower end.
ModelDesigns::MeshPtr ModelDesigns::RoleArm(const Color& shirt) {
  return ModelLibrary::Mesh("Role/Arm/" + Hex(shirt), [shirt](M& m) {
    m.Paint(shirt);
    m.Box(M::At(Vector3(0, -0.08f, 0)), Vector3(0.14f, 0.24f, 0.15f));
    m.Paint(kSkin);
    m.Cylinder(M::At(Vector3(0, -0.42f, 0)), 0.05f, 0.055f, 0.24f, 8);
    m.Sphere(M::At(Vector3(0, -0.45f, 0.01f), Vector3::zero, Vector3(0.07f, 0.075f, 0.07f)), 4, 8);
  });
}

// The key joins two colours without a separator, which stays unambiguous because Hex always gives
// eight digits. The z scales below 1 flatten the round parts into a body that is wider than deep.
ModelDesigns::MeshPtr ModelDesigns::RoleTorso(const Color& shirt, const Color& trousers) {
  return ModelLibrary::Mesh("Role/Torso/" + Hex(shirt) + Hex(trousers), [shirt, trousers](M& m) {
    // About the old body's centre, 0.95 m up; hips at -0.33, shoulders at +0.25.
    m.Paint(trousers);
    m.Cylinder(M::At(Vector3(0, -0.4f, 0), Vector3::zero, Vector3(1, 1, 0.78f)), 0.25f, 0.25f, 0.14f, 10);
    m.Paint(kDark);
    // The belt's radius is 0.005 more than that of the trousers, and it overlaps them by 0.01 in
    // height.
    m.Cylinder(M::At(Vector3(0, -0.27f, 0), Vector3::zero, Vector3(1, 1, 0.78f)), 0.255f, 0.255f, 0.06f, 10);
    m.Paint(shirt);
    m.Cylinder(M::At(Vector3(0, -0.21f, 0), Vector3::zero, Vector3(1, 1, 0.72f)), 0.25f, 0.3f, 0.42f, 10);
    // This flattened ball forms the shoulders, 0.36 to each side, and closes the shirt's top edge
    // at 0.21.
    m.Sphere(M::At(Vector3(0, 0.22f, 0), Vector3::zero, Vector3(0.36f, 0.13f, 0.22f)), 4, 10);
    m.Paint(Lighter(shirt, 0.5f));
    // The front of the shirt moves out from about z = 0.18 at the waist to 0.216 at the top; the
    // 10 degree tilt leans the panel the same way.
    m.Box(M::At(Vector3(0, 0.02f, 0.2f), Vector3(10, 0, 0)), Vector3(0.2f, 0.26f, 0.03f));
    m.Paint(kSkin);
    m.Cylinder(M::At(Vector3(0, 0.26f, 0)), 0.075f, 0.07f, 0.14f, 8);
  });
}

ModelDesigns::MeshPtr ModelDesigns::RoleHead() {
  return ModelLibrary::Mesh("Role/Head", [](M& m) {
    m.Paint(kSkin);
    m.Sphere(M::At(Vector3::zero, Vector3::zero, Vector3(0.2f, 0.21f, 0.2f)), 7, 12);
    m.Sphere(M::At(Vector3(0, -0.01f, 0.2f), Vector3::zero, Vector3(0.035f, 0.035f, 0.035f)), 3, 6);
    m.Sphere(M::At(Vector3(-0.2f, 0, 0), Vector3::zero, Vector3(0.03f, 0.05f, 0.04f)), 3, 6);
    m.Sphere(M::At(Vector3(0.2f, 0, 0), Vector3::zero, Vector3(0.03f, 0.05f, 0.04f)), 3, 6);
    m.Paint(kHair);
    // The hair is a larger ball moved up and back. In front it reaches z = 0.19, short of the skin
    // at 0.2, so the face stays clear, while behind it covers the head down to z = -0.24.
    m.Sphere(M::At(Vector3(0, 0.05f, -0.025f), Vector3::zero, Vector3(0.215f, 0.19f, 0.215f)), 6, 12);
    m.Paint(kDark);
    // The eyes extend to z = 0.2, just past the curved skin there, which lies near 0.186. Moved
    // back by 0.015 they would vanish into the head.
    for (float x : {-0.07f, 0.07f}) m.Box(M::At(Vector3(x, 0.02f, 0.185f)), Vector3(0.04f, 0.06f, 0.03f));
    m.Paint(Color(0.7f, 0.25f, 0.25f, 1));
    m.Box(M::At(Vector3(0, -0.09f, 0.175f)), Vector3(0.08f, 0.02f, 0.03f));
  });
}

ModelDesigns::MeshPtr ModelDesigns::Vacuum(const Color& color) {
  return ModelLibrary::Mesh("Vacuum/" + Hex(color), [color](M& m) {
    // The vacuum hangs 0.6 m up in front of the character: the canister at the right hip, the
    // hose to the wand in the right hand, the nozzle low ahead on the floor.
    const Vector3 tank(0.3f, 0.0f, -0.32f);
    m.Paint(color);
    m.Cylinder(M::At(tank + Vector3(0, -0.2f, 0)), 0.15f, 0.15f, 0.34f, 10);
    m.Paint(Darker(color));
    m.Cylinder(M::At(tank + Vector3(0, 0.14f, 0)), 0.15f, 0.1f, 0.06f, 10);
    m.Paint(kRubber);
    m.Cylinder(M::At(tank + Vector3(0, -0.24f, 0)), 0.16f, 0.16f, 0.05f, 10);
    // The hose: ribbed look from alternating shades along a sagging curve.
    const Vector3 from = tank + Vector3(0, 0.17f, 0.02f), to(0.2f, 0.12f, 0.02f);
    std::vector<Vector3> hose;
    // The sine is zero at both ends, so the offset bends the hose without pulling it off the tank
    // or the hand. Halfway, the straight line's (0.25, 0.145, -0.14) becomes (0.37, 0.245, -0.14),
    // out to the right and up.
    for (int i = 0; i <= 8; ++i) {
      const float t = static_cast<float>(i) / 8.0f;
      hose.push_back(Vector3::Lerp(from, to, t) + Vector3(0.12f * std::sin(t * kPi), 0.1f * std::sin(t * kPi), 0));
    }
    m.Paint(Color(0.25f, 0.27f, 0.3f, 1));
    m.Tube(hose, 0.035f, 6);
    // The wand from the hand to the nozzle, and the nozzle: a wide head with a brush strip.
    const Vector3 nozzle(0, -0.3f, 0.5f);
    m.Paint(kSteel);
    // The wand starts at the hose's last point and ends at y = -0.25, just below the top of the
    // nozzle's head at -0.245, so both of its ends are covered.
    m.Tube({to, Vector3(0.12f, -0.02f, 0.2f), nozzle + Vector3(0, 0.05f, -0.02f)}, 0.03f, 6);
    m.Paint(color);
    m.Box(M::At(nozzle + Vector3(0, 0.02f, 0)), Vector3(0.46f, 0.07f, 0.16f));
    m.Paint(kRubber);
    m.Box(M::At(nozzle + Vector3(0, -0.03f, 0.0f)), Vector3(0.48f, 0.04f, 0.18f));
    m.Paint(Lighter(color, 0.5f));
    m.Box(M::At(nozzle + Vector3(0, 0.06f, 0.04f)), Vector3(0.3f, 0.02f, 0.04f));
  });
}

ModelDesigns::MeshPtr ModelDesigns::Bag(const Color& color) {
  return ModelLibrary::Mesh("Bag/" + Hex(color), [color](M& m) {
    m.Paint(color);
    // The slight jitter gives the sack an uneven surface, the same one for each colour because the
    // seed is fixed.
    m.Sphere(M::At(Vector3(0, -0.04f, 0), Vector3::zero, Vector3(0.24f, 0.27f, 0.18f)), 6, 10, 0.05f, 5);
    m.Paint(Darker(color, 0.6f));
    m.Cylinder(M::At(Vector3(0, 0.19f, 0)), 0.07f, 0.1f, 0.08f, 8);
    m.Paint(Lighter(color, 0.4f));
    // The pocket is on the -z side, away from the wearer, and the straps below are on the +z side
    // against the back.
    m.Box(M::At(Vector3(0, -0.02f, -0.17f)), Vector3(0.2f, 0.16f, 0.04f));
    m.Paint(kDark);
    for (float x : {-0.12f, 0.12f}) m.Box(M::At(Vector3(x, 0.02f, 0.17f)), Vector3(0.05f, 0.36f, 0.03f));
  });
}

// The truck's length runs along x with the front at +x, so the bumper and the red lights at -x are
// the rear.
ModelDesigns::MeshPtr ModelDesigns::TruckChassis() {
  return ModelLibrary::Mesh("Truck/Chassis", [](M& m) {
    m.Paint(Color(0.22f, 0.23f, 0.26f, 1));
    m.Box(M::At(Vector3(0, -0.05f, 0)), Vector3(11.0f, 0.4f, 2.6f));
    m.Paint(Color(0.6f, 0.62f, 0.66f, 1));
    // The rails span z from 1.3 to 1.4, touching the chassis's side at 1.3.
    m.Box(M::At(Vector3(0, -0.05f, 1.35f)), Vector3(8.6f, 0.3f, 0.1f));
    m.Box(M::At(Vector3(0, -0.05f, -1.35f)), Vector3(8.6f, 0.3f, 0.1f));
    m.Box(M::At(Vector3(-5.55f, -0.1f, 0)), Vector3(0.2f, 0.35f, 3.0f));
    m.Paint(Color(0.9f, 0.15f, 0.1f, 1));
    for (float z : {-1.2f, 1.2f}) m.Box(M::At(Vector3(-5.67f, 0.2f, z)), Vector3(0.06f, 0.2f, 0.35f));
  });
}

ModelDesigns::MeshPtr ModelDesigns::TruckCab() {
  return ModelLibrary::Mesh("Truck/Cab", [](M& m) {
    const Color paint(0.2f, 0.42f, 0.82f, 1);
    m.Paint(paint);
    m.Box(M::At(Vector3(0, -0.4f, 0)), Vector3(2.2f, 1.4f, 2.8f));
    // The upper part ends at x = 0.7 and the lower one at 1.1, which leaves a short bonnet in
    // front of the windscreen.
    m.Box(M::At(Vector3(-0.2f, 0.65f, 0)), Vector3(1.8f, 0.9f, 2.7f));
    m.Paint(kGlass);
    m.Box(M::At(Vector3(0.71f, 0.65f, 0)), Vector3(0.06f, 0.7f, 2.4f));
    // Each side window stands 0.03 outside the upper cab's wall at 1.35.
    for (float z : {-1.36f, 1.36f}) m.Box(M::At(Vector3(0.0f, 0.68f, z)), Vector3(1.0f, 0.56f, 0.04f));
    m.Paint(kDark);
    m.Box(M::At(Vector3(1.11f, -0.45f, 0)), Vector3(0.05f, 0.55f, 1.5f));
    m.Paint(Color(1.0f, 0.96f, 0.7f, 1));
    for (float z : {-1.05f, 1.05f}) m.Box(M::At(Vector3(1.12f, -0.4f, z)), Vector3(0.06f, 0.26f, 0.42f));
    m.Paint(Color(0.65f, 0.67f, 0.7f, 1));
    m.Box(M::At(Vector3(1.17f, -0.98f, 0)), Vector3(0.25f, 0.3f, 2.9f));
    m.Paint(Color(1.0f, 0.6f, 0.1f, 1));
    m.Cylinder(M::At(Vector3(-0.3f, 1.1f, 0)), 0.16f, 0.13f, 0.18f, 8);
  });
}

// Three cylinders share the y axis and the same centre. Each narrower one is longer, with half
// lengths of 0.2, 0.21 and 0.24, so hub and axle show on both faces of the wheel.
ModelDesigns::MeshPtr ModelDesigns::TruckWheel() {
  return ModelLibrary::Mesh("Truck/Wheel", [](M& m) {
    m.Paint(kRubber);
    m.Cylinder(M::At(Vector3(0, -0.2f, 0)), 0.45f, 0.45f, 0.4f, 14);
    m.Paint(kSteel);
    m.Cylinder(M::At(Vector3(0, -0.21f, 0)), 0.26f, 0.26f, 0.42f, 10);
    m.Paint(Color(0.4f, 0.42f, 0.46f, 1));
    m.Cylinder(M::At(Vector3(0, -0.24f, 0)), 0.09f, 0.09f, 0.48f, 8);
  });
}

ModelDesigns::MeshPtr ModelDesigns::TruckBox() {
  return ModelLibrary::Mesh("Truck/Box", [](M& m) {
    const Color paint(0.95f, 0.6f, 0.2f, 1);
    m.Paint(paint);
    m.Box(M::At(Vector3::zero), Vector3(9.5f, 2.6f, 3.0f));
    m.Paint(Darker(paint, 0.8f));
    // Eight ribs stand 1.2 apart from x = -4.2 to 4.2. They stick out 0.03 at the sides, the white
    // stripe and green panel only 0.02, so the ribs stay visible across both.
    for (int i = 0; i < 8; ++i)
      m.Box(M::At(Vector3(-4.2f + 1.2f * static_cast<float>(i), 0, 0)), Vector3(0.12f, 2.5f, 3.06f));
    m.Box(M::At(Vector3(0, 1.3f, 0)), Vector3(9.6f, 0.12f, 3.08f));
    m.Paint(kWhite);
    m.Box(M::At(Vector3(0, -0.6f, 0)), Vector3(9.3f, 0.28f, 3.04f));
    m.Paint(Color(0.25f, 0.55f, 0.3f, 1));
    m.Box(M::At(Vector3(0, 0.3f, 0)), Vector3(2.2f, 0.9f, 3.04f));
  });
}

// The number is part of the key, so each function has its own cached mesh per colour. Values other
// than 0 to 4 all get the wardrobe.
ModelDesigns::MeshPtr ModelDesigns::TruckMachine(int function, const Color& color) {
  return ModelLibrary::Mesh("Truck/Machine" + std::to_string(function) + "/" + Hex(color), [function, color](M& m) {
    // A cabinet with a dark base, a panel on each face, and on top what the machine does.
    m.Paint(kDark);
    m.Box(M::At(Vector3(0, -0.74f, 0)), Vector3(1.24f, 0.12f, 0.84f));
    m.Paint(color);
    m.Box(M::At(Vector3(0, -0.15f, 0)), Vector3(1.2f, 1.06f, 0.8f));
    m.Paint(Lighter(color, 0.45f));
    for (float z : {-0.41f, 0.41f}) m.Box(M::At(Vector3(0, -0.1f, z)), Vector3(0.8f, 0.6f, 0.02f));
    // The top of the cabinet, -0.15 + 1.06 / 2 = 0.38. The parts on top are placed from here, so
    // it must follow a change in the cabinet's height.
    const Vector3 top(0, 0.38f, 0);
    switch (function) {
      case 0:  // sell: a hopper that takes the trash, a coin slot
        m.Paint(Darker(color));
        m.Cylinder(M::At(top, Vector3(0, 45, 0)), 0.45f, 0.7f, 0.42f, 4);
        m.Paint(kDark);
        // The hopper is a closed solid, so a dark plate just above its rim, narrower than the rim,
        // stands in for the opening.
        m.Cylinder(M::At(top + Vector3(0, 0.425f, 0), Vector3(0, 45, 0)), 0.5f, 0.5f, 0.01f, 4);
        m.Paint(Color(1.0f, 0.82f, 0.15f, 1));
        m.Cylinder(M::At(top + Vector3(0, 0.43f, 0)), 0.2f, 0.2f, 0.05f, 12);
        break;
      case 1: {  // upgrade: a big gear
        m.Paint(kSteel);
        const Vector3 c = top + Vector3(0, 0.42f, 0);
        m.Cylinder(M::At(c + Vector3(0, 0, -0.08f), Vector3(90, 0, 0)), 0.3f, 0.3f, 0.16f, 12);
        // A bar runs through the centre and reaches 0.4 each way, 0.1 past the disc, so it makes
        // two opposite teeth.
        for (int i = 0; i < 8; ++i)
          m.Box(M::At(c, Vector3(0, 0, 45.0f * static_cast<float>(i))), Vector3(0.8f, 0.14f, 0.14f));
        m.Paint(Darker(color));
        m.Cylinder(M::At(c + Vector3(0, 0, -0.1f), Vector3(90, 0, 0)), 0.1f, 0.1f, 0.2f, 8);
        // The lowest tooth ends 0.02 above the cabinet; this foot fills the gap.
        m.Box(M::At(top + Vector3(0, 0.06f, 0)), Vector3(0.2f, 0.14f, 0.2f));
        break;
      }
      case 2:  // level: a map board with a flag
        m.Paint(kSteel);
        m.Box(M::At(top + Vector3(0, 0.35f, 0)), Vector3(0.08f, 0.7f, 0.08f));
        m.Paint(kWhite);
        // Board, green area and red mark are 0.06, 0.08 and 0.1 thick about the same plane, so
        // each shows through the one before it on both sides.
        m.Box(M::At(top + Vector3(0, 0.55f, 0)), Vector3(1.0f, 0.6f, 0.06f));
        m.Paint(Color(0.35f, 0.7f, 0.35f, 1));
        m.Box(M::At(top + Vector3(-0.15f, 0.52f, 0)), Vector3(0.5f, 0.4f, 0.08f));
        m.Paint(Color(0.9f, 0.2f, 0.2f, 1));
        m.Box(M::At(top + Vector3(0.25f, 0.65f, 0)), Vector3(0.16f, 0.12f, 0.1f));
        break;
      case 3:  // pet: a kennel with a roof and a round door
        m.Paint(Lighter(color, 0.2f));
        m.Box(M::At(top + Vector3(0, 0.2f, 0)), Vector3(0.8f, 0.4f, 0.6f));
        m.Paint(Color(0.6f, 0.25f, 0.2f, 1));
        // Three sides make a prism. Laid along x from -0.5 to 0.5, it overhangs the kennel by 0.1
        // at each end.
        m.Cylinder(M::At(top + Vector3(-0.5f, 0.4f, 0), Vector3(0, 0, -90), Vector3(1, 1, 1.2f)), 0.38f, 0.38f, 1.0f, 3);
        m.Paint(kDark);
        // The door's centre is only 0.02 above the cabinet's top, so most of its lower half is
        // buried and an arch remains.
        for (float z : {-0.31f, 0.31f}) m.Cylinder(M::At(top + Vector3(0, 0.02f, z), Vector3(90, 0, 0)), 0.14f, 0.14f, 0.02f, 10);
        break;
      case 4:  // generator: a drum with a lightning bolt
        m.Paint(kSteel);
        m.Cylinder(M::At(top + Vector3(-0.45f, 0.25f, 0), Vector3(0, 0, -90)), 0.25f, 0.25f, 0.9f, 12);
        m.Paint(Color(1.0f, 0.9f, 0.2f, 1));
        m.Box(M::At(top + Vector3(-0.05f, 0.65f, 0), Vector3(0, 0, -25)), Vector3(0.12f, 0.35f, 0.1f));
        m.Box(M::At(top + Vector3(0.05f, 0.45f, 0), Vector3(0, 0, -25)), Vector3(0.12f, 0.35f, 0.1f));
        m.Box(M::At(top + Vector3(0, 0.55f, 0)), Vector3(0.26f, 0.08f, 0.1f));
        break;
      default:  // wardrobe: a tall cupboard with two doors and a hanger
        m.Paint(Darker(color, 0.85f));
        m.Box(M::At(top + Vector3(0, 0.4f, 0)), Vector3(0.9f, 0.8f, 0.6f));
        m.Paint(kDark);
        // A strip slightly deeper than the cupboard marks the gap between the doors on both faces.
        m.Box(M::At(top + Vector3(0, 0.4f, 0)), Vector3(0.02f, 0.8f, 0.62f));
        m.Paint(Color(1.0f, 0.85f, 0.3f, 1));
        for (float x : {-0.08f, 0.08f})
          for (float z : {-0.31f, 0.31f}) m.Box(M::At(top + Vector3(x, 0.4f, z)), Vector3(0.04f, 0.1f, 0.04f));
        m.Paint(kSteel);
        // The first point is repeated at the end to bring the tube back round into a closed
        // triangle.
        m.Tube({top + Vector3(-0.3f, 0.88f, 0), top + Vector3(0, 1.02f, 0), top + Vector3(0.3f, 0.88f, 0),
                top + Vector3(-0.3f, 0.88f, 0)},
               0.025f, 5);
        break;
    }
  });
}

ModelDesigns::MeshPtr ModelDesigns::Pet(const Color& fur) {
  return ModelLibrary::Mesh("Pet/" + Hex(fur), [fur](M& m) {
    m.Paint(fur);
    m.Sphere(M::At(Vector3(0, 0.3f, -0.02f), Vector3::zero, Vector3(0.18f, 0.16f, 0.27f)), 5, 10);
    m.Sphere(M::At(Vector3(0, 0.48f, 0.24f), Vector3::zero, Vector3(0.14f, 0.13f, 0.14f)), 5, 10);
    for (float x : {-0.09f, 0.09f}) {
      // The legs start at the floor, y = 0, and end at 0.22, well inside the body, which reaches
      // down to 0.14.
      m.Cylinder(M::At(Vector3(x, 0, 0.13f)), 0.045f, 0.05f, 0.22f, 6);
      m.Cylinder(M::At(Vector3(x, 0, -0.16f)), 0.045f, 0.05f, 0.22f, 6);
    }
    m.Tube({Vector3(0, 0.34f, -0.27f), Vector3(0, 0.44f, -0.36f), Vector3(0, 0.52f, -0.35f)}, 0.03f, 5);
    m.Paint(Lighter(fur, 0.55f));
    m.Sphere(M::At(Vector3(0, 0.44f, 0.36f), Vector3::zero, Vector3(0.07f, 0.06f, 0.07f)), 4, 8);
    m.Sphere(M::At(Vector3(0, 0.26f, 0.08f), Vector3::zero, Vector3(0.12f, 0.09f, 0.14f)), 4, 8);
    m.Paint(Darker(fur, 0.55f));
    // A negative turn about z leans the top toward +x, so these signs spread the two ears outward.
    for (float x : {-0.1f, 0.1f})
      m.Box(M::At(Vector3(x, 0.6f, 0.22f), Vector3(0, 0, x < 0 ? 20.0f : -20.0f)), Vector3(0.06f, 0.12f, 0.08f));
    m.Paint(kDark);
    m.Sphere(M::At(Vector3(0, 0.47f, 0.43f), Vector3::zero, Vector3(0.025f, 0.022f, 0.02f)), 3, 6);
    for (float x : {-0.05f, 0.05f}) m.Box(M::At(Vector3(x, 0.52f, 0.36f)), Vector3(0.03f, 0.035f, 0.02f));
    m.Paint(Color(0.85f, 0.2f, 0.2f, 1));
    m.Cylinder(M::At(Vector3(0, 0.38f, 0.2f), Vector3(-20, 0, 0)), 0.1f, 0.1f, 0.03f, 10);
  });
}

// Deck and mat are common to the kinds; kind 2 then leaves the lambda early, and the mesh is still
// built from what was added. Kind 0 gets a pole and handlebar, and any other value gets the cart's
// rails.
ModelDesigns::MeshPtr ModelDesigns::Ride(int kind, const Color& color) {
  return ModelLibrary::Mesh("Ride/" + std::to_string(kind) + "/" + Hex(color), [kind, color](M& m) {
    m.Paint(color);
    m.Box(M::At(Vector3(0, 0.15f, 0)), Vector3(0.6f, 0.08f, 1.2f));
    m.Paint(kDark);
    m.Box(M::At(Vector3(0, 0.195f, -0.05f)), Vector3(0.5f, 0.01f, 0.9f));
    if (kind == 2) {
      // Floats on a glowing ring instead of wheels.
      m.Paint(Color(0.5f, 1.0f, 0.95f, 1));
      // The ring's top meets the deck's underside at 0.11. It is 0.36 wide to each side, so it
      // shows past the deck's 0.3.
      m.Cylinder(M::At(Vector3(0, 0.06f, 0), Vector3::zero, Vector3(1, 1, 1.6f)), 0.3f, 0.36f, 0.05f, 12);
      return;
    }
    m.Paint(kRubber);
    // One roller per axle, touching the floor at y = 0 and showing 0.01 beyond each side of the
    // deck.
    for (float z : {-0.45f, 0.45f}) Roll(m, Vector3(0, 0.1f, z), 0.1f, 0.62f, 10);
    m.Paint(kSteel);
    if (kind == 0) {
      m.Tube({Vector3(0, 0.19f, 0.52f), Vector3(0, 0.95f, 0.6f)}, 0.03f, 6);
      m.Tube({Vector3(-0.25f, 0.95f, 0.6f), Vector3(0.25f, 0.95f, 0.6f)}, 0.03f, 6);
    } else {
      for (float x : {-0.3f, 0.3f}) m.Box(M::At(Vector3(x, 0.32f, 0)), Vector3(0.04f, 0.26f, 1.1f));
      m.Tube({Vector3(-0.3f, 0.55f, -0.62f), Vector3(0.3f, 0.55f, -0.62f)}, 0.03f, 6);
    }
  });
}

// Each piece has a fixed key and fixed colours. A value outside the enumerators ends in the null
// return.
ModelDesigns::MeshPtr ModelDesigns::Furnish(Furniture kind) {
  switch (kind) {
    case Furniture::Bookshelf:
      return ModelLibrary::Mesh("Furniture/Bookshelf", [](M& m) {
        const Color wood(0.55f, 0.36f, 0.2f, 1);
        m.Paint(wood);
        m.Box(M::At(Vector3(0, 0.9f, -0.05f)), Vector3(1.4f, 1.8f, 0.06f));
        for (float x : {-0.68f, 0.68f}) m.Box(M::At(Vector3(x, 0.9f, 0.1f)), Vector3(0.05f, 1.8f, 0.36f));
        // Boards are centred at y = 0.05, 0.62, 1.19 and 1.76; the last closes the top, which
        // leaves three bays for the books.
        for (int i = 0; i < 4; ++i) m.Box(M::At(Vector3(0, 0.05f + 0.57f * static_cast<float>(i), 0.1f)), Vector3(1.4f, 0.05f, 0.36f));
        const Color books[] = {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.8f, 1}, {0.2f, 0.65f, 0.3f, 1}, {0.95f, 0.8f, 0.2f, 1}};
        for (int shelf = 0; shelf < 3; ++shelf)
          for (int b = 0; b < 7; ++b) {
            // Varies the height from 0.3 to 0.48 without random numbers: book 1 on shelf 0 gives 3
            // % 4 = 3, so 0.48. Standing at 0.08, it ends at 0.56, under the next board's lower
            // face at 0.595.
            const float h = 0.3f + 0.06f * static_cast<float>((b * 3 + shelf) % 4);
            m.Paint(books[(b + shelf) % 4]);
            m.Box(M::At(Vector3(-0.55f + 0.16f * static_cast<float>(b), 0.08f + 0.57f * static_cast<float>(shelf) + h * 0.5f, 0.1f)),
                  Vector3(0.12f, h, 0.26f));
          }
      });
    case Furniture::Sofa:
      return ModelLibrary::Mesh("Furniture/Sofa", [](M& m) {
        const Color cloth(0.3f, 0.55f, 0.6f, 1);
        m.Paint(Darker(cloth));
        m.Box(M::At(Vector3(0, 0.2f, 0.05f)), Vector3(2.0f, 0.3f, 0.8f));
        m.Box(M::At(Vector3(0, 0.6f, -0.28f)), Vector3(2.0f, 0.6f, 0.22f));
        for (float x : {-0.95f, 0.95f}) m.Box(M::At(Vector3(x, 0.45f, 0.05f)), Vector3(0.2f, 0.4f, 0.8f));
        m.Paint(cloth);
        // The two cushions leave a gap of 0.04 in the middle and sink 0.02 into the base.
        for (float x : {-0.42f, 0.42f}) m.Box(M::At(Vector3(x, 0.4f, 0.1f)), Vector3(0.8f, 0.14f, 0.66f));
      });
    case Furniture::Plant:
      return ModelLibrary::Mesh("Furniture/Plant", [](M& m) {
        m.Paint(Color(0.75f, 0.4f, 0.25f, 1));
        m.Cylinder(M::At(Vector3::zero), 0.18f, 0.24f, 0.4f, 10);
        m.Paint(Color(0.3f, 0.2f, 0.12f, 1));
        m.Cylinder(M::At(Vector3(0, 0.36f, 0)), 0.22f, 0.22f, 0.03f, 10);
        m.Paint(Color(0.25f, 0.6f, 0.28f, 1));
        // Before jitter this ball reaches down to 0.39, just below the pot's rim at 0.4, so no
        // stem is needed. The second one has another seed and so other bumps.
        m.Sphere(M::At(Vector3(0, 0.75f, 0), Vector3::zero, Vector3(0.32f, 0.36f, 0.32f)), 5, 8, 0.12f, 11);
        m.Paint(Color(0.35f, 0.7f, 0.3f, 1));
        m.Sphere(M::At(Vector3(0.1f, 1.02f, 0.05f), Vector3::zero, Vector3(0.2f, 0.22f, 0.2f)), 4, 7, 0.12f, 12);
      });
    case Furniture::Lamp:
      return ModelLibrary::Mesh("Furniture/Lamp", [](M& m) {
        m.Paint(kDark);
        m.Cylinder(M::At(Vector3::zero), 0.2f, 0.18f, 0.04f, 10);
        m.Paint(kSteel);
        // The pole ends at 1.34, inside the shade that begins at 1.25.
        m.Cylinder(M::At(Vector3(0, 0.04f, 0)), 0.025f, 0.025f, 1.3f, 6);
        m.Paint(Color(1.0f, 0.92f, 0.65f, 1));
        m.Cylinder(M::At(Vector3(0, 1.25f, 0)), 0.3f, 0.18f, 0.32f, 10);
      });
    case Furniture::Table:
      return ModelLibrary::Mesh("Furniture/Table", [](M& m) {
        const Color wood(0.62f, 0.42f, 0.25f, 1);
        m.Paint(wood);
        m.Box(M::At(Vector3(0, 0.7f, 0)), Vector3(1.2f, 0.06f, 0.6f));
        m.Paint(Darker(wood));
        for (float x : {-0.54f, 0.54f})
          for (float z : {-0.24f, 0.24f}) m.Box(M::At(Vector3(x, 0.34f, z)), Vector3(0.06f, 0.68f, 0.06f));
        m.Paint(Color(0.9f, 0.9f, 0.95f, 1));
        m.Cylinder(M::At(Vector3(0.3f, 0.73f, 0)), 0.07f, 0.08f, 0.14f, 8);
      });
    case Furniture::Picture:
      return ModelLibrary::Mesh("Furniture/Picture", [](M& m) {
        // Hangs on a wall: its origin is the centre of its back.
        m.Paint(Color(0.45f, 0.3f, 0.16f, 1));
        m.Box(M::At(Vector3(0, 0, 0.03f)), Vector3(1.0f, 0.7f, 0.05f));
        m.Paint(Color(0.55f, 0.8f, 0.95f, 1));
        m.Box(M::At(Vector3(0, 0.08f, 0.06f)), Vector3(0.86f, 0.4f, 0.02f));
        m.Paint(Color(0.35f, 0.65f, 0.3f, 1));
        m.Box(M::At(Vector3(0, -0.2f, 0.06f)), Vector3(0.86f, 0.16f, 0.02f));
        m.Paint(Color(1.0f, 0.85f, 0.3f, 1));
        // Turned by 90 about x so the disc faces out of the picture, its front 0.01 ahead of the
        // sky's.
        m.Cylinder(M::At(Vector3(0.25f, 0.15f, 0.06f), Vector3(90, 0, 0)), 0.08f, 0.08f, 0.02f, 8);
      });
  }
  return nullptr;
}
