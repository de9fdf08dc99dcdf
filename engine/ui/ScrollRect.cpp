/*
 * Moves a content rect by writing its anchored position, from drags and from leftover velocity or
 * overshoot. CalculateOffset is the shared measure: it compares content and viewport bounds, both
 * in viewport space, and returns the correction that closes a gap at an edge. OnBeginDrag stores a
 * start pair from which OnDrag places the content; LateUpdate turns that movement into a velocity
 * and spends it after release. Listeners are called only from LateUpdate, which compares positions
 * between frames and so notices a move by any route.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {
namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Damps an overshoot so that it approaches viewSize but never reaches it, keeping its sign. With
// viewSize 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

// Critically damped spring step. `velocity` is both input and output, so the caller must carry it
// from frame to frame; `dt` must be above zero because of the division below.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step passed the target: it lands there exactly, and the velocity becomes zero because
    // `out` already equals `target`.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (auto* v = m_Viewport.Get()) return v;
    return gameObject()->rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Rect r = viewport()->rect();
    return {r.min(), r.max()};
}

// The content's box as seen from the viewport: world corners are taken into viewport space, so
// scale and rotation of either rect are accounted for. Without content the bounds are zero-sized.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = m_Content.Get();
    if (!c) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Affine toView = viewport()->WorldToLocal();
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, mx = -mn;
    for (auto& w : corners) {
        Vector3 p = toView.Point(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Bounds view = ViewBounds();
    Vector2 size = mx - mn, centre = (mn + mx) * 0.5f;
    Vector2 pivot = c->pivot();
    // Example: a view 0..100 and content 0..60 with pivot 0 give an excess of 40; the centre moves
    // from 30 to 50 and the box becomes 0..100. With pivot 1 the right edge would stay put
    // instead.
    for (int a = 0; a < 2; ++a) {
        float excess = At(view.size(), a) - At(size, a);
        if (excess > 0) {
            At(centre, a) -= excess * (At(pivot, a) - 0.5f);
            At(size, a) = At(view.size(), a);
        }
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// The correction needed if the content were first moved by `delta`; zero means no gap at an edge.
// With a view 0..100 and content 10..210, minOffset is -10, so the content must go 10 left.
// ContentBounds is at least view-sized, so gaps on both sides do not compete. The 0.001 margin
// keeps rounding noise from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), content = ContentBounds();
    if (horizontal) {
        float minOffset = view.min.x - (content.min.x + delta.x);
        float maxOffset = view.max.x - (content.max.x + delta.x);
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = view.min.y - (content.min.y + delta.y);
        float maxOffset = view.max.y - (content.max.y + delta.y);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// An axis that is switched off keeps its current coordinate, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = m_Content.Get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!m_Content || !isActiveAndEnabled()) return;
    m_PointerStart = {};
    ScreenPointToLocalPoint(viewport(), e.position, m_PointerStart);
    m_ContentStart = m_Content->anchoredPosition();
    m_Dragging = true;
}

// The position is rebuilt from the drag's start rather than added to the last one, so edge
// corrections do not pile up and the content meets the pointer again when it returns inside.
void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Dragging || !m_Content || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!ScreenPointToLocalPoint(viewport(), e.position, local)) return;
    Vector2 position = m_ContentStart + (local - m_PointerStart);
    Vector2 offset = CalculateOffset(position - m_Content->anchoredPosition());
    // Adding the offset puts the content exactly at the edge; Elastic then lets it out again by
    // the damped amount. Pulled 100 past the left edge of a view 100 wide, offset.x is -100,
    // RubberDelta gives about -35.5, and subtracting that leaves the content 35.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_Content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Both SmoothDamp and the velocity estimate divide by dt.
    if (dt <= 0) return;
    Vector2 offset = CalculateOffset({});
    if (!m_Dragging && (offset != Vector2{} || m_Velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // On each axis the spring takes precedence over inertia, and it starts from the
            // velocity the content already has, so a fling runs on smoothly into the pull back.
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                float speed = At(m_Velocity, a);
                At(position, a) =
                    SmoothDamp(At(c->anchoredPosition(), a), At(c->anchoredPosition(), a) + At(offset, a), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(m_Velocity, a) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135 a
                // speed of 100 is 13.5 after one second, however many frames that took. Speeds
                // below 1 are cut to zero, or the content would creep on.
                At(m_Velocity, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(m_Velocity, a)) < 1) At(m_Velocity, a) = 0;
                At(position, a) += At(m_Velocity, a) * dt;
            } else {
                At(m_Velocity, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // While dragging, the velocity is blended towards the latest movement, by 20% in a frame of
    // 0.02 s, so one jerky frame does not decide the fling. m_HasPrev keeps the first frame from
    // measuring against an unset position.
    if (m_Dragging && inertia && m_HasPrev) {
        Vector2 newVelocity = (c->anchoredPosition() - m_PrevPosition) / dt;
        m_Velocity = Vector2::Lerp(m_Velocity, newVelocity, dt * 10);
    }
    if (m_HasPrev && c->anchoredPosition() != m_PrevPosition) onValueChanged.Invoke(normalizedPosition());
    m_PrevPosition = c->anchoredPosition();
    m_HasPrev = true;
}

// The hidden part left of the view as a share of all that is hidden: view 0..100 and content
// -50..250 give 50 / 200 = 0.25. When nothing is hidden the division is avoided and the answer is
// 0 or 1.
float ScrollRect::horizontalNormalizedPosition() const {
    Bounds view = ViewBounds(), content = ContentBounds();
    if (content.size().x <= view.size().x + 0.001f) return view.min.x > content.min.x ? 1.0f : 0.0f;
    return (view.min.x - content.min.x) / (content.size().x - view.size().x);
}

float ScrollRect::verticalNormalizedPosition() const {
    Bounds view = ViewBounds(), content = ContentBounds();
    if (content.size().y <= view.size().y + 0.001f) return view.min.y > content.min.y ? 1.0f : 0.0f;
    return (view.min.y - content.min.y) / (content.size().y - view.size().y);
}

// The inverse of the getters: for 0.25 with 200 hidden, the content's lower edge goes 50 below the
// view's. The value is not clamped, and the position is written directly, so this also works on an
// axis closed to dragging.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = m_Content.Get();
    if (!c) return;
    Bounds view = ViewBounds(), content = ContentBounds();
    float hidden = At(content.size(), axis) - At(view.size(), axis);
    float contentMin = At(view.min, axis) - value * hidden;
    Vector2 ap = c->anchoredPosition();
    // The viewport's local units equal the content parent's when the content sits directly in it.
    At(ap, axis) += contentMin - At(content.min, axis);
    // Moves of 0.01 or less are ignored, which also leaves the velocity running; a real jump stops
    // it so that inertia does not carry the content off the requested place.
    if (std::fabs(At(ap, axis) - At(c->anchoredPosition(), axis)) > 0.01f) {
        c->SetAnchoredPosition(ap);
        At(m_Velocity, axis) = 0;
    }
}

}  // namespace Engine::UI
