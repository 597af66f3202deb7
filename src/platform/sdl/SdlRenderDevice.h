#pragma once
// Draws draw lists through an SDL_Renderer: a window's, or a software
// renderer on a surface for screenshots without a display.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/DrawList.h"

struct SDL_Renderer;

namespace bellhop {

class SdlRenderDevice final : public RenderDevice {
public:
    // The renderer must outlive the device; pictures resolve under dataFolder.
    SdlRenderDevice(SDL_Renderer* renderer, std::filesystem::path dataFolder);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    Vec2 ImageSize(const std::string& image) override;
    Vec2 MeasureText(const std::string& text, const std::string& font, float fontSize, float wrapWidth = 0.0f) override;
    // Clears to the list's colour and draws it; the caller presents.
    void Render(const DrawList& list) override;

    // Rasters and text textures currently held (cache behaviour in tests).
    size_t CachedPictureCount() const;
    size_t CachedTextCount() const;

    // The raster size bucket for a picture drawn at `drawn` pixels whose
    // natural size is `natural`: its larger side, rounded up in ~6% steps.
    static int RasterBucket(Vec2 natural, Vec2 drawn);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bellhop
