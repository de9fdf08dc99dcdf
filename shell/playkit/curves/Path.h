#pragma once
// A 2D path of cubic Bezier segments: anchors at indices 0, 3, 6 ...; segment i is points 3i,
// 3i + 1, 3i + 2 and LoopIndex(3i + 3). An open path of n segments has 3n + 1 points; a closed
// one 3n, its last two points being the controls of the segment that ends at point 0.
// Normalising a vector of length 0.00001 or less gives (0, 0).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace CurveEditor {

struct Bezier {
    // t is clamped to 0..1.
    static Engine::Vector2 EvaluateQuadratic(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, float t);
    static Engine::Vector2 EvaluateCubic(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 d, float t);
};

class Path {
public:
    Path() = default;  // empty; scene data fills `points`
    explicit Path(Engine::Vector2 centre);

    std::vector<Engine::Vector2> points;
    Engine::Vector2 center{};
    bool isClosed = false;
    bool autoSetControlPoints = false;

    Engine::Vector2& operator[](int i) { return points[static_cast<size_t>(i)]; }
    [[nodiscard]] int NumPoints() const { return static_cast<int>(points.size()); }
    [[nodiscard]] int NumSegments() const { return NumPoints() / 3; }
    [[nodiscard]] bool IsClosed() const { return isClosed; }
    void SetIsClosed(bool closed);
    [[nodiscard]] bool AutoSetControlPoints() const { return autoSetControlPoints; }
    void SetAutoSetControlPoints(bool on);

    void SetCenter(Engine::Vector2 newCenter);
    void MoveSegment(int i, Engine::Vector2 newPosition, Engine::Vector2 oldPosition);
    void AddSegment(Engine::Vector2 anchorPos);
    void SplitSegment(Engine::Vector2 anchorPos, int segmentIndex);
    void DeleteSegment(int anchorIndex);
    [[nodiscard]] std::vector<Engine::Vector2> GetPointsInSegment(int i) const;
    void MovePoint(int i, Engine::Vector2 pos);
    // Points `spacing` apart along the path, starting with point 0; `resolution` (usually 1)
    // scales how finely each segment is walked.
    [[nodiscard]] std::vector<Engine::Vector2> CalculateEvenlySpacedPoints(float spacing, float resolution = 1) const;

private:
    [[nodiscard]] int LoopIndex(int i) const;
    void AutoSetAllAffectedControlPoints(int updatedAnchorIndex);
    void AutoSetAllControlPoints();
    void AutoSetStartAndEndControls();
    void AutoSetAnchorControlPoints(int anchorIndex);
};

// Owns one path and carries it along with its object.
class PathCreator : public Engine::Component {
public:
    Path path;
    Engine::Color anchorCol{1, 0, 0, 1};
    Engine::Color controlCol{1, 1, 1, 1};
    Engine::Color segmentCol{0, 1, 0, 1};
    Engine::Color selectedSegmentCol{1, 0.921569f, 0.015686f, 1};
    float anchorDiameter = 0.1f;
    float controlDiameter = 0.075f;
    bool displayControlPoints = true;
    bool ResetCenterOnStart = false;

    // A new path centred on the object's world position.
    void CreatePath();
    // Re-centres the path when the object has moved since the last check.
    void Update() override;

private:
    bool m_Checked = false;
    Engine::Vector3 m_LastPosition{};
};

}  // namespace CurveEditor
