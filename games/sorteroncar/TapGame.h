#pragma once
// The fruit-picking tractor: three of the nine fruit kinds are wanted, five of each. Trees scroll
// past carrying three fruits each, one or two of them wanted; the child taps a fruit once for each
// leaf on it and once more to pick it. Wanted fruit flies into its basket and lights a star; the
// rest drops. With every basket full the congratulation overlay shows.
//
// `Spawned` of a wanted kind counts its fruits on trees or picked, and never passes the wanted
// count, so a kind never shows more fruit than the child needs; fruit left on a tree that leaves
// the view is counted off again.
#include <map>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "games/sorteroncar/Car.h"
#include "shell/pool/Pool.h"

namespace Engine {
class Animator;
class Camera;
class SpriteRenderer;
}  // namespace Engine

namespace SorterOnCar {

class Tree;
class TreeMovement;

class TapGame : public Engine::Component {
public:
    static constexpr const char* SITANIM = "Sit";
    static constexpr float INTRO_ZOOM = 4;  // seconds of the opening zoom onto the target sprite
    static constexpr float ZOOM_BACK = 3;   // seconds of the zoom back out

    // ---- Scene data ----
    Engine::Ref<Engine::Animator> m_DorloAnimator;
    int m_FruitsTypes = 3;      // wanted kinds
    int m_FruitsCount = 5;      // fruits wanted of each
    int m_ItemsOnEverTree = 3;  // fruits a tree
    Engine::Ref<Car> m_Car;
    Engine::Ref<TreeMovement> m_TreeMovement;
    std::vector<Engine::Ref<Tree>> m_TreeForSpawn;
    std::vector<Engine::Ref<FruitTapItem>> m_Prefabs;  // one template a kind (kept inactive)
    Engine::Ref<Engine::Camera> m_MainCamera;
    Engine::Ref<Engine::SpriteRenderer> m_TargetSprite;  // what the opening zoom fits across the screen

    [[nodiscard]] const std::vector<NeedItem>& NeedItems() const { return m_NeedItems; }
    [[nodiscard]] const std::vector<FruitType>& DontNeedTypes() const { return m_DontNeedTypes; }
    [[nodiscard]] bool IsOver() const;

    // Called by the intro: the screen fades, the camera comes to the middle, the tractor starts.
    void StartGame();
    // Called by the intro: the camera goes back to where it started.
    void MoveCameraToNextPart();
    // Fills `tree` anew with the fruits GetItemsForTree picks.
    void SetTree(Tree* tree);
    std::vector<FruitTapItem*> GetItemsForTree();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitGame();
    // The camera's zoom and position to these over `seconds`, both eased in and out.
    void MoveCamera(float orthographicSize, Engine::Vector3 position, float seconds);
    FruitTapItem* TakeFruit(FruitType type);
    void OnReplaced(Tree* tree);
    void OnCollect(FruitTapItem* item);
    void OnMoveComplete(FruitTapItem* item);
    NeedItem* Need(FruitType type);

    std::vector<NeedItem> m_NeedItems;
    std::map<FruitType, PlayIC::Pool<FruitTapItem>> m_Pools;
    std::vector<FruitType> m_DontNeedTypes;
    Zelq::Audio::PlayingSound m_BGMusic, m_TractorSound;
    float m_StartOrtho = 5;
    Engine::Vector3 m_CameraStartPosition{};
    Engine::Sequence m_CameraSequence;
};

// The opening of the scene as a timeline: at m_StartGameAt the game's StartGame, at
// m_MoveCameraAt its MoveCameraToNextPart (seconds of game time from the scene's start).
class TractorIntro : public Engine::Component {
public:
    Engine::Ref<TapGame> m_Game;
    float m_StartGameAt = 4.2f;
    float m_MoveCameraAt = 5.2f;

    void Start() override;
};

}  // namespace SorterOnCar
