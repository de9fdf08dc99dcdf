// The jigsaw scene's play: the cut laid out on the board, holder batches, snapping, the idle hint
// and the one end, on a small scene built here (a 528 x 396 picture, 100 pixels per unit).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "games/puzzle/GrayscaleSprite.h"
#include "games/puzzle/PuzzleController.h"
#include "games/puzzle/PuzzleGameCore.h"
#include "games/puzzle/PuzzlePart.h"
#include "games/puzzle/PuzzlePlayManager.h"
#include "games/GamesTest.h"
#include "shell/particles/ParticleEffect.h"
#include "shell/playkit/drag/DragNDrop2D.h"

using Engine::Vector3;

namespace {

// At 100 pixels per unit the picture covers 5.28 x 3.96 units. The tests below work their expected
// cell corners out from these two numbers.
constexpr int PICTURE_W = 528, PICTURE_H = 396;
constexpr const char* PIECE_TEMPLATE = "Tests/PuzzlePart";

// A picture with a different colour in each quarter, so pieces show where they came from.
std::shared_ptr<Engine::Texture2D> Picture() {
    // The split is at x = 264 and y = 198. In every quarter red differs from green (250 or 20
    // against 200 or 40), which is what lets a later test tell the coloured picture from the grey
    // one by a single pixel.
    Engine::Image img(PICTURE_W, PICTURE_H);
    for (int y = 0; y < PICTURE_H; ++y)
        for (int x = 0; x < PICTURE_W; ++x)
            img.At(x, y) = {static_cast<uint8_t>(x < PICTURE_W / 2 ? 250 : 20),
                            static_cast<uint8_t>(y < PICTURE_H / 2 ? 200 : 40), 90, 255};
    return Engine::Texture2D::Create(std::move(img));
}

// Draws the knob shape as alpha only: a disc of radius 15 centred on (30, 24), joined to row 0 by
// a neck 18 pixels wide (x = 21 to 38). The image starts fully transparent, so whatever lies
// outside the shape stays at alpha 0.
std::shared_ptr<Engine::Texture2D> Knob() {
    Engine::Image img(60, 40, {0, 0, 0, 0});
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if (std::hypot(x + 0.5f - 30, y + 0.5f - 24) < 15 || (std::abs(x + 0.5f - 30) < 9 && y < 24)) img.At(x, y).a = 255;
    return Engine::Texture2D::Create(std::move(img));
}

// The piece template, wired as the scene's is.
Engine::GameObject* BuildPiece(Engine::Transform* parent) {
    // The order of the listeners follows one drag: its beginning raises the piece and scales it,
    // lifting the finger tests for home, and the end of the drag restores the sorting order. Tests
    // that call CheckRightPosition directly skip the first and last of these, so they must call
    // ChangeLayer or set the scale themselves when that matters.
    auto* go = Engine::GameObject::Create("PuzzlePart", parent);
    go->AddComponent<Engine::SpriteRenderer>()->sortingOrder = 10;
    auto* drag = go->AddComponent<PlayIC::DragNDrop2D>();
    // A straight line over 0.25 s keeps the glide short and predictable. One Step is an eighth of
    // a second, so the Step(6) used after a batch appears gives it 0.75 s.
    drag->m_MovementAnimation.Curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    drag->m_MovementAnimation.Duration = 0.25f;
    auto* part = go->AddComponent<PuzzlePart>();
    drag->OnBeginDrag.AddListener([part](PlayIC::DragNDrop2D*) {
        part->ChangeLayer();
        part->Scaling();
    });
    drag->OnPointerUpEvent.AddListener([part](PlayIC::DragNDrop2D*) { part->CheckRightPosition(); });
    drag->OnEndDrag.AddListener([part](PlayIC::DragNDrop2D*) { part->SetDefaultSortingOrder(); });
    return go;
}

// Builds a small jigsaw scene for each test and keeps raw pointers to its cutter and game. Those
// pointers are filled in by Build, so they are null before Open, and every later Open points them
// at the new scene's objects.
class Jigsaw : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        for (const char* s : {"puzzle 1", "puzzle 2", "puzzle 3", "bubble win"}) Clip(s, 0.25f);
        Clip("vn_qiv-36", 1.0f, true);
        Clip("cat voice", 1.0f, true);
        // The template has to be registered before Open, because Build instantiates it by this
        // name to make the cutter's prefab.
        Engine::Resources::RegisterTemplate(PIECE_TEMPLATE, BuildPiece);
        // A fixed seed makes the random choices come out the same on every run.
        Engine::Random::InitState(5);
    }
    void Open() {
        OpenScene("Puzzle", [this] { Build(); });
        Step();  // the game starts and cuts
    }
    void Build() {
        auto* boardObject = Engine::GameObject::Create("Board");
        // Centred at x = -3, the 5.28 wide picture spans -5.64 to -0.36, which leaves the right
        // side free for the holders. The cutter below stands at the same point, so the homes of
        // the pieces fall on the board.
        boardObject->transform()->SetPosition({-3, 0, 0});
        auto* board = boardObject->AddComponent<Engine::SpriteRenderer>();
        board->sortingOrder = -10;
        boardObject->AddComponent<GrayscaleSprite>()->material.SetFloat(GrayscaleSprite::GRAYSCALE_AMOUNT, 1.0f);
        auto* cutterObject = Engine::GameObject::Create("Puzzle");
        cutterObject->transform()->SetPosition({-3, 0, 0});
        cutter = cutterObject->AddComponent<PuzzleController>();
        cutter->m_mainPictureSP = board;
        cutter->m_subElement = Knob();
        auto* prefab = Engine::Resources::Instantiate(PIECE_TEMPLATE);
        // The prefab is only a pattern to copy. Inactive, it does not take part in the scene as a
        // piece of its own.
        prefab->SetActive(false);
        cutter->m_puzzlePartPrefab = prefab->GetComponent<PuzzlePart>();
        auto* gameObject = Engine::GameObject::Create("Game");
        game = gameObject->AddComponent<PuzzleGameCore>();
        game->m_currentPuzzle = cutter;
        // The picture is taken when the scene is built, so a test that wants another one, or none,
        // must change scenePicture before it calls Open.
        game->m_puzzleTexture = scenePicture;
        // Three holders are the most that any size tested here uses at once; a 2 x 2 cut fills
        // only two of them. They share one position, since no test compares one slot with another.
        for (int h = 0; h < 3; ++h) {
            auto* slot = Engine::GameObject::Create("Holder " + std::to_string(h));
            slot->transform()->SetPosition({3, 4, 0});
            game->m_puzzlePartsHolders.push_back({slot->transform(), false});
        }
        auto* hide = Engine::GameObject::Create("Hide");
        // x = 30 is far to the right of the board and the holders, so a piece's x alone tells
        // whether it is still hidden.
        hide->transform()->SetPosition({30, 0, 0});
        game->m_puzzleHidePosition = hide->transform();
        auto* splash = Engine::GameObject::Create("Splash")->AddComponent<ParticleEffect>();
        // The effect must not start by itself, because the ending test counts its plays and
        // expects exactly one.
        splash->playOnAwake = false;
        game->m_PazzleSplash = splash;
    }
    // Puts a piece at its home and releases it there.
    void Place(PuzzlePart* piece) {
        // At home the distance is zero, so the check is certain to accept the piece. It runs at
        // once, without a pointer, a drag or a frame in between.
        piece->transform()->SetPosition(piece->NeedPosition());
        piece->CheckRightPosition();
    }
    // Returns a separate list of the pieces in the holders, with empty references left out.
    // Callers walk this snapshot while they place pieces, because each placement changes the
    // game's own list and would upset a loop over it.
    std::vector<PuzzlePart*> Waiting() const {
        std::vector<PuzzlePart*> out;
        for (auto& p : game->m_puzzlePartsOnScene)
            if (p) out.push_back(p.Get());
        return out;
    }
    static int Count(const std::vector<Engine::Ref<PuzzlePart>>& list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& p) { return static_cast<bool>(p); }));
    }

    std::shared_ptr<Engine::Texture2D> scenePicture = Picture();
    PuzzleController* cutter = nullptr;
    PuzzleGameCore* game = nullptr;
};

}  // namespace

TEST_F(Jigsaw, CutsTheHandedPictureIntoPiecesAtTheirCellsOverAGreyBoard) {
    // A second texture with the same pixels as scenePicture. The check further down compares
    // pointers, so it shows that the handed picture was used and not merely one that looks alike.
    auto handed = Picture();
    PuzzlePlayManager::ImageForPuzzles() = handed;
    // Three columns by two rows. The handover values must be in place before Open, as the game
    // reads them when it starts.
    PuzzlePlayManager::Size() = {3, 2};
    PuzzlePlayManager::Voice() = "cat voice";
    Open();
    ASSERT_EQ(cutter->m_puzzleParts.size(), 6u);
    EXPECT_EQ(game->m_Voice, "cat voice");
    EXPECT_EQ(game->m_puzzlesCount, 6);
    EXPECT_EQ(cutter->m_mainPicture, handed);
    // The board's size in units. A cell is 1.76 wide and 1.98 high, so the first corner is (-5.64,
    // 1.98), the next in the row is (-3.88, 1.98), and the second row begins at y = 0.
    const float W = 5.28f, H = 3.96f;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            // Pieces are stored row by row from the top: row 1, column 2 is index 1 * 3 + 2 = 5.
            PuzzlePart* piece = cutter->m_puzzleParts[static_cast<size_t>(i * 3 + j)].Get();
            const Vector3 corner{-3 - W / 2 + static_cast<float>(j) * W / 3, H / 2 - static_cast<float>(i) * H / 2, 0};
            EXPECT_NEAR(piece->NeedPosition().x, corner.x, 1e-4f);
            EXPECT_NEAR(piece->NeedPosition().y, corner.y, 1e-4f);
            const auto margins = piece->PixelsOffset();
            // The body of the mask is 264 pixels both ways, although a cell of this cut is 176 x
            // 198. The margins for the knobs are added on top of that.
            EXPECT_EQ(piece->MaskWidth(), 264 + margins.x + margins.width);
            EXPECT_EQ(piece->MaskHeight(), 264 + margins.y + margins.height);
            // The piece's sprite puts its cell's top-left corner at its position, as the board shows it.
            auto* renderer = piece->m_spriteRenderer.Get();
            ASSERT_TRUE(renderer && renderer->sprite());
            EXPECT_EQ(renderer->sprite()->texture(), piece->Texture());
            // Turns the pivot back into a pixel column of the whole picture. The pivot is a
            // fraction of PictureRect, so fraction times width plus the rect's left edge must give
            // the cell's left edge: 0, 176 or 352.
            EXPECT_NEAR(piece->Pivot.x * static_cast<float>(piece->PictureRect.width) + static_cast<float>(piece->PictureRect.x),
                        static_cast<float>(j) * PICTURE_W / 3.0f, 1e-2f);
            auto* helper = piece->Helper.Get();
            ASSERT_NE(helper, nullptr);
            EXPECT_EQ(helper->gameObject()->name(), "PuzzlePartHelper");
            EXPECT_EQ(helper->sortingOrder, PuzzleController::HELPER_SORTING_ORDER);
            // The helper exists from the start but is fully transparent; it takes on its colour
            // when the piece is picked up.
            EXPECT_EQ(helper->color.a, 0.0f);
            EXPECT_NEAR(helper->transform()->position().x, corner.x, 1e-4f);
            EXPECT_NE(piece->gameObject()->GetComponent<Engine::BoxCollider2D>(), nullptr);
        }
    // The board shows the picture grey until the end.
    auto* board = cutter->m_mainPictureSP.Get();
    auto* grey = board->GetComponent<GrayscaleSprite>();
    // The component keeps the coloured original as its source while the renderer shows another
    // texture, so the original is still there for the ending.
    EXPECT_EQ(grey->Source()->texture(), handed);
    StepFrames(1);
    // In colour this pixel has red 250 and green 200 or 40, so three equal channels can only come
    // from the grey version.
    const Engine::Color32 shown = board->sprite()->texture()->GetPixel(10, 10);
    EXPECT_EQ(shown.r, shown.g);
    EXPECT_EQ(shown.g, shown.b);
}

TEST_F(Jigsaw, WithNothingHandedOverTheSceneCutsItsOwnPictureTwoByTwoWithoutAVoice) {
    Open();
    EXPECT_EQ(cutter->m_mainPicture, scenePicture);
    EXPECT_EQ(cutter->m_puzzleParts.size(), 4u);
    EXPECT_EQ(game->m_Voice, "");
    EXPECT_TRUE(Zelq::AudioController::IsSoundPlaying("vn_qiv-36", Zelq::StreamGroup::VOICE)) << "the opening voice";
}

// The holders take a batch, and the next batch comes only when every piece of the last one is
// placed; the last batch may be smaller.
TEST_F(Jigsaw, HoldersAreFilledABatchAtATime) {
    struct Case {
        int n;
        int holders;
        float scale;
        std::vector<int> batches;
    };
    // The batches add up to n x n. Four pieces in two holders make 2 + 2, nine in three make 3 + 3
    // + 3, and sixteen in three make five full batches and a last one of 1.
    const Case cases[] = {{2, 2, 0.3f, {2, 2}}, {3, 3, 0.3f, {3, 3, 3}}, {4, 3, 1.0f, {3, 3, 3, 3, 3, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + "x" + std::to_string(c.n));
        PuzzlePlayManager::Size() = {c.n, c.n};
        Open();
        EXPECT_EQ(game->m_partHoldersCount, c.holders);
        for (size_t b = 0; b < c.batches.size(); ++b) {
            ASSERT_TRUE(StepUntil([&] { return static_cast<int>(Waiting().size()) == c.batches[b]; }, 20, ShellTest::FRAME));
            Step(6);  // the glide into the holders
            // Taken once per batch, so the loops below keep the same pieces while placements empty
            // the game's list.
            const auto batch = Waiting();
            for (PuzzlePart* piece : batch) {
                EXPECT_FLOAT_EQ(piece->transform()->localScale().x, c.scale);
                EXPECT_TRUE(piece->m_dragNDrop2D->Interactable());
            }
            // m_puzzleParts holds the pieces that have not been dealt yet. They must stay at the
            // hide position and refuse dragging until their batch comes.
            for (auto& hidden : game->m_puzzleParts) {
                EXPECT_FALSE(hidden->m_dragNDrop2D->Interactable()) << "a piece out of sight cannot be picked up";
                EXPECT_NEAR(hidden->transform()->position().x, 30, 1e-4f);
            }
            for (size_t k = 0; k < batch.size(); ++k) {
                Place(batch[k]);
                // The last piece of a batch is left out of this check, because placing it is what
                // lets the next batch in.
                if (k + 1 < batch.size()) {
                    EXPECT_EQ(Waiting().size(), batch.size() - k - 1) << "no new piece before the batch is done";
                }
            }
            Step(8);
        }
        EXPECT_EQ(game->m_completePuzzles, c.n * c.n);
        EXPECT_TRUE(game->m_IsEndedGame);
        // Leaves the scene so that the next size starts with a new game, new counters and a new
        // cut.
        Engine::SceneManager::LoadSceneImmediate("MainMenu");
        Step();
    }
}

TEST_F(Jigsaw, APieceReleasedExactlyOnePointFiveFromHomeSnapsAndAtOnePointFiftyOneGoesBack) {
    Open();
    Step(6);
    auto batch = Waiting();
    ASSERT_EQ(batch.size(), 2u);
    PuzzlePart* far = batch[0];
    int raised = 0;
    far->OnRightPosition.AddListener([&](PuzzlePart*) { ++raised; });
    far->transform()->SetPosition(far->NeedPosition() + Vector3{1.51f, 0, 0});
    // A dragged piece is at full size. Setting that by hand makes the later return to 0.3 a real
    // change and not a value that was there all along.
    far->transform()->SetLocalScale({1, 1, 1});
    far->CheckRightPosition();
    EXPECT_FALSE(far->CurrentPosition());
    EXPECT_EQ(raised, 0);
    Step(6);
    EXPECT_FLOAT_EQ(far->transform()->localScale().x, 0.3f) << "back to the holder's size";

    PuzzlePart* near = batch[1];
    near->transform()->SetPosition(near->NeedPosition() + Vector3{1.5f, 0, 0});
    // Raises the piece as a drag would, so that finding order 10 afterwards proves the snap
    // lowered it again.
    near->ChangeLayer();
    near->CheckRightPosition();
    EXPECT_TRUE(near->CurrentPosition());
    EXPECT_FALSE(near->m_dragNDrop2D->Interactable());
    EXPECT_EQ(near->SortingLayer(), 10) << "back to its order among the pieces";
    EXPECT_EQ(near->OnRightPosition.Count(), 0) << "cleared once raised";
    EXPECT_EQ(game->m_completePuzzles, 1);
    // Any of the three placing sounds will do, so the test does not depend on which one is chosen.
    const bool placeSound = Zelq::AudioController::IsSoundPlaying("puzzle 1", Zelq::StreamGroup::FX) ||
                            Zelq::AudioController::IsSoundPlaying("puzzle 2", Zelq::StreamGroup::FX) ||
                            Zelq::AudioController::IsSoundPlaying("puzzle 3", Zelq::StreamGroup::FX);
    EXPECT_TRUE(placeSound);
    Step(6);
    EXPECT_NEAR(near->transform()->position().x, near->NeedPosition().x, 1e-4f) << "glided onto its home";
}

TEST_F(Jigsaw, APiecePickedUpShowsItsHomeGreenRidesLeftAboveTheFingerAndGoesBackWhenDroppedAway) {
    Open();
    Step(6);
    PuzzlePart* piece = Waiting().front();
    auto* box = piece->gameObject()->GetComponent<Engine::BoxCollider2D>();
    const Engine::Rect bounds = box->bounds();
    const Vector3 grab{bounds.center().x, bounds.center().y, 0};
    // Remembered before the touch, because the piece has to come back to exactly this place when
    // it is dropped away from home.
    const Vector3 slot = piece->transform()->position();
    Engine::Input::QueuePointerDown(0, Screen(grab));
    Step();
    EXPECT_TRUE(piece->m_dragNDrop2D->IsDragged());
    EXPECT_EQ(piece->Helper->color, PuzzlePart::HELPER_GREEN);
    EXPECT_EQ(piece->SortingLayer(), 100);
    // Every piece rides with the offset of a piece without side knobs: left of and above the finger.
    const float w = 5.28f / 2;
    EXPECT_NEAR(piece->DragOffset().x, -1.6f * w / 1.75f, 1e-4f);
    EXPECT_NEAR(piece->DragOffset().y, 0.5f * w, 1e-4f);
    Step(40);
    EXPECT_NEAR(piece->m_dragNDrop2D->Offset.x, piece->DragOffset().x, 1e-3f);
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, 1.0f) << "full size while dragged";
    // x = -8 is already 2.36 left of the board's edge at -5.64, and the offset carries the piece
    // further left. That is beyond the 1.5 within which it would snap.
    Engine::Input::QueuePointerMove(0, Screen({-8, -2, 0}));
    Step(4);
    Engine::Input::QueuePointerUp(0, Screen({-8, -2, 0}));
    Step(8);
    EXPECT_FALSE(piece->CurrentPosition());
    EXPECT_EQ(piece->Helper->color.a, 0.0f);
    EXPECT_NEAR(piece->transform()->position().x, slot.x, 1e-3f);
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, 0.3f);
    EXPECT_EQ(piece->SortingLayer(), 10);
}

TEST_F(Jigsaw, AfterTenIdleSecondsOnePieceShakesUntilAnyPieceIsTouched) {
    Open();
    Step(6);
    auto shaking = [&] {
        return std::count_if(game->m_puzzlePartsOnScene.begin(), game->m_puzzlePartsOnScene.end(),
                             [](auto& p) { return p->ShakeTween().IsActive(); });
    };
    // With the 0.125 s of Open and the 0.75 s above this makes 9.625 s. The next 12 steps bring it
    // to 11.125 s, past the limit of ten.
    Step(70);  // 8.75 s more, under ten in all
    EXPECT_EQ(shaking(), 0);
    Step(12);
    EXPECT_EQ(shaking(), 1) << "exactly one piece";
    // Another 15 s is longer than a whole idle period, so a timer that restarted by itself would
    // have set off a second piece by now.
    Step(120);
    EXPECT_EQ(shaking(), 1) << "the hint does not repeat until a piece is touched";
    // The last waiting piece is touched whether or not it is the one that shakes, because a touch
    // on any of them must end the hint and refill the timer.
    game->m_puzzlePartsOnScene.back()->OnPointerDownEvent.Invoke();
    EXPECT_EQ(shaking(), 0);
    EXPECT_FLOAT_EQ(game->ActivityManager().TimeLeft(), PuzzleGameCore::IDLE_TIME);
    // With nothing waiting the hint has nothing to shake.
    game->m_puzzlePartsOnScene.clear();
    game->PuzzleHelper();
}

TEST_F(Jigsaw, TheIdleTimerRunsOutOnceAndStaysOutUntilReset) {
    // The timer is driven by hand here, without a scene, so its time moves only by the amounts
    // passed in.
    PuzzleGameCore::PuzzleActivityManager timer;
    EXPECT_FLOAT_EQ(timer.TimeLeft(), PuzzleGameCore::PuzzleActivityManager::m_DefaultTime);
    int over = 0;
    timer.OnActivityOver.AddListener([&] { ++over; });
    // 4.9 s leaves it running and 0.1 s more uses it up. The further 3 s must not raise the event
    // again, which is why the count stays at 1.
    timer.UpdateActivity(4.9f);
    EXPECT_FALSE(timer.IsActivityOver());
    timer.UpdateActivity(0.1f);
    timer.UpdateActivity(3);
    EXPECT_TRUE(timer.IsActivityOver());
    EXPECT_EQ(over, 1);
    timer.ResetActivity();
    EXPECT_FALSE(timer.IsActivityOver());
}

TEST_F(Jigsaw, PlacingTheLastPieceEndsTheGameOnceWithTheColourPictureItsVoiceAndTheOverlay) {
    PuzzlePlayManager::Voice() = "cat voice";
    Open();
    // Two batches of two make up the 2 x 2 cut. The wait before each one gives the holders time to
    // fill, as Waiting would otherwise return too few pieces.
    for (int batch = 0; batch < 2; ++batch) {
        Step(6);
        for (PuzzlePart* piece : Waiting()) Place(piece);
    }
    EXPECT_TRUE(game->m_IsEndedGame);
    // More placements and a call to end again change nothing.
    game->CheckGameComplete(cutter->m_puzzleParts.front().Get());
    // Both calls repeat work that is already done. The count staying at 4 here, and the splash
    // count staying at 1 later, show that the end is guarded against a second run.
    game->CompleteGame();
    EXPECT_EQ(game->m_completePuzzles, 4);
    auto* board = cutter->m_mainPictureSP.Get();
    // 0.75 s later the picture comes to the front.
    Step(5);
    EXPECT_NE(board->sortingOrder, PuzzleController::FINAL_SORTING_ORDER);
    Step();
    EXPECT_EQ(board->sortingOrder, PuzzleController::FINAL_SORTING_ORDER);
    EXPECT_TRUE(Zelq::AudioController::IsSoundPlaying("bubble win", Zelq::StreamGroup::FX));
    EXPECT_TRUE(Zelq::AudioController::IsSoundPlaying("cat voice", Zelq::StreamGroup::VOICE));
    EXPECT_EQ(game->m_PazzleSplash->playCount(), 1);
    Step(2);
    EXPECT_GT(board->transform()->localScale().x, 1.0f) << "the picture bounces";
    EXPECT_EQ(board->sprite()->texture(), cutter->m_mainPicture) << "in full colour";
    Step(8);  // the voice (1 s) is still speaking
    EXPECT_FALSE(Congratulation::IsShown());
    ASSERT_TRUE(StepUntil([] { return Congratulation::IsShown(); }, 20, ShellTest::FRAME));
    EXPECT_FLOAT_EQ(board->transform()->localScale().x, 1.0f);
    EXPECT_EQ(game->m_PazzleSplash->playCount(), 1) << "one end";
    EXPECT_EQ(Congratulation::Instance()->m_OKButton->safeTarget, "FunGamesMenu");
    Congratulation::Instance()->m_ContinueButton->onClick.Invoke();
    FinishSwitch();
    EXPECT_EQ(ActiveScene(), "PuzzleMenu");
}

TEST_F(Jigsaw, LeavingTheSceneStopsTheOpeningVoiceAndTheTimer) {
    Open();
    ASSERT_TRUE(game->m_VoiceHelp.IsPlaying());
    // A copy of the handle, taken before the game is disabled, so the voice can still be asked
    // about afterwards whatever the game does with its own.
    auto voice = game->m_VoiceHelp;
    game->SetEnabled(false);
    EXPECT_FALSE(voice.IsPlaying());
    // Listeners left behind could call into a game that is no longer running, so both the timer's
    // event and those of the hidden pieces must be empty.
    EXPECT_EQ(game->ActivityManager().OnActivityOver.Count(), 0);
    for (auto& piece : game->m_puzzleParts) EXPECT_EQ(piece->OnPointerDownEvent.Count(), 0);
}

TEST_F(Jigsaw, APictureThatIsMissingOrAnEmptyGridCutsNothing) {
    scenePicture = nullptr;
    Open();
    EXPECT_TRUE(cutter->m_puzzleParts.empty());
    EXPECT_TRUE(Logs().Contains("Puzzle: no picture to cut"));
    // The cutter is called directly with a good picture and zero columns, so only the grid can be
    // the reason for the refusal.
    cutter->InitPuzzle(0, 3, Picture());
    EXPECT_TRUE(Logs().Contains("Puzzle: cannot cut a picture into 0x3 pieces"));
    // 12.5 s is past the idle limit, so the hint does come due with no pieces in the scene.
    Step(100);  // the idle hint finds nothing to shake
}
