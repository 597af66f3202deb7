#pragma once
// A drag-to-scroll view: put it on the viewport (usually with a RectMask and
// an Image so empty space catches the finger) and point "content" at its
// child that holds the rows. Content stays inside the viewport; a release
// keeps the motion going for a moment.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/PointerEvents.h"

namespace bellhop {

class GameObject;

class ScrollRect : public Component, public DragHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    GameObject* Content() const;
    void SetContent(GameObject* content);

    // 0..1 along each scrolling axis: x 0 = left edge shown, y 1 = top edge shown.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    Vec2 Velocity() const { return velocity_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    static void DeclareFields(Fields<ScrollRect>& fields);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void MoveContent(Vec2 canvasDelta);
    void KeepInside();

    Handle<GameObject> content_;
    Vec2 velocity_;   // canvas units per second
    Vec2 dragMoved_;  // canvas units moved by drags since the last frame
    bool dragging_ = false;
};

}  // namespace bellhop
