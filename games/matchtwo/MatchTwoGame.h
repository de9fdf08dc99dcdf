#pragma once
// The memory pairs game: face-down picture cards in a grid; after a preview of every face the
// child turns two cards at a time and keeps the pairs that match. One visit plays four games of
// 2, 3, 4 and 5 pairs, the cards smaller and the preview longer each time, then the congratulation
// overlay. Each visit takes a decorated location other than the one played last.
//
// Timings (seconds of game time): the preview starts 1.5 after a game starts and lasts
// m_TimeToShow; a mismatch locks every card for 1 and then turns both back; a match takes the
// pair away after 1; the last match ends the game: 1.5 later every card turns face down, 1 after
// that the next game starts (or the overlay shows).
#include <memory>
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class Camera;
class GameObject;
class Sprite;
class Transform;
}  // namespace Engine

namespace MathTwoGames {

class MatchTwoObject;

class MatchTwoGame : public Engine::Component {
public:
    static constexpr const char* LOCATION_SAVE_KEY = "Match_Two_Save_Key";

    // A decorated place to play in (scene data).
    class GameLocation {
    public:
        Engine::Ref<Engine::GameObject> m_LocationBG;  // shown while the location is played
        std::shared_ptr<Engine::Sprite> m_CardLogo;    // the cards' back
        std::vector<std::shared_ptr<Engine::Sprite>> m_Pictures;
        std::string m_Sound;  // heard once when the location is chosen
        [[nodiscard]] Engine::GameObject* LocationBG() const { return m_LocationBG.Get(); }
        [[nodiscard]] const std::shared_ptr<Engine::Sprite>& CardLogo() const { return m_CardLogo; }
        [[nodiscard]] const std::vector<std::shared_ptr<Engine::Sprite>>& Pictures() const { return m_Pictures; }
        [[nodiscard]] const std::string& Sound() const { return m_Sound; }
    };

    // ---- Scene data ----
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::Transform> m_Center;                           // the cards lie under it, centred on it
    Engine::Ref<MatchTwoObject> m_MatchTwoObjectPrefab;                // the card template (kept inactive)
    std::vector<GameLocation> m_GamesLocations;                        // in authored order
    std::vector<std::shared_ptr<Engine::Sprite>> m_PictureBGVariants;  // face backgrounds, one a pair
    int m_MaxCounPairOfCards = 5;  // the most pairs in a game; the pool holds twice as many cards
    float m_OffsetWidth = 1.25f;   // card pitch as a multiple of the card's size
    float m_OffsetHeight = 1.25f;
    int m_CurrentCountPicture = 2;  // pairs in the current game
    float m_Scale = 2.3f;           // the cards' scale in the current game
    float m_TimeToShow = 3;         // seconds of the current game's preview
    int m_GamesCounter = 0;
    int m_GamesForEnd = 4;

    // Chooses a location again and gives the cards its pictures.
    void SelectLocation();

    // ---- State, for the scene's look and for tests ----
    [[nodiscard]] const std::vector<Engine::Ref<MatchTwoObject>>& Pool() const { return m_PoolMatchTwoObjects; }
    [[nodiscard]] const std::vector<Engine::Ref<MatchTwoObject>>& CurrentCards() const { return m_CurrentPoolMatchTwoObjects; }
    [[nodiscard]] MatchTwoObject* CurrentObject() const { return m_CurrentObject.Get(); }
    [[nodiscard]] int Rows() const { return m_XSize; }
    [[nodiscard]] int Columns() const { return m_YSize; }
    [[nodiscard]] int LocationIndex() const { return m_LocationIndex; }

    // Rows and columns for `cards` cards: a = ceil(sqrt(n)), rows n / a, columns a or a + 1.
    struct GridSize {
        int rows = 0, columns = 0;
    };
    [[nodiscard]] static GridSize CalculateSize(int cards);

    void Start() override;
    void OnDisable() override;

private:
    void SelectRandomLocation();
    void SetPictures();
    void StartGame();
    void GenerateLevel();
    void Execute();
    void ClickCell(MatchTwoObject* card);
    void EndGame();
    void ResetGame();

    std::vector<Engine::Ref<MatchTwoObject>> m_PoolMatchTwoObjects;
    std::vector<Engine::Ref<MatchTwoObject>> m_CurrentPoolMatchTwoObjects;
    Engine::Ref<MatchTwoObject> m_CurrentObject;
    int m_XSize = 0;  // rows
    int m_YSize = 0;  // columns
    std::shared_ptr<Engine::Sprite> m_CardLogo;
    std::vector<std::shared_ptr<Engine::Sprite>> m_PictureVariants;
    Engine::Ref<Engine::GameObject> m_CurrentLocationBackground;
    Zelq::Audio::PlayingSound m_Sound;
    Engine::Sequence m_EndGameSequence;
    int m_LocationIndex = -1;
};

}  // namespace MathTwoGames
