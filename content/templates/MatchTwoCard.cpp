/*
 * Builds the pairs card as one object with nested pieces: the game component, animator, collider
 * and touch handler sit on the outer object, and the pictures hang under an inner turning piece. A
 * touch goes to the game component's OnClick. The game component and the view share one animator,
 * whose two bools choose the state, and the same three picture renderers. Apart from the shadow,
 * the layers are left without sprites here. The layers must exist before the view is wired, since
 * it takes its pointers from the card's fields.
 */
#include "content/templates/MatchTwoCard.h"

#include <memory>

#include "content/kit/Kit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "games/matchtwo/MatchTwoCardView.h"
#include "games/matchtwo/MatchTwoObject.h"
#include "shell/playcomponents/MouseEvents.h"

namespace Content::Templates {
namespace {

// Face down, face up, and taken away; the look follows the bools (MatchTwoCardView).
std::shared_ptr<Engine::AnimatorController> CardController() {
    // Built on the first call and then shared by all cards; it holds just the states and rules, so
    // changing it changes every card.
    static const auto controller = [] {
        using Engine::AnimatorParameterType;
        using Engine::ConditionMode;
        auto c = std::make_shared<Engine::AnimatorController>("MatchTwoCard");
        c->AddParameter({.name = "Active", .type = AnimatorParameterType::Bool});
        c->AddParameter({.name = "Hide", .type = AnimatorParameterType::Bool});
        c->AddState({.name = "Back"});
        c->AddState({.name = "Face"});
        c->AddState({.name = "Hidden"});
        c->AddTransition({.from = "Back", .to = "Face", .conditions = {{ConditionMode::If, "Active"}}});
        c->AddTransition({.from = "Face", .to = "Back", .conditions = {{ConditionMode::IfNot, "Active"}}});
        // Hide works from whichever state the card is in. For example, Active turns Back to Face,
        // then Hide leads to Hidden; clearing Hide returns the card to Back, and from there to
        // Face again if Active is still set.
        c->AddTransition({.from = std::string(Engine::ANY_STATE), .to = "Hidden", .conditions = {{ConditionMode::If, "Hide"}}});
        c->AddTransition({.from = "Hidden", .to = "Back", .conditions = {{ConditionMode::IfNot, "Hide"}}});
        return c;
    }();
    return controller;
}

// A soft shadow a little below the card; blurred, so a small picture does at any size.
std::shared_ptr<Engine::Sprite> ShadowSprite() {
    constexpr float PX = 80;  // picture pixels per world unit
    constexpr float PAD = 0.18f;
    // The padding gives the blur and the downward shift room inside the picture. The size comes to
    // 108 by 128 pixels around a card of 80 by 100, so 14 pixels are free on each side.
    const int w = static_cast<int>((MATCH_TWO_CARD_SIZE.x + 2 * PAD) * PX),
              h = static_cast<int>((MATCH_TWO_CARD_SIZE.y + 2 * PAD) * PX);
    Engine::Image img(w, h);
    const float hw = MATCH_TWO_CARD_SIZE.x * PX / 2, hh = MATCH_TWO_CARD_SIZE.y * PX / 2;
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
    Draw::PaintShadow(
        img, [=](float x, float y) { return Draw::RoundedBox(x, y, cx, cy, hw, hh, hw * 0.3f); }, 5, {0, -4}, Palette::Shadow);
    auto texture = Engine::Texture2D::Create(std::move(img));
    // The same PX that sized the image is given as its pixels per unit, so the shadow matches the
    // card in world units whatever the screen's resolution.
    return Engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, PX);
}

// Makes a child object with an empty renderer and returns the renderer, so that the caller can
// store it or give it a sprite.
Engine::SpriteRenderer* AddLayer(Engine::Transform* parent, const char* name, int order) {
    auto* renderer = Engine::GameObject::Create(name, parent)->AddComponent<Engine::SpriteRenderer>();
    renderer->sortingOrder = order;
    return renderer;
}

}  // namespace

void RegisterMatchTwoCard() {
    Engine::Resources::RegisterTemplate(MATCH_TWO_CARD_TEMPLATE, [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Card", parent);
        auto* card = go->AddComponent<MathTwoGames::MatchTwoObject>();
        auto* animator = go->AddComponent<Engine::Animator>();
        animator->SetController(CardController());
        card->m_Animator = animator;
        go->AddComponent<Engine::BoxCollider2D>()->size = MATCH_TWO_CARD_SIZE;
        // A finger down on the card turns it: at once, as a child expects.
        auto* pointer = go->AddComponent<MouseEvents>();
        // The listener holds a Ref, not the bare pointer, and checks it on each touch, so a touch
        // does nothing once Get no longer yields the card.
        Engine::Ref<MathTwoGames::MatchTwoObject> self = card;
        pointer->OnMouseDownEvent.AddListener([self] {
            if (auto* c = self.Get()) c->OnClick();
        });

        auto* root = Engine::GameObject::Create("Root", go->transform());
        card->m_Root = root->transform();
        // Two nested transforms keep two movements apart: the card holds the outer one and the
        // view the inner one, so neither has to overwrite the other's values.
        auto* flip = Engine::GameObject::Create("Turn", root->transform());
        AddLayer(flip->transform(), "Shadow", 9)->SetSprite(ShadowSprite());
        card->m_CardLogo = AddLayer(flip->transform(), "Back", 10);
        // Back and Face share order 10, so sorting alone does not decide which one covers the
        // other. The picture at 11 lies over both, and the shadow at 9 under them.
        card->m_MainPicture = AddLayer(flip->transform(), "Face", 10);
        card->m_Picture = AddLayer(flip->transform(), "Picture", 11);

        auto* view = go->AddComponent<MathTwoGames::MatchTwoCardView>();
        view->m_Animator = animator;
        view->m_Flip = flip->transform();
        view->m_Back = card->m_CardLogo;
        view->m_Face = card->m_MainPicture;
        view->m_Picture = card->m_Picture;
        return go;
    });
}

}  // namespace Content::Templates
