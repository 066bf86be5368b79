#pragma once
// Behaviour attached to a node. The world calls Awake when the component is added (or, inside
// a scene or template build, when the build ends), Start before its first Update, Update every
// frame while its node is active, and OnDestroy when it is removed.
#include "engine/Handle.h"
#include "engine/Routine.h"
#include <memory>

namespace engine {

class Node;
class RectTransform;
class World;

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

    Node& node() const { return *node_; }
    RectTransform& rect() const;
    World& world() const;

    bool enabled = true;
    bool IsAwake() const { return awake_; }
    bool IsStarted() const { return started_; }
    bool IsDestroyed() const { return !life_->alive || destroyRequested_; }

    // Starts a routine owned by this component; it runs at once up to its first wait.
    int StartRoutine(Routine routine);
    void StopRoutine(int id);
    void StopAllRoutines();

    template <class T> Handle<T> handle() { return Handle<T>(static_cast<T*>(this), life_); }

private:
    friend class Node;
    friend class World;
    Node* node_ = nullptr;
    bool awake_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

} // namespace engine
