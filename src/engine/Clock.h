#pragma once
// The game clock: real time, or a fixed step of 1/60 s per frame for tests and fast runs.
namespace engine {

class Clock {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    // A stall must not make the game jump; a still screen's loop sleeps up to a quarter second
    // between frames, and its clock keeps up with those.
    static constexpr double kMaxStep = 0.25;

    explicit Clock(bool fixed = true) : fixed_(fixed) {}
    void Advance(double realSeconds) {
        const double step = fixed_ ? kFixedStep : (realSeconds < kMaxStep ? realSeconds : kMaxStep);
        deltaTime_ = static_cast<float>(step);
        ++frameCount_;
        // Multiplying keeps the fixed clock exact at whole steps (30 frames are 0.5 s).
        fixedFrames_ += fixed_ ? 1 : 0;
        time_ = fixed_ ? realBase_ + fixedFrames_ * kFixedStep : time_ + step;
        if (!fixed_) {
            realBase_ = time_;
            fixedFrames_ = 0;
        }
    }
    bool fixed() const { return fixed_; }
    void SetFixed(bool fixed) {
        fixed_ = fixed;
        realBase_ = time_;
        fixedFrames_ = 0;
    }
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    long frameCount() const { return frameCount_; }

private:
    bool fixed_;
    double time_ = 0;
    double realBase_ = 0;
    long fixedFrames_ = 0;
    float deltaTime_ = 0;
    long frameCount_ = 0;
};

} // namespace engine
