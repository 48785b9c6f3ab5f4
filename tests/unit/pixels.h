#pragma once
// Reading the pixels of a bitmap in tests.

#include "interface/Bitmap.h"
#include "interface/GraphicsDefs.h"
#include "interface/View.h"

#include <cmath>
#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const rgb_color& c)
{
    return out << "(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

namespace ruktest {

// The colour at a pixel; alpha is always 255.
inline rgb_color pixel(const BBitmap& bitmap, int x, int y)
{
    const uint8* at = bitmap.Bits() + y * bitmap.BytesPerRow() + 4 * x;
    return {at[2], at[1], at[0], 255};
}

// How many pixels whose centres lie in the area have the colour, and how many have not.
struct tally {
    int matching = 0;
    int other = 0;
};

inline tally count(const BBitmap& bitmap, BRect area, rgb_color color)
{
    tally result;
    const BRect bounds = bitmap.Bounds();
    for (int y = int(std::ceil(area.top)); y <= int(area.bottom) && y <= bounds.bottom; y++) {
        for (int x = int(std::ceil(area.left)); x <= int(area.right) && x <= bounds.right; x++) {
            if (x < 0 || y < 0)
                continue;
            (pixel(bitmap, x, y) == color ? result.matching : result.other)++;
        }
    }
    return result;
}

const rgb_color board_green = {0, 204, 0, 255};

// A green bitmap with a view on it that draws black text shaded toward (0, 136, 0), in the
// plain font at a size, as the table draws its counts.
struct textboard {
    textboard(BRect bounds, float size) : bitmap(bounds, B_RGB32, true)
    {
        pen = new BView(bounds, "pen", B_FOLLOW_NONE, B_WILL_DRAW);
        bitmap.AddChild(pen);
        pen->SetLowColor(board_green);
        pen->FillRect(bounds, B_SOLID_LOW);
        font.SetSize(size);
        pen->SetFont(&font);
        pen->SetHighColor(0, 0, 0);
        pen->SetLowColor(0, 136, 0);
    }

    BBitmap bitmap;
    BView* pen;  // owned by the bitmap
    BFont font{*be_plain_font};
};

}  // namespace ruktest
