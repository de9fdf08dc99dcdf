#pragma once
// The congratulation overlay's parts as the shipped template wires them, for tests that need the
// overlay without the program's content: the continue button hides the overlay.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/scenes/SceneComponents.h"
#include "shell/congratulation/Congratulation.h"

namespace ShellTest {

inline Engine::GameObject* BuildOverlay(Engine::Transform* parent) {
    auto* root = Engine::GameObject::Create("Congratulation", parent);
    auto* overlay = root->AddComponent<Congratulation>();
    auto* canvas = Engine::GameObject::CreateUI("Canvas", root->transform());
    canvas->SetActive(false);
    overlay->m_Canvas = canvas->AddComponent<Engine::UI::Canvas>();
    auto* ok = Engine::GameObject::CreateUI("OK", canvas->transform());
    ok->AddComponent<Engine::UI::Button>();
    overlay->m_OKButton = ok->AddComponent<Zelq::SceneManagement::GoToSceneButton>();
    auto* again = Engine::GameObject::CreateUI("Continue", canvas->transform());
    auto* button = again->AddComponent<Engine::UI::Button>();
    button->onClick.AddListener(Engine::Action::Bind(overlay, &Congratulation::Button_Hide));
    again->SetActive(false);
    overlay->m_ContinueButton = button;
    return root;
}

}  // namespace ShellTest
