#pragma once
// An off-screen picture of 32-bit pixels (blue, green, red, unused byte in memory). A view
// added to the bitmap draws into it instead of into a window.

#include "interface/Rect.h"
#include "kernel/OS.h"

#include <mutex>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
class BView;

enum color_space { B_RGB32 = 0x0008 };

class BBitmap {
public:
    // bounds (0, 0, 399, 299) is 400 by 300 pixels. A size the machine cannot hold makes a
    // bitmap that is not valid, into which drawing does nothing.
    BBitmap(BRect bounds, color_space space, bool acceptsViews = false,
            bool needsContiguous = false);
    ~BBitmap();  // also deletes the views still attached
    BBitmap(const BBitmap&) = delete;
    BBitmap& operator=(const BBitmap&) = delete;

    BRect Bounds() const { return bounds; }
    bool IsValid() const;
    color_space ColorSpace() const { return B_RGB32; }

    bool Lock();
    void Unlock();

    void AddChild(BView* view);
    bool RemoveChild(BView* view);

    // The pixels, row after row; null when not valid.
    uint8* Bits() const;
    int32 BytesPerRow() const;

private:
    friend class BView;
    cairo_surface_t* surface;
    BRect bounds;
    std::mutex lock;
    std::vector<BView*> views;
};
