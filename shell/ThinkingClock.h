#pragma once
// The thinking clock: seconds spent in a computation, advanced by the one
// timer's ticks and measured from a millisecond tick count that tests can
// replace.

#include <chrono>
#include <cstdint>
#include <functional>

namespace velk {

// Milliseconds of a monotonic clock, wrapping at 32 bits like a system tick count.
using TickSource = std::function<std::uint32_t()>;

inline std::uint32_t SteadyTicks() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

struct ThinkingClock {
    std::int32_t SecPense = 0;
    std::uint32_t TopPense = 0;
    TickSource ticks = SteadyTicks;

    void Start() {
        SecPense = 0;
        TopPense = ticks();
    }
    // One tick of the timer: whole seconds since the last count are added,
    // and the milliseconds below a second carry to the next tick, so the
    // clock shows the elapsed time to the second and never runs ahead.
    void Tick() {
        const std::uint32_t now = ticks();
        const std::int32_t elapsed = static_cast<std::int32_t>(now - TopPense) / 1000;
        if (elapsed < 0) {
            // The tick count wrapped or went back: one second, counted from now.
            SecPense += 1;
            TopPense = now;
            return;
        }
        SecPense += elapsed;
        TopPense += static_cast<std::uint32_t>(elapsed) * 1000u;
    }
    // The colour entry of the blinking disc.
    int BlinkColour() const { return ((SecPense % 6) + 6) % 6; }
};

}  // namespace velk
