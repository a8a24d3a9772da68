#include "platform/core/Random.h"

namespace duv {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(gen_);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // 53 random bits over 2^53 - 1 steps reach both ends of the closed range.
  double u = static_cast<double>(gen_() >> 11) / static_cast<double>((1ULL << 53) - 1);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

}  // namespace duv
