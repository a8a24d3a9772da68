// A small fixed scene for drawing tests: a lathed top standing on a floor, a camera looking at it.
#pragma once

#include "platform/core/Engine.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace duv::testing {

inline const Vec4 kTopColor{0.95f, 0.25f, 0.15f, 1};
inline const Vec4 kFloorColor{0.55f, 0.62f, 0.7f, 1};

// The profile runs from the tip at (0, 0) out to a radius of 0.52 and back to the axis at height
// 0.74. The point (0.52, 0.4) appears twice, so the rim can change from `color` to `dark` at one
// height.
inline Mesh TopMesh(Vec4 color) {
  // Darkens red, green and blue alone; alpha is set to 1 whatever `color` holds, so 0.95 red
  // becomes about 0.33.
  Vec4 dark{color.x * 0.35f, color.y * 0.35f, color.z * 0.35f, 1};
  Vec4 metal{0.8f, 0.82f, 0.86f, 1};
  return MakeLathe({{0.0f, 0.0f, metal},
                    {0.06f, 0.06f, metal},
                    {0.09f, 0.12f, color, true},
                    {0.5f, 0.32f, color},
                    {0.52f, 0.4f, color, true},
                    {0.52f, 0.4f, dark},
                    {0.4f, 0.46f, dark, true},
                    {0.14f, 0.5f, color, true},
                    {0.12f, 0.72f, metal, true},
                    {0.0f, 0.74f, metal}},
                   48);
}

// Borrowed pointers to objects created in the engine, null until BuildTestScene fills them; don't
// use them after the engine is gone.
struct TestScene {
  GameObject* top = nullptr;
  GameObject* floor = nullptr;
  GameObject* camera = nullptr;
};

inline TestScene BuildTestScene(Engine& engine) {
  TestScene s;
  s.floor = &engine.CreateObject("floor");
  s.floor->AddComponent<MeshRenderer>(ShareMesh(MakeDisc(4.0f, 64, kFloorColor)));

  s.top = &engine.CreateObject("top");
  s.top->AddComponent<MeshRenderer>(ShareMesh(TopMesh(kTopColor)));
  auto& shadow = s.top->AddComponent<BlobShadow>();
  shadow.radius = 1.0f;

  s.camera = &engine.CreateObject("camera");
  // ScreenBleed sets the clear colour through `mainCamera()` right after building this scene, so
  // it relies on a main camera being here.
  s.camera->SetTag("MainCamera");
  auto& cam = s.camera->AddComponent<Camera>();
  cam.fieldOfView = 34;
  // With the 24-degree downward pitch, the line of sight crosses the top's axis at about 2.6 - 5.2
  // * tan(24°) = 0.28, within its height of 0.74; change position and pitch together.
  s.camera->transform().SetLocalPosition({0, 2.6f, -5.2f});
  s.camera->transform().SetLocalEulerAngles({24, 0, 0});
  return s;
}

}  // namespace duv::testing
