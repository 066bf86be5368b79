#pragma once
// Weak handles: a Handle<T> tells whether the node or component it names still exists.
#include <memory>

namespace engine {

struct Life {
    bool alive = true;
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(T* object, std::weak_ptr<Life> life) : ptr_(object), life_(std::move(life)) {}
    T* get() const {
        const auto life = life_.lock();
        return life && life->alive ? ptr_ : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool Is(const T* other) const { return get() == other && other != nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<Life> life_;
};

} // namespace engine
