/*
 * Wraps a cairo RGB24 image surface as a BBitmap. AddChild gives a view a canvas that draws into
 * the surface at the view's frame, and RemoveChild syncs that view and deletes its canvas. The
 * destructor removes and deletes every view still attached before it destroys the surface.
 */
#include "Bitmap.h"

#include "interface/View.h"
#include "interface/canvas.h"
#include "interface/reach.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace {

int pixels(float extent)
{
    // A size beyond what cairo can hold makes an error surface, which is not valid.
    if (!std::isfinite(extent) || extent < 0)
        return 0;
    // Turns an inclusive extent into a pixel count: Width() 399 gives 400. The count is capped at
    // 40000.
    return int(std::min(std::floor(extent) + 1, 40000.0f));
}

}  // namespace

BBitmap::BBitmap(BRect bounds, color_space, bool, bool)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels(bounds.Width()),
                                         pixels(bounds.Height()))),
      bounds(bounds)
{}

BBitmap::~BBitmap()
{
    // Takes the last view each time; RemoveChild drops it from views, so the loop ends.
    while (!views.empty()) {
        BView* view = views.back();
        RemoveChild(view);
        delete view;
    }
    cairo_surface_destroy(surface);
}

bool BBitmap::IsValid() const
{
    return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
           cairo_image_surface_get_width(surface) > 0 &&
           cairo_image_surface_get_height(surface) > 0;
}

bool BBitmap::Lock()
{
    lock.lock();
    return true;
}

void BBitmap::Unlock()
{
    lock.unlock();
}

void BBitmap::AddChild(BView* view)
{
    // A view that already has a canvas is refused.
    if (view == nullptr || view->drawing != nullptr)
        return;
    views.push_back(view);
    const BRect frame = view->Frame();
    // Clamped to ±farthest before rounding, so the conversion to int cannot overflow.
    const int left = int(std::lround(std::clamp<double>(frame.left, -farthest, farthest)));
    const int top = int(std::lround(std::clamp<double>(frame.top, -farthest, farthest)));
    const pixelbox area{left, top, left + pixels(frame.Width()), top + pixels(frame.Height())};
    view->drawing = new canvas(surface, left, top, area);
}

bool BBitmap::RemoveChild(BView* view)
{
    auto found = std::find(views.begin(), views.end(), view);
    if (found == views.end())
        return false;
    views.erase(found);
    // Synced before its canvas is deleted, so pending drawing reaches the surface.
    view->Sync();
    delete view->drawing;
    view->drawing = nullptr;
    return true;
}

uint8* BBitmap::Bits() const
{
    if (!IsValid())
        return nullptr;
    // The flush makes cairo's pending drawing visible to direct reads of the pixels.
    cairo_surface_flush(surface);
    return cairo_image_surface_get_data(surface);
}

int32 BBitmap::BytesPerRow() const
{
    return IsValid() ? cairo_image_surface_get_stride(surface) : 0;
}
