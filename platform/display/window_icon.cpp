/*
 * Decodes a PNG held in memory with cairo and makes it an SDL window's icon. readpng feeds cairo
 * the bytes from a cursor over the buffer. setwindowicon then copies the pixels row by row into an
 * ARGB8888 SDL surface, undoing cairo's premultiplied alpha for each pixel, and hands the surface
 * to SDL_SetWindowIcon before freeing both surfaces.
 */
#include "window_icon.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace display {

namespace {

// A cursor over the PNG bytes: next moves forward and left shrinks with each read.
struct pngreader {
    const unsigned char* next;
    std::size_t left;
};

cairo_status_t readpng(void* closure, unsigned char* data, unsigned int length)
{
    auto* reader = static_cast<pngreader*>(closure);
    // A request past the end fails the decode rather than reading beyond the buffer.
    if (length > reader->left)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->next, length);
    reader->next += length;
    reader->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

// Cairo keeps colour multiplied by alpha; SDL and the window manager take it straight.
std::uint32_t unpremultiplied(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    // Fully transparent and fully opaque pixels need no change, and skipping alpha 0 avoids a
    // division by zero.
    if (alpha == 0 || alpha == 255)
        return argb;
    const auto channel = [&](int shift) {
        const std::uint32_t c = (argb >> shift) & 0xFF;
        // Divides by alpha with rounding, capped at 255. A channel of 64 at alpha 128 gives (16320
        // + 64) / 128 = 128.
        return std::min<std::uint32_t>(255, (c * 255 + alpha / 2) / alpha) << shift;
    };
    return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

void setwindowicon(SDL_Window* window, const unsigned char* pngdata, std::size_t pngsize)
{
    pngreader reader{pngdata, pngsize};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readpng, &reader);
    // A failed decode, or a PNG decoded to any format other than ARGB32, leaves the window's icon
    // unchanged.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(png) != CAIRO_FORMAT_ARGB32) {
        cairo_surface_destroy(png);
        return;
    }
    cairo_surface_flush(png);
    const int width = cairo_image_surface_get_width(png);
    const int height = cairo_image_surface_get_height(png);
    // Cairo's ARGB32 is SDL's ARGB8888: one 32-bit word a pixel, alpha in the top byte.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon != nullptr) {
        const unsigned char* from = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        auto* to = static_cast<unsigned char*>(icon->pixels);
        for (int y = 0; y < height; y++) {
            // Rows are addressed by each side's own stride or pitch, which can be wider than four
            // bytes times the width.
            const auto* in = reinterpret_cast<const std::uint32_t*>(from + y * stride);
            auto* out = reinterpret_cast<std::uint32_t*>(to + y * icon->pitch);
            for (int x = 0; x < width; x++)
                out[x] = unpremultiplied(in[x]);
        }
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    cairo_surface_destroy(png);
}

}  // namespace display
