/*
 * Produces random bytes from interchangeable sources, and uniform integers. The system source asks
 * for one byte per call, the file and scripted sources step through a stored list, and the seeded
 * source and IntRandom each advance their own 64-bit state through SplitMix, so equal seeds repeat
 * the same sequence.
 */
#include "engine/Random.h"
#include "engine/FileRead.h"
#if defined(__linux__)
#include <sys/random.h>
#elif defined(__EMSCRIPTEN__)
#include <unistd.h> // getentropy: the browser's crypto.getRandomValues
#else
#include <cstdlib>
#endif

namespace engine {

uint8_t SystemByteSource::NextByte() {
    uint8_t b = 0;
#if defined(__linux__)
    // The call can fail, for instance when a signal interrupts it, so it is repeated until one
    // byte has arrived; b is never returned unfilled.
    while (getrandom(&b, 1, 0) != 1) {
    }
#elif defined(__EMSCRIPTEN__)
    while (getentropy(&b, 1) != 0) {
    }
#else
    arc4random_buf(&b, 1);
#endif
    return b;
}

// An empty result means success; on failure `out` is left untouched.
std::string FileByteSource::ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    const FileRead file = ReadRegularFile(path, kMaxFileBytes);
    if (file.status != FileRead::Status::Ok) {
        return file.problem;
    }
    out.assign(file.bytes.begin(), file.bytes.end());
    return {};
}

uint8_t FileByteSource::NextByte() {
    if (next_ >= bytes_.size()) {
        if (onExhausted_) {
            onExhausted_();
        }
        // Reached if the callback returns or none is set. next_ stays put, so each further call
        // reports exhaustion again.
        return 0;
    }
    return bytes_[next_++];
}

namespace {
uint64_t SplitMix(uint64_t& state) {
    // The state is advanced by reference; the odd step lets it pass through all 2^64 values before
    // repeating.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

uint8_t SeededByteSource::NextByte() {
    return static_cast<uint8_t>(SplitMix(state_) >> 56);
}

uint8_t ScriptedByteSource::NextByte() {
    if (bytes_.empty()) {
        return 0;
    }
    // used_ keeps counting past the end while the remainder wraps: with three bytes, the fourth
    // call gives the first again.
    return bytes_[used_++ % bytes_.size()];
}

uint64_t IntRandom::Next() {
    return SplitMix(state_);
}

int IntRandom::Range(int min, int max) {
    // An empty or reversed range gives min and draws nothing, so the sequence does not advance.
    if (max <= min) {
        return min;
    }
    // Widened first, as max - min can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r = Next();
    // limit is a multiple of span. If draws ran only 0..9 with a span of 4, limit would be 8, and
    // 8 and 9 would be redrawn so that 0 and 1 gain no extra chance.
    while (r >= limit) {
        r = Next();
    }
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

} // namespace engine
