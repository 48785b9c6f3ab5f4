#pragma once
// A view: a rectangle of a window with its own drawing state, a node of the window's view
// tree. Its hooks run on the window's thread. It draws while the window composes its
// picture (in Draw()), or at any time while it is attached to a bitmap.

#include "app/Handler.h"
#include "interface/Font.h"
#include "interface/GraphicsDefs.h"
#include "interface/Rect.h"

#include <vector>

class BBitmap;
class BWindow;
class canvas;
class textlayout;

// Which of the view's colours a shape is filled with.
enum pattern { B_SOLID_HIGH, B_SOLID_LOW };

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
    // The view's frame has a new size: its bounds' width and height.
    virtual void FrameResized(float /*width*/, float /*height*/) {}
    // A key typed while this view has the focus: UTF-8 text, or one of the key bytes.
    virtual void KeyDown(const char* bytes, int32 numBytes);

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

    // Drawing; in view coordinates, whose whole numbers are pixel centres.
    void FillRect(BRect rect, pattern fill = B_SOLID_HIGH);
    void FillRoundRect(BRect rect, float xRadius, float yRadius, pattern fill = B_SOLID_HIGH);
    void FillEllipse(BRect rect, pattern fill = B_SOLID_HIGH);
    void FillEllipse(BPoint center, float xRadius, float yRadius, pattern fill = B_SOLID_HIGH);
    void FillTriangle(BPoint a, BPoint b, BPoint c, pattern fill = B_SOLID_HIGH);
    // The polygon through the points in turn, closed back to the first.
    void FillPolygon(const BPoint* points, int32 count, pattern fill = B_SOLID_HIGH);
    // Draws the text in the high colour with its baseline starting at the point; the edges
    // of the letters blend toward the low colour.
    void DrawString(const char* text, BPoint baseline);
    void DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination);
    // Everything drawn so far has reached the bitmap or picture.
    void Sync();

    // Asks the window to draw itself again.
    void Invalidate();
    void Invalidate(BRect) { Invalidate(); }

    // Where the mouse is, in this view's coordinates, and which buttons are held, as the
    // window last heard from the display.
    void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);

    void MakeFocus(bool focused = true);
    bool IsFocus() const;

    // This view's top left corner in window pixels.
    BPoint OriginInWindow() const;

protected:
    // One line of a laid-out text, drawn as DrawString draws a string.
    void drawtext(const textlayout& layout, int line, BPoint baseline);

private:
    friend class BBitmap;
    friend class BWindow;
    void attach(BWindow* window);
    void detach();
    // Follows a change of the parent's size by the view's resizing mode.
    void parentresized(float dx, float dy);
    rgb_color fillcolor(pattern fill) const { return fill == B_SOLID_LOW ? low : high; }
    // The view's tree and drawing belong to its window's thread (see BLooper::CheckThread).
    void checkthread(const char* call) const;

    canvas* drawing = nullptr;  // while attached to a bitmap, or while the window composes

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
