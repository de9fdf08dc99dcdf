#pragma once
// Lines drawn on the CPU: a polyline in pixels becomes, for every pixel near it, the distance to its
// nearest segment, and that distance picks the colour. Round joins and caps come from that for
// free, a line never blends over itself where its segments meet, and the glow is part of the same
// pass. Pictures are straight (not premultiplied) RGBA; each line goes "over" what is there.
//
// Coordinates are pixels, x to the right and y up from the bottom row; pixel (i, j) has its centre
// at (i + 0.5, j + 0.5).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Image.h"

namespace Engine::Render {

// The look of one line, in pixels.
struct LineStyle {
    float halfWidth = 0.5f;        // pixels from the middle to the edge
    float glow = 0;                // pixels the glow reaches beyond the edge; 0 for none
    float core = 0;                // 0..1: how far the middle whitens
    Color start = Color::white();  // colour at the first position (material tint applied)
    Color end = Color::white();    // at the last
    bool operator==(const LineStyle&) const = default;
    [[nodiscard]] bool IsGradient() const { return !(start == end); }
    // The farthest a touched pixel centre lies from the line: the edge, the glow and the soft rim.
    [[nodiscard]] float Reach() const { return halfWidth + glow + 1.0f; }
};

// A polyline in pixels with what drawing it needs: where each segment's pixels lie.
struct PixelLine {
    static constexpr int CHUNK = 16;  // segments per bounds record

    std::vector<Vector2> points;
    bool loop = false;
    float reach = 0;              // pixels, as LineStyle::Reach
    std::vector<float> along;     // distance from the first point to each point, pixels; one more with a loop
    std::vector<RectInt> chunks;  // bounds of segments [k CHUNK, (k + 1) CHUNK), reach included
    RectInt bounds{};             // of the whole line; empty below two points

    // Fills `along`, `chunks` and `bounds` from the points.
    void Build(float reachPixels);
    [[nodiscard]] int SegmentCount() const;
    // Segment i joins point i and the next (the first, for the last segment of a loop).
    [[nodiscard]] RectInt SegmentBounds(int i) const;
    [[nodiscard]] float Length() const { return along.empty() ? 0.0f : along.back(); }
};

// Draws lines into pictures. Keeps its working memory between calls; one per thread.
class LineRasterizer {
public:
    // Draws `line` over `target`, only inside `clip`.
    void Draw(Image& target, RectInt clip, const PixelLine& line, const LineStyle& style);

private:
    void Prepare(RectInt clip, bool gradient);
    void Segment(Vector2 a, Vector2 b, float alongA, float alongB, float reach, bool gradient);
    void Composite(Image& target, const PixelLine& line, const LineStyle& style);

    RectInt m_Clip{};
    int m_TilesX = 0, m_TilesY = 0;
    std::vector<float> m_Distance2;  // per clip pixel: nearest squared distance so far, "far" when untouched
    std::vector<float> m_Along;      // per clip pixel: place along the line of that nearest point
    std::vector<uint8_t> m_Touched;  // per tile of the clip
    std::vector<int> m_TouchedList;
};

// Rectangle helpers for the line drawing.
[[nodiscard]] RectInt Intersection(RectInt a, RectInt b);
[[nodiscard]] RectInt Bounding(RectInt a, RectInt b);  // the smallest rect holding both; empty rects add nothing
[[nodiscard]] inline bool IsEmpty(RectInt r) { return r.width <= 0 || r.height <= 0; }
[[nodiscard]] inline bool Overlaps(RectInt a, RectInt b) { return !IsEmpty(Intersection(a, b)); }

}  // namespace Engine::Render
