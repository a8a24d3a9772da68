// An engine with every platform service, the content registered and a stand-in for the game's point
// collector, plus helpers that measure templates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/LoggedErrors.h"

namespace content::testing {

// The game's "TestSize" is not content's; the arena only needs something registered under that name.
class PointCollectorStandIn : public duv::Cloneable<PointCollectorStandIn> {};

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    engine = duv::CreateEngine({});
    engine->log().SetStderr(false);
    engine->log().SetCapture(true);
    engine->components().Register<PointCollectorStandIn>("TestSize");
    RegisterContent(*engine);
  }

  void TearDown() override { loggedErrors.Verify(engine->log()); }
  // The test provokes an error containing `text` on purpose: it must be logged, and fails nothing.
  void ExpectLoggedError(std::string text) { loggedErrors.Expect(std::move(text)); }

  const duv::GameObject& Template(const std::string& path) {
    const duv::GameObject* t = engine->assets().Template(path);
    if (!t) throw std::runtime_error("no template " + path);
    return *t;
  }

  std::unique_ptr<duv::Engine> engine;
  duv::test::LoggedErrorCheck loggedErrors;
};

// Every mesh vertex under `root`, in `root`'s own frame (its own placement left out).
std::vector<duv::Vec3> VerticesInRootFrame(const duv::GameObject& root);
duv::Bounds BoundsInRootFrame(const duv::GameObject& root);
// Every object below `root` (itself included) with this tag.
std::vector<const duv::GameObject*> WithTag(const duv::GameObject& root, const std::string& tag);

}  // namespace content::testing
