#include "content/arenas/ArenaLayout.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/JsonText.h"

namespace content {

namespace {

void AddRing(std::vector<duv::Vec3>& out, int count, float radius, float phaseDegrees) {
  for (int i = 0; i < count; ++i) {
    float a = (phaseDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count)) * duv::kDeg2Rad;
    out.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
  }
}

[[noreturn]] void Refuse(const std::string& what) {
  throw std::runtime_error(std::string(kArenaPointsPath) + ": " + what);
}

double Number(const nlohmann::json& ring, const std::string& where, const char* member) {
  if (!ring.contains(member) || !ring[member].is_number())
    Refuse(where + "." + member + ": expected a number");
  return ring[member].get<double>();
}

}  // namespace

std::vector<duv::Vec3> ArenaPointLayout(const duv::Assets& assets) {
  auto text = assets.LoadText(kArenaPointsPath);
  if (!text) Refuse("not found");
  auto doc = duv::ParseJsonText(*text);
  if (!doc) Refuse(doc.error());
  if (!doc->contains("rings") || !(*doc)["rings"].is_array()) Refuse("rings: expected a list of rings");
  std::vector<duv::Vec3> points;
  // No point at the centre: that is where the player's top lands when a battle starts. The points are taken
  // while the arena has its scale of 2 and kept when big battles enlarge it to 2.5.
  const nlohmann::json& rings = (*doc)["rings"];
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const std::string where = "rings[" + std::to_string(i) + "]";
    if (!rings[i].is_object()) Refuse(where + ": expected a ring");
    double count = Number(rings[i], where, "count");
    double share = Number(rings[i], where, "radius");
    double phase = Number(rings[i], where, "phase");
    if (count < 1 || count > 64 || count != std::floor(count)) Refuse(where + ".count: 1 to 64 points");
    if (!(share > 0) || share * kFloorRadius > kPointRadiusLimit + 1e-6)
      Refuse(where + ".radius: above 0 and at most " + std::to_string(kPointRadiusLimit / kFloorRadius));
    AddRing(points, static_cast<int>(count), static_cast<float>(share) * kFloorRadius,
            static_cast<float>(phase));
  }
  if (points.size() < 16) Refuse("fewer than 16 points: the bots' arrival draws from the first 16");
  return points;
}

}  // namespace content
