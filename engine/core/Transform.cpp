/*
 * Places objects in a tree and moves them within it. Each object is owned by its parent's child
 * list or by its scene's root list, and SetParent and SetSiblingIndex move that ownership. World
 * values are not stored: they are worked out on each call by walking up the parents. RectTransform
 * replaces the stored local position and size with ones derived from anchors, pivot and the
 * parent's rectangle, so a change to a parent shows in its children at the next read.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/detail/Internals.h"

namespace Engine {

// ---- Affine ----------------------------------------------------------------------------------

Affine Affine::operator*(const Affine& o) const {
    // The result applies `o` first and then this map, so a parent's map stands on the left of its
    // child's.
    Affine r;
    r.c0 = Vector(o.c0);
    r.c1 = Vector(o.c1);
    r.c2 = Vector(o.c2);
    r.t = Point(o.t);
    return r;
}

Affine Affine::Inverse() const {
    // Inverse of the 3x3 part by cofactors; a singular map (zero scale) inverts to zero.
    const Vector3 a = c0, b = c1, c = c2;
    auto cross = [](Vector3 u, Vector3 v) {
        return Vector3{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    };
    auto dot = [](Vector3 u, Vector3 v) { return u.x * v.x + u.y * v.y + u.z * v.z; };
    Vector3 r0 = cross(b, c), r1 = cross(c, a), r2 = cross(a, b);
    // The determinant is the volume spanned by the columns; for pure scales 2, 4 and 5 it is 40.
    float det = dot(a, r0);
    Affine inv;
    if (det == 0.0f) {
        inv.c0 = inv.c1 = inv.c2 = inv.t = Vector3{};
        return inv;
    }
    float id = 1.0f / det;
    // Rows of the inverse are r0, r1, r2 scaled; store as columns.
    inv.c0 = Vector3{r0.x, r1.x, r2.x} * id;
    inv.c1 = Vector3{r0.y, r1.y, r2.y} * id;
    inv.c2 = Vector3{r0.z, r1.z, r2.z} * id;
    // Needs the three columns set above: if p = M*q + t, then q is the inverse of M applied to p,
    // minus the same applied to t.
    inv.t = -inv.Vector(t);
    return inv;
}

Affine Affine::TRS(Vector3 tr, Vector3 e, Vector3 s) {
    // Most objects are not turned (nearly every interface element): no rotation to work out.
    if (e.x == 0.0f && e.y == 0.0f && e.z == 0.0f) return {Vector3{s.x, 0, 0}, Vector3{0, s.y, 0}, Vector3{0, 0, s.z}, tr};
    // Rotation applied Z, then X, then Y: R = Ry * Rx * Rz.
    float cx = std::cos(e.x * Mathf::Deg2Rad), sx = std::sin(e.x * Mathf::Deg2Rad);
    float cy = std::cos(e.y * Mathf::Deg2Rad), sy = std::sin(e.y * Mathf::Deg2Rad);
    float cz = std::cos(e.z * Mathf::Deg2Rad), sz = std::sin(e.z * Mathf::Deg2Rad);
    // Each brace group is a column, the image of one axis. With z at 90 degrees the first is (0,
    // 1, 0), so x turns onto y.
    Affine rz{{cz, sz, 0}, {-sz, cz, 0}, {0, 0, 1}, {}};
    Affine rx{{1, 0, 0}, {0, cx, sx}, {0, -sx, cx}, {}};
    Affine ry{{cy, 0, -sy}, {0, 1, 0}, {sy, 0, cy}, {}};
    Affine r = ry * rx * rz;
    // Scaling the finished columns means that scale acts before rotation, along the object's own
    // axes.
    r.c0 *= s.x;
    r.c1 *= s.y;
    r.c2 *= s.z;
    r.t = tr;
    return r;
}

// ---- Hierarchy ---------------------------------------------------------------------------------

Transform* Transform::parent() const {
    GameObject* p = gameObject()->m_Parent;
    return p ? p->transform() : nullptr;
}

Transform* Transform::root() const {
    GameObject* g = gameObject();
    while (g->m_Parent) g = g->m_Parent;
    return g->transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* np = newParent ? newParent->gameObject() : nullptr;
    // The same parent is a no-op, so the object keeps its place among its siblings.
    if (np == go->m_Parent) return;
    for (GameObject* a = np; a; a = a->m_Parent)
        if (a == go) return;  // cannot move an object under itself

    // Read before any link changes, since both follow the current parents.
    Affine world = LocalToWorld();
    Vector3 worldEuler = eulerAngles();

    std::unique_ptr<GameObject> owned;
    Scene oldScene = go->scene();
    if (go->m_Parent) {
        auto& sib = go->m_Parent->m_Children;
        auto it = std::find_if(sib.begin(), sib.end(), [go](auto& p) { return p.get() == go; });
        // Holds the object while it is in neither list; leaving the function before the hand-over
        // below would destroy it.
        owned = std::move(*it);
        sib.erase(it);
    } else {
        owned = SceneRegistry::TakeRoot(go);
    }
    go->m_Parent = np;
    GameObject::NoteStructureChange();
    if (np) {
        // The moved object becomes the last sibling.
        np->m_Children.push_back(std::move(owned));
    } else {
        // A detached object goes back to the roots of the scene it was in, or to the current
        // target scene if that one is gone.
        SceneData* s = SceneRegistry::Get(oldScene.handle());
        if (!s) s = SceneRegistry::Target();
        SceneRegistry::AddRoot(*s, std::move(owned));
    }
    if (worldPositionStays) {
        // Runs after the relinking, so the saved world point is converted through the new parent.
        SetPosition(world.t);
        SetEulerAngles(worldEuler);
        // Keep the world scale for axis-aligned parents.
        Vector3 ps = parent() ? parent()->lossyScale() : Vector3{1, 1, 1};
        // Column lengths carry no sign, so the signs of x and y come from the old local scale. A
        // local x of -3 with world length 6, moved under a parent of scale 2, becomes 6 / 2 with
        // the sign put back: -3.
        Vector3 ws{world.c0.Magnitude(), world.c1.Magnitude(), world.c2.Magnitude()};
        // A parent scale of zero cannot be divided out, so the world value is used as it is.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_LocalScale = {div(ws.x, ps.x) * Mathf::Sign(m_LocalScale.x), div(ws.y, ps.y) * Mathf::Sign(m_LocalScale.y),
                        div(ws.z, ps.z)};
    }
    go->RefreshActive();
}

int Transform::childCount() const { return static_cast<int>(gameObject()->m_Children.size()); }

Transform* Transform::GetChild(int index) const {
    auto& kids = gameObject()->m_Children;
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return kids[static_cast<size_t>(index)]->transform();
}

// Answers 0 also when the object is found in no list, so 0 alone does not prove that it is first.
int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (go->m_Parent) {
        auto& sib = go->m_Parent->m_Children;
        for (size_t i = 0; i < sib.size(); ++i)
            if (sib[i].get() == go) return static_cast<int>(i);
        return 0;
    }
    SceneData* s = SceneRegistry::Get(go->m_SceneHandle);
    if (!s) return 0;
    for (size_t i = 0; i < s->roots.size(); ++i)
        if (s->roots[i].get() == go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (go->m_Parent) {
        list = &go->m_Parent->m_Children;
    } else if (SceneData* s = SceneRegistry::Get(go->m_SceneHandle)) {
        list = &s->roots;
    }
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [go](auto& p) { return p.get() == go; });
    if (it == list->end()) return;
    auto owned = std::move(*it);
    list->erase(it);
    // The index counts in the list without the object. Moving A in [A, B, C] to 2 leaves [B, C],
    // and inserting at 2 gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(owned));
    GameObject::NoteStructureChange();
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Goes down one child per path part, so "a/b" finds b under a; the first sibling with the name
// wins. An empty path answers this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        for (auto& k : cur->gameObject()->m_Children)
            if (k->name() == part) {
                next = k->transform();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        // A trailing slash leaves an empty rest and ends the search, so "a/" answers the same as
        // "a".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

// ---- Placement -------------------------------------------------------------------------------

Affine Transform::LocalToParent() const { return Affine::TRS(localPosition(), m_LocalEuler, m_LocalScale); }

Affine Transform::LocalToWorld() const {
    Affine m = LocalToParent();
    // Each parent's map goes on the left, so the point passes through the nearest parent first.
    // The cost grows with depth on every call.
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalToParent() * m;
    return m;
}

Vector3 Transform::position() const { return LocalToWorld().t; }

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->WorldToLocal().Point(world) : world);
}

// Adds the angles axis by axis along the chain instead of composing rotations; the two agree when
// all turns share one axis. SetEulerAngles subtracts the same sum, so both must change together.
Vector3 Transform::eulerAngles() const {
    Vector3 e = m_LocalEuler;
    for (Transform* p = parent(); p; p = p->parent()) e += p->m_LocalEuler;
    return e;
}

void Transform::SetEulerAngles(Vector3 world) {
    Transform* p = parent();
    m_LocalEuler = p ? world - p->eulerAngles() : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = m_LocalScale;
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->m_LocalScale);
    return s;
}

// ---- RectTransform ---------------------------------------------------------------------------

Rect RectTransform::ParentRect() const {
    if (Transform* p = parent(); p && p->AsRectTransform()) return p->AsRectTransform()->rect();
    return {};
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (m_IsRoot) {
        size = m_RootSize;
    } else {
        Rect pr = ParentRect();
        // A parent 800 wide with anchors 0.25 and 0.75 and a size delta of 20 gives 800 * 0.5 + 20
        // = 420.
        size = {pr.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x,
                pr.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y};
    }
    // The pivot is the origin of the local space, so a width of 420 with pivot 0.5 starts at -210.
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
    if (m_IsRoot || !parent() || !parent()->AsRectTransform()) {
        return m_IsRoot ? m_LocalPosition : Vector3{m_AnchoredPosition.x, m_AnchoredPosition.y, m_LocalPosition.z};
    }
    Rect pr = ParentRect();
    // The reference point lies between the anchors at the pivot's fraction. For a parent from -400
    // to 400, anchors 0 and 0.5 and pivot 0.5 give 0.25, so -400 + 200 = -200.
    Vector2 anchorRef{pr.x + pr.width * Mathf::LerpUnclamped(m_AnchorMin.x, m_AnchorMax.x, m_Pivot.x),
                      pr.y + pr.height * Mathf::LerpUnclamped(m_AnchorMin.y, m_AnchorMax.y, m_Pivot.y)};
    return {anchorRef.x + m_AnchoredPosition.x, anchorRef.y + m_AnchoredPosition.y, m_LocalPosition.z};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    if (m_IsRoot) {
        m_LocalPosition = p;
        return;
    }
    // Shifting the anchored position by the difference gives the wanted place without undoing the
    // anchor arithmetic.
    Vector3 cur = localPosition();
    m_AnchoredPosition += Vector2{p.x - cur.x, p.y - cur.y};
    m_LocalPosition.z = p.z;
}

void RectTransform::Stretch() {
    m_AnchorMin = {0, 0};
    m_AnchorMax = {1, 1};
    m_SizeDelta = {0, 0};
    m_AnchoredPosition = {0, 0};
}

// The offsets run from the anchor corners to the rectangle's own corners: anchored 5, size delta
// 20 and pivot 0.5 give -5 and 15.
Vector2 RectTransform::offsetMin() const { return m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot); }
Vector2 RectTransform::offsetMax() const { return m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2{1, 1} - m_Pivot); }
void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the minimum edge and leaves the maximum alone. From -5 and 15, setting 1 gives a shift
    // of 6, size delta 14 and anchored 8, so the edges are 1 and 15.
    Vector2 off = v - offsetMin();
    m_SizeDelta -= off;
    m_AnchoredPosition += Vector2::Scale(off, Vector2{1, 1} - m_Pivot);
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 off = v - offsetMax();
    m_SizeDelta += off;
    // The mirror case: the position moves by the pivot's share of the growth, which holds the
    // minimum edge still.
    m_AnchoredPosition += Vector2::Scale(off, m_Pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    // Solves the size formula of rect() for the delta: 300 wanted in a parent of 800 with anchors
    // 0.25 and 0.75 gives 300 - 400 = -100.
    if (axis == Axis::Horizontal) m_SizeDelta.x = size - pr.width * (m_AnchorMax.x - m_AnchorMin.x);
    else m_SizeDelta.y = size - pr.height * (m_AnchorMax.y - m_AnchorMin.y);
}

// `out` needs room for four points. They go around the rectangle from the minimum corner, first
// along y, so neighbours in the array share an edge.
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    Affine m = LocalToWorld();
    out[0] = m.Point({r.xMin(), r.yMin(), 0});
    out[1] = m.Point({r.xMin(), r.yMax(), 0});
    out[2] = m.Point({r.xMax(), r.yMax(), 0});
    out[3] = m.Point({r.xMax(), r.yMin(), 0});
}

}  // namespace Engine
