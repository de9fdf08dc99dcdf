// The connect-the-dots game: the dots claimed in order and the first one closing the figure, the
// outline up to the vertex nearest the claimed dot, the chain of locations with its visits and its
// saved index, the quest items and the walker's states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/game/AudioController.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "games/GamesTest.h"
#include "games/connectpoints/Character.h"
#include "games/connectpoints/Figure.h"
#include "games/connectpoints/GameController.h"
#include "games/connectpoints/Location.h"
#include "games/connectpoints/LocationSpawner.h"
#include "games/connectpoints/Points.h"
#include "shell/playkit/animation/AnimationKit.h"

namespace {

using ConnectPoints::Figure;
using ConnectPoints::Location;
using ConnectPoints::LocationSpawner;
using ConnectPoints::Outline;
using ConnectPoints::Points::Point;
using Engine::Vector3;
using ZelqTest::FRAME;

// A figure with dots at `corners` (local units) and an outline path; with `animated` the dots pop
// in and the finish plays, otherwise both happen at once.
Figure* BuildFigure(Engine::Transform* parent, const std::vector<Vector3>& corners, std::vector<Vector3> path, bool animated) {
    auto* go = Engine::GameObject::Create("Figure", parent);
    auto* line = go->AddComponent<Engine::LineRenderer>();
    // The path is given in the figure's local units, like the dots, so the line must not read it
    // as world positions.
    line->useWorldSpace = false;
    auto* container = go->AddComponent<ConnectPoints::PointsContainer>();
    for (size_t i = 0; i < corners.size(); ++i) {
        auto* dot = Engine::GameObject::Create("Dot " + std::to_string(i), go->transform());
        dot->transform()->SetLocalPosition(corners[i]);
        auto* look = dot->AddComponent<Engine::SpriteRenderer>();
        auto* collider = dot->AddComponent<Engine::CircleCollider2D>();
        collider->radius = 0.4f;
        // A dot starts with its collider off, so a pointer cannot hit it until its turn comes.
        collider->SetEnabled(false);
        auto* input = dot->AddComponent<ConnectPoints::Points::PointInput>();
        input->m_Collider2D = collider;
        auto* state = dot->AddComponent<ConnectPoints::Points::PointState>();
        state->m_PointSpriteRenderer = look;
        auto* point = dot->AddComponent<Point>();
        point->m_PointInput = input;
        point->m_PointState = state;
        // The order of this list is the order in which the dots must be claimed.
        container->m_Points.emplace_back(point);
    }
    auto* outline = go->AddComponent<Outline>();
    outline->m_LineRenderer = line;
    outline->m_OutlinePath = std::move(path);
    outline->m_PointsContainer = container;
    auto* figure = go->AddComponent<Figure>();
    figure->m_PointsContainer = container;
    figure->m_Outline = outline;
    // Without this component m_FigureAnimation stays unset, and the figure then opens its first
    // dot and completes without waiting for frames of animation.
    if (animated) {
        auto* animation = go->AddComponent<ConnectPoints::FigureAnimation>();
        animation->m_PointsContainer = container;
        animation->m_Outline = outline;
        animation->m_FigureSpriteRenderer =
            Engine::GameObject::Create("Picture", go->transform())->AddComponent<Engine::SpriteRenderer>();
        figure->m_FigureAnimation = animation;
    }
    // Switched off once it is wired up, so a test can add listeners first and a location can bring
    // its figures on one by one.
    go->SetActive(false);
    return figure;
}

bool Pulsing(const Point* p) { return p->m_PointInput->IsAllowed(); }
// Goes straight to the dot's input without a pointer or a hit test. A dot whose turn has not come
// still ignores it, which the tests below rely on.
void Claim(Point* p) { p->m_PointInput->Input(); }

// An empty scene with a camera, in which each test builds its own figures, plus a record of the
// figures that completed.
class Dots : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        OpenScene("Game", [] {});
        // The event is shared by all figures, so the list also shows when a figure completes that
        // should not have.
        m_Completed =
            Figure::OnAnyFigureComplete().Subscribe(Engine::Delegate<Figure*>([this](Figure* f) { completed.push_back(f); }));
    }
    // Declared before the subscription: members are destroyed in reverse order, so the
    // subscription goes first, while the list its callback fills still exists.
    std::vector<Figure*> completed;
    Engine::Subscription m_Completed;
};

TEST_F(Dots, DotsAreClaimedInOrderAndTheFirstDotClosesTheFigure) {
    const std::vector<Vector3> corners{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    // The outline runs from just past the first dot round to the first dot itself.
    const std::vector<Vector3> path{{0.1f, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {1, 1, 0}, {0, 0, 0}};
    Figure* figure = BuildFigure(nullptr, corners, path, true);
    Figure* other = BuildFigure(nullptr, {{5, 5, 0}}, {}, false);
    int stars = 0;
    figure->m_OnStarsComplete.AddListener([&] { ++stars; });
    auto dots = figure->m_PointsContainer->Points();
    auto* line = figure->m_Outline->m_LineRenderer.Get();
    figure->gameObject()->SetActive(true);
    other->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(dots[0]->transform()->localScale().x, 0.0f) << "the dots pop in from nothing";
    EXPECT_FALSE(Pulsing(dots[0]));
    StepFrames(6, FRAME);  // the whole build-up lasts 1 s whatever the number of dots
    EXPECT_FALSE(Pulsing(dots[0]));
    // Frames last 1/8 s: the six above make 0.75 s, short of the 1 s build-up, and these three
    // bring it to 1.125 s.
    StepFrames(3, FRAME);
    ASSERT_TRUE(Pulsing(dots[0]));
    EXPECT_FALSE(Pulsing(dots[1]) || Pulsing(dots[2]));

    Claim(dots[1]);  // not the pulsing one: its collider is off
    EXPECT_FALSE(dots[1]->IsCollected());
    Claim(other->m_PointsContainer->Points().front());  // another figure's dots are not ours
    EXPECT_FALSE(Pulsing(dots[1]));

    Claim(dots[0]);
    EXPECT_TRUE(dots[0]->IsCollected());
    EXPECT_FALSE(Pulsing(dots[0]));
    EXPECT_EQ(dots[0]->transform()->localScale().x, 0.5f) << "a claimed dot is small";
    // The path's last vertex, index 6, lies exactly on the first dot, while index 0 is 0.1 away.
    // Were the first claim to draw up to the nearest vertex like later ones, six points of the
    // outline would appear at once.
    EXPECT_EQ(line->positionCount(), 0) << "the first claim draws nothing";
    EXPECT_TRUE(Pulsing(dots[1]));

    Claim(dots[1]);
    // The second dot lies on path index 2, so indices 0 and 1 are drawn: (0.1, 0) and (1, 0).
    EXPECT_EQ(line->positionCount(), 2) << "up to, not including, the vertex nearest the dot";
    EXPECT_TRUE(Pulsing(dots[2]));
    Claim(dots[2]);
    // The third dot lies on index 4, which gives four points. With all the dots claimed, the first
    // one loses its collected mark and pulses again, waiting for the closing claim.
    EXPECT_EQ(line->positionCount(), 4);
    EXPECT_TRUE(figure->IsReadyToComplete());
    EXPECT_FALSE(dots[0]->IsCollected()) << "the first dot opens again";
    EXPECT_TRUE(Pulsing(dots[0]));
    EXPECT_FALSE(line->loop);

    Claim(dots[0]);
    EXPECT_EQ(line->positionCount(), 6) << "the first dot's nearest vertex is the path's last";
    // Six points end at index 5, (1, 1), because the last vertex is left out. The loop draws the
    // missing side back to the start.
    EXPECT_TRUE(line->loop);
    // The stars event comes with the closing claim itself, whereas completion waits for the finish
    // animation.
    EXPECT_EQ(stars, 1);
    EXPECT_FALSE(figure->IsCompleted());
    // Fifteen frames are 1.875 s, just under the 2 s the finish takes; the two further frames
    // reach 2.125 s.
    StepFrames(15, FRAME);  // colour 0.5 s, hold 1 s, shrink 0.5 s
    EXPECT_FALSE(figure->IsCompleted());
    StepFrames(2, FRAME);
    EXPECT_TRUE(figure->IsCompleted());
    EXPECT_FALSE(figure->gameObject()->activeSelf());
    // The list holds this one figure: the other, though active and once poked, has not completed.
    EXPECT_EQ(completed, std::vector<Figure*>{figure});
    EXPECT_EQ(line->startColor.a, 0.0f) << "the outline cleared";
}

TEST_F(Dots, AOneDotFigureIsClaimedOnceAndClosedByTheSecondClaim) {
    // With a single dot the first claim is also the last, so it has to leave the figure ready but
    // not complete. No animation is attached, so the second claim completes it with no frame in
    // between.
    Figure* figure = BuildFigure(nullptr, {{0, 0, 0}}, {{0, 0, 0}}, false);
    figure->gameObject()->SetActive(true);
    Step();
    Point* dot = figure->m_PointsContainer->Points().front();
    ASSERT_TRUE(Pulsing(dot));
    // The clip has to be there before the claim, or there would be no click to find playing.
    Clip(ConnectPoints::FigureAnimation::CLICK, 0.25f);
    Claim(dot);
    EXPECT_TRUE(Zelq::AudioController::IsSoundPlaying(ConnectPoints::FigureAnimation::CLICK, Zelq::StreamGroup::FX))
        << "a claim clicks";
    EXPECT_TRUE(figure->IsReadyToComplete());
    EXPECT_TRUE(Pulsing(dot)) << "no other dot: the only one is claimable again";
    EXPECT_FALSE(figure->IsCompleted());
    Claim(dot);
    EXPECT_TRUE(figure->IsCompleted());
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(Dots, AFingerSlidingOntoThePulsingDotClaimsItAndOtherDotsIgnoreIt) {
    Figure* figure =
        BuildFigure(nullptr, {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}}, {{-1.9f, 0, 0}, {0, 0, 0}, {2, 0, 0}, {-2, 0, 0}}, false);
    figure->gameObject()->SetActive(true);
    Step();
    auto dots = figure->m_PointsContainer->Points();
    // Pressed beside the figure, then slid across the third dot (not pulsing) and onto the first.
    Engine::Input::QueuePointerDown(0, Screen({2, 1.5f, 0}));
    Step();
    // The finger is now on the centre of the third dot, but its turn has not come, so nothing is
    // claimed.
    Engine::Input::QueuePointerMove(0, Screen({2, 0, 0}));
    Step();
    EXPECT_FALSE(dots[2]->IsCollected());
    Engine::Input::QueuePointerMove(0, Screen({-2, 0, 0}));
    Step();
    EXPECT_TRUE(dots[0]->IsCollected());
    // Claiming the first dot made the middle one pulse, so the same finger, still down, can claim
    // it by moving onto it.
    Engine::Input::QueuePointerMove(0, Screen({0, 0, 0}));
    Step();
    EXPECT_TRUE(dots[1]->IsCollected());
    Engine::Input::QueuePointerUp(0, Screen({0, 0, 0}));
    Step();
    // Press and release are queued together before a single step, so even a tap that begins and
    // ends within one frame has to claim.
    Tap({2, 0, 0});
    Step();
    EXPECT_TRUE(dots[2]->IsCollected()) << "a tap claims too";
}

// ---- The outline -------------------------------------------------------------------------------

TEST_F(Dots, TheOutlineShowsThePathUpToTheVertexNearestTheClaimedDot) {
    struct Case {
        const char* what;
        std::vector<Vector3> path;
        Vector3 to;
        int count;
    };
    // The vertex (1, 0, 0) appears twice, at indices 1 and 4, for the case of the repeated vertex.
    const std::vector<Vector3> path{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 0, 0}};
    // The expected count is the index of the nearest vertex, since that vertex itself is not
    // drawn. For (2.1, 0.1) the nearest is index 2 at about 0.14, so two points show. For (0.5, 0)
    // indices 0 and 1 are both 0.5 away, the earlier wins and nothing shows.
    const std::vector<Case> cases{
        {"nearest is the third vertex", path, {2.1f, 0.1f, 0}, 2},
        {"z is ignored", path, {2, 1, 7}, 3},
        {"the path's first vertex shows nothing", path, {-0.5f, 0, 0}, 0},
        {"a tie goes to the earlier vertex", path, {0.5f, 0, 0}, 0},
        {"a repeated vertex counts from its first place", path, {1, 0, 0}, 1},
        {"an empty path shows nothing", {}, {1, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* go = Engine::GameObject::Create("Outline");
        auto* line = go->AddComponent<Engine::LineRenderer>();
        // The line starts with three unrelated points, so a count of 0 proves that old points are
        // removed and not merely that none were added.
        line->SetPositions(std::vector<Vector3>{{9, 9, 0}, {8, 8, 0}, {7, 7, 0}});
        auto* outline = go->AddComponent<Outline>();
        outline->m_LineRenderer = line;
        outline->m_OutlinePath = c.path;
        // The first argument is far from the whole path and must not affect the result: the second
        // alone picks the vertex.
        outline->AddOutLine({100, 100, 0}, c.to);
        EXPECT_EQ(line->positionCount(), c.count);
        for (int i = 0; i < line->positionCount(); ++i) EXPECT_EQ(line->GetPosition(i).x, c.path[static_cast<size_t>(i)].x);
    }
    // Without a line nothing happens.
    auto* bare = Engine::GameObject::Create("Bare")->AddComponent<Outline>();
    // There is no expectation here; the check is that the call returns although the line was never
    // set.
    bare->m_OutlinePath = path;
    bare->AddOutLine({}, {1, 0, 0});
}

// ---- Locations and visits ----------------------------------------------------------------------

class Visits : public GamesTest::Fixture {
protected:
    // `count` templates, each with one one-dot figure and one quest item, and the game.
    void Build(int count, int maxIndex) {
        // A count smaller than the bound given in maxIndex leaves indices that the spawner may
        // reach but that have no template, which the tests of missing locations use.
        for (int i = 0; i < count; ++i)
            Engine::Resources::RegisterTemplate(LocationSpawner::TemplatePath(i), [i](Engine::Transform* parent) {
                // The index goes into the name, from which Play() later reports the order of the
                // locations.
                auto* root = Engine::GameObject::Create("Location-" + std::to_string(i), parent);
                auto* location = root->AddComponent<Location>();
                auto* stand = Engine::GameObject::Create("Stand", root->transform());
                stand->transform()->SetLocalPosition({-5, -2, 0});
                location->m_CharacterPosition = stand->transform();
                auto* end = Engine::GameObject::Create("Path end", root->transform());
                // Locations stand 20.48 apart and the walker's stand is at -5, so the next stand
                // is at 20.48 - 5 = 15.48 in this location's units. The path therefore ends where
                // the next location expects the walker; change one of the numbers and the others
                // must follow.
                end->transform()->SetLocalPosition({15.48f, -2, 0});
                location->m_Path = {end->transform()};
                Location::LocationStep step;
                step.m_Figure = BuildFigure(root->transform(), {{0, 0, 0}}, {{0, 0, 0}}, false);
                location->m_LocationSteps.push_back(std::move(step));
                return root;
            });
        OpenScene("ConnectPoints", [this, count, maxIndex] {
            auto* host = Engine::GameObject::Create("Game");
            spawner = host->AddComponent<LocationSpawner>();
            spawner->m_MaxLocationIndex = maxIndex;
            auto* casters = host->AddComponent<ConnectPoints::QuestItemCasterController>();
            // One item serves all the casters, which differ just in the location index they answer
            // to.
            auto* item = Engine::GameObject::Create("Friend")->AddComponent<ConnectPoints::QuestItem>();
            for (int i = 0; i < count; ++i) {
                auto* caster =
                    Engine::GameObject::Create("Caster", host->transform())->AddComponent<ConnectPoints::QuestItemCaster>();
                caster->m_QuestItem = item;
                caster->m_LocationIndex = i;
                casters->m_QuestItemCasters.emplace_back(caster);
            }
            auto* walker = Engine::GameObject::Create("Walker");
            auto* movement = walker->AddComponent<ConnectPoints::Movement>();
            // A high speed keeps the walk of some 20 units between locations well inside the 200
            // frames that Play() waits.
            movement->m_MovementSpeed = 40;
            auto* character = walker->AddComponent<ConnectPoints::Character>();
            character->m_Movement = movement;
            auto* cam = Engine::GameObject::Create("Camera rig")->AddComponent<ConnectPoints::CameraController>();
            // Added after the parts it uses, and its references are filled in before the first
            // frame runs below.
            game = host->AddComponent<ConnectPoints::GameController>();
            game->m_LocationSpawner = spawner;
            game->m_QuestItemCasterController = casters;
            game->m_Character = character;
            game->m_CameraController = cam;
        });
        Step();
    }
    // Plays every location until the overlay shows; the names in the order they were played.
    std::vector<std::string> Play() {
        std::vector<std::string> played;
        // The guard stops a game that never shows the overlay; a visit has at most three
        // locations, so twelve rounds are ample.
        for (int guard = 0; guard < 12 && !Congratulation::IsShown(); ++guard) {
            Location* location = game->CurrentLocation();
            // A negative step index means that the location has not been activated, so there is no
            // figure to play.
            if (!location || location->CurrentStepIndex() < 0) break;
            played.push_back(location->gameObject()->name());
            // Noted now, because the location may be gone by the time the caller looks at the
            // positions.
            positions.push_back(location->transform()->position().x);
            Point* dot = location->m_LocationSteps.front().m_Figure->m_PointsContainer->Points().front();
            // Gives the figure just shown a frame to make its dot claimable; the two claims after
            // it then close the one-dot figure.
            Step();
            Claim(dot);
            Claim(dot);
            // Waits for the overlay or for another location that has begun its first step. The old
            // location may be destroyed meanwhile, so its pointer is compared here but not
            // followed.
            StepUntil(
                [&] {
                    return Congratulation::IsShown() || (game->CurrentLocation() != location && game->CurrentLocation() &&
                                                         game->CurrentLocation()->CurrentStepIndex() >= 0);
                },
                200, FRAME);
            EXPECT_LE(static_cast<int>(Locations().size()), 2) << "at most the finished location and the next";
        }
        return played;
    }
    // Looks at root objects, where the spawned locations stand, and skips those already being
    // destroyed, since they can still be listed until the destruction is carried out.
    static std::vector<Location*> Locations() {
        std::vector<Location*> out;
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto* l = root->GetComponent<Location>(); l && !root->IsDestroying()) out.push_back(l);
        return out;
    }
    // The default of -1 tells a value that was never saved from a saved index of 0.
    static int Stored() { return Engine::PlayerPrefs::GetInt(LocationSpawner::LOCATION_SAVE_KEY, -1); }
    LocationSpawner* spawner = nullptr;
    ConnectPoints::GameController* game = nullptr;
    std::vector<float> positions;
};

TEST_F(Visits, AVisitPlaysUpToTheNextMultipleOfThreeAndStoresWhereTheNextBegins) {
    struct Case {
        int stored;
        std::vector<std::string> played;
        int storedAfter;
    };
    // Nine templates (0 to 8), the bound 8: visits 0-2, 3-5 and 6-8, then 0 again.
    const std::vector<Case> cases{
        {0, {"Location-0", "Location-1", "Location-2"}, 3},
        {3, {"Location-3", "Location-4", "Location-5"}, 6},
        {4, {"Location-4", "Location-5"}, 6},
        {6, {"Location-6", "Location-7", "Location-8"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The overlay of the previous case must be gone, or Play() would stop before its first
        // location and return an empty list.
        Congratulation::Hide();
        Step();
        // Stored before the game is built, because the spawner takes its starting index from here.
        Engine::PlayerPrefs::SetInt(LocationSpawner::LOCATION_SAVE_KEY, c.stored);
        positions.clear();
        Build(9, 8);
        EXPECT_EQ(Play(), c.played);
        EXPECT_TRUE(Congratulation::IsShown());
        EXPECT_EQ(Stored(), c.storedAfter);
        ASSERT_FALSE(positions.empty());
        // The place depends on how many locations this load has spawned and not on the saved
        // index, so a visit starting at 6 also begins at 0.
        EXPECT_EQ(positions[0], 0.0f) << "the first location of a load stands at 0";
        if (positions.size() > 1) {
            EXPECT_NEAR(positions[1], 20.48f, 1e-4f);
        }
    }
}

TEST_F(Visits, AMissingLocationInTheMiddleOfAVisitEndsTheVisitAndTheNextStartsAtZero) {
    // Index 2 is within the bound but has no template, so the visit that should cover 0 to 2 ends
    // after two locations. What is stored is 0, not the missing index 2.
    Build(2, 8);
    EXPECT_EQ(Play(), (std::vector<std::string>{"Location-0", "Location-1"}));
    EXPECT_TRUE(Congratulation::IsShown()) << "the visit ends instead of walking to nothing";
    EXPECT_EQ(Stored(), 0);
}

TEST_F(Visits, AStoredIndexWithNoTemplateStartsFromTheFirstLocation) {
    // The value 7 is within the bound of 8, yet just 0 to 2 exist, so the bound alone cannot tell
    // whether a saved index is usable.
    Engine::PlayerPrefs::SetInt(LocationSpawner::LOCATION_SAVE_KEY, 7);
    Build(3, 8);
    EXPECT_EQ(Play(), (std::vector<std::string>{"Location-0", "Location-1", "Location-2"}));
    // The visit would lead on to 3, but that has no template either, so the next one starts again
    // from 0.
    EXPECT_EQ(Stored(), 0);
}

TEST_F(Visits, TheSpawnerPlacesLocationsApartAndLeavesEverythingAsItWasWhenATemplateIsMissing) {
    Build(2, 8);
    // A second spawner with counters of its own, so the location spawned by the game built above
    // does not shift the numbers.
    auto* fresh = Engine::GameObject::Create("Spawner")->AddComponent<LocationSpawner>();
    fresh->Init();
    EXPECT_EQ(fresh->Index(), 0);
    EXPECT_EQ(fresh->SpawnLocation()->transform()->position().x, 0.0f);
    EXPECT_NEAR(fresh->SpawnLocation()->transform()->position().x, 20.48f, 1e-4f);
    // The third request finds no template. Both counters stay at 2, one for each location really
    // spawned, so a failed call leaves no gap in indices or distances.
    EXPECT_EQ(fresh->SpawnLocation(), nullptr);
    EXPECT_EQ(fresh->Index(), 2);
    EXPECT_EQ(fresh->DistanceIndex(), 2);
}

// ---- Quest items, particles and the walker -----------------------------------------------------

TEST_F(Dots, ADelayedQuestItemCompletesAfterItsDelayAndAPlainOneAtOnce) {
    std::vector<ConnectPoints::QuestItem*> done;
    auto sub = ConnectPoints::QuestItem::OnActivationComplete().Subscribe(
        Engine::Delegate<ConnectPoints::QuestItem*>([&](ConnectPoints::QuestItem* q) { done.push_back(q); }));
    auto* plain = Engine::GameObject::Create("Plain")->AddComponent<ConnectPoints::QuestItem>();
    auto* delayed =
        Engine::GameObject::Create("Delayed")->AddComponent<Game::MiniGames::ConnectPoints::Scripts::QuestItemDelayed>();
    // Two seconds: the fifteen frames below make 1.875 s and the two after them 2.125 s.
    delayed->delay = 2;
    int begun = 0;
    delayed->m_OnActivationBegin.AddListener([&] { ++begun; });
    plain->transform()->SetPosition({3, 4, 0});
    EXPECT_EQ(plain->ParticleTarget(), std::vector<Vector3>{Vector3(3, 4, 0)}) << "no targets: its own position";
    plain->Activate();
    // Checked without a step in between, since a plain item completes inside Activate().
    EXPECT_TRUE(plain->IsActivated());
    delayed->Activate();
    // The begin event fires on activation and does not wait for the delay, unlike the completion
    // event.
    EXPECT_EQ(begun, 1);
    StepFrames(15, FRAME);
    EXPECT_FALSE(delayed->IsActivated());
    StepFrames(2, FRAME);
    EXPECT_TRUE(delayed->IsActivated());
    EXPECT_EQ(done, (std::vector<ConnectPoints::QuestItem*>{plain, delayed}));
}

TEST_F(Dots, MagicParticlesFlyToEveryTargetAndTheFirstArrivalEndsTheEffect) {
    Engine::Resources::RegisterTemplate("Tests/Magic", [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Magic", parent);
        go->AddComponent<Engine::ParticleSystem>();
        go->SetActive(false);
        return go;
    });
    auto* prefab = Engine::Resources::Instantiate("Tests/Magic");
    auto* magic = Engine::GameObject::Create("Particles")->AddComponent<ConnectPoints::MagicParticles>();
    magic->m_Prefab = prefab->GetComponent<Engine::ParticleSystem>();
    int arrived = 0;
    auto sub = magic->OnMovementComplete.Subscribe(Engine::Action([&] { ++arrived; }));
    Step();
    // The first frame fills the pool with ten particles, before any effect has been asked for.
    EXPECT_EQ(magic->m_Pool.Count(), 10);
    Clip(ConnectPoints::MagicParticles::MAGIC, 0.25f);
    // Twelve targets are two more than the pool holds, so it has to grow to serve them all. They
    // share one spot, which makes the arrivals coincide.
    std::vector<Vector3> targets(12, Vector3{4, 2, 0});
    magic->Activate({0, 0, 0}, targets);
    EXPECT_EQ(magic->m_Pool.Count(), 12) << "the pool grows when every particle flies";
    EXPECT_EQ(static_cast<int>(magic->m_Pool.GetObjects(PlayIC::PoolObjecState::Active).size()), 12);
    StepFrames(4, FRAME);
    EXPECT_TRUE(Zelq::AudioController::IsSoundPlaying(ConnectPoints::MagicParticles::MAGIC, Zelq::StreamGroup::FX))
        << "the shimmer loops while the magic flies";
    EXPECT_EQ(arrived, 0);
    // Together with the four frames above this makes 1.125 s, by which time the particles have
    // arrived.
    StepFrames(5, FRAME);
    // Twelve particles flew, but the event must fire once: the first arrival stops the sound and
    // puts the rest back into the pool.
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(Zelq::AudioController::IsSoundPlaying(ConnectPoints::MagicParticles::MAGIC, Zelq::StreamGroup::FX));
    EXPECT_TRUE(magic->m_Pool.GetObjects(PlayIC::PoolObjecState::Active).empty());
    // Completion is reported within the call. Otherwise whoever waits for the event after passing
    // no targets would wait for ever.
    magic->Activate({0, 0, 0}, {});
    EXPECT_EQ(arrived, 2) << "nothing to fly to ends at once";
}

TEST_F(Dots, TheWalkerShowsOneStateAtATimeAndKeepsTheStateAskedForTwice) {
    auto* go = Engine::GameObject::Create("Walker");
    auto* states = go->AddComponent<ConnectPoints::AnimatorStateController>();
    auto add = [&](ConnectPoints::State s) {
        auto* state = Engine::GameObject::Create("State", go->transform())->AddComponent<AnimationStateModule::AnimationState>();
        // Each state starts disabled, so one found enabled later was switched on by the
        // controller.
        state->SetEnabled(false);
        states->m_AnimationStates.push_back({s, state});
        return state;
    };
    auto* idle = add(ConnectPoints::State::Idle);
    auto* walk = add(ConnectPoints::State::Walk);
    auto* fun = add(ConnectPoints::State::Fun);
    Step();
    EXPECT_TRUE(idle->enabled()) << "the start state";
    // A state can be asked for by name, and the capitals show that case does not matter.
    states->SetState("WALK");
    EXPECT_TRUE(walk->enabled());
    EXPECT_FALSE(idle->enabled());
    states->SetState(ConnectPoints::State::Fun);
    // Switching the old state off after the new one on would hide it here, since both are the
    // same.
    states->SetState(ConnectPoints::State::Fun);
    EXPECT_TRUE(fun->enabled()) << "asking again keeps it shown";
    EXPECT_FALSE(walk->enabled());
    // Neither None nor an unknown name changes anything, so the walker is not left without a
    // visible state.
    states->SetState(ConnectPoints::State::None);
    states->SetState("sleepy");
    EXPECT_EQ(states->CurrentState(), ConnectPoints::State::Fun);
}

}  // namespace

namespace {

TEST_F(Dots, ALocationPlaysItsFiguresOneAtATimeEachAfterItsQuestItems) {
    auto* root = Engine::GameObject::Create("Location");
    auto* location = root->AddComponent<Location>();
    Figure* first = BuildFigure(root->transform(), {{0, 0, 0}}, {}, false);
    Figure* second = BuildFigure(root->transform(), {{1, 0, 0}}, {}, false);
    // Both steps must exist before their figures are set and before a quest item can be attached
    // by step index.
    location->m_LocationSteps.resize(2);
    location->m_LocationSteps[0].m_Figure = first;
    location->m_LocationSteps[1].m_Figure = second;
    auto* item = Engine::GameObject::Create("Friend")->AddComponent<Game::MiniGames::ConnectPoints::Scripts::QuestItemDelayed>();
    item->delay = 1;
    location->SetQuestItem(item, 0);
    location->SetQuestItem(item, 5);  // no such step: ignored
    int figures = 0, locations = 0;
    auto a = Location::OnFigureComplete().Subscribe(Engine::Action([&] { ++figures; }));
    auto b = Location::OnLocationComplete().Subscribe(Engine::Action([&] { ++locations; }));
    Step();
    location->Activate();
    Step();
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf());
    Point* dot = first->m_PointsContainer->Points().front();
    Claim(dot);
    Claim(dot);
    // Completing the figure is reported but does not open the next one: the location waits for
    // ActivateQuestItems(), which the test calls itself here.
    EXPECT_EQ(figures, 1);
    location->ActivateQuestItems();
    // Half a second, less than the item's delay of 1 s; the five frames after it bring the total
    // to 1.125 s.
    StepFrames(4, FRAME);
    EXPECT_FALSE(second->gameObject()->activeSelf()) << "the quest item is still coming alive";
    StepFrames(5, FRAME);
    ASSERT_TRUE(second->gameObject()->activeSelf());
    EXPECT_EQ(location->CurrentStepIndex(), 1);
    // The second figure has just been switched on and needs a frame before its dot can be claimed.
    Step();
    dot = second->m_PointsContainer->Points().front();
    Claim(dot);
    Claim(dot);
    EXPECT_EQ(figures, 2);
    // Even after the last figure the location is not complete until its quest items have had their
    // turn.
    EXPECT_EQ(locations, 0);
    location->ActivateQuestItems();  // a step without quest items goes on at once
    EXPECT_EQ(locations, 1);
}

}  // namespace
