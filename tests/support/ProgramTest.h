#pragma once
// The whole program on a headless window of a chosen size, for tests that start the content and
// read what it draws; the renderer goes before the window does.
#include <memory>

#include "engine/platform/Backend.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

namespace ZelqTest {

class ProgramTest : public EngineTest {
protected:
    void OpenWindow(int width, int height) { m_Backend = Engine::Platform::CreateHeadless(width, height); }
    void TearDown() override {
        if (m_Backend)
            if (auto* r = m_Backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
};

}  // namespace ZelqTest
