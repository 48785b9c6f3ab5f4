#pragma once
// How far a coordinate of the drawing may reach, in pixels, either way: far beyond any screen,
// and far inside what cairo holds (24.8 fixed point) and what Pango holds (32-bit integers of
// 1/1024 pixel, about two million pixels). Anything farther is cut to it.
constexpr double farthest = 1e6;
