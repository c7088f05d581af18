#pragma once

#include <cstdint>

namespace quiz {

// The random source of the draw: a small fast generator (xoshiro256**). Reseeding from the
// clock mixes the clock reading into the state instead of starting afresh, so that reseeds
// within one tick of the clock still lead on to fresh values.
class Zufall {
public:
    explicit Zufall(std::uint64_t seed);

    void mische(double seed);
    // A value r with 0 <= r < 1.
    double naechster();

private:
    std::uint64_t next();
    std::uint64_t s_[4];
};

} // namespace quiz
