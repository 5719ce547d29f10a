// What the frame draws, read back from the back buffer before the swap: the background, the
// faces where the projection puts them, blending in drawing order, and the light's side.
//
// Where the pixels come from: the projection has a 45-degree field of view in a 300 by 300
// window, so an eye-space point (x, y, z) lands on window pixel (150 + 362.1 x / -z,
// 150 + 362.1 y / -z), 362.1 being 150 / tan(22.5 degrees). The cube's centre is 5 units in
// front of the eye; its front, back, top and left faces stand 1.3 from the centre, the others
// 1.0. Window pixels have their origin at the bottom left.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "gfx/gl_api.h"
#include "render/frame.h"
#include "scene/scene_state.h"
#include "tests/gl/gl_test_support.h"

namespace {

// The window has no alpha channel, so every pixel reads back opaque.
constexpr Rgba rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return {r, g, b, 255};
}

constexpr Rgba kBackground = rgb(26, 26, 26);  // the clear colour 0.1, to 8 bits

void turnCube(float angleX, float angleY) {
  scene.angleX = angleX;
  scene.angleY = angleY;
}

using FirstFrame = GlTest;

// The first frame: turned 0.9 degrees about X only, so the front face at eye depth 3.7 spans
// x 52..248 and y 51..246 and hides the bottom, back and right faces, which all lie within it.
// Above it shows a strip of the top face (y 246..267 at x 150, seen from below), on its left a
// strip of the left face (x 32..52 at y 150); to its right there is only background.
TEST_F(FirstFrame, ShowsBackgroundAndFacesWhereTheProjectionPutsThem) {
  drawFrame();

  for (const auto& [x, y] : {std::pair{0, 0}, {299, 0}, {0, 299}, {299, 299}, {275, 150}}) {
    EXPECT_EQ(pixelAt(x, y), kBackground) << "at " << x << ", " << y;
  }
  EXPECT_EQ(pixelAt(150, 256), rgb(128, 128, 128)) << "top face, 0.5 grey";
  EXPECT_EQ(pixelAt(42, 150), rgb(230, 230, 51)) << "left face, (0.9, 0.9, 0.2)";

  // The front face's colour runs between its corners' colours, at least 179 apart in some
  // channel; 8 pixels in from each corner it is still within 20 of that corner's.
  struct Corner {
    int x, y;
    Rgba colour;
  };
  const Corner corners[] = {{60, 58, rgb(230, 51, 51)},    // red, bottom left
                            {240, 58, rgb(51, 230, 51)},   // green, bottom right
                            {240, 238, rgb(51, 51, 230)},  // blue, top right
                            {60, 238, rgb(26, 26, 26)}};   // 0.1 grey, top left
  for (const Corner& corner : corners) {
    const Rgba p = pixelAt(corner.x, corner.y);
    SCOPED_TRACE(testing::Message() << "front face at " << corner.x << ", " << corner.y);
    EXPECT_NEAR(p.r, corner.colour.r, 20);
    EXPECT_NEAR(p.g, corner.colour.g, 20);
    EXPECT_NEAR(p.b, corner.colour.b, 20);
  }
}

struct FaceCase {
  const char* face;
  float angleX, angleY;  // turns this face to the viewer
  Rgba colour;
};

void PrintTo(const FaceCase& c, std::ostream* os) {
  *os << c.face;
}

// Turned to the viewer, each face of one colour fills the window's centre, nearest of all.
// clang-format off
constexpr FaceCase kFacingFaces[] = {
  {"Bottom", -90.0f,   0.0f, rgb(230,  51,  51)},
  {"Top",     90.0f,   0.0f, rgb(128, 128, 128)},
  {"Back",     0.0f, 180.0f, rgb( 51, 230,  51)},
  {"Right",    0.0f, -90.0f, rgb( 51,  51, 230)},
  {"Left",     0.0f,  90.0f, rgb(230, 230,  51)},
};
// clang-format on

class FacingFace : public GlTestWithParam<FaceCase> {};

// 0.5 and 0.9 lie half-way between two 8-bit values, so the interpolated colour may round
// either way by one unit.
TEST_P(FacingFace, ShowsItsColourInTheCentre) {
  turnCube(GetParam().angleX, GetParam().angleY);
  drawFrame();
  const Rgba p = pixelAt(150, 150);
  const Rgba& colour = GetParam().colour;
  EXPECT_NEAR(p.r, colour.r, 1) << p;
  EXPECT_NEAR(p.g, colour.g, 1) << p;
  EXPECT_NEAR(p.b, colour.b, 1) << p;
}

INSTANTIATE_TEST_SUITE_P(Faces, FacingFace, testing::ValuesIn(kFacingFaces),
                         [](const auto& instance) { return std::string(instance.param.face); });

// One colour channel through the blend equation, from the 8-bit values in the buffer.
double blend(double source, double alpha, double destination, bool additive) {
  return source * alpha + destination * (additive ? 1.0 : 1.0 - alpha);
}

struct BlendCase {
  const char* name;
  bool blending, additive;
};

void PrintTo(const BlendCase& c, std::ostream* os) {
  *os << c.name;
}

// Turned -90 degrees about X, the bottom face (red, alpha 0.75) faces the viewer at depth 4
// and the top face (grey 0.5, alpha 0.5) lies behind it at depth 6.3; nothing else covers the
// centre. The bottom face is drawn first. With the depth test the top face stays hidden; with
// blending the depth test is off, so the farther top face is blended over the nearer bottom one.
class BlendOrder : public GlTestWithParam<BlendCase> {};

TEST_P(BlendOrder, FollowsDrawingOrderNotDepth) {
  const BlendCase& c = GetParam();
  SceneState next = scene;
  next.blendingOn = c.blending;
  next.additiveAlphaOn = c.additive;
  setScene(next);
  turnCube(-90.0f, 0.0f);
  drawFrame();

  const Rgba p = pixelAt(150, 150);
  if (!c.blending) {
    EXPECT_EQ(p, rgb(230, 51, 51)) << "the nearer bottom face alone";
    return;
  }
  const double background = kBackground.r / 255.0;
  const double bottomFace[3] = {0.9, 0.2, 0.2};
  const std::uint8_t channels[3] = {p.r, p.g, p.b};
  for (int i = 0; i < 3; ++i) {
    const double overBottom = blend(bottomFace[i], 0.75, background, c.additive);
    const double overTop = std::fmin(1.0, blend(0.5, 0.5, overBottom, c.additive));
    // llvmpipe blends in 8 bits, so each of the two blends may round by one unit.
    EXPECT_NEAR(channels[i], overTop * 255.0, 2.0) << "channel " << i << " of " << p;
  }
}

// clang-format off
constexpr BlendCase kBlends[] = {
  {"DepthTested", false, false},
  {"Blended",     true,  false},
  {"Additive",    true,  true },
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Modes, BlendOrder, testing::ValuesIn(kBlends),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct LightCase {
  const char* name;
  float angleX, angleY;
  int x, y;      // a pixel well inside the face in that orientation
  Rgba ambient;  // the face's colour times 0.3: GL's global ambient 0.2 plus the light's 0.1
  bool lit;      // its normal points towards (2, 2, 0) in eye space
};

void PrintTo(const LightCase& c, std::ostream* os) {
  *os << c.name;
}

// Two faces of one colour each, turned to different sides. The light stays at (2, 2, 0) in
// eye space however the cube turns, so a face is lit exactly while it faces up or to the
// right, towards the light. A face turned away from it gets the ambient light alone, which is
// the same all over the face; a light that turned with the cube would light it. The pixels:
// the strips beside and above the front face worked out for the first frame, mirrored for the
// half turns, and the centre for a face turned to the viewer.
// clang-format off
constexpr LightCase kLightCases[] = {
  {"YellowFacingLeft",    0.0f,   0.0f,  42, 150, rgb(69, 69, 15), false},  // strip x 32..52
  {"YellowFacingViewer",  0.0f,  90.0f, 150, 150, rgb(69, 69, 15), true },
  {"YellowFacingRight",   0.0f, 180.0f, 258, 150, rgb(69, 69, 15), true },  // strip x 248..268
  {"GreyFacingUp",        0.0f,   0.0f, 150, 256, rgb(38, 38, 38), true },  // strip y 246..267
  {"GreyFacingDown",    180.0f,   0.0f, 150,  42, rgb(38, 38, 38), false},  // strip y 32..52
};
// clang-format on

class Lighting : public GlTestWithParam<LightCase> {};

TEST_P(Lighting, LightsTheSideFacingTheLight) {
  const LightCase& c = GetParam();
  scene.lightingOn = 1;
  turnCube(c.angleX, c.angleY);
  drawFrame();

  const Rgba p = pixelAt(c.x, c.y);
  if (c.lit) {
    // The weakest case, the top face's light at a slant of some 80 degrees, still adds about
    // 20 to the ambient value.
    EXPECT_GE(p.r, c.ambient.r + 10) << p;
    EXPECT_GE(p.g, c.ambient.g + 10) << p;
  } else {
    EXPECT_EQ(p, c.ambient);
  }
}

INSTANTIATE_TEST_SUITE_P(Sides, Lighting, testing::ValuesIn(kLightCases),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
