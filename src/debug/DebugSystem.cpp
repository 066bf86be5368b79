#include "debug/DebugSystem.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Ui.h"
#include "engine/World.h"

DebugSystem* DebugSystem::Instance = nullptr;

namespace {
constexpr const char* kLineBreak = "\n";
}

void DebugSystem::Awake() {
    if (Instance != nullptr) {
        // Only one overlay prints; a copy in a later scene goes away with everything on it.
        world().lifecycle().DestroyImmediate(node());
        return;
    }
    Instance = this;
    if (!activate) {
        return;
    }
    blackBackground = node().GetComponent<engine::Image>();
    if (blackBackground != nullptr) {
        blackBackground->enabled = true;
    }
    if (debugObject != nullptr) {
        debugObject->SetActive(true);
    }
    const engine::PlatformFacts& facts = world().platform().facts;
    if (debugText != nullptr) {
        debugText->SetText(facts.productName + " v" + facts.version + kLineBreak);
    }
    debugLines = 0;
}

void DebugSystem::OnDestroy() {
    // The overlay lives with its scene; the next scene's overlay may take over.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void DebugSystem::Print(const std::string& text, bool variant) {
    if (!activate) {
        return;
    }
    if (printVariant) {
        if (!variant) {
            return;
        }
        world().Log(text);
    }
    // At or past the limit, so a limit of zero or less still keeps the text bounded.
    if (debugLines >= maxDebugLines) {
        ClearDebug();
    }
    Append(text);
    ++debugLines;
}

void DebugSystem::AddLine(const std::string& s) {
    Append(s);
}

void DebugSystem::ClearDebug() {
    if (debugText != nullptr) {
        debugText->SetText({});
    }
    debugLines = 0;
}

void DebugSystem::Append(const std::string& s) {
    if (debugText != nullptr) {
        debugText->SetText(debugText->text + s + kLineBreak);
    }
}
