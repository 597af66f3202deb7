/*
 * Answers layout questions without drawing: picture sizes are read from files and cached by name,
 * text is measured with fonts or estimated, and Render keeps just the newest list and a count.
 */
#include "platform/headless/RecordingRenderDevice.h"

#include "platform/Log.h"
#include "platform/render/ImageHeader.h"
#include "platform/sdl/FontLibrary.h"

namespace bellhop {

RecordingRenderDevice::RecordingRenderDevice(std::filesystem::path dataFolder, bool useFonts)
    : dataFolder_(std::move(dataFolder)) {
    if (useFonts) fonts_ = std::make_unique<FontLibrary>(dataFolder_);
}

RecordingRenderDevice::~RecordingRenderDevice() = default;

bool RecordingRenderDevice::MeasuresWithFonts() const { return fonts_ && fonts_->Available(); }

// A missing or unreadable picture is cached too, as a default Vec2, so its warning is logged once
// per name and a file added later goes unnoticed.
Vec2 RecordingRenderDevice::ImageSize(const std::string& image) {
    if (auto it = sizes_.find(image); it != sizes_.end()) return it->second;
    std::optional<Vec2> size;
    if (auto file = ResolvePictureFile(dataFolder_, image)) size = ReadImageSize(*file);
    if (!size) Log::Warning("Missing picture: ", image);
    return sizes_.emplace(image, size.value_or(Vec2{})).first->second;
}

Vec2 RecordingRenderDevice::MeasureText(const std::string& text, const std::string& font, float fontSize,
                                        float wrapWidth) {
    // Tests that the library exists, not that it is Available, so this path can run while
    // MeasuresWithFonts is false.
    if (fonts_) return fonts_->Measure(text, font, fontSize, wrapWidth);
    return FontLibrary::Estimate(text, fontSize, wrapWidth);
}

void RecordingRenderDevice::Render(const DrawList& list) {
    last_ = list;
    ++renderCount_;
}

}  // namespace bellhop
