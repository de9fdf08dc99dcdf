/*
 * Runs a round of fruit picking, from choosing the wanted kinds to the congratulation at the end.
 * InitGame draws the kinds, fills one pool for each prefab's kind and hangs fruits on the starting
 * trees; after that the game only reacts to events. A replaced tree gives back its unpicked fruits
 * to the count and is refilled, a picked fruit is sent to a basket or dropped, and an arrival
 * lowers the count still wanted. The need items are the shared state: Spawned limits what trees
 * may offer, while Count decides when the round is over.
 */
#include "games/sorteroncar/TapGame.h"

#include <algorithm>

#include "audio/core/AudioControllerBase.h"
#include "audio/game/AudioController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/utils/Utils.h"
#include "games/sorteroncar/Tree.h"
#include "shell/camera/CameraFitSprite.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "shell/extensions/Extensions.h"

namespace SorterOnCar {

namespace {
using FruitListener = Engine::Delegate<FruitTapItem*>;
using TreeListener = Engine::Delegate<Tree*>;
}  // namespace

// The pointer leads into m_NeedItems, so it holds only until InitGame fills that list again. Null
// means the kind is not wanted.
NeedItem* TapGame::Need(FruitType type) {
    auto it = std::find_if(m_NeedItems.begin(), m_NeedItems.end(), [type](const NeedItem& n) { return n.FruitType == type; });
    return it == m_NeedItems.end() ? nullptr : &*it;
}

bool TapGame::IsOver() const {
    // all_of is true for an empty list, so without the first test a game not yet set up would
    // count as won.
    return !m_NeedItems.empty() &&
           std::all_of(m_NeedItems.begin(), m_NeedItems.end(), [](const NeedItem& n) { return n.Count == 0; });
}

void TapGame::Start() { InitGame(); }

void TapGame::InitGame() {
    std::vector<FruitType> types;
    for (int t = 0; t < FruitTapItem::TYPE_COUNT; ++t) types.push_back(static_cast<FruitType>(t));
    Zelq::Utils::ShuffleThis(types);
    m_NeedItems.clear();
    // Taking the front of a shuffled list of distinct kinds keeps any kind from being wanted
    // twice.
    for (int i = 0; i < m_FruitsTypes && i < static_cast<int>(types.size()); ++i)
        m_NeedItems.push_back({.FruitType = types[static_cast<size_t>(i)], .Count = m_FruitsCount, .Spawned = 0});

    if (auto* car = m_Car.Get()) car->Init(m_NeedItems);

    m_DontNeedTypes.clear();
    for (int t = 0; t < FruitTapItem::TYPE_COUNT; ++t)
        if (!Need(static_cast<FruitType>(t))) m_DontNeedTypes.push_back(static_cast<FruitType>(t));

    // Needs, unwanted kinds and pools must all be ready before the trees are filled below, since
    // GetItemsForTree draws on all three.
    m_Pools.clear();
    for (auto& ref : m_Prefabs)
        if (auto* prefab = ref.Get()) {
            auto& pool = m_Pools[prefab->Type];
            // The game object is switched off directly, because the fruit's own SetActive(false)
            // would take half a second to pop it out.
            pool.InstantiateObjects(prefab, m_FruitsCount, [](FruitTapItem* fruit) { fruit->gameObject()->SetActive(false); });
            pool.SetAutoCreation(true);
        }

    for (auto& ref : m_TreeForSpawn) SetTree(ref.Get());

    if (auto* animator = m_DorloAnimator.Get()) animator->SetBool(SITANIM, true);

    auto* camera = m_MainCamera.Get();
    if (!camera) return;
    // Saved before the zoom starts, as MoveCameraToNextPart returns to exactly these values.
    m_StartOrtho = camera->orthographicSize;
    m_CameraStartPosition = camera->transform()->position();
    auto* target = m_TargetSprite.Get();
    if (!target) return;
    const float size = PlayIC::CameraFitSprite::GetTargetOrthoSize(target, PlayIC::CameraFitSprite::FitType::Horizontal);
    const Engine::Vector3 at = target->transform()->position();
    // The camera keeps its own z, so it only slides in the plane of the picture.
    MoveCamera(size, {at.x, at.y, m_CameraStartPosition.z}, INTRO_ZOOM);
}

void TapGame::OnEnable() {
    if (auto* rows = m_TreeMovement.Get()) rows->Replaced.AddListener(TreeListener::Bind(this, &TapGame::OnReplaced));
    FruitTapItem::OnCollect().AddListener(FruitListener::Bind(this, &TapGame::OnCollect));
    FruitTapItem::OnMoveComplete().AddListener(FruitListener::Bind(this, &TapGame::OnMoveComplete));
    // The handle is kept so that OnDisable can stop the sound.
    m_BGMusic = Zelq::AudioController::PlaySound("Garden", Zelq::StreamGroup::FX, 0.5f, false);
}

void TapGame::OnDisable() {
    if (auto* rows = m_TreeMovement.Get()) rows->Replaced.RemoveListener(TreeListener::Bind(this, &TapGame::OnReplaced));
    FruitTapItem::OnCollect().RemoveListener(FruitListener::Bind(this, &TapGame::OnCollect));
    FruitTapItem::OnMoveComplete().RemoveListener(FruitListener::Bind(this, &TapGame::OnMoveComplete));
    if (m_BGMusic.IsPlaying()) m_BGMusic.Stop();
    if (m_TractorSound.IsPlaying()) m_TractorSound.Stop();
    TweenUtils::KillIfValid(m_CameraSequence);
}

void TapGame::StartGame() {
    // The transition may call back after this object is gone, so it holds a Ref and checks it
    // instead of using this.
    Engine::Ref<TapGame> self = this;
    Zelq::SceneManagement::SceneLoaderBase::SimulateTransition(
        Engine::Action([self] {
            auto* game = self.Get();
            if (!game) return;
            if (auto* camera = game->m_MainCamera.Get()) {
                const Engine::Vector3 p = camera->transform()->position();
                camera->transform()->SetPosition({0, 0, p.z});
            }
            game->m_TractorSound = Zelq::AudioController::PlaySound("Tractor", Zelq::StreamGroup::FX, 1.0f, true);
            Zelq::Audio::AudioControllerBase::PlayVoice("vn_qiv-52", 1.0f, false);
        }),
        Engine::Action{}, -1.0f);
}

void TapGame::MoveCameraToNextPart() { MoveCamera(m_StartOrtho, m_CameraStartPosition, ZOOM_BACK); }

void TapGame::MoveCamera(float orthographicSize, Engine::Vector3 position, float seconds) {
    auto* camera = m_MainCamera.Get();
    if (!camera) return;
    Engine::Ref<Engine::Camera> cam = camera;
    // An earlier move still running would go on writing the same zoom and position as the new one.
    TweenUtils::KillIfValid(m_CameraSequence);
    m_CameraSequence = Engine::Sequence::Create();
    m_CameraSequence.SetTarget(camera->gameObject());
    // The zoom is appended and the move joined to it, so both run side by side and end together.
    m_CameraSequence
        .Append(Engine::Tween::To<float>([cam] { return cam ? cam->orthographicSize : 0.0f; },
                                         [cam](float v) {
                                             if (cam) cam->orthographicSize = v;
                                         },
                                         orthographicSize, seconds, camera->gameObject())
                    .SetEase(Engine::Ease::InOutQuad))
        .Join(Engine::Tween::Move(camera->transform(), {.to = position, .duration = seconds, .ease = Engine::Ease::InOutQuad}));
}

// Null when no prefab of this kind was given. The pool is asked for an inactive fruit, so callers
// must activate what they get before asking again, or the same one could come back.
FruitTapItem* TapGame::TakeFruit(FruitType type) {
    auto it = m_Pools.find(type);
    if (it == m_Pools.end()) return nullptr;
    return it->second.GetObject(PlayIC::PoolObjecState::NotActive);
}

std::vector<FruitTapItem*> TapGame::GetItemsForTree() {
    std::vector<FruitTapItem*> items;
    const auto prepare = [&items](FruitTapItem* fruit) {
        if (!fruit) return;
        // A pooled fruit may have been put away half tapped or with clicks off, so its tap state
        // is set anew before it is shown.
        fruit->ResetTapCounter();
        // The upper bound is exclusive: 1 to 3 taps, which means 0 to 2 leaves.
        fruit->SetTapCount(Engine::Random::Range(1, 4));
        fruit->SetClick(true);
        fruit->SetActive(true);
        items.push_back(fruit);
    };
    // The limit is drawn again each round. With three kinds open r is 1 or 2, so the first round
    // always adds a fruit, the second does so only when r is 2, and a third never runs. With one
    // or two kinds open exactly one wanted fruit is added, and with none open the loop ends at
    // once.
    for (int i = 0;; ++i) {
        // Rebuilt each round because the fruit just added may have used up its kind. The pointers
        // stay valid as m_NeedItems does not change size here.
        std::vector<NeedItem*> open;
        for (auto& need : m_NeedItems)
            if (need.Spawned < m_FruitsCount) open.push_back(&need);
        const int r = Engine::Random::Range(1, static_cast<int>(open.size()));
        if (i >= std::max(r, 1) || open.empty()) break;
        NeedItem* need = open[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(open.size())))];
        FruitTapItem* fruit = TakeFruit(need->FruitType);
        if (!fruit) break;
        // Counted only once a fruit was really obtained, so an empty-handed TakeFruit costs the
        // kind nothing.
        ++need->Spawned;
        prepare(fruit);
    }
    // Unwanted kinds fill the remaining places and may repeat: one wanted fruit on a tree of three
    // leaves two to add. Once all wanted fruits are out, the whole tree is filled this way.
    while (static_cast<int>(items.size()) < m_ItemsOnEverTree && !m_DontNeedTypes.empty()) {
        FruitTapItem* fruit = TakeFruit(Zelq::Utils::GetRandomElement(m_DontNeedTypes));
        if (!fruit) break;
        prepare(fruit);
    }
    return items;
}

void TapGame::SetTree(Tree* tree) {
    if (!tree) return;
    // Resetting first makes the tree's old fruits inactive, so the pools can hand them out again
    // for this very tree.
    tree->ResetTree();
    tree->SetItems(GetItemsForTree());
}

void TapGame::OnReplaced(Tree* tree) {
    if (!tree) return;
    // Must run before SetTree, which empties the tree's list. Picked fruits have already left that
    // list, so they stay counted: with 4 spawned and one of them still hanging here, the count
    // goes to 3 and that fruit can be offered again. Unwanted kinds have no need item and are
    // passed over.
    for (auto* fruit : tree->ReturnItems())
        if (NeedItem* need = Need(fruit->Type)) --need->Spawned;
    SetTree(tree);
}

void TapGame::OnCollect(FruitTapItem* item) {
    if (!item) return;
    // Off its tree at once: a tree recycled while the fruit is in the air must not put it away.
    item->transform()->SetParent(nullptr, true);
    Basket* basket = m_Car ? m_Car->GetBasket(item->Type) : nullptr;
    // No basket wants an unwanted kind, so it gets a null target, which makes the fruit drop.
    item->MoveToTarget(basket ? basket->GetItemPosition() : nullptr);
}

void TapGame::OnMoveComplete(FruitTapItem* item) {
    if (!item) return;
    NeedItem* need = Need(item->Type);
    // Keeps Count from going below 0 and the congratulation from being shown again by a late
    // arrival.
    if (!need || need->Count == 0) return;
    --need->Count;
    // The car is told the number arrived, not the number left: with 5 wanted, the first arrival
    // lowers Count to 4 and passes 1.
    if (auto* car = m_Car.Get()) car->ChangeItemCount(need->FruitType, m_FruitsCount - need->Count);
    if (!IsOver()) return;
    Congratulation::SetSceneOnOKButton(Zelq::Scenes::FunGamesMenu);
    Congratulation::Show();
}

// With the default times the opening zoom of 4 s is over when StartGame comes at 4.2 s, and the
// zoom back runs from 5.2 s to 8.2 s. Moving StartGame before the end of the zoom would let the
// running move overwrite the camera position it sets.
void TractorIntro::Start() {
    Engine::Ref<TapGame> game = m_Game;
    CoroutineExtensions::DelayedCall(this, m_StartGameAt, [game] {
        if (auto* g = game.Get()) g->StartGame();
    });
    CoroutineExtensions::DelayedCall(this, m_MoveCameraAt, [game] {
        if (auto* g = game.Get()) g->MoveCameraToNextPart();
    });
}

}  // namespace SorterOnCar
