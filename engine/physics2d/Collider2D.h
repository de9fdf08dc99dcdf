#pragma once
// 2D colliders: box, circle and polygon shapes on a GameObject, used for point and ray queries,
// trigger callbacks and pointer events (engine/physics2d/Physics2D.h).
//
// A collider takes part while it is active and enabled. Its shape follows its transform: offset,
// size, radius and points are in the object's local space (a circle's radius is scaled by the
// larger of the object's x and y scale). The object's layer is the collider's layer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Collider2D : public Component {
public:
    bool isTrigger = false;  // reports enter/stay/exit instead of blocking (there is no blocking)
    Vector2 offset{};        // local units, added to every point of the shape

    // The shape in world space: a circle, or a closed polygon (counter-clockwise or not).
    struct WorldShape {
        bool circle = false;
        Vector2 centre{};
        float radius = 0;
        std::vector<Vector2> points;
    };
    [[nodiscard]] virtual WorldShape GetWorldShape() const = 0;

    [[nodiscard]] bool OverlapPoint(Vector2 worldPoint) const;
    // True when the two shapes touch or overlap.
    [[nodiscard]] bool Overlaps(const Collider2D& other) const;
    [[nodiscard]] Rect bounds() const;  // world-space bounding box
    [[nodiscard]] int layer() const;
    // Order in which the colliders became live; queries and trigger pairs keep it.
    [[nodiscard]] uint64_t enableSerial() const { return m_Serial; }

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t m_Serial = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};  // local units
    [[nodiscard]] WorldShape GetWorldShape() const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units
    [[nodiscard]] WorldShape GetWorldShape() const override;
};

class PolygonCollider2D : public Collider2D {
public:
    // Local-space outline, closed implicitly; may be concave. Default: a unit square.
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    [[nodiscard]] WorldShape GetWorldShape() const override;
};

namespace Geometry2D {
// Even-odd rule, so concave outlines work; points on an edge count as inside.
[[nodiscard]] bool PolygonContains(const std::vector<Vector2>& polygon, Vector2 p);
[[nodiscard]] bool SegmentsIntersect(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1);
[[nodiscard]] float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b);
[[nodiscard]] bool ShapesOverlap(const Collider2D::WorldShape& a, const Collider2D::WorldShape& b);
}  // namespace Geometry2D

}  // namespace Engine
