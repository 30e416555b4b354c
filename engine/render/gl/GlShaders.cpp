/*
 * Supplies the GLSL text of three vertex and fragment pairs: instanced-style meshes, a depth pass
 * and streamed 2D geometry. Five sources are fixed literals, while the mesh fragment source is put
 * together on each call from a feature mask and one shared body. The stages of a pair meet through
 * in/out variables of equal name and type, and vertex data arrives at fixed location numbers, so a
 * change to either has to be made on both sides.
 */
#include "engine/render/gl/GlShaders.h"

#include <string>

namespace engine {

// The model matrix arrives as four columns at locations 2 to 5, and the world position it gives
// feeds lighting, shadow and clip position alike. The main texture coordinate is scaled by
// uMainST.xy and shifted by .zw: 0.25 with scale 2 and offset 0.5 becomes 1.0. The mask coordinate
// stays raw, so tiling does not move the mask.
const char* GlShaders::MeshVertex() {
  return R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uMainST;
out vec3 vWorld;
out vec2 vUv;
out vec2 vMaskUv;
out vec4 vShadow;
flat out vec4 vColor;
void main() {
  vec4 w = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vColor = iColor;
  vUv = aUv * uMainST.xy + uMainST.zw;
  vMaskUv = aUv;
  vShadow = uShadowMatrix * w;
  gl_Position = uViewProj * w;
}
)";
}

namespace {
// Shared by every mesh fragment program; the defines pick its features. The software rasteriser
// runs both sides of every branch, so what a draw does not use is left out of its program.
const char* kMeshFragmentBody = R"(
in vec3 vWorld;
in vec2 vUv;
in vec2 vMaskUv;
in vec4 vShadow;
flat in vec4 vColor;
uniform sampler2D uMainTex;
uniform sampler2D uMaskTex;
uniform sampler2DShadow uShadowMap;
uniform int uUseMask;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEyeDir;
uniform vec3 uCameraPos;
uniform int uOrtho;
uniform float uAlphaCutoff;
out vec4 fragColor;

float Visibility() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // The map compares with linear filtering: one fetch is a 2 x 2 filtered result.
  return texture(uShadowMap, vec3(p.xy, p.z - 0.0008));
}

void main() {
#ifdef TEXTURED
  vec4 base = texture(uMainTex, vUv) * vColor;
#else
  vec4 base = vColor;
#endif
#ifdef MASKED
  float m = texture(uMaskTex, vMaskUv).a;
  base.a *= uUseMask == 1 ? m : 1.0 - m;
#endif
#ifdef CUTOUT
  if (base.a < uAlphaCutoff) discard;
#endif
  vec3 rgb = base.rgb;
#ifdef LIT
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  vec3 toEye = uOrtho == 1 ? -uEyeDir : uCameraPos - vWorld;
  if (dot(n, toEye) < 0.0) n = -n;
  float diffuse = max(dot(n, uLightDir), 0.0);
#ifdef SHADOWED
  float shadow = Visibility();
#else
  float shadow = 1.0;
#endif
  float sky = 0.8 + 0.2 * n.y;
  rgb = base.rgb * (uAmbient * sky + uLightColor * diffuse * mix(0.35, 1.0, shadow));
#endif
  fragColor = vec4(rgb, base.a);
}
)";
}  // namespace

// Each known bit adds one define ahead of the shared body; other bits are ignored. A mask of 9
// gives TEXTURED and LIT. SHADOWED without LIT changes nothing, because the shadow lookup sits
// inside the lighting block.
std::string GlShaders::MeshFragment(int features) {
  // GLSL wants the version line before any other code, so it is placed here and the body carries
  // none.
  std::string s = "#version 330 core\n";
  if (features & kTextured) s += "#define TEXTURED 1\n";
  // The cutoff is tested after the mask has scaled alpha: 0.8 under a mask of 0.5 is 0.4, which a
  // cutoff of 0.5 discards.
  if (features & kCutout) s += "#define CUTOUT 1\n";
  if (features & kMasked) s += "#define MASKED 1\n";
  if (features & kLit) s += "#define LIT 1\n";
  // Full shadow still leaves 35% of the directional light, and points outside the shadow map count
  // as lit.
  if (features & kShadowed) s += "#define SHADOWED 1\n";
  // The body declares its uniforms whatever the features, so a linked program may have no location
  // for the unused ones.
  return s + kMeshFragmentBody;
}

// Uses the mesh program's locations for position and matrix columns, so the same vertex layout can
// feed both.
const char* GlShaders::ShadowVertex() {
  return R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0)); }
)";
}

// There is no colour output; the depth of the rasterised fragment is the whole result.
const char* GlShaders::ShadowFragment() {
  return R"(#version 330 core
void main() {}
)";
}

// aLocal travels apart from the texture coordinate because the fragment stage measures fills and
// round dots by it.
const char* GlShaders::StreamVertex() {
  return R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";
}

// A negative fill method shows everything; 0 and 1 cut along x and y, 2 sweeps a quarter turn, 3 a
// half turn, others a full one. A clockwise full sweep from the bottom with amount 0.25 keeps
// angles up to a quarter turn, the bottom left quadrant. Round dots stay opaque to two thirds of
// their radius, then fade to the rim.
const char* GlShaders::StreamFragment() {
  return R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
uniform sampler2D uTex;
uniform int uAlphaOnly;
uniform int uRound;
uniform int uFillMethod;
uniform int uFillOrigin;
uniform float uFillAmount;
uniform int uFillClockwise;
out vec4 fragColor;

const float PI = 3.14159265;

// Angle swept from `start` to the point's direction, in the fill's sense, in [0, 2pi).
float Swept(vec2 centre, float start) {
  vec2 d = vLocal - centre;
  float a = atan(d.y, d.x);
  float rel = uFillClockwise == 1 ? start - a : a - start;
  return mod(rel + 8.0 * PI, 2.0 * PI);
}

bool Filled() {
  if (uFillMethod < 0) return true;
  if (uFillAmount >= 1.0) return true;
  if (uFillAmount <= 0.0) return false;
  if (uFillMethod == 0) return uFillOrigin == 1 ? vLocal.x >= 1.0 - uFillAmount : vLocal.x <= uFillAmount;
  if (uFillMethod == 1) return uFillOrigin == 1 ? vLocal.y >= 1.0 - uFillAmount : vLocal.y <= uFillAmount;
  float side = uFillClockwise == 1 ? 1.0 : -1.0;
  if (uFillMethod == 2) {
    // Corner origins: bottom left, top left, top right, bottom right.
    vec2 corners[4] = vec2[4](vec2(0.0, 0.0), vec2(0.0, 1.0), vec2(1.0, 1.0), vec2(1.0, 0.0));
    float diagonals[4] = float[4](0.25 * PI, -0.25 * PI, -0.75 * PI, 0.75 * PI);
    int o = clamp(uFillOrigin, 0, 3);
    return Swept(corners[o], diagonals[o] + side * 0.25 * PI) <= uFillAmount * 0.5 * PI;
  }
  if (uFillMethod == 3) {
    // Edge origins: bottom, left, top, right; the half disc opens inward.
    vec2 centres[4] = vec2[4](vec2(0.5, 0.0), vec2(0.0, 0.5), vec2(0.5, 1.0), vec2(1.0, 0.5));
    float inward[4] = float[4](0.5 * PI, 0.0, -0.5 * PI, PI);
    int o = clamp(uFillOrigin, 0, 3);
    return Swept(centres[o], inward[o] + side * 0.5 * PI) <= uFillAmount * PI;
  }
  // Full circle from the bottom, right, top or left.
  float starts[4] = float[4](-0.5 * PI, 0.0, 0.5 * PI, PI);
  return Swept(vec2(0.5), starts[clamp(uFillOrigin, 0, 3)]) <= uFillAmount * 2.0 * PI;
}

void main() {
  if (!Filled()) discard;
  vec4 t = texture(uTex, vUv);
  vec4 c = (uAlphaOnly == 1 ? vec4(1.0, 1.0, 1.0, t.r) : t) * vColor;
  if (uRound == 1) c.a *= clamp((1.0 - length(vLocal * 2.0 - 1.0)) * 3.0, 0.0, 1.0);
  fragColor = c;
}
)";
}

}  // namespace engine
