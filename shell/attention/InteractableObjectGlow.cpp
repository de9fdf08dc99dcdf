/*
 * A touch ends an object's glow, and the first one stored under its identifier raises a shared
 * event that makes the controller fill the free place. The controller subscribes in OnEnable,
 * shuffles its list once in Start, and walks that same order from the front at each unlock. The
 * stored preference links the two classes: DisableHighlight writes it and EnableGlow skips objects
 * that have it.
 */
#include "shell/attention/InteractableObjectGlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/utils/Utils.h"
#include "shell/attention/UniqueID.h"
#include "shell/extensions/Extensions.h"

Zelq::SafeEvent<Engine::Action>& InteractableObjectGlow::OnAnyObjectUnlock() {
    static Engine::ClassWide<Zelq::SafeEvent<Engine::Action>> event([](auto& event) { event.Clear(); });
    return *event;
}

bool InteractableObjectGlow::IsUnlocked() const {
    auto* id = m_UniqueID.Get();
    return id && Engine::PlayerPrefs::HasKey(id->ID());
}

// EnableGlow also calls this for objects that already glow, so the old tween is dropped and the
// pulse starts afresh. The kill must come before SetActive(true), because the tween's OnKill hides
// the glow.
void InteractableObjectGlow::EnableHighlight() {
    auto* glow = m_GlowSprite.Get();
    if (!glow) return;
    if (!m_InitialColor) m_InitialColor = glow->color;
    TweenUtils::KillIfValid(m_HighlightTween);
    glow->gameObject()->SetActive(true);
    // A killed tween can leave the alpha part way, so each run starts again from the remembered
    // colour.
    glow->color = *m_InitialColor;
    Engine::Ref<Engine::SpriteRenderer> ref(glow);
    // A glow with alpha 1 fades to 0.5 in half a second and returns in the next, until the tween
    // is killed.
    m_HighlightTween = Engine::Tween::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                                                [ref](float a) {
                                                    if (ref) ref->color.a = a;
                                                },
                                                0.5f, 0.5f, glow)
                           .SetLoops(-1, Engine::LoopType::Yoyo)
                           .SetEase(Engine::Ease::InOutCirc)
                           .OnKill([ref] {
                               if (ref) ref->gameObject()->SetActive(false);
                           });
}

void InteractableObjectGlow::DisableHighlight() {
    TweenUtils::KillIfValid(m_HighlightTween);
    // Further mouse events on an unlocked object end here, so its unlock is announced once.
    if (IsUnlocked()) return;
    auto* id = m_UniqueID.Get();
    if (!id) return;  // without an identifier the touch cannot be stored
    // The key must be set before the event goes out: EnableGlow runs in response and would
    // otherwise light this object again.
    Engine::PlayerPrefs::SetInt(id->ID(), 1);
    Engine::PlayerPrefs::Save();
    OnAnyObjectUnlock().Invoke();
}

void InteractableObjectGlow::OnMouseDown() {
    if (OnMouseDownUnlock) DisableHighlight();
}
void InteractableObjectGlow::OnMouseEnter() {
    if (OnMouseEnterUnlock) DisableHighlight();
}
void InteractableObjectGlow::OnMouseUpAsButton() {
    if (OnMouseUpAsButtonUnlock) DisableHighlight();
}

void InteractableObjectGlowController::OnEnable() { InteractableObjectGlow::OnAnyObjectUnlock() += m_OnUnlock; }
void InteractableObjectGlowController::OnDisable() { InteractableObjectGlow::OnAnyObjectUnlock() -= m_OnUnlock; }

void InteractableObjectGlowController::Start() {
    Zelq::Utils::ShuffleThis(m_ObjectGlows);
    EnableGlow();
}

void InteractableObjectGlowController::EnableGlow() {
    int count = 0;
    for (auto& ref : m_ObjectGlows) {
        if (count >= m_MaxGlowingObjects) break;
        auto* glow = ref.Get();
        // With a limit of 3 and five objects, the first of them unlocked, the second to fourth
        // glow.
        if (!glow || glow->IsUnlocked()) continue;
        glow->EnableHighlight();
        ++count;
    }
}

void InteractableObjectGlowController::FindInteractableObjects() {
    m_ObjectGlows.clear();
    for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i) {
        Engine::Scene scene = Engine::SceneManager::GetSceneAt(i);
        for (auto* root : scene.GetRootGameObjects())
            for (auto* glow : root->GetComponentsInChildren<InteractableObjectGlow>(true)) m_ObjectGlows.emplace_back(glow);
    }
}
