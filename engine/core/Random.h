#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The one uniform generator behind the engine's range functions.
class Random {
public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : gen_(seed), seed_(seed) {}
    void seed(std::uint32_t s) {
        gen_.seed(s);
        seed_ = s;
    }
    std::uint32_t currentSeed() const { return seed_; }
    /// An integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
    }
    /// A float in [min, max).
    float range(float min, float max) { return min + (max - min) * value(); }
    /// A float in [0, 1).
    float value() {
        float v = std::generate_canonical<float, 24>(gen_);
        return v >= 1.0f ? 0.99999994f : v;
    }

private:
    std::mt19937 gen_;
    std::uint32_t seed_;
};

}  // namespace engine
