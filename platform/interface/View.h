#pragma once
// A view: a rectangle of a window with its own drawing state, a node of the window's view
// tree. Its hooks run on the window's thread.

#include "app/Handler.h"
#include "interface/Font.h"
#include "interface/GraphicsDefs.h"
#include "interface/Rect.h"

#include <vector>

class BWindow;

// Resizing modes: how a view follows a change of its parent's size.
enum : uint32 {
    B_FOLLOW_NONE = 0,
    B_FOLLOW_LEFT = 0x1000 | 0x0010,
    B_FOLLOW_TOP = 0x0100 | 0x0001,
    B_FOLLOW_ALL_SIDES = 0x1234,
};

// View flags.
enum : uint32 {
    B_WILL_DRAW = 0x20000000,
    B_PULSE_NEEDED = 0x10000000,
    B_NAVIGABLE = 0x02000000,
};

class BView : public BHandler {
public:
    BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
    ~BView() override;  // also deletes the children still attached

    virtual void AttachedToWindow() {}
    virtual void DetachedFromWindow() {}
    virtual void Draw(BRect) {}
    virtual void Pulse() {}
    virtual void MouseDown(BPoint) {}

    void AddChild(BView* child);
    bool RemoveChild(BView* child);
    BView* Parent() const { return parent; }
    BWindow* Window() const { return window; }
    int32 CountChildren() const { return int32(children.size()); }
    BView* ChildAt(int32 index) const;
    // This view or the first view of that name among its descendants, depth first.
    BView* FindView(const char* name) const;

    BRect Frame() const { return frame; }
    BRect Bounds() const;
    void MoveTo(float x, float y);
    void ResizeTo(float width, float height);
    uint32 ResizingMode() const { return resizingmode; }
    uint32 Flags() const { return flags; }

    void SetHighColor(rgb_color color) { high = color; }
    void SetHighColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) { high = {r, g, b, a}; }
    void SetLowColor(rgb_color color) { low = color; }
    void SetLowColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) { low = {r, g, b, a}; }
    void SetViewColor(rgb_color color) { viewcolor = color; }
    void SetViewColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) { viewcolor = {r, g, b, a}; }
    rgb_color HighColor() const { return high; }
    rgb_color LowColor() const { return low; }
    rgb_color ViewColor() const { return viewcolor; }
    void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
    void GetFont(BFont* font) const { *font = this->font; }

    void Invalidate();

private:
    friend class BWindow;
    void Attach(BWindow* window);
    void Detach();

    BRect frame;
    uint32 resizingmode;
    uint32 flags;
    BView* parent = nullptr;
    BWindow* window = nullptr;
    std::vector<BView*> children;
    rgb_color high{0, 0, 0, 255};
    rgb_color low{255, 255, 255, 255};
    rgb_color viewcolor{255, 255, 255, 255};
    BFont font;
};
