#pragma once
// One stroke point (pooled) and its status.
#include <string>

#include "colouring/engine/tools/PointColor.h"
#include "engine/core/Math.h"
#include "engine/raster/Material.h"

namespace Chromix::Tools {

// A temporary point is drawn as a preview for one frame; a point ready to apply is drawn into the
// canvas once and then counts as copied to canvas.
enum class PointStatus : int { NotSet = 0, PositionSet = 1, Temporary = 2, ReadyToApply = 3, CopiedToCanvas = 4 };

struct Point {
    Engine::Vector2 Position{};        // world units
    Engine::Vector2 ScreenPosition{};  // pixels of the input sample
    Engine::Vector2 Size{};            // swatch size in world units before scaling
    float Velocity = 0;                // world units per second
    float Rotation = 0;                // degrees
    float Scale = 1;
    float Time = 0;  // seconds since the line began
    PointStatus Status = PointStatus::NotSet;
    Engine::Raster::Material* Material = nullptr;  // an asset's material; assets outlive points
    int basePointId = 0;
    bool IsBasePoint = false;
    PointColorPtr Color = std::make_shared<PointColor>();

    [[nodiscard]] int BasePointId() const { return IsBasePoint ? basePointId : -1; }
    [[nodiscard]] bool IsFirstBasePointFromInput() const { return IsBasePoint && basePointId == 0; }

    void Reset() {
        Position = ScreenPosition = Size = {};
        Velocity = Rotation = Time = 0;
        Scale = 1;
        Status = PointStatus::NotSet;
        Material = nullptr;
        basePointId = 0;
        IsBasePoint = false;
        OwnColor();
        *Color = PointColor{};
    }
    // Gives the point a colour of its own when it shares one (the bucket shares the tool's colour),
    // so writing to it never changes the tool. Pooled points keep theirs, so reuse does not allocate.
    void OwnColor() {
        if (!Color || Color.use_count() > 1) Color = std::make_shared<PointColor>();
    }
    // Everything but the screen position; the colour's components are copied, not shared.
    void CopyAllExceptPosition(const Point& o) {
        Status = o.Status;
        IsBasePoint = o.IsBasePoint;
        basePointId = o.basePointId;
        Velocity = o.Velocity;
        Rotation = o.Rotation;
        Scale = o.Scale;
        Time = o.Time;
        Size = o.Size;
        Material = o.Material;
        OwnColor();
        Color->CopyFrom(*o.Color);
    }
    void CopyFrom(const Point& o) {
        Position = o.Position;
        CopyAllExceptPosition(o);
    }
    [[nodiscard]] std::string ToString() const;
};

}  // namespace Chromix::Tools
