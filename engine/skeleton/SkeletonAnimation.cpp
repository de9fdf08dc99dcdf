/*
 * Steps named animations on numbered tracks and turns the result into poses of one child sprite
 * per slot. The component's Update advances the state, which moves track times, fires callbacks
 * and promotes queued entries; ApplyPose then reads the current entries and writes transforms,
 * colours and attachments. Callbacks may call back into the state, so it finishes its own changes
 * before calling out and looks the track up again afterwards. Slot objects are matched to the
 * data's slot list by index, so both must keep the same order.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

// ---- Data --------------------------------------------------------------------------------------

const Skeleton::SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

const Skeleton::Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (auto& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

// ---- Track entries and state -------------------------------------------------------------------

float TrackEntry::AnimationTime() const {
    float d = m_Animation ? m_Animation->duration : 0.0f;
    if (d <= 0) return 0;
    // The remainder is the time inside the running loop: 2.5 seconds of a 1-second animation give
    // 0.5, and exactly 1.0 gives 0 again. Negative track times read as 0.
    if (Loop) return std::fmod(std::max(TrackTime, 0.0f), d);
    return std::clamp(TrackTime, 0.0f, d);
}

void SkeletonAnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    // Entries hold raw pointers into the old data, so they end while it is still owned here and
    // End callbacks can read their animation.
    ClearTracks();
    m_Data = std::move(data);
}

const Skeleton::SkeletonAnimationData& SkeletonAnimationState::Find(std::string_view name) const {
    const Skeleton::SkeletonAnimationData* a = m_Data ? m_Data->FindAnimation(name) : nullptr;
    if (!a) throw ArgumentException("Animation not found: " + std::string(name));
    return *a;
}

SkeletonAnimationState::Track& SkeletonAnimationState::At(int track) {
    if (track < 0) throw ArgumentOutOfRangeException("track index must be 0 or more");
    // Growing may move every track, so a Track reference taken earlier must not be used after a
    // call that can reach this line.
    if (static_cast<size_t>(track) >= m_Tracks.size()) m_Tracks.resize(static_cast<size_t>(track) + 1);
    return m_Tracks[static_cast<size_t>(track)];
}

void SkeletonAnimationState::EndEntry(const std::shared_ptr<TrackEntry>& e) {
    if (e && e->End) {
        auto fn = e->End;  // the callback may replace the entry's callbacks
        fn(*e);
    }
}

void SkeletonAnimationState::StartEntry(const std::shared_ptr<TrackEntry>& e) {
    // Start waits for the first step instead of firing in SetAnimation, which gives the caller
    // time to set callbacks on the returned entry; the flag keeps it to one call.
    if (!e || e->m_Started) return;
    e->m_Started = true;
    if (e->Start) {
        auto fn = e->Start;
        fn(*e);
    }
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const auto& anim = Find(name);  // throws before anything changes
    auto e = std::make_shared<TrackEntry>();
    e->m_Animation = &anim;
    e->m_Track = track;
    e->Loop = loop;
    Track& t = At(track);
    // The track takes its new content before End callbacks run, so they see the new entry as
    // current and may change the track themselves. Queued entries get End too, although they never
    // started. `t` is not used after this, as a callback may grow the track list.
    auto old = std::exchange(t.current, e);
    auto queue = std::exchange(t.queue, {});
    EndEntry(old);
    for (auto& q : queue) EndEntry(q);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const auto& anim = Find(name);
    Track& t = At(track);
    // With nothing playing there is no earlier entry to measure from, so `delay` is dropped.
    if (!t.current) return SetAnimation(track, name, loop);
    auto e = std::make_shared<TrackEntry>();
    e->m_Animation = &anim;
    e->m_Track = track;
    e->Loop = loop;
    e->Delay = delay;
    t.queue.push_back(e);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= m_Tracks.size()) return nullptr;
    return m_Tracks[static_cast<size_t>(track)].current;
}

const std::vector<std::shared_ptr<TrackEntry>>& SkeletonAnimationState::Queue(int track) const {
    static const std::vector<std::shared_ptr<TrackEntry>> none;
    if (track < 0 || static_cast<size_t>(track) >= m_Tracks.size()) return none;
    return m_Tracks[static_cast<size_t>(track)].queue;
}

void SkeletonAnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= m_Tracks.size()) return;
    Track& t = m_Tracks[static_cast<size_t>(track)];
    auto old = std::exchange(t.current, nullptr);
    auto queue = std::exchange(t.queue, {});
    EndEntry(old);
    for (auto& q : queue) EndEntry(q);
}

void SkeletonAnimationState::ClearTracks() {
    for (size_t i = 0; i < m_Tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

void SkeletonAnimationState::Update(float delta) {
    // A negative scale counts as 0: time stands still but does not run backwards.
    delta *= std::max(TimeScale, 0.0f);
    for (size_t i = 0; i < m_Tracks.size(); ++i) {
        std::shared_ptr<TrackEntry> e = m_Tracks[i].current;
        if (!e) continue;
        StartEntry(e);
        e->TrackTime += delta * std::max(e->TimeScale, 0.0f);
        const float dur = e->m_Animation->duration;
        // Counts the loop ends reached so far: a looping 0.5-second entry at 1.2 seconds has 2.
        // Without looping the count is 0 or 1, and an animation without duration is complete at
        // its first step.
        const int loops =
            dur <= 0 ? 1 : (e->Loop ? static_cast<int>(std::floor(e->TrackTime / dur)) : (e->TrackTime >= dur ? 1 : 0));
        // One long step may pass several loop ends of a looping entry; Complete fires for each one
        // not yet reported.
        while (e->m_Completed < loops && (e->Loop || e->m_Completed == 0)) {
            ++e->m_Completed;
            if (e->Complete) {
                auto fn = e->Complete;
                fn(*e);
            }
            if (i >= m_Tracks.size() || m_Tracks[i].current != e) break;  // replaced from the callback
        }
        if (i >= m_Tracks.size() || m_Tracks[i].current != e || m_Tracks[i].queue.empty()) continue;
        auto next = m_Tracks[i].queue.front();
        // With a duration of 2, a delay of 0 starts the next entry at 2 seconds, -0.5 at 1.5 and 3
        // at 3. The time counts from the current entry's start, so a looping entry followed by
        // delay 0 leaves after one loop.
        const float startAt = next->Delay > 0 ? next->Delay : std::max(0.0f, dur + next->Delay);
        if (e->TrackTime < startAt) continue;
        // The overshoot passes to the next entry so the sequence loses no time: reaching 2.1 with
        // a start at 2 begins it at 0.1.
        const float leftover = e->TrackTime - startAt;
        m_Tracks[i].queue.erase(m_Tracks[i].queue.begin());
        m_Tracks[i].current = next;
        next->TrackTime = leftover;
        EndEntry(e);
        // The End callback may already have replaced `next`, which then must not start.
        if (i < m_Tracks.size() && m_Tracks[i].current == next) StartEntry(next);
    }
}

// ---- Component ---------------------------------------------------------------------------------

SkeletonAnimationState& SkeletonAnimation::AnimationState() {
    // Compares the data by pointer, so assigning another asset takes effect at the next call and
    // ends what was playing.
    if (m_State.Data() != skeletonDataAsset.get()) m_State.SetData(skeletonDataAsset);
    return m_State;
}

void SkeletonAnimation::Awake() { Initialize(); }

void SkeletonAnimation::Initialize() {
    // Without data the flag stays unset, so a later call can still build the slots; once built,
    // further calls do nothing.
    if (m_Initialized || !skeletonDataAsset) return;
    m_Initialized = true;
    AnimationState();
    m_Skin = initialSkinName;
    for (size_t i = 0; i < skeletonDataAsset->slots.size(); ++i) {
        const auto& sd = skeletonDataAsset->slots[i];
        GameObject* go = GameObject::Create(sd.name, transform());
        go->SetLayer(gameObject()->layer());
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sortingOrder = m_SortingOrder + static_cast<int>(i);
        r->sortingLayerName = m_SortingLayer;
        m_Slots.push_back({sd.name, "", go, r});
        ShowAttachment(m_Slots.back(), static_cast<int>(i));
        m_Slots.back().attachment = sd.attachment;
        ShowAttachment(m_Slots.back(), static_cast<int>(i));
    }
    ApplyPose();
}

void SkeletonAnimation::ShowAttachment(Slot& slot, int index) {
    SpriteRenderer* r = slot.renderer.Get();
    if (!r || !skeletonDataAsset) return;
    const Skeleton::Attachment* found = nullptr;
    if (!slot.attachment.empty()) {
        for (const Skeleton::Skin* skin : {skeletonDataAsset->FindSkin(m_Skin), skeletonDataAsset->FindSkin("default")}) {
            if (!skin) continue;
            auto s = skin->attachments.find(skeletonDataAsset->slots[static_cast<size_t>(index)].name);
            if (s == skin->attachments.end()) continue;
            auto a = s->second.find(slot.attachment);
            if (a != s->second.end()) {
                found = &a->second;
                break;
            }
        }
    }
    r->SetSprite(found ? found->sprite : nullptr);
    if (found) r->color = found->color;
}

bool SkeletonAnimation::SetSkin(std::string_view skinName) {
    if (!skeletonDataAsset || !skeletonDataAsset->FindSkin(skinName)) return false;
    m_Skin = std::string(skinName);
    for (size_t i = 0; i < m_Slots.size(); ++i) ShowAttachment(m_Slots[i], static_cast<int>(i));
    ApplyPose();
    return true;
}

bool SkeletonAnimation::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        if (m_Slots[i].name != slotName) continue;
        m_Slots[i].attachment = std::string(attachmentName);
        ShowAttachment(m_Slots[i], static_cast<int>(i));
        ApplyPose();
        // Clearing counts as success; otherwise the sprite tells whether the name was found. The
        // pose has run by now, so a playing key may already have switched the attachment again.
        return attachmentName.empty() || (m_Slots[i].renderer && m_Slots[i].renderer->sprite());
    }
    return false;
}

std::string SkeletonAnimation::GetAttachment(std::string_view slotName) const {
    for (auto& s : m_Slots)
        if (s.name == slotName) return s.attachment;
    return {};
}

SpriteRenderer* SkeletonAnimation::SlotRenderer(std::string_view slotName) const {
    for (auto& s : m_Slots)
        if (s.name == slotName) return s.renderer.Get();
    return nullptr;
}

void SkeletonAnimation::SetSortingOrder(int order) {
    m_SortingOrder = order;
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (auto* r = m_Slots[i].renderer.Get()) r->sortingOrder = order + static_cast<int>(i);
}

void SkeletonAnimation::SetSortingLayerName(std::string name) {
    m_SortingLayer = std::move(name);
    for (auto& s : m_Slots)
        if (auto* r = s.renderer.Get()) r->sortingLayerName = m_SortingLayer;
}

// Works each slot out afresh from its set-up pose, so changes made elsewhere to its transform or
// colour last only until the next call. The attachment is the exception: a key's switch is stored
// in the slot and stays after the animation is gone.
void SkeletonAnimation::ApplyPose() {
    if (!skeletonDataAsset) return;
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        Slot& slot = m_Slots[i];
        GameObject* go = slot.object.Get();
        if (!go) continue;
        const auto& sd = skeletonDataAsset->slots[i];
        Vector2 pos = sd.position;
        float rot = sd.rotation;
        Vector2 scale = sd.scale;
        float alpha = 1;
        std::string attachment = slot.attachment;
        for (int t = 0; t < m_State.TrackCount(); ++t) {
            auto e = m_State.GetCurrent(t);
            if (!e) continue;
            for (auto& tl : e->Animation().timelines) {
                if (tl.slot != sd.name || tl.keys.empty()) continue;
                const float time = e->AnimationTime();
                const auto& keys = tl.keys;
                // k ends on the last key at or before `time`, which needs the keys in time order;
                // before the first key it stays 0.
                size_t k = 0;
                while (k + 1 < keys.size() && keys[k + 1].time <= time) ++k;
                Skeleton::SlotKey a = keys[k];
                if (time < keys.front().time) a = keys.front();
                Skeleton::SlotKey p = a;
                // Blends towards the following key: with keys at 1 and 3 seconds, time 2 gives u =
                // 0.5. Outside the keyed range this is skipped and `p` stays the nearest key.
                if (k + 1 < keys.size() && time >= keys[k].time) {
                    const auto& b = keys[k + 1];
                    float span = b.time - a.time;
                    float u = span > 0 ? Mathf::Clamp01((time - a.time) / span) : 1.0f;
                    p.position = Vector2::LerpUnclamped(a.position, b.position, u);
                    p.rotation = Mathf::LerpUnclamped(a.rotation, b.rotation, u);
                    p.scale = Vector2::LerpUnclamped(a.scale, b.scale, u);
                    p.alpha = Mathf::LerpUnclamped(a.alpha, b.alpha, u);
                }
                // Starts from the set-up pose again, so tracks do not add up: the highest track
                // with keys for the slot decides position, rotation, scale and alpha.
                pos = sd.position + p.position;
                rot = sd.rotation + p.rotation;
                scale = Vector2::Scale(sd.scale, p.scale);
                alpha = p.alpha;
                // Goes through the keys passed so far, because the switch may lie before key k;
                // the latest one wins. A key still ahead of `time` does not switch yet, though its
                // pose already holds.
                for (size_t j = 0; j <= k && j < keys.size(); ++j)
                    if (!keys[j].attachment.empty() && keys[j].time <= time) attachment = keys[j].attachment;
            }
        }
        if (attachment != slot.attachment) {
            slot.attachment = attachment;
            ShowAttachment(slot, static_cast<int>(i));
        }
        const Skeleton::Attachment* att = nullptr;
        if (const auto* skin = skeletonDataAsset->FindSkin(m_Skin)) {
            auto s = skin->attachments.find(sd.name);
            if (s != skin->attachments.end()) {
                auto a = s->second.find(slot.attachment);
                if (a != s->second.end()) att = &a->second;
            }
        }
        Transform* tr = go->transform();
        Vector2 off = att ? att->offset : Vector2{};
        tr->SetLocalPosition({pos.x + off.x, pos.y + off.y, 0});
        tr->SetLocalEulerAngles({0, 0, rot + (att ? att->rotation : 0.0f)});
        Vector2 as = att ? att->scale : Vector2{1, 1};
        tr->SetLocalScale({scale.x * as.x, scale.y * as.y, 1});
        if (auto* r = slot.renderer.Get()) {
            Color c = att ? att->color : Color::white();
            c.a *= Mathf::Clamp01(alpha);
            r->color = c;
        }
    }
}

void SkeletonAnimation::Update() {
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    AnimationState().Update(dt * std::max(timeScale, 0.0f));
    ApplyPose();
}

}  // namespace Engine
