#pragma once
// A render device for tests: fixed picture sizes and text as wide as
// chars * fontSize * 0.5, so layout is the same on every machine.
#include <map>
#include <string>

#include "platform/DrawList.h"

namespace bellhop::testing {

class FakeRenderDevice final : public RenderDevice {
public:
    std::map<std::string, Vec2> sizes;  // pictures not listed are 64x64
    int renders = 0;
    DrawList last;

    Vec2 ImageSize(const std::string& image) override {
        auto it = sizes.find(image);
        return it == sizes.end() ? Vec2{64.0f, 64.0f} : it->second;
    }
    Vec2 MeasureText(const std::string& text, const std::string&, float fontSize, float) override {
        return {static_cast<float>(text.size()) * fontSize * 0.5f, fontSize * 1.2f};
    }
    void Render(const DrawList& list) override {
        ++renders;
        last = list;
    }
};

}  // namespace bellhop::testing
