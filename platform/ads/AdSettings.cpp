#include "platform/ads/AdSettings.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/ads/AdRequest.h"
#include "platform/core/JsonText.h"

namespace duv {
namespace {

using Json = nlohmann::json;

// A setting's value before it is checked against its member: from JSON or from command-line text.
using RawValue = std::variant<std::monostate, bool, double, std::uint64_t>;

// Selects the check and the accepted types in SetNetworkMember.
enum class ValueKind { Fill, Seconds, Flag, Seed };

// A Seconds row needs `number` and a Flag row needs `flag`, because SetNetworkMember writes
// through them without a null check. Fill and Seed are stored by field name there.
struct NetworkMember {
  std::string_view name;
  ValueKind kind;
  double AdNetworkSettings::*number = nullptr;
  bool AdNetworkSettings::*flag = nullptr;
};

// A new setting of an existing number or flag kind needs just a row here to work in both the file
// and the overrides.
const NetworkMember kNetworkMembers[] = {
    {"fill", ValueKind::Fill, &AdNetworkSettings::fillRate},
    {"load_latency_seconds", ValueKind::Seconds, &AdNetworkSettings::loadLatencySeconds},
    {"cache_delay_seconds", ValueKind::Seconds, &AdNetworkSettings::cacheDelaySeconds},
    {"worker_thread", ValueKind::Flag, nullptr, &AdNetworkSettings::workerThread},
    {"seed", ValueKind::Seed},
    {"splash_seconds", ValueKind::Seconds, &AdNetworkSettings::splashSeconds},
    {"rewarded_seconds", ValueKind::Seconds, &AdNetworkSettings::rewardedSeconds},
    {"full_screen_seconds", ValueKind::Seconds, &AdNetworkSettings::fullScreenSeconds},
    {"refuse_requests", ValueKind::Flag, nullptr, &AdNetworkSettings::refuseRequests},
};

const NetworkMember* FindNetworkMember(std::string_view name) {
  for (const auto& m : kNetworkMembers)
    if (m.name == name) return &m;
  return nullptr;
}

// Whole numbers arrive as uint64, so 2 and 2.0 both serve as seconds. A bool is not taken for a
// number.
std::optional<double> AsNumber(const RawValue& v) {
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* u = std::get_if<std::uint64_t>(&v)) return static_cast<double>(*u);
  return std::nullopt;
}

// Checks `value` against `member` and stores it; on a wrong value returns what it must be instead.
std::optional<std::string> SetNetworkMember(AdNetworkSettings& s, const NetworkMember& member,
                                            const RawValue& value) {
  switch (member.kind) {
    case ValueKind::Fill: {
      // A plain switch is accepted too: true fills at rate 1.0, false at 0.0.
      if (auto* b = std::get_if<bool>(&value)) {
        s.fillRate = *b ? 1.0 : 0.0;
        return std::nullopt;
      }
      auto n = AsNumber(value);
      // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
      if (!n || !(*n >= 0.0 && *n <= 1.0)) return "must be true, false or a number from 0 to 1";
      s.fillRate = *n;
      return std::nullopt;
    }
    case ValueKind::Seconds: {
      auto n = AsNumber(value);
      // The finite check is needed because override text such as "inf" or "nan" parses as a
      // double.
      if (!n || !std::isfinite(*n) || *n < 0) return "must be a number of seconds, 0 or more";
      s.*member.number = *n;
      return std::nullopt;
    }
    case ValueKind::Flag: {
      auto* b = std::get_if<bool>(&value);
      if (!b) return "must be true or false";
      s.*member.flag = *b;
      return std::nullopt;
    }
    case ValueKind::Seed: {
      // No conversion from double here: a large seed would lose digits, so 7 is accepted and 7.0
      // is refused.
      auto* u = std::get_if<std::uint64_t>(&value);
      if (!u) return "must be a whole number, 0 or more";
      s.seed = *u;
      return std::nullopt;
    }
  }
  return "has an unknown kind";
}

RawValue FromJson(const Json& j) {
  if (j.is_boolean()) return j.get<bool>();
  // Has to come before is_number, which is also true for unsigned values and would turn a seed
  // into a double. Negative integers fall through to double, so -1 fails both the seed and the
  // seconds check.
  if (j.is_number_unsigned()) return j.get<std::uint64_t>();
  if (j.is_number()) return j.get<double>();
  // Strings, null, arrays and objects end up empty, which each kind refuses with its own message.
  return std::monostate{};
}

RawValue FromText(std::string_view text) {
  if (text == "true" || text == "on") return true;
  if (text == "false" || text == "off") return false;
  const char* end = text.data() + text.size();
  std::uint64_t whole = 0;
  auto [wp, we] = std::from_chars(text.data(), end, whole);
  // The whole text must be used up. For "1.5" this parse stops at the dot and the double parse
  // below takes over; "12abc" fails both and comes back empty.
  if (we == std::errc() && wp == end && !text.empty()) return whole;
  double number = 0;
  auto [dp, de] = std::from_chars(text.data(), end, number);
  if (de == std::errc() && dp == end && !text.empty()) return number;
  return std::monostate{};
}

// Reads the string member `name` of `root` into `out`; slot ids must also be 9-digit numeric strings.
Result<void> ReadId(const Json& root, const char* name, bool isSlot, const std::string& source,
                    std::string& out) {
  std::string where = source + ": member \"" + name + "\"";
  auto it = root.find(name);
  if (it == root.end()) return Error{where + " is missing"};
  if (!it->is_string()) return Error{where + " must be a string"};
  out = it->get<std::string>();
  if (isSlot && !IsValidSlotId(out))
    return Error{where + " must be a 9-digit numeric string, not \"" + out + "\""};
  if (out.empty()) return Error{where + " must not be empty"};
  return Ok();
}

}  // namespace

Result<AdSettings> ParseAdSettings(std::string_view text, const std::string& source) {
  Result<Json> parsed = ParseJsonText(text);
  if (!parsed) {
    return Error{source + ": not valid JSON: " + parsed.error()};
  }
  const Json& root = *parsed;
  if (!root.is_object()) {
    return Error{source + ": must hold a JSON object"};
  }

  struct IdMember {
    const char* name;
    bool isSlot;
    std::string AdSettings::*field = nullptr;
    std::string AdSlotIds::*slot = nullptr;
  };
  const IdMember ids[] = {
      {"splash_slot", true, nullptr, &AdSlotIds::splash},
      {"banner_slot", true, nullptr, &AdSlotIds::banner},
      {"rewarded_slot", true, nullptr, &AdSlotIds::rewarded},
      {"full_screen_slot", true, nullptr, &AdSlotIds::fullScreen},
      {"splash_android_appId", false, &AdSettings::splashAndroidAppId},
      {"splash_android_adsId", false, &AdSettings::splashAndroidAdsId},
  };

  AdSettings settings;
  for (const auto& [key, value] : root.items()) {
    bool known = key == "network";
    for (const auto& id : ids) known = known || key == id.name;
    if (!known) {
      return Error{source + ": member \"" + key + "\" is not an ad setting"};
    }
  }
  for (const auto& id : ids) {
    std::string& out = id.slot ? settings.slots.*id.slot : settings.*id.field;
    if (Result<void> read = ReadId(root, id.name, id.isSlot, source, out); !read) return Error{read.error()};
  }

  if (auto net = root.find("network"); net != root.end()) {
    if (!net->is_object()) {
      return Error{source + ": member \"network\" must be an object"};
    }
    for (const auto& [key, value] : net->items()) {
      std::string where = source + ": member \"network." + key + "\"";
      const NetworkMember* member = FindNetworkMember(key);
      if (!member) {
        return Error{where + " is not an ad network setting"};
      }
      if (auto why = SetNetworkMember(settings.network, *member, FromJson(value))) {
        return Error{where + " " + *why};
      }
    }
  }
  return settings;
}

Result<AdSettings> LoadAdSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return Error{path + ": cannot be read"};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseAdSettings(text.str(), path);
}

Result<void> ApplyNetworkOverride(AdNetworkSettings& settings, std::string_view key, std::string_view value) {
  const NetworkMember* member = FindNetworkMember(key);
  if (!member) return Error{"no ad network setting is called \"" + std::string(key) + "\""};
  AdNetworkSettings changed = settings;
  if (auto why = SetNetworkMember(changed, *member, FromText(value))) {
    return Error{"ad network setting \"" + std::string(key) + "\" " + *why + ", not \"" + std::string(value) +
                 "\""};
  }
  settings = changed;
  return Ok();
}

}  // namespace duv
