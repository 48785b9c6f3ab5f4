#pragma once
// Points and rectangles in view coordinates. A rectangle includes its right and bottom
// edges, so its width is right - left.

class BPoint {
public:
    constexpr BPoint() = default;
    constexpr BPoint(float x, float y) : x(x), y(y) {}
    bool operator==(const BPoint&) const = default;

    float x = 0;
    float y = 0;
};

class BRect {
public:
    // An empty rectangle: left 0, top 0, right -1, bottom -1.
    constexpr BRect() = default;
    constexpr BRect(float left, float top, float right, float bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {}
    bool operator==(const BRect&) const = default;

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    BPoint RightBottom() const { return BPoint(right, bottom); }
    bool IsValid() const { return left <= right && top <= bottom; }
    bool Contains(BPoint point) const
    {
        return left <= point.x && point.x <= right && top <= point.y && point.y <= bottom;
    }
    void OffsetTo(float x, float y)
    {
        right += x - left;
        bottom += y - top;
        left = x;
        top = y;
    }

    float left = 0;
    float top = 0;
    float right = -1;
    float bottom = -1;
};
