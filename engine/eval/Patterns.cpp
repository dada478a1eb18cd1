/*
 * Finds, for a pattern's base-3 index, the index of the same squares read through the pattern's
 * own symmetry, by permuting its digits.
 */
#include "engine/eval/Patterns.h"

namespace velk::engine::eval {

std::array<int, 10> selfSymmetry(int type) {
    std::array<int, 10> s{};
    const int n = kPatterns[static_cast<std::size_t>(type)].squares;
    for (int k = 0; k < 10; ++k) s[static_cast<std::size_t>(k)] = k;
    switch (type) {
        case kCorner3x3:  // its own transpose: digit 3 row + column
            // Digit 1 (B1) goes to 3 (A2), and digit 5 (C2) to 7 (B3).
            for (int k = 0; k < 9; ++k) s[static_cast<std::size_t>(k)] = 3 * (k % 3) + k / 3;
            break;
        case kCorner2x5: break;
        case kEdgeX:  // mirrored: the edge reversed, B2 and G2 swapped
            for (int k = 0; k < 8; ++k) s[static_cast<std::size_t>(k)] = 7 - k;
            s[8] = 9;
            s[9] = 8;
            break;
        default:  // lines and diagonals read backwards
            for (int k = 0; k < n; ++k) s[static_cast<std::size_t>(k)] = n - 1 - k;
            break;
    }
    return s;
}

int symmetricIndex(int type, int index) {
    const std::array<int, 10> s = selfSymmetry(type);
    const int n = kPatterns[static_cast<std::size_t>(type)].squares;
    std::array<int, 10> digits{};
    // Digits come off lowest first. For a diagonal of 4, index 1 has digit 0 set; it moves to
    // digit 3, giving 27. Each permutation undoes itself, so 27 leads back to 1.
    for (int k = 0; k < n; ++k) {
        digits[static_cast<std::size_t>(s[static_cast<std::size_t>(k)])] = index % 3;
        index /= 3;
    }
    int result = 0;
    for (int k = n - 1; k >= 0; --k) result = result * 3 + digits[static_cast<std::size_t>(k)];
    return result;
}

}  // namespace velk::engine::eval
