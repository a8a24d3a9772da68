#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/detail/GlBackend.h"

namespace duv::detail {

namespace {

// The sign is dropped so that a mirrored object, with a negative scale, still gives its trails and
// particles a positive size.
float MaxAbs(Vec3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Upper 3x3 of the inverse transpose, column-major, for normals.
void NormalMatrix(const Mat4& model, float out[9]) {
  Mat4 inv = model.Inverse();
  // Swapping row and column here does the transposing. Under uneven scale the plain model matrix
  // would tilt normals off their surface.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.at(c, r);
}

// The power of 2.2 approximates sRGB decoding, so 0.5 becomes about 0.22. The factor is applied
// after decoding, so doubling an intensity doubles the light.
Vec3 Linear(Vec3 c, float k) {
  return {std::pow(c.x, 2.2f) * k, std::pow(c.y, 2.2f) * k, std::pow(c.z, 2.2f) * k};
}

struct Sphere {
  Vec3 centre;
  float radius;
};

// The sphere round the box `b` once `model` places it in the world.
Sphere WorldSphere(const Bounds& b, const Mat4& model) {
  // The longest transformed axis sets the scale, so uneven scaling enlarges the sphere by its
  // worst case. A 2x2x2 box has a half diagonal of about 1.73; scaled by (1, 3, 1) it gets a
  // radius of about 5.2.
  float scale =
      std::max({model.TransformVector({1, 0, 0}).Length(), model.TransformVector({0, 1, 0}).Length(),
                model.TransformVector({0, 0, 1}).Length()});
  return {model.TransformPoint(b.center()), 0.5f * b.size().Length() * scale};
}

// The sphere's radius as a share of the view's half height; 0 for a view without perspective.
float ScreenShare(const Sphere& s, const View& view) {
  if (view.fieldOfView <= 0) return 0;
  float dist = Distance(s.centre, view.position);
  // With the camera inside the sphere the formula below has no sensible answer, so a huge share
  // keeps the detailed mesh.
  if (dist <= s.radius) return 1e9f;
  // A radius of 1 at distance 10 under a 60 degree field of view gives 1 / (10 * 0.577), about
  // 0.17.
  return s.radius / (dist * std::tan(0.5f * view.fieldOfView * kDeg2Rad));
}

// Signed distance along the view direction, negative behind the camera. It is a true distance only
// while view.forward has unit length.
float ViewDepth(Vec3 p, const View& view) {
  return Dot(p - view.position, view.forward);
}

// An end at or before the start counts as no fog, which also keeps DrawMeshesWith from dividing by
// zero.
bool FogOn(const View& view, const SceneLighting& light) {
  return view.fog && light.fogEnd > light.fogStart;
}

}  // namespace

// With reorder set, items may be split between two programs; each group keeps its own order, but
// the groups are drawn one after the other. Blended meshes must pass false, since their order
// across the whole list matters.
void GlBackend::DrawMeshes(const std::vector<MeshItem>& items, const View& view, const SceneLighting& light,
                           bool reorder) {
  if (items.empty()) return;
  const bool fog = FogOn(view, light);
  // Meshes wholly nearer than where the fog starts may skip it (where a program without it is offered).
  auto beforeFog = [&](const MeshItem& item) {
    // Without fog every mesh qualifies, so the whole list goes through the cheaper program.
    if (!fog) return true;
    Sphere s = WorldSphere(meshes_.Get(item.renderer->mesh).bounds, item.model);
    // Tests the farthest depth the sphere reaches: centre at 12 and radius 3 gives 15, which is
    // clear of a fog starting at 20.
    return ViewDepth(s.centre, view) + s.radius < light.fogStart;
  };
  if (!fogFreeProgram_ || !reorder) {
    DrawMeshesWith(*litProgram_, items, view, light);
    return;
  }
  fogged_.clear();
  clear_.clear();
  for (const MeshItem& item : items) (beforeFog(item) ? clear_ : fogged_).push_back(item);
  // The unfogged group lies nearer, so drawing it first keeps the order roughly near to far.
  DrawMeshesWith(*fogFreeProgram_, clear_, view, light);
  DrawMeshesWith(*litProgram_, fogged_, view, light);
}

void GlBackend::DrawMeshesWith(GlProgram& program, const std::vector<MeshItem>& items, const View& view,
                               const SceneLighting& light) {
  if (items.empty()) return;
  program.Use();
  glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, view.viewProj.m);
  glUniform3f(program.Uniform("uCameraPos"), view.position.x, view.position.y, view.position.z);
  Vec3 sun = Normalize(light.sunDirection);
  glUniform3f(program.Uniform("uSunDir"), sun.x, sun.y, sun.z);
  // Colours are sRGB-valued; the shader lights in linear light, so light colours go linear too.
  Vec3 sc = Linear(light.sunColor, light.sunIntensity), sky = Linear(light.skyColor, light.ambientIntensity),
       gr = Linear(light.groundColor, light.ambientIntensity), rim = Linear(light.rimColor, 1.0f);
  glUniform3f(program.Uniform("uSunColor"), sc.x, sc.y, sc.z);
  glUniform3f(program.Uniform("uSky"), sky.x, sky.y, sky.z);
  glUniform3f(program.Uniform("uGround"), gr.x, gr.y, gr.z);
  glUniform3f(program.Uniform("uRimColor"), rim.x, rim.y, rim.z);
  glUniform1f(program.Uniform("uRim"), light.rimStrength);
  glUniform1f(program.Uniform("uSpecular"), light.specular);
  const bool fog = FogOn(view, light);
  glUniform3f(program.Uniform("uFogColor"), view.clearColor.x, view.clearColor.y, view.clearColor.z);
  float fogScale = fog ? 1.0f / (light.fogEnd - light.fogStart) : 0.0f;
  glUniform2f(program.Uniform("uFog"), fogScale, fog ? -light.fogStart * fogScale : 0.0f);
  glUniform3f(program.Uniform("uCameraForward"), view.forward.x, view.forward.y, view.forward.z);
  const GLint uModel = program.Uniform("uModel"), uNormal = program.Uniform("uNormalMatrix"),
              uTint = program.Uniform("uTint"), uEmissive = program.Uniform("uEmissive"),
              uUnlit = program.Uniform("uUnlit");
  for (const MeshItem& item : items) {
    const MeshRenderer& mr = *item.renderer;
    if (OutsideView(item, view)) continue;
    const GlMesh* chosen = &meshes_.Get(mr.mesh);
    if (mr.farMesh || mr.nearMesh) {
      const float share = ScreenShare(WorldSphere(chosen->bounds, item.model), view);
      if (mr.farMesh && useFarMeshes_ && share < mr.farBelow)
        chosen = &meshes_.Get(mr.farMesh);
      else if (mr.nearMesh && share > mr.nearAbove)
        chosen = &meshes_.Get(mr.nearMesh);
    }
    const GlMesh& gm = *chosen;
    float nm[9];
    NormalMatrix(item.model, nm);
    glUniformMatrix4fv(uModel, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(uNormal, 1, GL_FALSE, nm);
    glUniform4f(uTint, mr.color.x, mr.color.y, mr.color.z, mr.color.w);
    glUniform3f(uEmissive, mr.emissive.x, mr.emissive.y, mr.emissive.z);
    glUniform1i(uUnlit, mr.unlit ? 1 : 0);
    glBindVertexArray(gm.vao);
    glDrawElements(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr);
    stats_.drawCalls++;
    stats_.triangles += static_cast<std::size_t>(gm.indexCount / 3);
  }
  glBindVertexArray(0);
}

// A conservative test: it may keep a box that is just out of sight, but drops one only when a
// single clip plane rules out all eight corners.
bool GlBackend::OutsideView(const MeshItem& item, const View& view) {
  const Bounds& b = meshes_.Get(item.renderer->mesh).bounds;
  // An empty box has no meaningful corners, so the mesh is skipped.
  if (b.empty()) return true;
  Mat4 toClip = view.viewProj * item.model;
  // Outside when every corner lies beyond the same side of the view volume.
  unsigned allOut = 0x3F;
  // The bits of i choose min or max on each axis, which walks the eight corners. The loop ends
  // early once no plane has every corner so far beyond it.
  for (int i = 0; i < 8 && allOut; ++i) {
    Vec3 c{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    Vec4 p = toClip * Vec4{c.x, c.y, c.z, 1};
    // Comparing with w instead of dividing by it keeps the test valid for corners behind the
    // camera. Corner masks 2 and 10 leave 2, so the box is still beyond the right side; masks 1
    // and 2 leave 0, so it spans the view and is kept.
    unsigned out = (p.x < -p.w ? 1u : 0u) | (p.x > p.w ? 2u : 0u) | (p.y < -p.w ? 4u : 0u) |
                   (p.y > p.w ? 8u : 0u) | (p.z < -p.w ? 16u : 0u) | (p.z > p.w ? 32u : 0u);
    allOut &= out;
  }
  return allOut != 0;
}

// Gathers all effects into one vertex array, noting a range for each group, then uploads once and
// draws the ranges in the order they were closed. A null receivers list leaves out the shadows.
void GlBackend::DrawEffects(const SceneItems& items, const std::vector<GroundReceiver>* receivers,
                            const View& view, double now) {
  struct Range {
    std::size_t first, count;
    int mode;
    bool additive;
  };
  std::vector<Range> ranges;
  effectVerts_.clear();
  EffectView ev{view.position, view.right, view.up, now};
  // Turns the vertices added since start into one draw; a group that added none leaves no range.
  auto close = [&](std::size_t start, int mode, bool additive) {
    if (effectVerts_.size() > start) ranges.push_back({start, effectVerts_.size() - start, mode, additive});
  };

  std::size_t start = effectVerts_.size();
  if (receivers) {
    for (const BlobShadow* bs : items.shadows) {
      const Transform& t = bs->gameObject().transform();
      Vec3 scale = t.lossyScale();
      Vec3 center = t.TransformPoint(bs->offset);
      // The shadow lies flat, so only the horizontal scales widen it.
      float s = std::max(std::fabs(scale.x), std::fabs(scale.z));
      // The probe starts above the centre by the shadow's radius, at least 0.05, so that a floor
      // level with the centre is still below it.
      float probeLift = std::max(0.05f, bs->radius * s);
      float ground =
          FindGroundHeight(center + Vec3{0, probeLift, 0}, *receivers, &bs->gameObject(), bs->groundHeight);
      float height = std::max(0.0f, center.y - ground);
      // With fadeHeight 4, an object 1 above the ground keeps 0.75 of its opacity while its shadow
      // grows to 1.3 times the radius. A fadeHeight of 0 or less turns fading off.
      float fade = bs->fadeHeight > 0 ? std::clamp(1.0f - height / bs->fadeHeight, 0.0f, 1.0f) : 1.0f;
      // The lift keeps the shadow off the floor's depth at grazing angles.
      float lift = 0.002f + 0.0005f * Distance(view.position, center);
      AppendShadow(effectVerts_, {center.x, ground + lift, center.z}, bs->radius * s * (1.0f + 0.3f * height),
                   bs->opacity * fade);
    }
  }
  close(start, 2, false);

  // Alpha-blended effects go first and additive ones second, so that glow is added over smoke and
  // not covered by it.
  for (int pass = 0; pass < 2; ++pass) {
    bool additive = pass == 1;
    start = effectVerts_.size();
    for (const TrailRenderer* tr : items.trails) {
      if (tr->additive != additive) continue;
      const Transform& t = tr->gameObject().transform();
      AppendTrail(effectVerts_, *tr, t.position(), MaxAbs(t.lossyScale()), ev);
    }
    close(start, 0, additive);
    start = effectVerts_.size();
    for (const ParticleSystem* ps : items.particles) {
      if (ps->additive != additive) continue;
      const Transform& t = ps->gameObject().transform();
      AppendParticles(effectVerts_, *ps, t.localToWorld(), MaxAbs(t.lossyScale()), ev);
    }
    close(start, 1, additive);
  }
  start = effectVerts_.size();
  // Thin enough to read as a line, wide enough to survive a software rasteriser's pixel centres.
  for (const DebugLine& line : items.lines) AppendLine(effectVerts_, line, 0.02f, ev);
  close(start, 0, false);
  // Leaves before any GL state is touched when there is nothing to draw.
  if (ranges.empty()) return;

  effectProgram_.Use();
  glUniformMatrix4fv(effectProgram_.Uniform("uViewProj"), 1, GL_FALSE, view.viewProj.m);
  const GLint uMode = effectProgram_.Uniform("uMode");
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectVerts_.size() * sizeof(EffectVertex)),
               effectVerts_.data(), GL_STREAM_DRAW);
  // Effects are tested against the depth of the meshes but write none, so they do not cut holes in
  // one another. Culling stays off on return; DrawTransparent turns it on again for its own
  // meshes.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  for (const Range& r : ranges) {
    // Additive effects leave the target's alpha alone, while blended ones build up coverage: 0.5
    // over 0.5 gives 0.75.
    if (r.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(uMode, r.mode);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
    stats_.drawCalls++;
  }
  glBindVertexArray(0);
  // Depth clears obey this mask too, so leaving it off would make a later glClear of depth do
  // nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlBackend::DrawOpaqueAndEffects(const SceneItems& items, const View& view, const SceneLighting& light,
                                     double now, bool effects) {
  glEnable(GL_DEPTH_TEST);
  // Equal depths pass, so of two surfaces at exactly the same depth the later one shows.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  // Near to far by the middle of each mesh's box, so that the depth test spares the shading of what is
  // hidden (the floor under the tops, and under the decals laid on it).
  sortedOpaque_.clear();
  for (const MeshItem& m : items.opaque) {
    Vec3 middle = m.model.TransformPoint(meshes_.Get(m.renderer->mesh).bounds.center());
    sortedOpaque_.push_back({m, ViewDepth(middle, view)});
  }
  // The stable sort keeps meshes of equal depth in list order, so ties do not swap between frames.
  std::stable_sort(sortedOpaque_.begin(), sortedOpaque_.end(),
                   [](const DepthItem& a, const DepthItem& b) { return a.depth < b.depth; });
  opaqueInOrder_.clear();
  for (const DepthItem& d : sortedOpaque_) opaqueInOrder_.push_back(d.item);
  DrawMeshes(opaqueInOrder_, view, light, true);
  // The bulk of a frame's pixels: sent on now, a software rasteriser's threads start on them while this
  // thread works out the effects and the UI.
  if (flushAfterOpaque_) glFlush();
  if (!effects) return;
  // Uses the whole opaque list, not just what passed the view test, so a floor mesh that was
  // culled can still be considered as ground.
  CollectReceivers(
      items.opaque, [&](const std::shared_ptr<const Mesh>& m) { return meshes_.Get(m).bounds; },
      [&](const std::shared_ptr<const Mesh>& m) { return meshes_.Ground(m); }, receivers_);
  DrawEffects(items, &receivers_, view, now);
}

// Sorts the caller's list in place, far to near, by each object's origin and not by its box's
// middle as the opaque pass does.
void GlBackend::DrawTransparent(SceneItems& items, const View& view, const SceneLighting& light) {
  if (!items.transparent.empty()) {
    auto depth = [&](const MeshItem& m) {
      return ViewDepth({m.model.m[12], m.model.m[13], m.model.m[14]}, view);
    };
    std::stable_sort(items.transparent.begin(), items.transparent.end(),
                     [&](const MeshItem& a, const MeshItem& b) { return depth(a) > depth(b); });
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // No reordering, as a split by fog would break the far to near order.
    DrawMeshes(items.transparent, view, light, false);
  }
  // Runs even without transparent meshes, because the passes before leave depth testing on and the
  // next drawing expects a plain state.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

}  // namespace duv::detail
