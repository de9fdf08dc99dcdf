#pragma once
// The 2D skeletal stand-in's data: slots shown as sprites, skins that fill slots with
// attachments, and named animations with durations and simple keyed slot motions.
//
// Data format (C++ builder structs; one SkeletonData is shared by every SkeletonAnimation that
// shows it):
//   SkeletonData
//     slots:      [ SlotData{ name, attachment (default attachment name, may be empty), position,
//                   rotation (degrees), scale } ]       // draw order is list order, first at the back
//     skins:      [ Skin{ name, attachments: { slot -> { attachment name -> Attachment{ sprite, offset,
//                   rotation, scale, color } } } } ]  // "default" is searched when a skin lacks an entry
//     animations: [ SkeletonAnimationData{ name, duration (seconds), timelines: [ SlotTimeline{ slot,
//                   keys: [ SlotKey{ time, position, rotation, scale, alpha, attachment } ] } ] } ]
// A slot key sets the slot's pose relative to its set-up pose; poses between keys are linear, and
// before the first key or after the last the nearest key holds. A key's non-empty `attachment`
// switches the slot's attachment from that key on.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Sprite;

namespace Skeleton {

struct Attachment {
    std::shared_ptr<Sprite> sprite;
    Vector2 offset{};  // slot-local units
    float rotation = 0;
    Vector2 scale{1, 1};
    Color color = Color::white();
};

struct Skin {
    std::string name = "default";
    // slot name -> attachment name -> attachment
    std::map<std::string, std::map<std::string, Attachment>, std::less<>> attachments;
    void Add(std::string slot, std::string attachmentName, Attachment a) {
        attachments[std::move(slot)][std::move(attachmentName)] = std::move(a);
    }
};

struct SlotData {
    std::string name;
    std::string attachment;  // shown at set-up; empty: nothing
    Vector2 position{};      // set-up pose, skeleton-local units
    float rotation = 0;      // degrees
    Vector2 scale{1, 1};
};

struct SlotKey {
    float time = 0;          // seconds
    Vector2 position{};      // added to the set-up position
    float rotation = 0;      // added to the set-up rotation, degrees
    Vector2 scale{1, 1};     // multiplies the set-up scale
    float alpha = 1;         // 0..1
    std::string attachment;  // non-empty: switch to this attachment
};

struct SlotTimeline {
    std::string slot;
    std::vector<SlotKey> keys;  // in time order
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  // seconds
    std::vector<SlotTimeline> timelines;
    [[nodiscard]] float Duration() const { return duration; }
};

}  // namespace Skeleton

class SkeletonData {
public:
    std::string name;
    std::vector<Skeleton::SlotData> slots;
    std::vector<Skeleton::Skin> skins;
    std::vector<Skeleton::SkeletonAnimationData> animations;

    // nullptr when there is no such animation.
    [[nodiscard]] const Skeleton::SkeletonAnimationData* FindAnimation(std::string_view animationName) const;
    [[nodiscard]] const Skeleton::Skin* FindSkin(std::string_view skinName) const;
    [[nodiscard]] int FindSlotIndex(std::string_view slotName) const;  // -1 when missing
};

}  // namespace Engine
