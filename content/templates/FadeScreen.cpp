#include "content/templates/FadeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/fade/ServiceFade.h"

namespace Content::Templates {

// A black layer over the whole screen whose first child is the wipe: a black image filled from
// the left. The cover starts transparent and hidden; the fade shows it.
void RegisterFadeScreen() {
    Engine::Resources::RegisterTemplate(Zelq::ServiceFade::PREFAB_PATH, [](Engine::Transform* parent) {
        auto* root = Engine::GameObject::CreateUI("FadeScreen", parent);
        root->rectTransform()->Stretch();
        root->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0);
        root->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color::black());

        auto* wipe = Engine::GameObject::CreateUI("FillAmount", root->transform());
        wipe->rectTransform()->Stretch();
        auto* image = wipe->AddComponent<Engine::UI::Image>();
        image->SetColor(Engine::Color::black());
        image->type = Engine::UI::Image::Type::Filled;
        image->fillMethod = Engine::UI::Image::FillMethod::Horizontal;
        image->fillOrigin = static_cast<int>(Engine::UI::Image::OriginHorizontal::Left);

        root->AddComponent<Zelq::ServiceFade>();
        return root;
    });
}

}  // namespace Content::Templates
