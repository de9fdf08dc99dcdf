/*
 * Runs one connect-the-dots figure from its build-up to its removal. The points grow in one after
 * another, then one point at a time is opened for collecting; when none is left uncollected, the
 * first is opened again to close the shape. That last collect loops the outline and starts the
 * finish animation, after which the figure is deactivated and announced through an event shared by
 * all figures. The stages are chained by events, and a figure without a FigureAnimation calls the
 * next stage directly.
 */
#include "games/connectpoints/Figure.h"

#include <algorithm>
#include <limits>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "games/connectpoints/Points.h"

namespace ConnectPoints {

// ---- PointsContainer ----------------------------------------------------------------------------

std::vector<Points::Point*> PointsContainer::Points() const {
    // Empty references are skipped and the authored order is kept. That order decides both the
    // build-up and which point opens next.
    std::vector<Points::Point*> out;
    for (auto& p : m_Points)
        if (auto* point = p.Get()) out.push_back(point);
    return out;
}

bool PointsContainer::Contains(const Points::Point* point) const {
    // The null test comes first because a null argument would otherwise equal an empty reference
    // in the list.
    return point && std::any_of(m_Points.begin(), m_Points.end(), [point](auto& p) { return p.Get() == point; });
}

// ---- Outline ------------------------------------------------------------------------------------

int Outline::NearestVertex(Engine::Vector3 to) const {
    // Compares squared distances in x and y only, so depth has no influence. The result is -1 when
    // the path is empty.
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < m_OutlinePath.size(); ++i) {
        const float dx = m_OutlinePath[i].x - to.x, dy = m_OutlinePath[i].y - to.y;
        const float d = dx * dx + dy * dy;
        if (d < bestDistance) {  // strictly nearer: the earliest vertex wins a tie
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void Outline::AddOutLine(Engine::Vector3 /*from*/, Engine::Vector3 to) {
    auto* line = m_LineRenderer.Get();
    if (!line) return;
    const int nearest = NearestVertex(to);
    if (nearest < 0) {
        // A figure authored without an outline path simply shows no line.
        line->SetPositionCount(0);
        return;
    }
    // The vertex is looked up again by value with z flattened, so a repeated vertex counts from
    // its first appearance.
    const Engine::Vector3 vertex{m_OutlinePath[static_cast<size_t>(nearest)].x, m_OutlinePath[static_cast<size_t>(nearest)].y, 0};
    // Stands when the lookup finds nothing: a vertex whose own z is not 0 fails the test below,
    // unless a later one with the same x and y has z 0.
    int index = nearest;
    for (size_t i = 0; i < m_OutlinePath.size(); ++i) {
        const auto& v = m_OutlinePath[i];
        if (v.x == vertex.x && v.y == vertex.y && v.z == 0) {
            index = static_cast<int>(i);
            break;
        }
    }
    // The index serves as a count, so the vertex itself is left out: index 3 draws vertices 0, 1
    // and 2, and index 0 gives an empty line. The whole line is replaced on each call, not
    // extended.
    line->SetPositions(std::span<const Engine::Vector3>(m_OutlinePath.data(), static_cast<size_t>(index)));
}

void Outline::SetLoopedOutline() {
    if (auto* line = m_LineRenderer.Get()) line->loop = true;
}

// Start and end value are both transparent, so the line vanishes at the tween's first update
// instead of fading, and the duration only fills time. Without a line renderer the returned tween
// is empty, which the caller tests before joining it.
Engine::Tween Outline::DoClearColor(float duration) {
    auto* line = m_LineRenderer.Get();
    if (!line) return {};
    const Engine::Color clear{0, 0, 0, 0};
    Engine::Ref<Engine::LineRenderer> ref = line;
    return Engine::Tween::To<Engine::Color>([clear] { return clear; },
                                            [ref](Engine::Color c) {
                                                if (auto* l = ref.Get()) {
                                                    l->startColor = c;
                                                    l->endColor = c;
                                                }
                                            },
                                            clear, duration, line);
}

// ---- FigureAnimation ----------------------------------------------------------------------------

void FigureAnimation::PlayBeginAnimation() {
    m_FigureAnimation = Engine::Sequence::Create();
    std::vector<Points::Point*> points;
    if (auto* container = m_PointsContainer.Get()) points = container->Points();
    // The build-up lasts BUILD_UP in total however many points there are: with 4 points each one
    // grows for a quarter of it.
    const float step = points.empty() ? BUILD_UP : BUILD_UP / static_cast<float>(points.size());
    for (auto* point : points) {
        // Done at once for every point, not inside the sequence, so later points are already
        // invisible while the earlier ones grow.
        point->transform()->SetLocalScale({0, 0, 0});
        m_FigureAnimation.Append(Engine::Tween::Scale(point->transform(), {.to = {1, 1, 1}, .duration = step}));
        m_FigureAnimation.AppendCallback([] { Zelq::AudioController::PlaySound(CLICK, Zelq::StreamGroup::FX, 1.0f, false); });
    }
    // Keeps the completion event at the same delay for a figure without points.
    if (points.empty()) m_FigureAnimation.AppendInterval(BUILD_UP);
    Engine::Ref<FigureAnimation> self = this;
    m_FigureAnimation.SetTarget(this).OnComplete([self] {
        if (auto* s = self.Get()) s->OnBeginAnimationComplete.Invoke();
    });
}

// The picture turns white while the points shrink and the outline clears, then comes a hold, then
// the whole figure shrinks: FINISH_STEP + FINISH_HOLD + FINISH_STEP altogether.
void FigureAnimation::PlayFinishAnimation() {
    m_FigureAnimation = Engine::Sequence::Create();
    if (auto* picture = m_FigureSpriteRenderer.Get()) {
        Engine::Ref<Engine::SpriteRenderer> ref = picture;
        m_FigureAnimation.Append(Engine::Tween::To<Engine::Color>(
            [ref] {
                return ref ? ref->color : Engine::Color{1, 1, 1, 1};
            },
            [ref](Engine::Color c) {
                if (auto* r = ref.Get()) r->color = c;
            },
            Engine::Color{1, 1, 1, 1}, FINISH_STEP, picture));
    } else {
        // Stands in for the colour step, so the joined tweens have a step to run beside and the
        // total time is unchanged.
        m_FigureAnimation.AppendInterval(FINISH_STEP);
    }
    if (auto* container = m_PointsContainer.Get())
        for (auto* point : container->Points())
            m_FigureAnimation.Join(Engine::Tween::Scale(point->transform(), {.to = {0, 0, 0}, .duration = FINISH_STEP}));
    if (auto* outline = m_Outline.Get())
        if (auto tween = outline->DoClearColor(FINISH_STEP)) m_FigureAnimation.Join(tween);
    m_FigureAnimation.AppendInterval(FINISH_HOLD);
    m_FigureAnimation.Append(Engine::Tween::Scale(transform(), {.to = {0, 0, 0}, .duration = FINISH_STEP}));
    Engine::Ref<FigureAnimation> self = this;
    m_FigureAnimation.AppendCallback([self] {
        if (auto* s = self.Get()) s->OnFinishAnimationComplete.Invoke();
    });
    m_FigureAnimation.SetTarget(this);
}

// ---- Figure -------------------------------------------------------------------------------------

Engine::Event<Figure*>& Figure::OnAnyFigureComplete() {
    // Built on the first call and shared by all figures. The lambda tells ClassWide how to reset
    // it, by removing the listeners.
    static Engine::ClassWide<Engine::Event<Figure*>> e([](Engine::Event<Figure*>& ev) { ev.RemoveAllListeners(); });
    return *e;
}

void Figure::OnEnable() {
    // The collect event is static and reports points of other figures too; OnPointCollect filters
    // them by container.
    m_Subscriptions.push_back(
        Points::Point::OnCollect().Subscribe(Engine::Delegate<Points::Point*>::Bind(this, &Figure::OnPointCollect)));
    if (auto* animation = m_FigureAnimation.Get()) {
        m_Subscriptions.push_back(
            animation->OnBeginAnimationComplete.Subscribe(Engine::Action::Bind(this, &Figure::OnBeginAnimationComplete)));
        m_Subscriptions.push_back(
            animation->OnFinishAnimationComplete.Subscribe(Engine::Action::Bind(this, &Figure::OnFinishAnimationComplete)));
    }
}

void Figure::OnDisable() { m_Subscriptions.clear(); }

void Figure::Start() {
    if (auto* animation = m_FigureAnimation.Get()) animation->PlayBeginAnimation();
    else OnBeginAnimationComplete();
}

void Figure::OnBeginAnimationComplete() {
    auto* container = m_PointsContainer.Get();
    auto points = container ? container->Points() : std::vector<Points::Point*>{};
    if (points.empty()) return;
    // Taking the first point as the previous one means that its first collect draws no outline, as
    // there is nothing to connect yet.
    m_PrevPoint = points.front();
    points.front()->SetReadyToCollect(true);
}

void Figure::OnPointCollect(Points::Point* point) {
    auto* container = m_PointsContainer.Get();
    if (!container || !container->Contains(point)) return;
    ActivateNextPoint(point);
}

// For points A, B, C: collecting A opens B, B opens C, and C finds none uncollected, so A is
// reloaded and opened again. Collecting A the second time takes the completing branch. A point
// must already count as collected when its event arrives, or the search below would pick it again.
void Figure::ActivateNextPoint(Points::Point* point) {
    if (m_PrevPoint.Get() != point) {
        if (auto* outline = m_Outline.Get()) {
            const Engine::Vector3 from =
                m_PrevPoint ? m_PrevPoint->transform()->localPosition() : point->transform()->localPosition();
            outline->AddOutLine(from, point->transform()->localPosition());
        }
        m_PrevPoint = point;
    }
    if (m_IsReadyToComplete) {
        if (auto* outline = m_Outline.Get()) outline->SetLoopedOutline();
        if (auto* animation = m_FigureAnimation.Get()) animation->PlayFinishAnimation();
        else OnFinishAnimationComplete();
        // Raised as the finish animation starts, not when it ends. Without an animation the figure
        // has already been deactivated and announced by this time.
        m_OnStarsComplete.Invoke();
        return;
    }
    // OnPointCollect has checked that the container exists and holds this point, so the list has
    // at least one entry and front() is valid below.
    auto points = m_PointsContainer->Points();
    auto next = std::find_if(points.begin(), points.end(), [](Points::Point* p) { return !p->IsCollected(); });
    if (next != points.end()) {
        (*next)->SetReadyToCollect(true);
        return;
    }
    // Every dot is claimed: the first one opens again to close the figure.
    points.front()->Reload();
    // Set before the first point opens, so its next collect completes the figure instead of
    // searching for another point.
    m_IsReadyToComplete = true;
    points.front()->SetReadyToCollect(true);
}

void Figure::OnFinishAnimationComplete() {
    gameObject()->SetActive(false);
    // Set before the event, so listeners find the figure already inactive and marked as completed.
    m_IsCompleted = true;
    OnAnyFigureComplete().Invoke(this);
}

}  // namespace ConnectPoints
