#pragma once
// The on-screen debug log for testers: a panel that lists printed lines under a heading with
// the product name and version. It is inert unless `activate` is set in the scene data.
#include "engine/Component.h"
#include <string>

namespace engine {
class Image;
class Label;
class Node;
} // namespace engine

class DebugSystem : public engine::Component {
public:
    static DebugSystem* Instance;

    bool activate = false;                    // setting
    engine::Node* debugObject = nullptr;      // setting: the panel, shown when the overlay is on
    engine::Label* debugText = nullptr;       // setting
    bool printVariant = false;                // setting: only variant lines, each also logged
    int debugLines = 0;                       // lines printed since the last clearing
    engine::Image* blackBackground = nullptr; // taken from the overlay's own node on wake
    int maxDebugLines = 45;                   // setting

    void Awake() override;
    void OnDestroy() override;

    void Print(const std::string& text, bool variant);
    // Appends whether the overlay is on or not, without counting the line.
    void AddLine(const std::string& s);
    // Empties the text, the heading included.
    void ClearDebug();

private:
    void Append(const std::string& s);
};
