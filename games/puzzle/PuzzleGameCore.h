#pragma once
// The jigsaw's game flow: takes what the menu handed over (else the scene's own picture, 2 x 2, no
// voice), has the picture cut, feeds the pieces to at most three holders a batch at a time (the
// next batch only when every piece of the last one is placed), shakes one waiting piece after
// IDLE_TIME seconds without a touch, and ends once: the picture in colour, its voice, then the
// congratulation overlay.
#include <memory>
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Texture2D;
class Transform;
}  // namespace Engine

class ParticleEffect;
class PuzzleController;
class PuzzlePart;

class PuzzleGameCore : public Engine::Component {
public:
    static constexpr float IDLE_TIME = 10.0f;         // seconds without a touch before a piece shakes
    static constexpr int MAX_HOLDERS = 3;             // slots used at most
    static constexpr float SMALL_START_SCALE = 0.3f;  // pieces of grids up to 3 rows wait at this scale
    static constexpr float MOVE_TO_HOLDER_TIME = 0.55f;
    static constexpr const char* OPENING_VOICE = "vn_qiv-36";
    static constexpr const char* WIN_SOUND = "bubble win";

    // A side slot where pieces wait to be picked up.
    struct PuzzlePartHolder {
        Engine::Ref<Engine::Transform> PuzzlePartPosition;
        bool IsUsed = false;
        // The piece goes to the slot at once; its drag home becomes the slot.
        void SetPuzzleToPos(PuzzlePart* piece);
        // The piece glides to the slot; there its drag home becomes the slot and it can be dragged.
        void MovePuzzleToPos(PuzzlePart* piece);
        void ReleasePuzzle() { IsUsed = false; }
    };

    // The idle timer: counts down while the game runs and is over once it reaches 0.
    class PuzzleActivityManager {
    public:
        static constexpr float m_DefaultTime = 5.0f;
        PuzzleActivityManager() : PuzzleActivityManager(m_DefaultTime) {}
        explicit PuzzleActivityManager(float seconds) : m_MaxActivityTime(seconds), m_ActivityTime(seconds) {}
        PuzzleActivityManager(const PuzzleActivityManager&) = delete;  // the event's listeners are this timer's
        PuzzleActivityManager& operator=(const PuzzleActivityManager&) = delete;

        // Counts `seconds` down; raises OnActivityOver once when the time runs out.
        void UpdateActivity(float seconds);
        void ResetActivity() { m_ActivityTime = m_MaxActivityTime; }
        [[nodiscard]] bool IsActivityOver() const { return m_ActivityTime <= 0; }
        [[nodiscard]] float TimeLeft() const { return m_ActivityTime; }
        Engine::Event<> OnActivityOver;

    private:
        float m_MaxActivityTime;
        float m_ActivityTime;
    };

    // ---- Scene data ----
    Engine::Ref<ParticleEffect> m_PazzleSplash;
    std::vector<PuzzlePartHolder> m_puzzlePartsHolders;
    Engine::Ref<Engine::Transform> m_puzzleHidePosition;
    Engine::Ref<PuzzleController> m_currentPuzzle;
    std::shared_ptr<Engine::Texture2D> m_puzzleTexture;  // the scene's own picture

    // ---- State ----
    std::string m_Voice;
    Engine::Vector2Int PuzzleSize{2, 2};
    std::vector<Engine::Ref<PuzzlePart>> m_puzzleParts;         // not yet shown, in play order
    std::vector<Engine::Ref<PuzzlePart>> m_puzzlePartsOnScene;  // waiting in holders
    int m_puzzlesCount = 0;
    int m_partHoldersCount = 0;
    int m_completePuzzles = 0;
    bool m_IsEndedGame = false;
    Zelq::Audio::PlayingSound m_VoiceHelp;

    [[nodiscard]] PuzzleActivityManager& ActivityManager() { return *m_PuzzleActivityManager; }

    void StartPuzzleGame();
    // Shuffles the pieces and fills the holders with the first batch.
    void StartGame();
    // The cut pieces become the waiting list; pressing any of them resets the idle timer.
    void AddPuzzlePartsToList(const std::vector<Engine::Ref<PuzzlePart>>& parts);
    void AddPuzzlePartToList(PuzzlePart* part);
    // The next waiting piece glides to the first free holder; nothing when none waits.
    void GetNewPuzzlePart();
    // A piece was placed: counts it, ends the game after the last, refills an emptied batch.
    void CheckGameComplete(PuzzlePart* part);
    // Marks the game ended and starts the end; a second call does nothing.
    void CompleteGame();
    // The idle hint: one waiting piece shakes.
    void PuzzleHelper();
    // Any piece pressed: the timer starts again and every shake stops.
    void ResetPuzzleActivity();

    [[nodiscard]] bool IsEndStarted() const { return m_EndStarted; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Routine EndRoutine(PuzzleGameCore* self);
    void StartEnd();

    std::unique_ptr<PuzzleActivityManager> m_PuzzleActivityManager;
    Engine::Subscription m_HelperSubscription;
    std::vector<Engine::Subscription> m_PressSubscriptions;
    bool m_EndStarted = false;
};
