#pragma once
// Keys for the instrument tests: a camera over a row of keys (colliders with a key input, a note
// player and a look that records what it was told), notes as constant clips, pointer helpers in
// screen pixels, and a count of the instrument notes ringing.
#include <memory>
#include <string>
#include <vector>

#include "audio/game/AudioController.h"
#include "audio/support/AudioTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "music/keys/AudioHelper.h"
#include "music/keys/NoteInput.h"
#include "music/keys/NoteInputView.h"
#include "support/EngineTest.h"

namespace MusicTest {

using MusicalInstruments::Note;
using MusicalInstruments::NoteInput;
using MusicalInstruments::Tone;

// A look that writes what it was told into a shared log: "C4 press player", "D4 cancel code",
// "E4 highlight on", and, when given, the game time of each entry.
class RecordingView : public MusicalInstruments::NoteInputView {
public:
    explicit RecordingView(std::vector<std::string>* log, std::vector<float>* times = nullptr) : m_Log(log), m_Times(times) {}
    void OnPress(bool isPlayer) override { Add("press", isPlayer ? "player" : "code"); }
    void OnCancel(bool isPlayer) override { Add("cancel", isPlayer ? "player" : "code"); }
    void SetHighlight(bool value) override {
        highlighted = value;
        Add("highlight", value ? "on" : "off");
    }
    bool highlighted = false;

private:
    void Add(const char* what, const char* how) {
        if (m_Log) m_Log->push_back(GetComponent<NoteInput>()->Tone().Name() + " " + what + " " + how);
        if (m_Times) m_Times->push_back(Engine::Time::time());
    }
    std::vector<std::string>* m_Log;
    std::vector<float>* m_Times;
};

inline std::shared_ptr<Engine::AudioClip> NoteClip(const std::string& name, float seconds = 2.0f) {
    const int frames = static_cast<int>(48000 * seconds);
    std::vector<float> samples(static_cast<size_t>(frames), 0.25f);
    return Engine::AudioClip::Create(name, frames, 1, 48000, samples);
}

class InstrumentTest : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(1920, 1080);
        auto* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 0, -10});
        camera->AddComponent<Engine::Camera>()->orthographicSize = 5;
        Zelq::Audio::AudioControllerBase::EnsureInitialized();
        // Named sounds come from the test: the scenes' effects and voices, short and silent-ish.
        Zelq::LocalizationManager::Initialize(std::make_shared<ZelqTest::TestClipStorage>(), Languages::Language::English);
    }
    static void AddSound(const std::string& name, float seconds, bool voice = false) {
        Zelq::LocalizationManager::AddSound(NoteClip(name, seconds), voice);
    }

    // A key 1 unit wide and 4 high centred at (x, 0), with a 2-second note.
    NoteInput* MakeKey(Tone tone, float x, std::vector<std::string>* log = nullptr, std::vector<float>* times = nullptr) {
        auto* go = Engine::GameObject::Create("Key " + tone.Name());
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<Engine::BoxCollider2D>()->size = {1, 4};
        auto* key = go->AddComponent<NoteInput>();
        key->m_Tone = tone;
        auto* helper = go->AddComponent<MusicalInstruments::AudioHelper>();
        helper->AudioClip = NoteClip("note " + tone.Name());
        key->m_LongHelper = helper;
        key->m_EndingHelper = go->AddComponent<MusicalInstruments::AudioHelper>();
        key->m_NoteInputView = go->AddComponent<RecordingView>(log, times);
        return key;
    }
    // Keys C4, D4, E4 ... one unit apart from x = -3.
    std::vector<NoteInput*> MakeKeys(int count, std::vector<std::string>* log = nullptr, std::vector<float>* times = nullptr) {
        std::vector<NoteInput*> keys;
        for (int i = 0; i < count; ++i)
            keys.push_back(MakeKey(Tone(static_cast<Note>(i % 7), 4 + i / 7), -3.0f + static_cast<float>(i), log, times));
        return keys;
    }
    static std::vector<Engine::Ref<NoteInput>> Refs(const std::vector<NoteInput*>& keys) { return {keys.begin(), keys.end()}; }

    static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static Engine::Vector2 ScreenOf(const NoteInput* key) { return ScreenOf(key->transform()->position()); }

    // A finger down on `from`, sliding through `path` one frame a point, lifted at the last.
    void Slide(const std::vector<Engine::Vector2>& path) {
        Engine::Input::QueuePointerDown(0, path.front());
        StepFrames(1);
        for (size_t i = 1; i < path.size(); ++i) {
            Engine::Input::QueuePointerMove(0, path[i]);
            StepFrames(1);
        }
        Engine::Input::QueuePointerUp(0, path.back());
        StepFrames(1);
    }
    void Tap(Engine::Vector2 at) { Slide({at}); }

    static int RingingNotes() {
        auto* group = Zelq::AudioController::GetGroup(Zelq::StreamGroup::MUSIC_INSTRUMENTS);
        return group ? static_cast<int>(group->GetAllPlaying().size()) : -1;
    }
};

}  // namespace MusicTest
