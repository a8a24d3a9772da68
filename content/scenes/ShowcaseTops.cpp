#include "content/scenes/ShowcaseTops.h"

#include <stdexcept>
#include <string>

#include "content/scenes/Wiring.h"
#include "content/tops/TopTemplates.h"
#include "platform/core/Animator.h"
#include "platform/core/Engine.h"

namespace content {

namespace {

struct Showcase {
  int top;  // template ID
  duv::Vec3 position;
};
// Beyond the far wall, clear of every top in play, and inside both the main screen's and the battle's view.
constexpr Showcase kShowcase[] = {{5, {-0.85f, 0.0f, 4.0f}}, {9, {0.85f, 0.0f, 4.0f}}};
constexpr float kScale = 1.6f;
constexpr float kDropSeconds = 0.8f;
constexpr float kDropHeight = 0.6f;

}  // namespace

void AddShowcaseTops(duv::Engine& e) {
  for (const Showcase& s : kShowcase) {
    // The spin turns about the pivot's own x axis, so the pivot lies on its side (x up) and the top stands
    // upright under it.
    constexpr duv::Vec3 kOnItsSide{0, 0, 90};
    auto& pivot = e.CreateObject("ShowcaseTop");
    pivot.transform().SetLocalPosition(s.position);
    pivot.transform().SetLocalEulerAngles(kOnItsSide);
    auto& entry = pivot.AddComponent<duv::Animator>();
    entry.stateName = "Drop";
    entry.keys = {{0, s.position + duv::Vec3{0, kDropHeight, 0}, kOnItsSide, duv::Vec3::One() * 0.01f},
                  {kDropSeconds, s.position, kOnItsSide, duv::Vec3::One() * kScale}};
    SetFieldOrThrow(Attach(pivot, "RotateVector3"), "animator", "");
    duv::GameObject* top = e.Instantiate(TopTemplatePath(s.top), &pivot);
    if (!top) throw std::logic_error("no top template " + TopTemplatePath(s.top));
    top->transform().SetLocalPosition({0, 0, 0});
    top->transform().SetLocalEulerAngles({0, 0, -90});
  }
}

}  // namespace content
