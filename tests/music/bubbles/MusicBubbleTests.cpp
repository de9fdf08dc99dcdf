// The music bubble game: notes taken per pop, instruments joining, their volumes, the power cap,
// the voice cap, the grow-in, the pool and the end with the overlay. Built in code with banks of
// constant clips, a pool from a small template and the games' overlay fixture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/core/AudioControllerBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics2d/Collider2D.h"
#include "games/GamesTest.h"
#include "music/MusicTestKit.h"
#include "music/banks/MusicInstrument.h"
#include "music/bubbles/MusicBubble.h"
#include "music/bubbles/MusicBubbleEmitter.h"
#include "music/bubbles/MusicBubbleGameController.h"
#include "music/bubbles/MusicBubbleLocation.h"
#include "music/bubbles/MusicBubbleSpawner.h"
#include "music/bubbles/MusicBubbleWithSomething.h"
#include "engine/render/SpriteRenderer.h"
#include "music/keys/AudioHelper.h"
#include "music/notes/NoteSheet.h"
#include "shell/congratulation/Congratulation.h"

namespace {
using MusicalInstruments::Note;
using MusicalInstruments::Tone;
using MusicBubbleGame::MusicBubble;
using MusicBubbleGame::MusicBubbleEmitter;
using MusicBubbleGame::MusicBubbleGameController;
using MusicBubbleGame::MusicInstrument;
using Kind = MusicInstrument::Instruments;

constexpr const char* BUBBLE = "Test Bubble";

std::vector<Tone> Scale() { return {Tone(Note::C, 4), Tone(Note::D, 4), Tone(Note::E, 4), Tone(Note::F, 4), Tone(Note::G, 4)}; }

// A bank of `kind` with a clip named "<kind> <tone>" for each tone.
std::shared_ptr<const MusicInstrument> Bank(Kind kind, const std::vector<Tone>& tones = Scale()) {
    auto bank = std::make_shared<MusicInstrument>();
    bank->m_Instrument = kind;
    bank->m_Name = "bank " + std::to_string(static_cast<int>(kind));
    for (const Tone& t : tones)
        bank->m_Notes.push_back({t, MusicTest::NoteClip(std::to_string(static_cast<int>(kind)) + " " + t.Name(), 30), nullptr});
    return bank;
}

std::shared_ptr<const MusicalInstruments::NoteSheet> Melody(int notes) {
    auto sheet = std::make_shared<MusicalInstruments::NoteSheet>();
    const auto scale = Scale();
    for (int i = 0; i < notes; ++i) sheet->m_Notes.push_back({scale[static_cast<size_t>(i) % scale.size()], 4});
    return sheet;
}

struct Ringing {
    std::string clip;
    float volume;
};

std::vector<Ringing> RingingNotes() {
    std::vector<Ringing> out;
    auto* group = Zelq::AudioController::GetGroup(Zelq::StreamGroup::MUSIC_INSTRUMENTS);
    if (!group) return out;
    for (auto& sound : group->GetAllPlaying()) {
        Engine::AudioSource* source = nullptr;
        if (sound.TryGetSource(source) && source && source->clip()) out.push_back({source->clip()->name(), sound.Volume()});
    }
    return out;
}

class MusicBubbles : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Engine::Random::InitState(7);
        Engine::Resources::RegisterTemplate(BUBBLE, [](Engine::Transform* parent) {
            auto* go = Engine::GameObject::Create("Bubble", parent);
            go->AddComponent<MusicBubble>();
            go->AddComponent<Engine::CircleCollider2D>()->radius = 0.5f;
            return go;
        });
    }

    // The game in a scene: a location with one spawn point at the bottom, the emitter with a
    // trigger area around the view, and the controller with `banks` and one melody.
    void Open(std::vector<std::shared_ptr<const MusicInstrument>> banks, int notes, int pool = 100) {
        OpenScene("MusicBubble", [=, this] {
            auto* emitterObject = Engine::GameObject::Create("Emitter");
            auto* area = emitterObject->AddComponent<Engine::BoxCollider2D>();
            area->isTrigger = true;
            area->size = {30, 20};
            auto* emitter = emitterObject->AddComponent<MusicBubbleEmitter>();
            emitter->m_CountMusicBubblesInPool = pool;
            auto* locationObject = Engine::GameObject::Create("Location");
            auto* location = locationObject->AddComponent<MusicBubbleGame::MusicBubbleLocation>();
            location->m_BubblePrefab = BUBBLE;
            auto* spawn = Engine::GameObject::Create("Spawn", locationObject->transform());
            spawn->transform()->SetPosition({0, -4, 0});
            location->m_SpawnPositions.emplace_back(spawn->transform());
            locationObject->SetActive(false);
            auto* controller = Engine::GameObject::Create("Game")->AddComponent<MusicBubbleGameController>();
            controller->m_Emitter = emitter;
            controller->m_Locations.emplace_back(location);
            controller->m_Compositions.push_back(Melody(notes));
            controller->m_Instruments = banks;
            m_Game = controller;
            m_Emitter = emitter;
        });
    }
    MusicBubbleGameController* Game() { return m_Game.Get(); }
    MusicBubbleEmitter* Emitter() { return m_Emitter.Get(); }
    std::vector<MusicBubble*> Flying() {
        std::vector<MusicBubble*> out;
        for (auto& ref : Emitter()->m_PoolMusicBubbles)
            if (auto* b = ref.Get(); b && b->gameObject()->activeSelf()) out.push_back(b);
        return out;
    }
    // Waits for a released bubble to finish growing in and pops it.
    void PopOne() {
        ASSERT_TRUE(StepUntil(
            [&] {
                for (auto* b : Flying())
                    if (b->m_IsMove) return true;
                return false;
            },
            100, ZelqTest::FRAME));
        for (auto* b : Flying())
            if (b->m_IsMove) {
                b->OnClick();
                return;
            }
    }

    Engine::Ref<MusicBubbleGameController> m_Game;
    Engine::Ref<MusicBubbleEmitter> m_Emitter;
};

// With eight notes and three banks the second instrument joins when six are left (75 %), the third
// at four (50 %); there is no fourth to join at two.
TEST_F(MusicBubbles, EachPopTakesTheNextNoteAndInstrumentsJoinAsTheMelodyRunsDown) {
    Open({Bank(Kind::Xilophone), Bank(Kind::Piano), Bank(Kind::Bells)}, 8);
    const auto melody = Game()->m_CurrentNotes;
    ASSERT_EQ(Game()->m_MaxLengthComposition, 8);
    struct Step {
        int left, instruments;
    };
    const std::vector<Step> steps{{7, 1}, {6, 2}, {5, 2}, {4, 3}, {3, 3}, {2, 3}, {1, 3}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "pop " << i + 1);
        Game()->PlayNote(1);
        EXPECT_EQ(static_cast<int>(Game()->m_CurrentNotes.size()), steps[i].left);
        EXPECT_EQ(Game()->m_CountPlayingInstrument, steps[i].instruments);
        EXPECT_EQ(Emitter()->m_CountMusicInstuments, steps[i].instruments) << "new bubbles get the power";
        ASSERT_FALSE(Game()->m_CurrentNotes.empty());
        EXPECT_EQ(Game()->m_CurrentNotes.front().Tone, melody[i + 1].Tone) << "the notes go in melody order";
    }
    EXPECT_FALSE(Game()->IsEnded());
    Game()->PlayNote(1);
    EXPECT_TRUE(Game()->IsEnded());
    EXPECT_TRUE(Emitter()->IsEnded());
    Game()->PlayNote(3);  // nothing is left to play
    EXPECT_TRUE(Game()->m_CurrentNotes.empty());
}

// A pop of power p sounds the note on banks 0 .. p-1 at once, each 0.4 quieter than the one before.
TEST_F(MusicBubbles, APopOfPowerThreeSoundsTheNoteOnThreeInstrumentsAtOneSixAndTwoTenths) {
    Open({Bank(Kind::Xilophone), Bank(Kind::Piano), Bank(Kind::Bells)}, 8);
    const std::string tone = Game()->m_CurrentNotes.front().Tone.Name();
    Game()->PlayNote(3);
    const auto ringing = RingingNotes();
    ASSERT_EQ(ringing.size(), 3u);
    const std::vector<std::pair<std::string, float>> expected{{"1 " + tone, 1.0f}, {"0 " + tone, 0.6f}, {"6 " + tone, 0.2f}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ringing[i].clip, expected[i].first);
        EXPECT_NEAR(ringing[i].volume, expected[i].second, 1e-5f);
    }
}

// A tone a bank lacks is logged; the other instruments still sound it, and nothing breaks.
TEST_F(MusicBubbles, AToneMissingFromABankIsLoggedAndTheOtherInstrumentsStillPlayIt) {
    Open({Bank(Kind::Xilophone), Bank(Kind::Piano, {Tone(Note::B, 4)})}, 3);
    Game()->PlayNote(2);
    EXPECT_EQ(RingingNotes().size(), 1u);
    EXPECT_TRUE(Logs().Contains("has no C4"));
    EXPECT_EQ(Game()->m_CurrentNotes.size(), 2u);
}

// The power of a bubble is capped at m_MaxPower: a higher one is ignored, and the size follows
// the power kept.
TEST(MusicBubblePower, AboveTheMaximumThePowerAndTheSizeStayAsTheyWere) {
    struct Case {
        int start, asked, power;
        float scale;
    };
    for (const Case c :
         {Case{0, 1, 1, 1.33f}, Case{1, 2, 2, 1.66f}, Case{2, 3, 3, 1.99f}, Case{3, 4, 3, 1.99f}, Case{0, 4, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.start << " then " << c.asked);
        MusicBubble bubble;
        if (c.start > 0) bubble.SetPower(c.start);
        bubble.SetPower(c.asked);
        EXPECT_EQ(bubble.Power(), c.power);
        EXPECT_NEAR(bubble.m_Scale.x, c.scale, 1e-5f);
        EXPECT_NEAR(bubble.m_Scale.y, c.scale, 1e-5f);
    }
}

// With four banks the count reaches 4, past the bubbles' maximum of 3: bubbles released then keep
// the power they had, so none is above 3 and a fresh one stays at 1.
TEST_F(MusicBubbles, MoreBanksThanTheMaximumPowerLeaveNewBubblesAtThePowerTheyHad) {
    Open({Bank(Kind::Xilophone), Bank(Kind::Piano), Bank(Kind::Bells), Bank(Kind::Flute)}, 40);
    for (int i = 0; i < 30; ++i) Game()->PlayNote(1);
    ASSERT_EQ(Game()->m_CountPlayingInstrument, 4);
    StepFrames(9, ZelqTest::FRAME);  // the first release, after a second
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 4u);
    for (auto* b : flying) EXPECT_EQ(b->Power(), 1);
}

// The bubbles' own voice cap lets 15 ring and stops the oldest beyond 15 before a note starts;
// the keys' helper stops the first 15 once 15 or more ring.
TEST_F(MusicBubbles, TheVoiceCapsOfTheBubblesAndOfTheKeys) {
    Open({Bank(Kind::Xilophone)}, 40);
    struct Case {
        bool bubble;  // a pop, or a key's helper
        int ringing, after;
    };
    const auto clip = MusicTest::NoteClip("other", 30);
    auto* helper = Engine::GameObject::Create("Key")->AddComponent<MusicalInstruments::AudioHelper>();
    helper->AudioClip = MusicTest::NoteClip("key", 30);
    helper->m_IsOverlaySounds = true;
    for (const Case c : {Case{true, 14, 15}, Case{true, 15, 16}, Case{true, 17, 16}, Case{false, 14, 15}, Case{false, 15, 1},
                         Case{false, 17, 3}}) {
        SCOPED_TRACE(testing::Message() << (c.bubble ? "bubble" : "key") << " with " << c.ringing << " ringing");
        for (int i = 0; i < c.ringing; ++i) {
            auto request = Zelq::Audio::AudioControllerBase::Play(clip);
            Zelq::AudioHandlerExtensions::SetGroup(request, Zelq::StreamGroup::MUSIC_INSTRUMENTS).Play();
        }
        ASSERT_EQ(static_cast<int>(RingingNotes().size()), c.ringing);
        if (c.bubble) {
            Game()->PlayNote(1);
        } else {
            helper->Play();
        }
        EXPECT_EQ(static_cast<int>(RingingNotes().size()), c.after);
        Zelq::AudioController::Release(Zelq::StreamGroup::MUSIC_INSTRUMENTS);
        StepFrames(1, ZelqTest::FRAME);
    }
}

// A melody of one note: the first pop plays it and ends the game; two seconds later the overlay
// shows, leading to the games menu.
TEST_F(MusicBubbles, AOneNoteMelodyEndsAtTheFirstPopAndTheOverlayFollowsTwoSecondsLater) {
    Open({Bank(Kind::Xilophone)}, 1);
    PopOne();
    EXPECT_TRUE(Game()->IsEnded());
    EXPECT_EQ(RingingNotes().size(), 1u);
    StepFrames(15, ZelqTest::FRAME);
    EXPECT_FALSE(Congratulation::IsShown());
    StepFrames(2, ZelqTest::FRAME);
    EXPECT_TRUE(Congratulation::IsShown());
}

// Four bubbles a second; taps during the 0.75 s grow-in do nothing; after the end no bubble is
// released and one in flight can no longer be popped but drifts on.
TEST_F(MusicBubbles, BubblesComeFourASecondGrowInDeafAndAfterTheEndDriftOnUnpoppable) {
    Open({Bank(Kind::Xilophone)}, 5);
    StepFrames(7, ZelqTest::FRAME);
    EXPECT_TRUE(Flying().empty()) << "the first release comes after a second";
    StepFrames(1, ZelqTest::FRAME);
    auto flying = Flying();
    ASSERT_EQ(flying.size(), 4u);
    MusicBubble* young = flying.front();
    young->OnClick();
    EXPECT_EQ(Game()->m_CurrentNotes.size(), 5u) << "still growing in";
    StepFrames(7, ZelqTest::FRAME);
    ASSERT_TRUE(young->m_IsMove);
    young->OnClick();
    EXPECT_EQ(Game()->m_CurrentNotes.size(), 4u);
    EXPECT_FALSE(young->gameObject()->activeSelf()) << "popped bubbles go back to the pool";

    for (int i = 0; i < 4; ++i) Game()->PlayNote(1);
    ASSERT_TRUE(Game()->IsEnded());
    flying = Flying();
    ASSERT_FALSE(flying.empty());
    MusicBubble* late = flying.front();
    const float before = late->transform()->position().y;
    late->OnClick();
    StepFrames(1, ZelqTest::FRAME);
    EXPECT_TRUE(late->gameObject()->activeSelf());
    EXPECT_GT(late->transform()->position().y, before) << "it drifts on";
    const size_t count = Flying().size();
    StepFrames(16, ZelqTest::FRAME);
    EXPECT_LE(Flying().size(), count) << "no more releases";
}

// Bubbles that rise out of the emitter's area are free again; when every bubble of the pool is out
// a release is skipped with one warning.
TEST_F(MusicBubbles, BubblesLeavingTheAreaAreFreedAndAnEmptyPoolSkipsReleases) {
    Open({Bank(Kind::Xilophone)}, 20, 6);
    StepFrames(17, ZelqTest::FRAME);  // two releases: four, then the last two of the pool
    EXPECT_EQ(Flying().size(), 6u);
    EXPECT_TRUE(Logs().Contains("all 6 bubbles are out"));
    // They rise at 1 to 2 times a speed that settles to 1: out of a 20-unit area within seconds.
    ASSERT_TRUE(StepUntil([&] { return Flying().size() < 6; }, 400, ZelqTest::FRAME));
    for (auto& ref : Emitter()->m_PoolMusicBubbles)
        if (auto* b = ref.Get(); b && !b->gameObject()->activeSelf()) {
            EXPECT_FALSE(b->IsActive());
            EXPECT_EQ(b->transform()->parent(), Emitter()->transform()) << "back under the emitter";
        }
}

}  // namespace

namespace {
using MusicBubbleGame::MusicBubbleSpawner;
using MusicBubbleGame::MusicBubbleWithSomething;
using MusicBubbleGame::SomethingInBubble;

Engine::SpriteRenderer* Sprite(Engine::Transform* parent, int order) {
    auto* sr = Engine::GameObject::Create("Sprite", parent)->AddComponent<Engine::SpriteRenderer>();
    sr->sortingOrder = order;
    return sr;
}

// An object's pictures are kept highest first; a new order moves the top one there and the others
// keep their distances below it. The object hides until its bubble shows it.
TEST_F(MusicBubbles, AnObjectInABubbleKeepsItsPicturesOrderBelowItsTop) {
    SomethingInBubble* something = nullptr;
    {
        Engine::BuildScope scope;
        auto* go = Engine::GameObject::Create("Something");
        something = go->AddComponent<SomethingInBubble>();
        for (int order : {3, 7, 5}) something->m_Sprites.emplace_back(Sprite(go->transform(), order));
    }
    EXPECT_FALSE(something->gameObject()->activeSelf());
    something->SetSortingOrder(20);
    std::vector<int> orders;
    for (auto& ref : something->m_Sprites) orders.push_back(ref.Get()->sortingOrder);
    EXPECT_EQ(orders, (std::vector<int>{20, 18, 16}));
}

// With chance 1 a growing bubble shows one of its objects instead of its note, with chance 0 its
// note; one without objects shows its note and says so.
TEST_F(MusicBubbles, ABubbleWithObjectsShowsOneInsteadOfItsNoteByChance) {
    struct Case {
        float chance;
        int objects;
        bool objectShown;
    };
    for (const Case c : {Case{1, 3, true}, Case{0, 3, false}, Case{1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << ", " << c.objects << " objects");
        MusicBubbleWithSomething* bubble = nullptr;
        {
            Engine::BuildScope scope;
            auto* go = Engine::GameObject::Create("Bubble");
            bubble = go->AddComponent<MusicBubbleWithSomething>();
            bubble->m_NoteSpriteRenderer = Sprite(go->transform(), 0);
            bubble->m_SpawnChanse = c.chance;
            for (int i = 0; i < c.objects; ++i) {
                auto* thing = Engine::GameObject::Create("Thing", go->transform())->AddComponent<SomethingInBubble>();
                thing->m_Sprites.emplace_back(Sprite(thing->transform(), 4));
                bubble->m_Somethings.emplace_back(thing);
            }
        }
        bubble->Move(true);
        int shown = 0;
        for (auto& ref : bubble->m_Somethings) shown += ref.Get()->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.objectShown ? 1 : 0);
        EXPECT_EQ(bubble->m_NoteSpriteRenderer.Get()->enabled(), !c.objectShown);
        if (c.objectShown) {
            bubble->SetOrderInLayer(30);
            auto* current = bubble->m_Somethings[static_cast<size_t>(bubble->m_CurrentIndexSomethings)].Get();
            EXPECT_EQ(current->m_Sprites.front().Get()->sortingOrder, 30);
        }
        if (c.objects == 0) {
            EXPECT_TRUE(Logs().Contains("nothing to carry"));
        }
    }
}

class BeatBubbles : public MusicBubbles {
protected:
    MusicBubbleSpawner* MakeSpawner(int pool) {
        Engine::BuildScope scope;
        auto* go = Engine::GameObject::Create("Beat Spawner");
        auto* source = go->AddComponent<Engine::AudioSource>();
        source->SetClip(MusicTest::NoteClip("tune", 60));
        auto* spawner = go->AddComponent<MusicBubbleSpawner>();
        spawner->m_AudioSource = source;
        spawner->m_MusicBubblePrefab = BUBBLE;
        spawner->m_CountMusicBubblesInPool = pool;
        auto* spawn = Engine::GameObject::Create("Spawn");
        spawn->transform()->SetPosition({1, -3, 0});
        spawner->m_MusicBubbleSpawnPositions.emplace_back(spawn->transform());
        return spawner;
    }
    static float Pitch(MusicBubbleSpawner* s) { return s->m_AudioSource.Get()->pitch(); }
};

// The tune's pitch follows its volume from 0.9 at half volume to 1 at full; a beat releases
// 10 x strength x volume + 1 bubbles; a pop turns the tune up by 0.1 (never above 1), and 1.5 s
// after it the volume sinks by 0.001 every 0.01 s.
TEST_F(BeatBubbles, BeatsReleaseBubblesAndPopsTurnTheTuneUpUntilItSinksAgain) {
    MusicBubbleSpawner* spawner = MakeSpawner(10);
    EXPECT_FLOAT_EQ(spawner->m_CurrentVolume, 1);
    EXPECT_NEAR(Pitch(spawner), 1, 1e-5f);
    spawner->m_CurrentVolume = 0.5f;
    spawner->SetVolume(0.5f);
    EXPECT_NEAR(Pitch(spawner), 0.9f, 1e-5f);
    spawner->m_CurrentVolume = 1;

    spawner->BeatDetected(0.3f);
    EXPECT_EQ(spawner->m_CountSpawnPerSeconds, 4);
    EXPECT_EQ(spawner->m_PoolMusicBubbles.size(), 6u);
    spawner->BeatDetected(0.9f);  // ten wanted, six free
    EXPECT_TRUE(spawner->m_PoolMusicBubbles.empty());
    EXPECT_TRUE(Logs().Contains("every beat bubble is out"));

    StepFrames(8, ZelqTest::FRAME);  // grown in
    std::vector<MusicBubble*> flying;
    auto* spawn = spawner->m_MusicBubbleSpawnPositions.front().Get();
    for (int i = 0; i < spawn->childCount(); ++i)
        if (auto* b = spawn->GetChild(i)->GetComponent<MusicBubble>(); b && b->gameObject()->activeSelf()) flying.push_back(b);
    ASSERT_EQ(flying.size(), 10u);
    spawner->m_CurrentVolume = 0.7f;
    flying[0]->OnClick();
    EXPECT_NEAR(spawner->m_CurrentVolume, 0.8f, 1e-5f);
    EXPECT_EQ(spawner->m_PoolMusicBubbles.size(), 1u) << "back in the free list, once";
    flying[1]->OnClick();
    flying[2]->OnClick();
    flying[3]->OnClick();
    EXPECT_FLOAT_EQ(spawner->m_CurrentVolume, 1) << "kept within 0..1";
    StepFrames(11, ZelqTest::FRAME);  // 1.375 s
    EXPECT_FLOAT_EQ(spawner->m_CurrentVolume, 1);
    StepFrames(4, ZelqTest::FRAME);  // 1.875 s
    EXPECT_LT(spawner->m_CurrentVolume, 1);
    EXPECT_GT(spawner->m_CurrentVolume, 0.99f);
}

}  // namespace
