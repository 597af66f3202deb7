#pragma once
// A render device without any video: remembers the last draw list (tests
// inspect it) and answers layout questions from picture headers and fonts.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/DrawList.h"

namespace bellhop {

class FontLibrary;

class RecordingRenderDevice final : public RenderDevice {
public:
    // useFonts=false measures text with a fixed estimate, the same on every machine.
    explicit RecordingRenderDevice(std::filesystem::path dataFolder, bool useFonts = true);
    ~RecordingRenderDevice() override;

    Vec2 ImageSize(const std::string& image) override;
    Vec2 MeasureText(const std::string& text, const std::string& font, float fontSize, float wrapWidth = 0.0f) override;
    void Render(const DrawList& list) override;

    const DrawList& LastList() const { return last_; }
    int RenderCount() const { return renderCount_; }
    bool MeasuresWithFonts() const;

private:
    std::filesystem::path dataFolder_;
    std::unique_ptr<FontLibrary> fonts_;
    std::map<std::string, Vec2, std::less<>> sizes_;
    DrawList last_;
    int renderCount_ = 0;
};

}  // namespace bellhop
