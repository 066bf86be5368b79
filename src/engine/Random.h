#pragma once
// The two random sources the game uses: a strong byte source and an ordinary uniform integer.
// Both can be replaced, for tests and by the command line.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint8_t NextByte() = 0;
};

// The operating system's generator (getrandom on Linux, arc4random elsewhere).
class SystemByteSource : public ByteSource {
public:
    uint8_t NextByte() override;
};

// Bytes of a file in order; when they run out, `onExhausted` is called (the program exits).
class FileByteSource : public ByteSource {
public:
    FileByteSource(std::vector<uint8_t> bytes, std::function<void()> onExhausted)
        : bytes_(std::move(bytes)), onExhausted_(std::move(onExhausted)) {}
    // A match takes a few hundred bytes; this is tens of thousands of matches.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;
    // Fills `out` with the file's bytes; on failure returns what is wrong with it.
    static std::string ReadFile(const std::string& path, std::vector<uint8_t>& out);
    uint8_t NextByte() override;
    size_t Used() const { return next_; }

private:
    std::vector<uint8_t> bytes_;
    std::function<void()> onExhausted_;
    size_t next_ = 0;
};

// A reproducible stream (splitmix64). For testing only: it is not a strong source.
class SeededByteSource : public ByteSource {
public:
    explicit SeededByteSource(uint64_t seed) : state_(seed) {}
    uint8_t NextByte() override;

private:
    uint64_t state_;
};

// A fixed list of bytes that repeats; handy in tests.
class ScriptedByteSource : public ByteSource {
public:
    explicit ScriptedByteSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint8_t NextByte() override;
    size_t Used() const { return used_; }

private:
    std::vector<uint8_t> bytes_;
    size_t used_ = 0;
};

// The ordinary uniform integer in [min, max).
class IntRandom {
public:
    explicit IntRandom(uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed ? seed : 1) {}
    virtual ~IntRandom() = default;
    virtual int Range(int min, int max);
    void Seed(uint64_t seed) { state_ = seed ? seed : 1; }

private:
    uint64_t Next();
    uint64_t state_;
};

} // namespace engine
