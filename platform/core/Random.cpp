#include "platform/core/Random.h"

namespace duv {

namespace {

// The full 128-bit product of two 64-bit values, from 32-bit halves so it needs no compiler extension.
struct Product128 {
  std::uint64_t high;
  std::uint64_t low;
};

Product128 Multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLow = a & 0xffffffffULL, aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xffffffffULL, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highHigh = aHigh * bHigh;
  const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xffffffffULL) + lowHigh;
  return {highHigh + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & 0xffffffffULL)};
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Lemire's nearly divisionless mapping of a 64-bit draw onto [0, span): the high half of draw * span,
  // redrawing while the low half falls in the short first stretch that would bias the result. This is
  // the method GCC's library uses for 64-bit engines, so seeds keep the games they always gave.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  Product128 product = Multiply(gen_(), span);
  if (product.low < span) {
    const std::uint64_t threshold = (0 - span) % span;
    while (product.low < threshold) product = Multiply(gen_(), span);
  }
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(product.high));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // 53 random bits over 2^53 - 1 steps reach both ends of the closed range.
  double u = static_cast<double>(gen_() >> 11) / static_cast<double>((1ULL << 53) - 1);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

}  // namespace duv
