/*
 * Runs the finger hand from its animation names up to the pool that lends it out.
 * FingerManager::Init measures the gesture clips on a temporary copy of the template, and only
 * after that can fingers be made. A tutorial then asks for a finger, which is reused or created
 * and handed over already busy, and Release makes it free again. Finger passes its animation
 * requests to FingerUtils, which puts them on track 0 of the skeleton. The pool, the tutorial
 * registry and the measured lengths are class-wide state that is reset together.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/render/SortingLayer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "shell/playkit/finger/Finger.h"
#include "shell/playkit/finger/FingerManager.h"
#include "shell/playkit/finger/FingerTutorial.h"
#include "shell/playkit/finger/FingerUtils.h"

namespace Zelq_Tutorials {

std::string_view ToName(FingerAnimations anim) {
    // The enumerator's value is the index into this table, so the order must match
    // FingerAnimations exactly. A new enumerator needs its entry here and a higher
    // FINGER_ANIMATION_COUNT; an entry left out at the end would compile and give an empty name.
    static constexpr std::array<std::string_view, FINGER_ANIMATION_COUNT> names = {"Tap_Down",
                                                                                   "Tap",
                                                                                   "Tap_Up",
                                                                                   "Tap_Down_Idle",
                                                                                   "Idle",
                                                                                   "Zoom_In",
                                                                                   "Zoom_Out",
                                                                                   "Double_Tap",
                                                                                   "Tap_Scaling",
                                                                                   "Point_Up",
                                                                                   "Point_Down",
                                                                                   "Point_Left",
                                                                                   "Point_Right",
                                                                                   "Swipe_Up",
                                                                                   "Swipe_Down",
                                                                                   "Swipe_Left",
                                                                                   "Swipe_Right",
                                                                                   "Swipe_Up_Stationary",
                                                                                   "Swipe_Down_Stationary",
                                                                                   "Swipe_Left_Stationary",
                                                                                   "Swipe_Right_Stationary",
                                                                                   "Twist_ClockWise",
                                                                                   "Twist_AntiClockWise",
                                                                                   "Shake",
                                                                                   "Clean",
                                                                                   "Wipe",
                                                                                   "Circle_ClockWise",
                                                                                   "Circle_CounterClockWise",
                                                                                   "None"};
    int i = static_cast<int>(anim);
    // A value cast from outside the enumeration, such as -1 or 29, gives "None" instead of reading
    // past the table.
    return i >= 0 && i < FINGER_ANIMATION_COUNT ? names[static_cast<size_t>(i)] : std::string_view("None");
}

// ---- Finger ------------------------------------------------------------------------------------

void Finger::Occupy() { m_Available = false; }

// Clearing the holder makes IsHeldBy false for the tutorial that had the finger, even after
// another one has taken it.
void Finger::Release() {
    m_Available = true;
    m_Holder = nullptr;
    gameObject()->SetActive(false);
}

void Finger::Show() { gameObject()->SetActive(true); }
void Finger::Hide() { gameObject()->SetActive(false); }

void Finger::Pause() {
    if (auto* s = skeleton.Get()) s->timeScale = 0;
}
// Sets normal speed, not the speed from before Pause: a time scale of 2 comes back as 1.
void Finger::Resume() {
    if (auto* s = skeleton.Get()) s->timeScale = 1;
}
float Finger::AnimationTimeScale() const {
    auto* s = skeleton.Get();
    // A finger without a skeleton reports 0, the same value as a paused one.
    return s ? s->timeScale : 0.0f;
}

void Finger::SetAnimation(FingerAnimations anim, FingerAnimations anim2, bool loop) {
    std::string first(ToName(anim));
    // None as the second animation becomes an empty string, which SetSkeletonAnimation reads as
    // "nothing follows". Passing the name "None" on would queue it as a clip.
    std::string second = anim2 == FingerAnimations::None ? std::string() : std::string(ToName(anim2));
    FingerUtils::SetSkeletonAnimation(skeleton.Get(), first, second, false, 0, 0, loop);
}

void Finger::SetAnimation(const std::string& anim, const std::string& anim2, bool loop) {
    FingerUtils::SetSkeletonAnimation(skeleton.Get(), anim, anim2, false, 0, 0, loop);
}

void Finger::SetScale(float scale) { SelfTransform()->SetLocalScale({scale, scale, scale}); }
void Finger::SetScale(float x, float y, float z) { SelfTransform()->SetLocalScale({x, y, z}); }
void Finger::SetEulerAngle(float x, float y, float z) { SelfTransform()->SetEulerAngles({x, y, z}); }
void Finger::SetParent(Engine::Transform* parent) { SelfTransform()->SetParent(parent); }

Engine::Tween Finger::MoveTo(Engine::Vector3 target, float moveTime, Engine::Ease moveEase, std::function<void()> callback) {
    auto t = Engine::Tween::Move(SelfTransform(), {.to = target, .duration = moveTime, .ease = moveEase});
    // An empty std::function throws when it is called, so it is attached only when there is
    // something to run.
    if (callback) t.OnComplete(std::move(callback));
    return t;
}

void Finger::SetSortingOrder(int sortingOrder) {
    if (auto* r = GetSelfMeshRenderer()) r->SetSortingOrder(sortingOrder);
}

void Finger::SetSortingLayer(int sortingLayer) {
    const auto& layers = Engine::SortingLayer::Layers();
    if (auto* r = GetSelfMeshRenderer())
        if (sortingLayer >= 0 && static_cast<size_t>(sortingLayer) < layers.size())
            r->SetSortingLayerName(layers[static_cast<size_t>(sortingLayer)]);
}

Engine::Transform* Finger::SelfTransform() {
    // Without a transform given through SetSelfTransform, the component's own is used and kept.
    // Scale, turn, parent and MoveTo all go through here, so a transform set from outside
    // redirects them all.
    if (!m_SelfTransform) m_SelfTransform = transform();
    return m_SelfTransform.Get();
}

Engine::SkeletonAnimation* Finger::GetSelfMeshRenderer() {
    if (!m_SelfMeshRenderer) m_SelfMeshRenderer = GetComponent<Engine::SkeletonAnimation>();
    return m_SelfMeshRenderer.Get();
}

// ---- FingerUtils -------------------------------------------------------------------------------

void FingerUtils::Init(const Engine::SkeletonData* finger) {
    // One clip is measured for each length: "Swipe_Up" alone sets the swipe length, and the other
    // swipe directions are not looked at. A clip that is not found throws, so the lengths after it
    // keep their former values.
    SWIPE_ANIM_LEENGTH = GetAnimLength(finger, "Swipe_Up");
    TAP_ANIM_LENGTH = GetAnimLength(finger, "Tap");
    TAP_DOWN_ANIM_LENGTH = GetAnimLength(finger, "Tap_Down");
    TAP_UP_ANIM_LENGTH = GetAnimLength(finger, "Tap_Up");
    SHAKE_ANIM_LENGTH = GetAnimLength(finger, "Shake");
    ZOOM_ANIM_LENGTH = GetAnimLength(finger, "Zoom_In");
    DOUBLE_TAP_ANIM_LENGTH = GetAnimLength(finger, "Double_Tap");
    TWIST_ANIM_LENGTH = GetAnimLength(finger, "Twist_ClockWise");
    POINT_ANIM_LENGTH = GetAnimLength(finger, "Point_Up");
    WIPE_ANIM_LENGTH = GetAnimLength(finger, "Wipe");
    CIRCLE_ANIM_LENGTH = GetAnimLength(finger, "Circle_ClockWise");
}

// Throws instead of returning 0 when the data or the clip is absent, so that a wrong name stops
// FingerManager::Init rather than giving a gesture of no length.
float FingerUtils::GetAnimLength(const Engine::SkeletonData* asset, std::string_view name) {
    if (!asset) {
        Engine::Log::Error(NOT_INITIALISED);
        throw Engine::NullReferenceException();
    }
    const auto* a = asset->FindAnimation(name);
    if (!a) throw Engine::ArgumentException("Animation not found: " + std::string(name));
    return a->Duration();
}

// Starts clip1 at once and queues clip2 behind it, or does both after a random wait between
// delayFrom and delayTo. Only the last clip given takes the loop flag. With "Tap_Down",
// "Tap_Down_Idle" and loop true, the press plays once and the idle repeats; with clip2 empty,
// clip1 itself repeats.
void FingerUtils::SetSkeletonAnimation(Engine::SkeletonAnimation* anim, const std::string& clip1, const std::string& clip2,
                                       bool delay, float delayFrom, float delayTo, bool loop) {
    if (!anim) {
        Engine::Log::Message("SetAnimation: Anim is null");
        return;
    }
    if (delay) {
        float seconds = Engine::Random::Range(delayFrom, delayTo);
        // The wait can outlast the skeleton, so the lambda holds a Ref and looks it up again when
        // it runs, and it copies both names because the caller's strings may be gone by then.
        Engine::Ref<Engine::SkeletonAnimation> ref(anim);
        // Bound to the skeleton's object: the call dies with it instead of outliving its scene.
        Engine::Tween::DelayedCall(seconds, [ref, clip1, clip2, loop] {
            // Passing false for the delay makes this second call play at once instead of waiting
            // again.
            if (auto* a = ref.Get()) SetSkeletonAnimation(a, clip1, clip2, false, 0, 0, loop);
        }).SetTarget(anim->gameObject());
        return;
    }
    // Without a first clip the current animation goes on untouched, and clip2 is dropped as well.
    if (clip1.empty()) return;
    auto& state = anim->AnimationState();
    state.SetAnimation(0, clip1, loop && clip2.empty());
    if (!clip2.empty()) state.AddAnimation(0, clip2, loop, 0);
}

// Ends an active tween; the handle is const here, so the caller's copy is not reset.
void FingerUtils::KillAndClear(const Engine::Tween& tween) {
    if (tween.IsActive()) tween.Kill(false);
}
void FingerUtils::KillAndClear(const Engine::Sequence& seq) {
    if (seq.IsActive()) seq.Kill(false);
}

std::shared_ptr<Engine::TrackEntry> FingerUtils::SetAnimationAtRandomFrame(Engine::SkeletonAnimationState& state, int trackIndex,
                                                                           const std::string& animationName, bool loop) {
    auto entry = state.SetAnimation(trackIndex, animationName, loop);
    // Starts the clip somewhere within its own length, so that several skeletons playing the same
    // clip do not move in step. For a clip of 2 seconds the start lies between 0 and 2.
    entry->TrackTime = Engine::Random::Range(0.0f, entry->Animation().Duration());
    return entry;
}

int FingerUtils::DrawIndex(int n) { return Engine::Random::Range(0, n); }

}  // namespace Zelq_Tutorials

// ---- FingerManager -----------------------------------------------------------------------------

namespace {
// The tutorials are held weakly: being registered does not keep one alive, so whoever created it
// must hold it. The fingers are Refs that may go empty, which GetAvaliableFinger tidies up.
struct ManagerState {
    bool inited = false;
    std::vector<Engine::Ref<Zelq_Tutorials::Finger>> fingers;
    std::vector<std::weak_ptr<Zelq_Tutorials::FingerTutorial>> tutorials;
};
ManagerState& M() {
    // The reset puts the pool and the measured lengths back together, so that `inited` is not left
    // true beside zeroed lengths. INFINITY_LENGTH goes back to 1000 here because FingerUtils::Init
    // does not set it.
    static Engine::ClassWide<ManagerState> s([](auto& s) {
        s = ManagerState{};
        using U = Zelq_Tutorials::FingerUtils;
        U::SWIPE_ANIM_LEENGTH = U::TAP_ANIM_LENGTH = U::TAP_DOWN_ANIM_LENGTH = 0;
        U::TAP_UP_ANIM_LENGTH = U::SHAKE_ANIM_LENGTH = U::ZOOM_ANIM_LENGTH = 0;
        U::DOUBLE_TAP_ANIM_LENGTH = U::TWIST_ANIM_LENGTH = U::POINT_ANIM_LENGTH = 0;
        U::WIPE_ANIM_LENGTH = U::CIRCLE_ANIM_LENGTH = 0;
        U::INFINITY_LENGTH = 1000;
    });
    return *s;
}
}  // namespace

// Sets `inited` only at the very end, so a missing template or clip leaves it false and a later
// call tries again from the start.
void FingerManager::Init() {
    auto& m = M();
    if (m.inited) return;
    if (!Engine::Resources::HasTemplate(PREFAB_PATH)) {
        Engine::Log::Error("FingerManager: the finger template \"" + std::string(PREFAB_PATH) + "\" is missing");
        return;
    }
    m.tutorials.clear();
    // The template's data is read from a probe copy, removed at once.
    Engine::GameObject* probe = Engine::Resources::Instantiate(PREFAB_PATH);
    // A shared pointer, so the skeleton data outlives the probe, which is destroyed before the
    // data is measured.
    std::shared_ptr<const Engine::SkeletonData> data;
    if (probe)
        if (auto* s = probe->GetComponent<Engine::SkeletonAnimation>()) data = s->skeletonDataAsset;
    if (probe) Engine::DestroyImmediate(probe);
    try {
        // If the probe gave no data, null goes in here and GetAnimLength throws on the first clip.
        Zelq_Tutorials::FingerUtils::Init(data.get());
    } catch (const std::exception& e) {
        Engine::Log::Error("FingerManager: " + std::string(e.what()));
        return;
    }
    m.inited = true;
}

bool FingerManager::IsInited() { return M().inited; }

const std::vector<Engine::Ref<Zelq_Tutorials::Finger>>& FingerManager::Fingers() { return M().fingers; }

// Searches from the front, so fingers made earlier are reused first, and drops dead entries on the
// way. With [dead, busy, free], the first is erased, the busy one moves to index 0 and is passed
// over, and the free one at index 1 is returned.
Zelq_Tutorials::Finger* FingerManager::GetAvaliableFinger() {
    auto& list = M().fingers;
    for (size_t i = 0; i < list.size();) {
        Zelq_Tutorials::Finger* f = list[i].Get();
        if (!f || f->IsDestroying()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // The erase has moved the next finger into index i, so i must not advance or that
            // finger would be skipped.
            continue;
        }
        if (f->isAvaliable()) {
            // Marked busy before it is returned, so that the next request cannot be given the same
            // finger.
            f->Occupy();
            return f;
        }
        ++i;
    }
    return CreateNewFinger();
}

Zelq_Tutorials::Finger* FingerManager::CreateNewFinger() {
    // Before Init has succeeded the gesture lengths are not set, so no finger is made.
    if (!M().inited) {
        Engine::Log::Error(Zelq_Tutorials::FingerUtils::NOT_INITIALISED);
        return nullptr;
    }
    Engine::GameObject* go = Engine::Resources::Instantiate(PREFAB_PATH);
    auto* finger = go ? go->GetComponent<Zelq_Tutorials::Finger>() : nullptr;
    if (!finger) {
        Engine::Log::Error("FingerManager: the finger template has no Finger component");
        // The copy is already in the scene and nobody would own it, so it is removed before giving
        // up.
        if (go) Engine::Destroy(go);
        return nullptr;
    }
    M().fingers.emplace_back(finger);
    // Release is called for its hiding, but it also marks the finger free, so Occupy must come
    // after it. In the other order the pool would lend this finger to a second tutorial.
    finger->Release();
    finger->Occupy();
    return finger;
}

void FingerManager::Add(const std::shared_ptr<Zelq_Tutorials::FingerTutorial>& tutorial) {
    auto& t = M().tutorials;
    // Dead entries are swept on each registration, so the list does not keep growing as tutorials
    // come and go.
    std::erase_if(t, [](auto& w) { return w.expired(); });
    t.push_back(tutorial);
}

int FingerManager::RegisteredTutorialCount() {
    auto& t = M().tutorials;
    // Sweeps first, so the count covers only tutorials that still exist.
    std::erase_if(t, [](auto& w) { return w.expired(); });
    return static_cast<int>(t.size());
}

void FingerManager::KillAll() {
    // The list is taken out before any Stop runs, so a tutorial registered during the loop goes
    // into the new, empty registry. It neither disturbs this loop nor gets stopped by it.
    auto list = std::exchange(M().tutorials, {});
    for (auto& w : list)
        if (auto t = w.lock()) t->Stop();
}
