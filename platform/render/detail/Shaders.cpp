#include "platform/render/detail/Shaders.h"

#include <string>

namespace duv::detail {

namespace {

// Lighting happens in linear light: a warm sun with wrapped diffuse (soft terminator), a sky/ground ambient,
// a soft specular and a cool rim that lifts silhouettes off the floor. The result is tone-mapped gently and
// returned to sRGB, so a fully lit surface shows about its own colour. Powers are spelt as products and the
// return to sRGB as a square-root blend (within 0.01 of the 1/2.2 power): on a software rasteriser every
// operation here is paid once a pixel of the screen.
const char* const kLighting = R"(
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uRimColor;
uniform float uRim;
uniform float uSpecular;

// `albedo` in linear light; `n` and `v` (towards the camera) of unit length. Returns sRGB.
vec3 shade(vec3 albedo, vec3 n, vec3 v) {
  vec3 l = -uSunDir;
  float ndl = dot(n, l);
  float wrap = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 h = normalize(l + v);
  float s = max(dot(n, h), 0.0);
  s *= s; s *= s; s *= s; s *= s; s *= s;  // the 32nd power
  float highlight = ndl > 0.0 ? s * uSpecular : 0.0;
  float f = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  float rim = f * f * f * uRim * (0.4 + 0.6 * clamp(n.y + 0.6, 0.0, 1.0));
  vec3 lit = albedo * (ambient + uSunColor * wrap) + uSunColor * highlight + uRimColor * rim;
  lit = lit / (1.0 + 0.12 * lit) * 1.12;
  return 1.138 * sqrt(lit) - 0.138 * lit;
}
)";

// Vertex colours are sRGB-valued; lit meshes turn them to linear light once a vertex. With PER_VERTEX the
// whole lighting is done here and the fragments only blend in the fog. Fog follows the depth along the
// view: it is linear in the position, so interpolating it from the vertices is exact.
const char* const kMeshVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uTint;
uniform vec3 uEmissive;
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec2 uFog;  // scale and offset: the fog's share is clamp(depth * x + y, 0, 1), eased
out vec4 vColor;
out float vFog;
#ifndef PER_VERTEX
out vec3 vWorld;
out vec3 vNormal;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec4 base = aColor * uTint;
  vec3 n = uNormalMatrix * aNormal;
  vFog = uUnlit != 0 ? -1.0 : dot(world.xyz - uCameraPos, uCameraForward) * uFog.x + uFog.y;
#ifdef PER_VERTEX
  if (uUnlit != 0) {
    vColor = vec4(base.rgb + uEmissive, base.a);
  } else {
    vec3 albedo = pow(max(base.rgb, vec3(0.0)), vec3(2.2));
    vColor = vec4(shade(albedo, normalize(n), normalize(uCameraPos - world.xyz)) + uEmissive, base.a);
  }
#else
  vWorld = world.xyz;
  vNormal = n;
  vColor = uUnlit != 0 ? base : vec4(pow(max(base.rgb, vec3(0.0)), vec3(2.2)), base.a);
#endif
  gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragmentBody = R"(
in vec4 vColor;
in float vFog;
#ifndef PER_VERTEX
in vec3 vWorld;
in vec3 vNormal;
#endif
uniform vec3 uEmissive;
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
out vec4 fragColor;

void main() {
#ifdef PER_VERTEX
  vec3 color = vColor.rgb;
#else
  if (uUnlit != 0) {
    fragColor = vec4(vColor.rgb + uEmissive, vColor.a);
    return;
  }
  vec3 color = shade(vColor.rgb, normalize(vNormal), normalize(uCameraPos - vWorld)) + uEmissive;
#endif
#ifdef NO_FOG
  fragColor = vec4(color, vColor.a);
#else
  float fog = clamp(vFog, 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog)), vColor.a);
#endif
}
)";

}  // namespace

std::string MeshVertexSource(bool perVertexLighting) {
  std::string s = "#version 300 es\n";
  if (perVertexLighting) s += "#define PER_VERTEX 1\n";
  if (perVertexLighting) s += kLighting;
  return s + kMeshVertexBody;
}

std::string MeshFragmentSource(bool perVertexLighting, bool fog) {
  std::string s = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  if (!fog) s += "#define NO_FOG 1\n";
  if (perVertexLighting)
    s += "#define PER_VERTEX 1\n";
  else
    s += kLighting;
  return s + kMeshFragmentBody;
}

const char* const kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aShape;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vShape;
void main() {
  vColor = aColor;
  vShape = aShape;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// uMode 0: a ribbon, soft across its width (vShape.y in -1..1); 1: a soft round spot (vShape in -1..1);
// 2: a ground shadow: a dark core under the object and a long soft falloff to its edge.
const char* const kEffectFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vShape;
uniform int uMode;
out vec4 fragColor;
void main() {
  float a;
  if (uMode == 0) {
    a = 1.0 - vShape.y * vShape.y;
  } else if (uMode == 1) {
    float r = length(vShape);
    a = clamp(1.0 - r, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
  } else {
    float r = length(vShape);
    a = 1.0 - smoothstep(0.3, 1.0, r);
    a *= a * (2.0 - a);
  }
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec2 aEdge;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec2 vEdge;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vEdge = aEdge;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Shapes are measured by distance to their edge, so edges stay smooth at any scale and in the world.
const char* const kUiFragment = R"(#version 300 es
// KIND
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec2 vEdge;  // soft edge width, frame width
uniform sampler2D uTexture;
out vec4 fragColor;

float boxDistance(vec2 p, vec2 halfSize, float r) {
  r = min(r, min(halfSize.x, halfSize.y));
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// A soft edge (a shadow) fades from its width inside the shape to nothing at its edge; a frame keeps only
// the band of its width inside the edge.
float coverage(float d) {
  if (vEdge.y > 0.0) d = abs(d + 0.5 * vEdge.y) - 0.5 * vEdge.y;
  if (vEdge.x > 0.0) return smoothstep(0.0, 1.0, clamp(-d / vEdge.x, 0.0, 1.0));
  float w = max(fwidth(d), 1e-4);
  return clamp(0.5 - d / w, 0.0, 1.0);
}

void main() {
#ifdef ONLY_KIND
  const int kind = ONLY_KIND;
#else
  int kind = int(vShape.w + 0.5);
#endif
  vec2 halfSize = vShape.xy;
  vec4 c = vColor;
  if (kind == 0) {
    c.a *= coverage(boxDistance(vLocal, halfSize, vShape.z));
  } else if (kind == 1) {
    vec2 q = vLocal / max(halfSize, vec2(1e-4));
    float d = (length(q) - 1.0) * min(halfSize.x, halfSize.y);
    c.a *= coverage(d);
  } else if (kind == 2) {
    c *= texture(uTexture, vUv);
    if (vShape.z > 0.0) c.a *= coverage(boxDistance(vLocal, halfSize, vShape.z));
  } else {
    c.a *= texture(uTexture, vUv).r;
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

std::string UiFragmentSource(int onlyKind) {
  std::string source = kUiFragment;
  if (onlyKind >= 0)
    source.replace(source.find("// KIND"), 7, "#define ONLY_KIND " + std::to_string(onlyKind));
  return source;
}

}  // namespace duv::detail
