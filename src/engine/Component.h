#pragma once
// Behaviour attached to a node. The world calls Awake when the component is added (or, inside
// a scene or template build, when the build ends), Start before its first Update, Update every
// frame while its node is active, and OnDestroy when it is removed.
#include "engine/Handle.h"
#include "engine/Routine.h"
#include <memory>
#include <type_traits>

namespace engine {

class Node;
class RectTransform;
class World;
class FadeGroup;
class Graphic;
class Image;
class Label;
class PointerTarget;
class Clip;
class KeyListener;
class PauseGroup;

// The engine types the draw and hit passes look for, as bits a component carries from its
// constructors, so those passes and GetComponent need no dynamic_cast for them.
enum ComponentRole : unsigned {
    kRoleFadeGroup = 1u << 0,
    kRoleGraphic = 1u << 1,
    kRoleImage = 1u << 2,
    kRoleLabel = 1u << 3,
    kRolePointerTarget = 1u << 4,
    kRoleClip = 1u << 5,
    kRoleKeyListener = 1u << 6,
    kRolePauseGroup = 1u << 7,
};

template <class T> constexpr unsigned RoleOf() {
    if constexpr (std::is_same_v<T, FadeGroup>) {
        return kRoleFadeGroup;
    } else if constexpr (std::is_same_v<T, Graphic>) {
        return kRoleGraphic;
    } else if constexpr (std::is_same_v<T, Image>) {
        return kRoleImage;
    } else if constexpr (std::is_same_v<T, Label>) {
        return kRoleLabel;
    } else if constexpr (std::is_same_v<T, PointerTarget>) {
        return kRolePointerTarget;
    } else if constexpr (std::is_same_v<T, Clip>) {
        return kRoleClip;
    } else if constexpr (std::is_same_v<T, KeyListener>) {
        return kRoleKeyListener;
    } else if constexpr (std::is_same_v<T, PauseGroup>) {
        return kRolePauseGroup;
    } else {
        return 0;
    }
}

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    // Each time the node becomes active in the hierarchy (after Awake the first time), and
    // each time it stops being active.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // After the window changed size (desktops only; a phone's screen keeps its size).
    virtual void OnScreenResized() {}
    // When the program's window gains or loses the input focus (desktops).
    virtual void OnFocusChanged(bool /*focused*/) {}

    Node& node() const { return *node_; }
    RectTransform& rect() const;
    World& world() const;
    // The game clock as this component sees it: it stands still while a pause group above it
    // is paused. Timed routines and fades read it.
    double time() const;

    bool enabled = true;
    bool IsAwake() const { return awake_; }
    bool IsStarted() const { return started_; }
    bool IsDestroyed() const { return !life_->alive || destroyRequested_; }

    // Starts a routine owned by this component; it runs at once up to its first wait.
    int StartRoutine(Routine routine);
    void StopRoutine(int id);
    void StopAllRoutines();

    template <class T> Handle<T> handle() { return Handle<T>(static_cast<T*>(this), life_); }
    // True when the component derives from the engine type whose role bit is `role`.
    bool HasRole(unsigned role) const { return (roles_ & role) != 0; }

protected:
    void AddRole(unsigned role) { roles_ |= role; }

private:
    friend class Node;
    friend class Lifecycle;
    Node* node_ = nullptr;
    bool awake_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    unsigned roles_ = 0;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

} // namespace engine
