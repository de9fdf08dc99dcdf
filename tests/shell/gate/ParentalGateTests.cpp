/*
 * Checks the sum shown by the parental gate, what its answer and close buttons trigger, and its
 * shake. Build wires a popup with answers 2 to 9; Show then picks a sum, and a test presses
 * buttons by invoking their onClick directly. The popup removes itself after a right answer, so
 * its pointer must not be used after the following frame.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/gate/ParentalGate.h"
#include "support/EngineTest.h"

namespace {
class Gate : public ZelqTest::EngineTest {
protected:
    ParentCheckPopup* Build() {
        auto* root = Engine::GameObject::CreateUI("gate");
        auto* popup = root->AddComponent<ParentCheckPopup>();
        popup->QuestionText = Engine::GameObject::CreateUI("q", root->transform())->AddComponent<Engine::UI::Text>();
        popup->CloseButton = Engine::GameObject::CreateUI("close", root->transform())->AddComponent<Engine::UI::Button>();
        auto* shake = root->AddComponent<Shake>();
        // Without this the shake could start by itself and blur what a wrong answer causes.
        shake->ShakeAutomaticly = false;
        popup->ShakeTarget = shake;
        for (int v = 2; v <= 9; ++v) {
            auto* go = Engine::GameObject::CreateUI("answer" + std::to_string(v), root->transform());
            auto* button = go->AddComponent<Engine::UI::Button>();
            // Kept inactive until Button, Value and Popup are set, so that the answer is enabled
            // with all three in place.
            go->SetActive(false);
            auto* a = go->AddComponent<ParentAnswer>();
            a->Button = button;
            a->Value = v;
            a->Popup = popup;
            go->SetActive(true);
            popup->Answers.emplace_back(a);
        }
        return popup;
    }
    // Gives the first answer whose flag matches, or null when there is none. The tests call it
    // after Show, when one of the answers is the right one.
    ParentAnswer* AnswerFor(ParentCheckPopup* p, bool right) {
        for (auto& a : p->Answers)
            if (a->IsRight == right) return a.Get();
        return nullptr;
    }
};
}  // namespace

TEST_F(Gate, SumsCoverTwoToNineWithAddendsOfAtLeastOne) {
    // A fixed seed makes the 400 draws the same in each run, so whether all eight sums turn up
    // does not vary.
    Engine::Random::InitState(7);
    std::set<int> sums;
    for (int i = 0; i < 400; ++i) {
        auto* p = Build();
        p->Show();
        int r = p->answerResultValue();
        sums.insert(r);
        std::string q = p->QuestionText->text();
        int a = std::stoi(q.substr(0, q.find(' ')));
        // In "3 + 4 = ?" the number starts two places after the plus sign, and stoi stops at the
        // next space, giving 4.
        int b = std::stoi(q.substr(q.find('+') + 2));
        EXPECT_GE(a, 1);
        EXPECT_GE(b, 1);
        EXPECT_EQ(a + b, r);
        EXPECT_EQ(q.substr(q.size() - 4), " = ?");
        // 2 has a single split into addends of at least 1.
        if (r == 2) {
            EXPECT_EQ(q, "1 + 1 = ?");
        }
        Engine::DestroyImmediate(p->gameObject());
    }
    EXPECT_EQ(sums, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(Gate, RightAnswerRunsTheSuccessAndClosesWrongOneWobbles) {
    auto* p = Build();
    int success = 0, fail = 0;
    p->SetSucessAction([&] { ++success; });
    p->SetFailAction([&] { ++fail; });
    p->Show();
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::GameObject> gate(p->gameObject());
    AnswerFor(p, false)->Button->onClick.Invoke();
    EXPECT_TRUE(p->ShakeTarget->rotTween().IsActive());
    EXPECT_EQ(success, 0);
    EXPECT_TRUE(gate->activeSelf());
    AnswerFor(p, true)->Button->onClick.Invoke();
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    // The gate is still there until the frame has run, so its removal is checked only afterwards.
    StepFrames(1);
    EXPECT_FALSE(gate);
}

TEST_F(Gate, CloseButtonRunsTheFailureOnly) {
    auto* p = Build();
    int success = 0, fail = 0;
    p->SetSucessAction([&] { ++success; });
    p->SetFailAction([&] { ++fail; });
    p->Show();
    p->CloseButton->onClick.Invoke();
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(success, 0);
}

TEST_F(Gate, ManualShakeWobblesOnceAndComesBackToZero) {
    auto* p = Build();
    Shake* s = p->ShakeTarget.Get();
    s->RotateTime = 0.2f;
    s->Rotate();
    StepFrames(6);  // into the first swing
    EXPECT_GT(s->transform()->localEulerAngles().z, 0.0f);
    StepFrames(60);
    EXPECT_NEAR(s->transform()->localEulerAngles().z, 0.0f, 1e-3);
    EXPECT_FALSE(s->rotTween().IsActive()) << "no repeat without ShakeAutomaticly";
}
