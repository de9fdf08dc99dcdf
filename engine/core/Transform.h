#pragma once
// Placement of a GameObject: position, rotation (Euler degrees, applied Z, then X, then Y) and
// scale relative to the parent. Drawing is 2D: z only orders and never projects.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// A 3D affine map: 3x3 linear part (column-major columns c0..c2) and a translation.
struct Affine {
    Vector3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1}, t{0, 0, 0};
    [[nodiscard]] Vector3 Point(Vector3 p) const { return c0 * p.x + c1 * p.y + c2 * p.z + t; }
    [[nodiscard]] Vector3 Vector(Vector3 v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
    [[nodiscard]] Affine operator*(const Affine& o) const;
    [[nodiscard]] Affine Inverse() const;
    static Affine TRS(Vector3 translation, Vector3 eulerDegrees, Vector3 scale);
};

class RectTransform;

class Transform : public Component {
public:
    // This transform as a RectTransform, or nullptr (no type search: interface code asks often).
    [[nodiscard]] virtual RectTransform* AsRectTransform() { return nullptr; }
    [[nodiscard]] virtual const RectTransform* AsRectTransform() const { return nullptr; }
    [[nodiscard]] Transform* parent() const;
    [[nodiscard]] Transform* root() const;
    // Moves the object under `parent` (nullptr: to the root of its scene).
    void SetParent(Transform* parent, bool worldPositionStays = true);

    [[nodiscard]] int childCount() const;
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a '/'-separated path of child names.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    [[nodiscard]] virtual Vector3 localPosition() const { return m_LocalPosition; }
    virtual void SetLocalPosition(Vector3 p) { m_LocalPosition = p; }
    [[nodiscard]] Vector3 localEulerAngles() const { return m_LocalEuler; }
    void SetLocalEulerAngles(Vector3 e) { m_LocalEuler = e; }
    [[nodiscard]] Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s) { m_LocalScale = s; }

    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    // World rotation as the sum of the ancestors' Euler angles (exact for rotations about z).
    [[nodiscard]] Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 worldEuler);
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Affine LocalToParent() const;
    [[nodiscard]] Affine LocalToWorld() const;
    [[nodiscard]] Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
    [[nodiscard]] Vector3 TransformPoint(Vector3 p) const { return LocalToWorld().Point(p); }
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocal().Point(p); }
    [[nodiscard]] Vector3 TransformDirection(Vector3 v) const { return LocalToWorld().Vector(v); }
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 v) const { return WorldToLocal().Vector(v); }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }

protected:
    Vector3 m_LocalPosition{};
    Vector3 m_LocalEuler{};
    Vector3 m_LocalScale{1, 1, 1};
};

// An interface element's rectangle: anchors (fractions of the parent's rectangle), a pivot, the
// anchored position of the pivot from the anchor reference point, and a size added to the span of
// the anchors. A parent that is not a RectTransform counts as a zero-size rectangle at its origin.
class RectTransform : public Transform {
public:
    [[nodiscard]] RectTransform* AsRectTransform() override { return this; }
    [[nodiscard]] const RectTransform* AsRectTransform() const override { return this; }
    [[nodiscard]] Vector2 anchorMin() const { return m_AnchorMin; }
    [[nodiscard]] Vector2 anchorMax() const { return m_AnchorMax; }
    [[nodiscard]] Vector2 pivot() const { return m_Pivot; }
    [[nodiscard]] Vector2 anchoredPosition() const { return m_AnchoredPosition; }
    [[nodiscard]] Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(Vector2 v) { m_AnchorMin = v; }
    void SetAnchorMax(Vector2 v) { m_AnchorMax = v; }
    void SetPivot(Vector2 v) { m_Pivot = v; }
    void SetAnchoredPosition(Vector2 v) { m_AnchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { m_SizeDelta = v; }
    // Stretch to the parent: anchors 0..1, no size delta, position zero.
    void Stretch();

    // The rectangle in local space, relative to the pivot.
    [[nodiscard]] Rect rect() const;
    // Offsets of the lower-left and upper-right corners from their anchors.
    [[nodiscard]] Vector2 offsetMin() const;
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    enum class Axis { Horizontal, Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;

    [[nodiscard]] Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    // The root of an interface tree (a canvas) takes its size from the screen.
    void SetRootSize(Vector2 size) {
        m_RootSize = size;
        m_IsRoot = true;
    }

private:
    [[nodiscard]] Rect ParentRect() const;
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{};
    Vector2 m_SizeDelta{100, 100};
    Vector2 m_RootSize{};
    bool m_IsRoot = false;
};

}  // namespace Engine
