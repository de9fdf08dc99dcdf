#pragma once
// Says a task aloud for children who cannot read yet: whenever the watched text changes to one of
// the listed texts, the voice listed with it is played (a new one stops the last).
#include <string>
#include <utility>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine::UI {
class Text;
}

namespace Quizzes {

class SpokenPrompt : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> m_Text;
    std::vector<std::pair<std::string, std::string>> m_Voices;  // (text shown, voice name)

    [[nodiscard]] const std::string& LastSpoken() const { return m_LastVoice; }

    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string m_Heard;
    std::string m_LastVoice;
    Zelq::Audio::PlayingSound m_Voice;
};

}  // namespace Quizzes
