#pragma once
#include "engine/World.h"

// A small scene that exercises the drawing path: anchored rectangles, a rotated picture, an
// SVG, a label and an emoji at known places.
void RegisterTestCardScene(engine::World& world);
