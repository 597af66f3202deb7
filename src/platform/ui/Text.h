#pragma once
// A label in an interface rectangle. "<sprite=N>" inside the string draws
// icon N of the text icon sheet inline, one line high; "<size=N>...</size>"
// sets the size of what it encloses, and "<color=green>" (or "#RRGGBB")
// colours what follows up to "</color>" or the end.
#include <string>

#include "platform/ui/Graphic.h"

namespace bellhop {

class Text : public Graphic {
public:
    Text();

    std::string text;
    std::string font = "body";  // "title" or "body"
    float fontSize = 24.0f;     // canvas units
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
    bool wrap = false;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // canvas units; zero: no outline

    void Draw(const GraphicContext& context, std::vector<DrawCommand>& out) const override;
    static void DeclareFields(Fields<Text>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
};

// The pictures "<sprite=N>" stands for, set by the game at start-up.
class TextIcons {
public:
    // Empty when N is not on the sheet.
    static std::string PathFor(int index);
    static void Set(int index, std::string image);
    // Empties the sheet.
    static void Reset();
};

}  // namespace bellhop
