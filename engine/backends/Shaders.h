#pragma once

namespace engine::backends::shaders {

// Lit meshes: material colour (times the tint) times vertex colour times texture, plus the
// emission colour; one directional light, up to kMaxLights point and spot lights and ambient;
// two-sided; a flash (below 0) turns the colour toward white; fog last. A mesh without normals
// is shaded flat from screen derivatives. With OUTLINE the silhouette is pushed out by uOutline
// pixels (outline pass, unlit); uShell scales the mesh about its origin (outline shells).
// World-space values are highp: phones run mediump at 16 bits, far too coarse for positions.
// So are texture coordinates in every fragment text: at 16 bits they step by 1/2048 near 1.0,
// half a texel of a 1024-texel glyph page, which is read nearest: the neighbour's texel.
//
// One text, many programs: the defines (MeshVariant's, put after the #version line) leave out
// what a draw does not use, so a software driver runs no branch or loop per pixel for it.
// LIT, NORMALS, TEXTURED, OUTLINE: 0 or 1; LIGHTS: the point and spot lights, 0..kMaxLights;
// FOG: 0 none, 1 linear, 2 exponential, 3 exponential squared. Lighting stays per pixel: lit
// per vertex, coarse round meshes lost their highlights and darkened along their outlines.
// VERTEX_LIT 1 (with LIT, NORMALS and no LIGHTS) is for faceted meshes, whose every triangle has
// its face's normal at its three corners: the sun, the ambient and the flash are then the same at
// every pixel of a triangle and are worked out at its corners; the texture and the fog stay per
// pixel. The picture is the per-pixel one but for rounding.
inline constexpr int kMaxLights = 4;

// The variant switches both stages read, with their defaults when a text is compiled bare.
#define ZARNOK_MESH_DEFAULTS                           \
  "#ifndef LIT\n#define LIT 1\n#endif\n"               \
  "#ifndef NORMALS\n#define NORMALS 1\n#endif\n"       \
  "#ifndef LIGHTS\n#define LIGHTS 4\n#endif\n"         \
  "#ifndef FOG\n#define FOG 1\n#endif\n"               \
  "#ifndef TEXTURED\n#define TEXTURED 1\n#endif\n"     \
  "#ifndef OUTLINE\n#define OUTLINE 0\n#endif\n"       \
  "#ifndef VERTEX_LIT\n#define VERTEX_LIT 0\n#endif\n" \
  "#if VERTEX_LIT == 1 && (LIT == 0 || NORMALS == 0 || LIGHTS > 0)\n#undef VERTEX_LIT\n#define VERTEX_LIT 0\n#endif\n"

inline constexpr const char* kMeshVertex = "precision highp float;\n" ZARNOK_MESH_DEFAULTS R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec3 uShell;
uniform vec3 uShellOffset;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
#if LIT == 1 && VERTEX_LIT == 0
out vec3 vNormal;
#endif
#if VERTEX_LIT == 1
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uFlash;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vScale;   // what the texture is multiplied by: colour, light and flash
out vec3 vOffset;  // added to that: emission and flash
#endif
#if OUTLINE == 1
uniform float uOutline;
uniform vec2 uViewport;
#endif
void main() {
  vec4 world = uModel * vec4(aPos * uShell + uShellOffset, 1.0);
  vWorld = world.xyz;
  vColor = aColor;
  vUv = aUv;
  vec4 clip = uViewProj * world;
  vec3 normal = uNormalMatrix * aNormal;
#if LIT == 1 && VERTEX_LIT == 0
  vNormal = normal;
#endif
#if VERTEX_LIT == 1
  vec3 n = normalize(normal);
  if (dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
  vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
  float flash = clamp(-uFlash * 2.5, 0.0, 1.0);
  vScale = vec4(uColor.rgb * aColor.rgb * light * (1.0 - flash), uColor.a * aColor.a);
  vOffset = uEmission * (1.0 - flash) + vec3(flash);
#endif
#if OUTLINE == 1
  vec2 d = (uViewProj * vec4(normal, 0.0)).xy;
  float len = length(d);
  if (len > 0.000001) clip.xy += d / len * uOutline * 2.0 / uViewport * clip.w;
#endif
  gl_Position = clip;
}
)";

inline constexpr const char* kMeshFragment = "precision mediump float;\n" ZARNOK_MESH_DEFAULTS R"(
in highp vec3 vWorld;
in highp vec2 vUv;
layout(location = 0) out vec4 fragColor;
#if VERTEX_LIT == 1
in vec4 vScale;
in vec3 vOffset;
#else
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uFlash;
#endif
#if TEXTURED == 1
uniform sampler2D uTexture;
#endif
#if (LIT == 1 && VERTEX_LIT == 0) || FOG != 0
uniform highp vec3 uCameraPosition;
#endif
#if LIT == 1 && VERTEX_LIT == 0
in vec3 vNormal;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#if LIT == 1 && LIGHTS > 0
uniform highp vec4 uLightPosition[LIGHTS];
uniform vec4 uLightTint[LIGHTS];
uniform vec3 uSpotDirection[LIGHTS];
#endif
#if FOG != 0
uniform vec3 uFogColor;
uniform highp vec3 uFogParams;
#endif

vec3 Fogged(vec3 c) {
#if FOG == 0
  return c;
#else
  highp float d = length(uCameraPosition - vWorld);
#if FOG == 1
  highp float f = (uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.0001);
#elif FOG == 2
  highp float f = exp(-uFogParams.z * d);
#else
  highp float k = uFogParams.z * d;
  highp float f = exp(-k * k);
#endif
  return mix(uFogColor, c, clamp(f, 0.0, 1.0));
#endif
}

void main() {
#if VERTEX_LIT == 1
#if TEXTURED == 1
  vec4 t = texture(uTexture, vUv);
  fragColor = vec4(Fogged(vScale.rgb * t.rgb + vOffset), vScale.a * t.a);
#else
  fragColor = vec4(Fogged(vScale.rgb + vOffset), vScale.a);
#endif
#else
#if TEXTURED == 1
  vec4 base = uColor * vColor * texture(uTexture, vUv);
#else
  vec4 base = uColor * vColor;
#endif
#if LIT == 0
  fragColor = vec4(Fogged(base.rgb + uEmission), base.a);
#else
  highp vec3 toEye = uCameraPosition - vWorld;
#if NORMALS == 1
  vec3 n = normalize(vNormal);
#else
  highp vec3 dx = dFdx(vWorld);
  highp vec3 dy = dFdy(vWorld);
  vec3 n = normalize(cross(dx, dy));
#endif
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
#if LIGHTS > 0
  for (int i = 0; i < LIGHTS; ++i) {
    highp vec3 toLight = uLightPosition[i].xyz - vWorld;
    highp float dist = length(toLight);
    highp float range = uLightPosition[i].w;
    if (dist >= range) continue;
    vec3 l = vec3(toLight / max(dist, 0.0001));
    float r = float(dist / range);
    float fall = (1.0 - r * r) * (1.0 - r * r);
    float edge = uLightTint[i].a;
    if (edge > -1.5) {
      float c = dot(-l, uSpotDirection[i]);
      if (c <= edge) continue;
      fall *= smoothstep(edge, mix(edge, 1.0, 0.25), c);
    }
    light += uLightTint[i].rgb * fall * max(dot(n, l), 0.0);
  }
#endif
  vec3 rgb = base.rgb * light + uEmission;
  rgb = mix(rgb, vec3(1.0), clamp(-uFlash * 2.5, 0.0, 1.0));
  fragColor = vec4(Fogged(rgb), base.a);
#endif
#endif
}
)";

// Flat 2D and billboards: vertex colour times texture; uMask 1 keeps only the texture's alpha
// (text outlines drawn in the effect colour).
inline constexpr const char* kFlatVertex = R"(precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kFlatFragment = R"(precision mediump float;
in vec4 vColor;
in highp vec2 vUv;
uniform sampler2D uTexture;
uniform int uMask;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uMask != 0) t = vec4(1.0, 1.0, 1.0, t.a);
  fragColor = vColor * t;
}
)";

}  // namespace engine::backends::shaders
