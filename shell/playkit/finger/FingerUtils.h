#pragma once
// The gesture lengths (read once from the finger skeleton's animation durations), the one
// animation setter every finger animation goes through, and small copy and shuffle helpers.
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {
class SkeletonAnimation;
class SkeletonData;
class TrackEntry;
class SkeletonAnimationState;
}  // namespace Engine

namespace Zelq_Tutorials {

class FingerUtils {
public:
    // Seconds; 0 until Init. Each is the duration of one animation of the finger skeleton.
    static inline float SWIPE_ANIM_LEENGTH = 0;      // "Swipe_Up"
    static inline float TAP_ANIM_LENGTH = 0;         // "Tap"
    static inline float TAP_DOWN_ANIM_LENGTH = 0;    // "Tap_Down"
    static inline float TAP_UP_ANIM_LENGTH = 0;      // "Tap_Up"
    static inline float SHAKE_ANIM_LENGTH = 0;       // "Shake"
    static inline float ZOOM_ANIM_LENGTH = 0;        // "Zoom_In"
    static inline float DOUBLE_TAP_ANIM_LENGTH = 0;  // "Double_Tap"
    static inline float TWIST_ANIM_LENGTH = 0;       // "Twist_ClockWise"
    static inline float POINT_ANIM_LENGTH = 0;       // "Point_Up"
    static inline float WIPE_ANIM_LENGTH = 0;        // "Wipe"
    static inline float CIRCLE_ANIM_LENGTH = 0;      // "Circle_ClockWise"
    // Seconds: one loop of an endless hide. (INFINITY itself is a C library macro.)
    static inline float INFINITY_LENGTH = 1000;

    static constexpr std::string_view NOT_INITIALISED =
        "Finger Manager Is Not Initialised. Call  \"FingerManager.Init()\" in the main thread once";

    // Sets the eleven lengths in table order; throws when the data or a name is missing (the
    // lengths read before stay).
    static void Init(const Engine::SkeletonData* finger);
    // Logs NOT_INITIALISED and throws NullReferenceException without data; throws
    // ArgumentException for a missing name.
    static float GetAnimLength(const Engine::SkeletonData* asset, std::string_view name);

    // Track 0 plays `clip1` (looped when `loop` and no `clip2`), then `clip2` with `loop`. With
    // `delay`, the same call runs after a random scaled delay in [delayFrom, delayTo]. An empty
    // `clip1` changes nothing. A name the skeleton lacks throws (Engine::ArgumentException).
    static void SetSkeletonAnimation(Engine::SkeletonAnimation* anim, const std::string& clip1, const std::string& clip2,
                                     bool delay, float delayFrom, float delayTo, bool loop);

    static void KillAndClear(const Engine::Tween& tween);
    static void KillAndClear(const Engine::Sequence& seq);

    // Sets the animation, then moves the entry to a random time within the animation.
    static std::shared_ptr<Engine::TrackEntry> SetAnimationAtRandomFrame(Engine::SkeletonAnimationState& state, int trackIndex,
                                                                         const std::string& animationName, bool loop);

    template <class T>
    static std::vector<T> CopyList(const std::vector<T>& list) {
        return list;
    }
    template <class T>
    static std::vector<T> Copy(const std::vector<T>& list) {
        return list;
    }
    // A shuffled copy (one random draw per element); the argument keeps its order.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& list) {
        std::vector<T> copy = CopyList(list);
        int n = static_cast<int>(copy.size());
        while (n > 0) {
            int k = DrawIndex(n);
            --n;
            std::swap(copy[static_cast<size_t>(n)], copy[static_cast<size_t>(k)]);
        }
        return copy;
    }

private:
    static int DrawIndex(int n);  // 0..n-1
};

}  // namespace Zelq_Tutorials
