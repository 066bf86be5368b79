/*
 * Copies the rectangle's current size into two fields on every Update.
 */
#include "layout/ShowRectInEditor.h"
#include "engine/RectTransform.h"

void ShowRectInEditor::Update() {
    const engine::Vec2 size = rect().Size();
    rectWidth = size.x;
    rectHeight = size.y;
}
