#pragma once

namespace engine::backends::shaders {

// Lit meshes: material colour times vertex colour times texture, one directional light plus
// ambient, two-sided. A mesh without normals is shaded flat from screen derivatives. With
// uOutline > 0 the silhouette is pushed out by that many pixels (outline pass, unlit).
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
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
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
in vec3 vWorld;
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
uniform vec3 uCameraPosition;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor * texture(uTexture, vUv);
  if (uLit == 0) {
    fragColor = base;
    return;
  }
  vec3 n = uHasNormals != 0 ? normalize(vNormal) : normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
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
