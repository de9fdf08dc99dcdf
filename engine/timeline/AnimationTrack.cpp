/*
 * Samples keyframed curves at a clip's local time and writes the values onto a game object's
 * transform and sprite colour. CreatePlayable makes a behaviour that refers to its asset's curves,
 * and ProcessFrame passes them to ApplyCurves. No sample is kept between frames, so the time may
 * jump either way.
 */
#include "engine/timeline/AnimationTrack.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine::Timeline {

namespace {
class AnimationBehaviour : public PlayableBehaviour {
public:
    explicit AnimationBehaviour(const AnimationPlayableAsset& asset) : m_Asset(asset) {}
    void ProcessFrame(const FrameData& info, Object* playerData) override {
        ApplyCurves(m_Asset.curves, info.localTime, playerData);
    }

private:
    const AnimationPlayableAsset& m_Asset;  // the asset outlives the director's graph (the track holds it)
};

// A component stands for the object it belongs to. Null or another type gives null, and
// ApplyCurves then changes nothing.
GameObject* ObjectOf(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return go;
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject();
    return nullptr;
}
}  // namespace

std::unique_ptr<PlayableBehaviour> AnimationPlayableAsset::CreatePlayable(const PlayableContext&) {
    return std::make_unique<AnimationBehaviour>(*this);
}

bool AnimationTrack::IsCompatible(const PlayableAsset& asset) const {
    return dynamic_cast<const AnimationPlayableAsset*>(&asset) != nullptr;
}

void ApplyCurves(const TransformCurves& curves, double localTime, Object* target) {
    GameObject* go = ObjectOf(target);
    if (!go) return;
    float t = static_cast<float>(localTime);
    Transform* tr = go->transform();
    // Starting from the current position keeps z and an axis without keys: with keys on x alone,
    // (1, 2, 3) becomes (x, 2, 3).
    Vector3 p = tr->localPosition();
    if (!curves.positionX.keys().empty()) p.x = curves.positionX.Evaluate(t);
    if (!curves.positionY.keys().empty()) p.y = curves.positionY.Evaluate(t);
    tr->SetLocalPosition(p);
    if (!curves.scale.keys().empty()) {
        float s = curves.scale.Evaluate(t);
        tr->SetLocalScale({s, s, tr->localScale().z});
    }
    if (!curves.rotationZ.keys().empty()) {
        Vector3 e = tr->localEulerAngles();
        e.z = curves.rotationZ.Evaluate(t);
        tr->SetLocalEulerAngles(e);
    }
    if (!curves.alpha.keys().empty())
        if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->color.a = curves.alpha.Evaluate(t);
}

}  // namespace Engine::Timeline
