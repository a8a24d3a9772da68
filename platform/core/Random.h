// The one seedable random source of the game.
#pragma once

#include <cstdint>
#include <random>

namespace duv {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform real in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  float Value() { return Range(0.0f, 1.0f); }

 private:
  // The engine's output is fixed by the C++ standard; the mapping onto ranges is not (the standard
  // distributions differ between C++ libraries), so the mapping is written out here and a seed gives
  // the same game on every platform.
  std::mt19937_64 gen_;
};

}  // namespace duv
