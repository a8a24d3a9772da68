#include "content/tops/TopTemplates.h"

#include <map>
#include <stdexcept>

#include "content/TableRows.h"
#include "content/tops/Spin.h"
#include "content/tops/TopColors.h"
#include "content/tops/TopLook.h"
#include "content/tops/TopModel.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace content {

std::string TopTemplatePath(int id) {
  return "Duvuve_prefab/b" + std::to_string(id);
}

namespace {

void BuildTop(duv::Engine& engine, duv::GameObject& root, const TopLook& look) {
  TopModel model = BuildTopModel(look);
  TopModel far = BuildTopModel(look, TopDetail::Far);
  TopModel near = BuildTopModel(look, TopDetail::Near);

  auto& shadow = root.AddComponent<duv::BlobShadow>();
  shadow.radius = 0.1f;
  shadow.opacity = 0.5f;
  shadow.fadeHeight = 1.5f;

  duv::GameObject& visual = engine.CreateObject("Model", &root);
  auto& spin = visual.AddComponent<Spin>();
  spin.degreesPerSecond = look.spinDegreesPerSecond;
  // A spinning top never stands quite still: a slight, quick nod of its crown.
  spin.wobbleDegrees = 1.5f;
  spin.wobblePerSecond = 200;
  auto& body = visual.AddComponent<duv::MeshRenderer>(duv::ShareMesh(std::move(model.body)));
  body.farMesh = duv::ShareMesh(std::move(far.body));
  body.nearMesh = duv::ShareMesh(std::move(near.body));

  if (!model.gems.indices.empty()) {
    duv::GameObject& gems = engine.CreateObject("Gems", &visual);
    auto& r = gems.AddComponent<duv::MeshRenderer>(duv::ShareMesh(std::move(model.gems)));
    r.emissive = model.gemGlow;
    r.farMesh = duv::ShareMesh(std::move(far.gems));
    r.nearMesh = duv::ShareMesh(std::move(near.gems));
  }
  if (!model.halo.indices.empty()) {
    duv::GameObject& halo = engine.CreateObject("Halo", &root);
    halo.transform().SetLocalPosition({0, 0.197f, 0});
    auto& turn = halo.AddComponent<Spin>();
    turn.degreesPerSecond = -140;
    auto& r = halo.AddComponent<duv::MeshRenderer>(duv::ShareMesh(std::move(model.halo)));
    r.emissive = model.haloGlow;
    r.farMesh = duv::ShareMesh(std::move(far.halo));
    r.receiveShadows = false;
  }
}

}  // namespace

std::vector<int> RegisterTopTemplates(duv::Engine& engine, const std::vector<TopLook>& looks) {
  const auto rows =
      ReadTableRows(engine.assets(), engine.log(), "DuvUveBase", "every look is made, in its neutral colour");
  const std::map<int, duv::Vec4> colors = rows ? TopColors(*rows, engine.log()) : std::map<int, duv::Vec4>{};
  const std::vector<int> ids = RowIdsOr(rows, static_cast<int>(looks.size()));
  for (int id : ids) {
    std::optional<TopLook> look = TopLookFor(looks, id, TopColorOr(colors, id));
    if (!look)
      throw std::runtime_error("DataConfigs/DuvUveBase: top " + std::to_string(id) +
                               " has no look (the sheet in content/tops/TopLook.cpp has " +
                               std::to_string(looks.size()) + ")");
    engine.assets().RegisterTemplate(TopTemplatePath(id), [&engine, look = *look](duv::GameObject& root) {
      BuildTop(engine, root, look);
    });
  }
  return ids;
}

}  // namespace content
