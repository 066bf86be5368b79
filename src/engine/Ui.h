#pragma once
// Screen elements as data: fade groups, images, labels, pointer targets and buttons, and the
// row and grid layouts. The world reads them to draw and to hit-test.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Render.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct PointerData {
    Vec2 pixel;    // screen pixels, top-left origin
    Vec2 world;    // world units, origin at the screen centre, y up
    Vec2 viewport; // 0..1 across the screen, y up
};

// Alpha multiplies down the tree; interactable and blocksRaycasts false on any ancestor group
// make the subtree inert or let pointer hits pass through it.
class FadeGroup : public Component {
public:
    FadeGroup() { AddRole(kRoleFadeGroup); }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    void SetLive(bool live) {
        interactable = live;
        blocksRaycasts = live;
    }
};

class Graphic : public Component {
public:
    Graphic() { AddRole(kRoleGraphic); }
    Color color = Color::White();
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    Image() { AddRole(kRoleImage); }
    std::string sprite; // asset path (e.g. "svg/gem.svg") or "emoji:<utf8>"; empty = plain colour
    Slice slice;
    float sliceScale = 1; // world units per picture unit for the borders
    bool preserveAspect = false;
    // Soft, screen-filling art (gradients) looks the same rasterised at a fraction of its
    // drawn size and stretched, and costs far less to rasterise.
    float rasterScale = 1;
};

// The rounded outline a label's text keeps inside: its parent's rectangle less these insets,
// with corners of `radius` (units) — a pill button's face, whose ends curve in. No radius: the
// label's own box alone.
struct Outline {
    float left = 0, top = 0, right = 0, bottom = 0;
    float radius = 0;
    bool operator==(const Outline&) const = default;
};

class Label;

// Labels drawn at one size, the smallest any shown one of them needs: the texts of a row or a
// column of buttons, so none stands out larger or smaller than its neighbours.
class LabelSizeGroup {
public:
    void Add(Label& label);
    // The fraction of its design size the tightest shown member can be drawn at (1: all fit).
    float Scale() const;

private:
    std::vector<Handle<Label>> labels_;
};

class Label : public Graphic {
public:
    Label() {
        AddRole(kRoleLabel);
        raycastTarget = false;
    }
    std::string text;
    float fontSize = 48; // world units: the design size
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    FontStyle style = FontStyle::Regular;
    bool wrap = true; // lines break at the rectangle's width
    // The rectangle takes the text's preferred size every frame, but no more than `fitLimit`
    // on either axis (0: no limit); past it the text shrinks as below.
    bool fitToText = false;
    Vec2 fitLimit{0, 0};
    // The font shrinks until the text fits the rectangle, but never below `minFontScale` of
    // its design size, where it stops being comfortable to read: a text that needs more gets
    // a second line or a wider rectangle from its scene instead.
    bool shrinkToFit = false;
    float minFontScale = 0.6f;
    // A label kept to one line (`wrap` false) takes a second line rather than shrink below
    // `breakScale` of its design size, when its box holds the lines at that size; only when
    // they do not fit either does it shrink further, on one line or more, whichever keeps it
    // larger. 0: it never breaks.
    float breakScale = 0.8f;
    Outline outline;
    std::shared_ptr<LabelSizeGroup> sizeGroup; // shares its size with the group's labels

    void SetText(std::string t);
    Vec2 PreferredSize() const; // world units, on one line at the design size
    void FitRectToText();
    // The size the text is drawn at: the largest whole number of pixels, down to the floor,
    // at which it fits its rectangle as drawn on this screen (and, in a size group, the size
    // of the group).
    float FittedFontSize() const;
    // What the text alone can be drawn at, as a fraction of its design size.
    float OwnScale() const;
    // Whether the text breaks at its box's width as drawn: it wraps, or it took more lines.
    bool Wraps() const;
    // The part of the rectangle the text is set in (own units): all of it, unless the
    // outline's rounded ends cut into it at the height the text takes.
    LocalRect TextRect() const;
    void Update() override;

private:
    Vec2 PixelScale() const; // pixels per unit across and up the label as drawn
    // What a text's fit depends on.
    struct FitInput {
        std::string text;
        Vec2 box, pixelScale, at; // `at`: the pivot in the parent, for the outline
        float fontSize = 0, minFontScale = 0, breakScale = 0;
        FontStyle style = FontStyle::Regular;
        bool wrap = false;
        Vec2 outlineMin, outlineMax; // the outline in the parent's units
        float radius = 0;
        bool operator==(const FitInput&) const = default;
    };
    // The text set at one size: whether it fits, on more lines or not, and where.
    struct Setting {
        bool fits = false;
        bool broken = false;
        LocalRect rect;
    };
    struct Fitted {
        FitInput in;
        float ownPixels = 0; // its own fit
        float onePixels = 0; // the largest that fits on its own lines (no wrapping)
        bool ownBroken = false;
        float pixels = 0; // as drawn, after the group has its say
        Setting drawn;
    };
    bool AsDesigned() const;
    FitInput Input() const;
    const Fitted& Fit() const;   // its own fit, remembered for the same input
    const Fitted& Drawn() const; // the size and setting it is drawn at
    Setting SetAt(const FitInput& in, float pixels, bool breakLines) const;
    float Largest(const FitInput& in, int smallest, int design, bool breakLines) const;
    LocalRect TextRectFor(const FitInput& in, float blockHeight) const;
    mutable Fitted fitted_; // labels are fitted on every frame they are drawn
    mutable bool hasFit_ = false;
};

// Receives the pointer: the press goes to the top-most live element under the pointer (walking
// up to the nearest target); the release to the target that got the press.
class PointerTarget : public Component {
public:
    PointerTarget() { AddRole(kRolePointerTarget); }
    virtual void OnPointerDown(const PointerData&) {}
    virtual void OnPointerUp(const PointerData&) {}
    virtual void OnClick(const PointerData&) {}
    virtual void OnBeginDrag(const PointerData&) {}
    virtual void OnDrag(const PointerData&) {}
    virtual void OnEndDrag(const PointerData&) {}
    bool pressed = false;
};

// Bubbles the raw pointer events to plain callbacks (tiles use it the way a trigger would).
class PointerEvents : public PointerTarget {
public:
    std::function<void()> onDown, onUp, onClick;
    void OnPointerDown(const PointerData&) override {
        if (onDown) {
            onDown();
        }
    }
    void OnPointerUp(const PointerData&) override {
        if (onUp) {
            onUp();
        }
    }
    void OnClick(const PointerData&) override {
        if (onClick) {
            onClick();
        }
    }
};

// A click fires on release over the button, only while the button and every fade group above
// it are interactable. The pressed look darkens the target image.
class Button : public PointerTarget {
public:
    std::function<void()> onClick;
    bool interactable = true;
    Image* targetImage = nullptr; // defaults to the image on the same node
    float pressedScale = 0.95f;

    bool IsInteractable() const;
    void Awake() override;
    void OnPointerDown(const PointerData&) override;
    void OnPointerUp(const PointerData&) override;
    void OnClick(const PointerData&) override;

private:
    Vec3 restScale_{1, 1, 1};
};

// Lays the active children out in a centred row of fixed-width cells.
class RowLayout : public Component {
public:
    float childWidth = 100;
    float childHeight = 200;
    float spacing = 10;
    void Apply();
    void Update() override { Apply(); }
};

// Lays the active children out in a grid, row by row from the top left.
class GridLayout : public Component {
public:
    Vec2 cellSize{100, 200};
    Vec2 spacing{10, 10};
    int columns = 7;
    void Apply();
    void Update() override { Apply(); }
};

// Children are drawn and hit only inside this node's rectangle (axis-aligned on screen).
class Clip : public Component {
public:
    Clip() { AddRole(kRoleClip); }
};

// Keeps the node stretched over the part of the screen the device lets the game use.
class SafeArea : public Component {
public:
    void Start() override;
};

} // namespace engine
