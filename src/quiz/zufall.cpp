#include "quiz/zufall.h"

#include <bit>

namespace quiz {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

Zufall::Zufall(std::uint64_t seed) {
    for (auto& word : s_)
        word = splitmix(seed);
}

void Zufall::mische(double seed) {
    std::uint64_t x = std::bit_cast<std::uint64_t>(seed) ^ next();
    for (auto& word : s_)
        word ^= splitmix(x);
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0)
        s_[0] = 1; // the one state the generator cannot leave
}

double Zufall::naechster() {
    return double(next() >> 11) * 0x1.0p-53;
}

std::uint64_t Zufall::next() {
    const std::uint64_t result = std::rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = std::rotl(s_[3], 45);
    return result;
}

} // namespace quiz
