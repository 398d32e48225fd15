#pragma once

namespace engine::backends::shaders {

// Lit meshes: material colour (times the tint) times vertex colour times texture, plus the
// emission colour; one directional light, up to kMaxLights point and spot lights and ambient;
// two-sided; a flash (below 0) turns the colour toward white; fog last. A mesh without normals
// is shaded flat from screen derivatives. With uOutline > 0 the silhouette is pushed out by that
// many pixels (outline pass, unlit); uShell scales the mesh about its origin (outline shells).
// World-space values are highp: phones run mediump at 16 bits, far too coarse for positions.
inline constexpr int kMaxLights = 4;

inline constexpr const char* kMeshVertex = R"(precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform float uOutline;
uniform vec2 uViewport;
uniform vec3 uShell;
uniform vec3 uShellOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPos * uShell + uShellOffset, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUv = aUv;
  vec4 clip = uViewProj * world;
  if (uOutline > 0.0) {
    vec2 d = (uViewProj * vec4(vNormal, 0.0)).xy;
    float len = length(d);
    if (len > 0.000001) clip.xy += d / len * uOutline * 2.0 / uViewport * clip.w;
  }
  gl_Position = clip;
}
)";

inline constexpr const char* kMeshFragment = R"(precision mediump float;
in highp vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform int uHasNormals;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform highp vec3 uCameraPosition;
uniform vec3 uEmission;
uniform float uFlash;
uniform int uLightCount;
uniform highp vec4 uLightPosition[4];
uniform vec4 uLightTint[4];
uniform vec3 uSpotDirection[4];
uniform int uFogMode;
uniform vec3 uFogColor;
uniform highp vec3 uFogParams;
layout(location = 0) out vec4 fragColor;

vec3 Fogged(vec3 c) {
  if (uFogMode == 0) return c;
  highp float d = length(uCameraPosition - vWorld);
  highp float f;
  if (uFogMode == 1) {
    f = (uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 0.0001);
  } else if (uFogMode == 2) {
    f = exp(-uFogParams.z * d);
  } else {
    highp float k = uFogParams.z * d;
    f = exp(-k * k);
  }
  return mix(uFogColor, c, clamp(f, 0.0, 1.0));
}

void main() {
  vec4 base = uColor * vColor * texture(uTexture, vUv);
  if (uLit == 0) {
    fragColor = vec4(Fogged(base.rgb + uEmission), base.a);
    return;
  }
  highp vec3 toEye = uCameraPosition - vWorld;
  vec3 n;
  if (uHasNormals != 0) {
    n = normalize(vNormal);
  } else {
    highp vec3 dx = dFdx(vWorld);
    highp vec3 dy = dFdy(vWorld);
    n = normalize(cross(dx, dy));
  }
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uLightCount) break;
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
  vec3 rgb = base.rgb * light + uEmission;
  rgb = mix(rgb, vec3(1.0), clamp(-uFlash * 2.5, 0.0, 1.0));
  fragColor = vec4(Fogged(rgb), base.a);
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
in vec2 vUv;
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
