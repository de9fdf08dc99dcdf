#pragma once
// Plays SkeletonData animations on tracks and shows the skeleton's slots as sprites (one child
// object with a SpriteRenderer per slot, made when the component wakes).
//
//   auto* sk = go->AddComponent<SkeletonAnimation>();
//   sk->skeletonDataAsset = data;
//   auto entry = sk->AnimationState().SetAnimation(0, "Tap", true);
//   sk->AnimationState().AddAnimation(0, "Idle", false, 0);   // after "Tap" ends
//
// Timing: the component steps in its Update: delta = frame time (scaled) × timeScale ×
// state time scale × the entry's time scale. An entry completes each time its track time passes
// a multiple of its duration (once for a non-looping entry); a queued entry starts when the
// one before it has played its delay (delay <= 0: the previous duration plus the delay), and the
// previous entry then ends. Callbacks run inside the step.
// An unknown animation name throws Engine::ArgumentException ("Animation not found: " + name).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonData.h"

namespace Engine {

class SpriteRenderer;
class SkeletonAnimation;

class TrackEntry {
public:
    [[nodiscard]] const Skeleton::SkeletonAnimationData& Animation() const { return *m_Animation; }
    [[nodiscard]] int TrackIndex() const { return m_Track; }
    bool Loop = false;
    float TimeScale = 1;
    float Delay = 0;      // seconds after the previous entry started, for queued entries
    float TrackTime = 0;  // seconds played; may be set (a random start frame)
    // Track time within the current loop (clamped to the duration when not looping).
    [[nodiscard]] float AnimationTime() const;
    [[nodiscard]] bool IsComplete() const { return m_Completed > 0; }

    std::function<void(TrackEntry&)> Start;
    std::function<void(TrackEntry&)> Complete;  // each loop end
    std::function<void(TrackEntry&)> End;       // replaced, cleared or followed by the next entry

private:
    friend class SkeletonAnimationState;
    const Skeleton::SkeletonAnimationData* m_Animation = nullptr;
    int m_Track = 0;
    int m_Completed = 0;  // loops completed
    bool m_Started = false;
};

class SkeletonAnimationState {
public:
    float TimeScale = 1;  // the whole state; 0 freezes

    // Replaces what the track plays (the old entry and its queue end).
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animationName, bool loop);
    // Queues after the track's last entry; plays at once on an empty track.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    [[nodiscard]] std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    [[nodiscard]] const std::vector<std::shared_ptr<TrackEntry>>& Queue(int track) const;
    [[nodiscard]] int TrackCount() const { return static_cast<int>(m_Tracks.size()); }
    void ClearTrack(int track);
    void ClearTracks();
    void Update(float delta);

    [[nodiscard]] const SkeletonData* Data() const { return m_Data.get(); }
    void SetData(std::shared_ptr<const SkeletonData> data);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    const Skeleton::SkeletonAnimationData& Find(std::string_view name) const;
    Track& At(int track);
    void EndEntry(const std::shared_ptr<TrackEntry>& e);
    void StartEntry(const std::shared_ptr<TrackEntry>& e);
    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<Track> m_Tracks;
};

class SkeletonAnimation : public Component {
public:
    std::shared_ptr<const SkeletonData> skeletonDataAsset;
    std::string initialSkinName = "default";
    float timeScale = 1;  // 1 plays, 0 freezes
    bool unscaledTime = false;

    SkeletonAnimationState& AnimationState();
    [[nodiscard]] const SkeletonData* Data() const { return skeletonDataAsset.get(); }

    // Skins and attachments; false when the skin, slot or attachment does not exist.
    bool SetSkin(std::string_view skinName);
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);  // empty: clear
    [[nodiscard]] std::string GetAttachment(std::string_view slotName) const;
    [[nodiscard]] SpriteRenderer* SlotRenderer(std::string_view slotName) const;

    // Sorting of every slot's renderer: slots keep their draw order above `sortingOrder`.
    void SetSortingOrder(int order);
    [[nodiscard]] int sortingOrder() const { return m_SortingOrder; }
    void SetSortingLayerName(std::string name);
    [[nodiscard]] const std::string& sortingLayerName() const { return m_SortingLayer; }

    // Builds the slot objects now (Awake does it otherwise) and poses them.
    void Initialize();
    // Applies the current poses to the slot objects.
    void ApplyPose();

    void Awake() override;
    void Update() override;

private:
    struct Slot {
        std::string name;
        std::string attachment;
        Ref<GameObject> object;
        Ref<SpriteRenderer> renderer;
    };
    void ShowAttachment(Slot& slot, int index);
    std::vector<Slot> m_Slots;
    std::string m_Skin = "default";
    SkeletonAnimationState m_State;
    int m_SortingOrder = 0;
    std::string m_SortingLayer = "Default";
    bool m_Initialized = false;
};

}  // namespace Engine
