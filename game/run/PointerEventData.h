#pragma once
// The game's own empty class of this name. It is no component and carries
// nothing; the pointer events widgets receive are eng::PointerEvent.
class PointerEventData {
public:
    PointerEventData() = default;
    virtual ~PointerEventData() = default;
};
