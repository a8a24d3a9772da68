#include "platform/render/detail/Shaders.h"

namespace duv::detail {

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// Lighting happens in linear light: a warm sun with wrapped diffuse (soft terminator), a sky/ground ambient,
// a soft specular and a cool rim that lifts silhouettes off the floor. The result is tone-mapped gently and
// returned to sRGB, so a fully lit surface shows about its own colour.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uTint;
uniform vec3 uEmissive;
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uRimColor;
uniform float uRim;
uniform float uSpecular;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;

vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 toSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

void main() {
  vec4 base = vColor * uTint;
  if (uUnlit != 0) {
    fragColor = vec4(base.rgb + uEmissive, base.a);
    return;
  }
  vec3 albedo = toLinear(base.rgb);
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCameraPos - vWorld);
  vec3 l = -uSunDir;
  float ndl = dot(n, l);
  float wrap = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 h = normalize(l + v);
  float highlight = pow(max(dot(n, h), 0.0), 40.0) * uSpecular * step(0.0, ndl);
  float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * uRim * (0.4 + 0.6 * clamp(n.y + 0.6, 0.0, 1.0));
  vec3 lit = albedo * (ambient + uSunColor * wrap) + uSunColor * highlight + uRimColor * rim;
  lit = lit / (1.0 + 0.12 * lit);
  lit *= 1.12;
  vec3 color = toSrgb(lit) + uEmissive;
  float fog = smoothstep(uFog.x, uFog.y, length(uCameraPos - vWorld));
  fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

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
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Shapes are measured by distance to their edge, so edges stay smooth at any scale and in the world.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;

float boxDistance(vec2 p, vec2 halfSize, float r) {
  r = min(r, min(halfSize.x, halfSize.y));
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float coverage(float d) {
  float w = max(fwidth(d), 1e-4);
  return clamp(0.5 - d / w, 0.0, 1.0);
}

void main() {
  int kind = int(vShape.w + 0.5);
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
  } else {
    c.a *= texture(uTexture, vUv).r;
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

}  // namespace duv::detail
