#pragma once
// A thought bubble over a character: it pops up with a picture named by a
// RenderConstant key (or an item id), holds, then swells while it fades and
// hides itself. Put it on its own child object of the character, left
// inactive; Show wakes it.
//
// Authored fields (component "ThoughtBubble"):
//   bubble: path to the bubble's SpriteRenderer (default: this object's)
//   picture: path to the picture's SpriteRenderer (default: child "Picture")
//   popSeconds, holdSeconds, fadeSeconds, fadeScale
#include <string>
#include <string_view>

#include "interfaces/Presentation.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class ItemRenderHelper;
class SpriteRenderer;

class ThoughtBubble : public Component, public IThoughtBubble {
public:
    Handle<SpriteRenderer> bubble;
    Handle<SpriteRenderer> picture;
    float popSeconds = 0.2f;
    float holdSeconds = 2.5f;
    float fadeSeconds = 0.8f;
    float fadeScale = 1.5f;  // size reached while fading

    // Shows the picture for `key`, restarting a bubble already showing.
    void Show(std::string_view key) override;
    void Hide();
    bool IsShown() const;
    // The key last shown (kept after hiding).
    const std::string& Key() const { return key_; }

    // The art for a picture key: the RenderConstant keys and room types from
    // the table, anything else taken as an item id ("Coffee" -> art/items/coffee.svg);
    // the hotel's own pictures (may be absent) come first.
    static std::string PicturePath(std::string_view key, const ItemRenderHelper* hotelPictures);
    // Adds or replaces a table entry.
    static void RegisterPicture(std::string_view key, std::string path);

    static void DeclareFields(Fields<ThoughtBubble>& fields);

protected:
    void Awake() override;

private:
    Routine Play();
    void Apply(float scale, float alpha);

    std::string key_;
    RoutineHandle playing_;
    Vec2 restScale_{1.0f, 1.0f};
    bool restScaleKnown_ = false;
};

}  // namespace bellhop
