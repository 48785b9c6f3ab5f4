#pragma once
// The masks that draw one line of a laid-out text's plain glyphs: how much of each pixel the
// glyphs cover, and which pixels they touch at all. A text drawn again with its baseline at the
// same fraction of a pixel (a table's names, numbers and card signs at every table state) takes
// them from here instead of having its glyphs rasterised again. A layout keeps its own, on the
// thread that draws it.

#include <cairo.h>

#include <vector>

struct glyphmask {
    int line = 0;
    double fractionx = 0;  // where the baseline starts within its pixel
    double fractiony = 0;
    int left = 0;  // the masks' first pixel, from the pixel in which the baseline starts
    int top = 0;
    cairo_surface_t* coverage = nullptr;  // A8: how much of each pixel the glyphs cover
    cairo_surface_t* touched = nullptr;   // A8: 255 where they cover any of it, else 0
};

class glyphmasks {
public:
    glyphmasks() = default;
    ~glyphmasks();
    glyphmasks(const glyphmasks&) = delete;
    glyphmasks& operator=(const glyphmasks&) = delete;

    // The masks kept for the line with its baseline at that fraction of a pixel, or null.
    const glyphmask* find(int line, double fractionx, double fractiony) const;
    // Takes the masks made for a line, forgetting the ones kept longest beyond a few.
    const glyphmask& keep(const glyphmask& made);

private:
    std::vector<glyphmask> kept;  // the longest kept first
};
