#pragma once
// Fonts by name ("title", "body") at pixel sizes, found through fontconfig or
// a path in data/settings.json. Needs SDL_ttf only, no video driver, so the
// headless device measures text exactly like the window does.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace bellhop {

class FontLibrary {
public:
    // Reads the "fonts" overrides of settings.json in the data folder.
    explicit FontLibrary(const std::filesystem::path& dataFolder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The file used for a font name; absent only when no font at all is installed.
    std::optional<std::filesystem::path> FileFor(const std::string& name);
    // An open font, cached by (file, pixel size, outline); nullptr if none can be opened.
    TTF_Font* Get(const std::string& name, int pixelSize, int outline = 0);
    bool Available() { return FileFor("body").has_value(); }

    // Size of one line, or of text wrapped at wrapWidth (> 0); lines also break at '\n'.
    Vec2 Measure(const std::string& text, const std::string& name, float fontSize, float wrapWidth);
    // Rough size for when no font file exists at all.
    static Vec2 Estimate(const std::string& text, float fontSize, float wrapWidth);

    // An installed font of that family (and style, if given) through fontconfig.
    static std::optional<std::filesystem::path> MatchInstalled(const std::string& family, const std::string& style);
    static std::map<std::string, std::filesystem::path> ReadOverrides(const std::filesystem::path& dataFolder);
    static int PixelSize(float fontSize);

private:
    std::optional<std::filesystem::path> Locate(const std::string& name);

    std::map<std::string, std::filesystem::path> overrides_;
    std::map<std::string, std::optional<std::filesystem::path>> files_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Vec2> measured_;
    bool ttfReady_ = false;
};

}  // namespace bellhop
