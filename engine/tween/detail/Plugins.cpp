/*
 * Computes the values a tween writes: a plain interpolation for numbers, vectors and colours, and
 * a walk along a path for positions. TweenCore calls Startup first, which reads the start value
 * and fixes the change or measures the path, and then Apply with the eased progress at each step.
 * Distance is valid after Startup and serves to turn a speed into a duration. The factory
 * functions at the end fill in the plugins and hand over ownership.
 */
#include "engine/tween/detail/Plugins.h"

#include <algorithm>
#include <cmath>

namespace Engine::TweenDetail {

namespace {
float Size(float v) { return std::fabs(v); }
float Size(Vector2 v) { return v.Magnitude(); }
float Size(Vector3 v) { return v.Magnitude(); }
float Size(Color c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }

// Brings an angle difference into the range above -180 up to and including 180: 270 becomes -90,
// -340 becomes 20, and -180 becomes 180.
float ShortTurn(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

template <class T>
struct ValuePlugin final : Plugin {
    std::function<T()> get;
    std::function<void(T)> set;
    T to{}, start{}, change{};
    bool shortestTurn = false;
    bool fixedStart = false;
    T from{};

    void Startup(bool relative) override {
        // A fixed-start plugin has no getter, so `get` must not be called for it.
        start = fixedStart ? from : get();
        change = relative ? to : to - start;
        if constexpr (std::is_same_v<T, Vector3>) {
            // From 350 to an absolute 10, the change of -340 becomes 20 and the start becomes -10.
            // A relative turn keeps its full size, so 720 makes two turns.
            if (shortestTurn && !relative) {
                // Start from the equivalent angle the short way before the target, so the last
                // step writes the target itself.
                change = {ShortTurn(change.x), ShortTurn(change.y), ShortTurn(change.z)};
                start = to - change;
            }
        }
    }
    void Apply(float eased, int increments) override {
        // Incremental loops pass their index as increments: with start 0 and change 5, halfway
        // through loop 2 gives 5 * 2.5 = 12.5. The eased value is not clamped, so an overshooting
        // ease passes the target.
        if (set) set(start + change * (static_cast<float>(increments) + eased));
    }
    [[nodiscard]] float Distance() const override { return Size(change); }
};

struct PathPlugin final : Plugin {
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    std::vector<Vector3> waypoints;
    PathType type = PathType::Linear;
    int resolution = 10;

    struct Sample {
        size_t segment;
        float u;
        double distance;
    };
    std::vector<Vector3> points;  // the start, then the waypoints
    std::vector<Sample> samples;
    // Distance along the path at each point, index 0 being the start, in rising order so that
    // WaypointAt can search it.
    std::vector<double> waypointDistance;
    double length = 0;

    [[nodiscard]] Vector3 Eval(size_t seg, float u) const {
        const Vector3& p1 = points[seg];
        const Vector3& p2 = points[seg + 1];
        if (type == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
        // Catmull-Rom; the ends get mirrored neighbours so the path leaves and arrives straight.
        Vector3 p0 = seg > 0 ? points[seg - 1] : p1 * 2 - p2;
        Vector3 p3 = seg + 2 < points.size() ? points[seg + 2] : p2 * 2 - p1;
        float u2 = u * u, u3 = u2 * u;
        return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
    }

    void Startup(bool relative) override {
        // Startup can run twice, first from ResolveSpeed and then at the real start, so the tables
        // are rebuilt from nothing.
        points.clear();
        points.push_back(get());
        for (const auto& w : waypoints) points.push_back(relative ? points.front() + w : w);
        samples.assign(1, Sample{0, 0, 0});
        waypointDistance.assign(1, 0);
        double total = 0;
        // A straight segment needs only its end sample, as distance grows evenly with u there.
        int steps = type == PathType::Linear ? 1 : std::clamp(resolution, 1, 100);
        for (size_t seg = 0; seg + 1 < points.size(); ++seg) {
            Vector3 prev = Eval(seg, 0);
            for (int k = 1; k <= steps; ++k) {
                float u = static_cast<float>(k) / static_cast<float>(steps);
                Vector3 p = Eval(seg, u);
                total += Vector3::Distance(prev, p);
                samples.push_back({seg, u, total});
                prev = p;
            }
            waypointDistance.push_back(total);
        }
        length = total;
    }

    [[nodiscard]] Vector3 PointAt(float eased) const {
        if (points.size() < 2) return points.empty() ? Vector3{} : points.front();
        if (eased >= 1) return points.back();
        // Progress is a share of the length, not of the segments. With segments of 30 and 10, a
        // progress of 0.875 is distance 35, halfway through the second. An overshooting ease is
        // held at the ends of the path.
        double d = std::clamp(static_cast<double>(eased), 0.0, 1.0) * length;
        auto it = std::lower_bound(samples.begin(), samples.end(), d, [](const Sample& s, double v) { return s.distance < v; });
        if (it == samples.begin()) return points.front();
        if (it == samples.end()) return points.back();
        const Sample& b = *it;
        const Sample& a = *(it - 1);
        double span = b.distance - a.distance;
        // Waypoints in the same place give a zero span; taking the later sample avoids dividing by
        // zero.
        float f = span > 0 ? static_cast<float>((d - a.distance) / span) : 1.0f;
        // Only the first segment stores a sample at u = 0. When `a` is the end of the previous
        // segment, it is the same point as the start of this one.
        float ua = a.segment == b.segment ? a.u : 0.0f;
        return Eval(b.segment, ua + (b.u - ua) * f);
    }

    void Apply(float eased, int increments) override {
        Vector3 offset = points.empty() ? Vector3{} : (points.back() - points.front()) * static_cast<float>(increments);
        set(PointAt(eased) + offset);
    }
    [[nodiscard]] float Distance() const override { return static_cast<float>(length); }
    [[nodiscard]] int WaypointAt(float eased) const override {
        int last = static_cast<int>(waypointDistance.size()) - 1;
        if (eased >= 1) return last;
        // The small margin lets rounding just short of a waypoint count as reaching it. With
        // waypoints at 0, 30 and 40, a progress of 0.75 yields index 1.
        double d = std::max(0.0, static_cast<double>(eased)) * length + 1e-5 * std::max(length, 1.0);
        auto it = std::upper_bound(waypointDistance.begin(), waypointDistance.end(), d);
        return static_cast<int>(it - waypointDistance.begin()) - 1;
    }
};
}  // namespace

template <class T>
std::unique_ptr<Plugin> MakeValuePlugin(std::function<T()> get, std::function<void(T)> set, T to, bool shortestTurn) {
    auto p = std::make_unique<ValuePlugin<T>>();
    p->get = std::move(get);
    p->set = std::move(set);
    p->to = to;
    p->shortestTurn = shortestTurn;
    return p;
}

template std::unique_ptr<Plugin> MakeValuePlugin<float>(std::function<float()>, std::function<void(float)>, float, bool);
template std::unique_ptr<Plugin> MakeValuePlugin<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, bool);
template std::unique_ptr<Plugin> MakeValuePlugin<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, bool);
template std::unique_ptr<Plugin> MakeValuePlugin<Color>(std::function<Color()>, std::function<void(Color)>, Color, bool);

std::unique_ptr<Plugin> MakeFixedStartPlugin(float from, float to, std::function<void(float)> set) {
    auto p = std::make_unique<ValuePlugin<float>>();
    p->set = std::move(set);
    p->to = to;
    p->from = from;
    p->fixedStart = true;
    return p;
}

std::unique_ptr<Plugin> MakePathPlugin(std::function<Vector3()> get, std::function<void(Vector3)> set,
                                       std::vector<Vector3> waypoints, PathType type, int resolution) {
    auto p = std::make_unique<PathPlugin>();
    p->get = std::move(get);
    p->set = std::move(set);
    p->waypoints = std::move(waypoints);
    p->type = type;
    p->resolution = resolution;
    return p;
}

}  // namespace Engine::TweenDetail
