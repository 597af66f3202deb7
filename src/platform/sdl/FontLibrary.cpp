/*
 * Resolves font names to files, opens them through SDL_ttf and measures text. A name is looked up
 * in the settings overrides, then among the installed families, then as a generic sans-serif.
 * Files, open fonts and the sizes of laid-out text are each cached in a map, failures included.
 * Get and Measure both go through FileFor, so they agree on the file behind a name. The caches
 * have no lock, so calls on one library must not overlap between threads.
 */
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/SafeJson.h"

namespace bellhop {
namespace {

struct FontChoice {
    const char* family;
    // Empty leaves the style open: Match then neither asks for one nor checks it.
    const char* style;
};

// What each name should look like, best first (art direction: Comfortaa Bold
// for titles and numbers, Quicksand for body text).
std::vector<FontChoice> ChoicesFor(const std::string& name) {
    // Order is preference, as Locate stops at the first choice that is installed. A list must not
    // be empty, because Locate takes its front for the log message.
    if (name == "title") return {{"Comfortaa", "Bold"}};
    if (name == "bold") return {{"Quicksand", "Bold"}};
    return {{"Quicksand Medium", ""}, {"Quicksand", "Medium"}, {"Quicksand", "Regular"}, {"Open Sans", "Regular"}};
}

// Compares byte by byte. The casts matter because std::tolower is undefined for negative values,
// which a plain char above 127 can be.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

struct FcPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;

// Our own configuration, freed at exit: fontconfig's implicit default one is never released.
FcConfig* Fontconfig() {
    struct Deleter {
        void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    };
    // Loaded on the first call and kept until exit. If loading fails the pointer stays null, and
    // each later Match returns nothing.
    static std::unique_ptr<FcConfig, Deleter> config(FcInitLoadConfigAndFonts());
    return config.get();
}

// Builds a pattern, lets fontconfig pick the nearest font and then checks the answer. With
// requireFamily false the nearest font is accepted as it is, which serves as Locate's last resort.
std::optional<std::filesystem::path> Match(const std::string& family, const std::string& style, bool requireFamily) {
    FcConfig* config = Fontconfig();
    PatternPtr pattern(FcPatternCreate());
    if (!pattern || !config) return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!style.empty()) FcPatternAddString(pattern.get(), FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch: the first applies the configuration's rules
    // and aliases, the second fills in properties still unset.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    if (!match || result != FcResultMatch) return std::nullopt;
    // fontconfig always answers with something; only take it if it is what we asked for.
    if (requireFamily) {
        bool familyMatches = false;
        FcChar8* value = nullptr;
        // A font can carry several family names, for instance one per language, so the index runs
        // until fontconfig has no more. The strings belong to the pattern and must not be freed
        // here.
        for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &value) == FcResultMatch; ++i) {
            if (SameNoCase(reinterpret_cast<const char*>(value), family)) familyMatches = true;
        }
        if (!familyMatches) return std::nullopt;
        if (!style.empty()) {
            bool styleMatches = false;
            for (int i = 0; FcPatternGetString(match.get(), FC_STYLE, i, &value) == FcResultMatch; ++i) {
                if (SameNoCase(reinterpret_cast<const char*>(value), style)) styleMatches = true;
            }
            if (!styleMatches) return std::nullopt;
        }
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    // Copies the name, since the string dies with the match pattern on return.
    std::filesystem::path path(reinterpret_cast<const char*>(file));
    std::error_code error;
    // The error_code overload reports a failed check as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path;
}

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 continue a character: "é" is
// C3 A9 and counts as one.
size_t CountCodepoints(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

FontLibrary::FontLibrary(const std::filesystem::path& dataFolder) : overrides_(ReadOverrides(dataFolder)) {
    if (TTF_Init() == 0) {
        ttfReady_ = true;
    } else {
        Log::Error("Text disabled: SDL_ttf failed to start: ", TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit. Null entries are remembered failures to open.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

// A missing folder or file, or JSON that is not an object with a "fonts" object, gives an empty
// map, so the installed fonts are used.
std::map<std::string, std::filesystem::path> FontLibrary::ReadOverrides(const std::filesystem::path& dataFolder) {
    std::map<std::string, std::filesystem::path> overrides;
    if (dataFolder.empty()) return overrides;
    std::ifstream in(dataFolder / "settings.json", std::ios::binary);
    if (!in) return overrides;
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json settings = ParseJson(text.str(), "settings.json");
    if (settings.is_discarded() || !settings.is_object()) return overrides;
    auto fonts = settings.find("fonts");
    if (fonts == settings.end() || !fonts->is_object()) return overrides;
    for (const auto& [name, value] : fonts->items()) {
        if (!value.is_string() || value.get<std::string>().empty()) continue;
        std::filesystem::path path(value.get<std::string>());
        // Relative paths start at the data folder: "fonts/a.ttf" under "data" becomes
        // "data/fonts/a.ttf".
        overrides[name] = path.is_absolute() ? path : dataFolder / path;
    }
    return overrides;
}

std::optional<std::filesystem::path> FontLibrary::MatchInstalled(const std::string& family, const std::string& style) {
    return Match(family, style, true);
}

// Searches without caching; FileFor calls it once per key, which also keeps these messages to one
// per key. An override whose file is gone is logged and the search goes on.
std::optional<std::filesystem::path> FontLibrary::Locate(const std::string& name) {
    if (auto it = overrides_.find(name); it != overrides_.end()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(it->second, error)) return it->second;
        Log::Warning("Font file for \"", name, "\" not found: ", it->second.string());
    }
    for (const FontChoice& choice : ChoicesFor(name)) {
        if (auto path = Match(choice.family, choice.style, true)) return path;
    }
    auto fallback = Match("sans-serif", "", false);
    const FontChoice wanted = ChoicesFor(name).front();
    if (fallback) {
        Log::Warning("Font ", wanted.family, " ", wanted.style, " not found for \"", name, "\"; using ",
                     fallback->filename().string());
    } else {
        Log::Error("No font found for \"", name, "\"; text will not be drawn");
    }
    return fallback;
}

std::optional<std::filesystem::path> FontLibrary::FileFor(const std::string& name) {
    // Names we do not know read as body text.
    const std::string key = (name == "title" || name == "bold") ? name : "body";
    // An absent result is stored too, so a font installed while the program runs is not noticed.
    auto it = files_.find(key);
    if (it == files_.end()) it = files_.emplace(key, Locate(key)).first;
    return it->second;
}

// Rounds to the nearest pixel and limits the range: 17.6 gives 18, 0.2 gives 1 and 900 gives 512.
int FontLibrary::PixelSize(float fontSize) { return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512); }

// Size and outline are state of the TTF_Font itself, so each combination gets its own object. The
// library keeps ownership: callers must not close the font or use it after the library is gone.
TTF_Font* FontLibrary::Get(const std::string& name, int pixelSize, int outline) {
    if (!ttfReady_) return nullptr;
    auto file = FileFor(name);
    if (!file) return nullptr;
    auto key = std::make_tuple(file->string(), pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file->c_str(), pixelSize);
    if (!font) {
        Log::Error("Cannot open font ", file->string(), ": ", TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    fonts_.emplace(key, font);  // failures too, so they are reported once
    return font;
}

Vec2 FontLibrary::Estimate(const std::string& text, float fontSize, float wrapWidth) {
    const float advance = fontSize * 0.55f, lineHeight = std::ceil(fontSize * 1.2f);
    float widest = 0.0f;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view line(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
        float width = static_cast<float>(CountCodepoints(line)) * advance;
        if (wrapWidth > 0.0f && width > wrapWidth) {
            lines += static_cast<int>(std::ceil(width / wrapWidth));
            width = wrapWidth;
        } else {
            ++lines;
        }
        widest = std::max(widest, width);
        // Checked after the line is counted, so empty text is one line and "a\n" is two.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {std::ceil(widest), lineHeight * static_cast<float>(lines)};
}

Vec2 FontLibrary::Measure(const std::string& text, const std::string& name, float fontSize, float wrapWidth) {
    const int pixels = PixelSize(fontSize);
    TTF_Font* font = Get(name, pixels);
    if (!font) return Estimate(text, fontSize, wrapWidth);
    // A positive width below 1 becomes 1, because a wrap length of 0 means breaking at newlines
    // only.
    const int wrap = wrapWidth > 0.0f ? std::max(1, static_cast<int>(wrapWidth)) : 0;
    const bool multiline = wrap > 0 || text.find('\n') != std::string::npos;
    // Empty text keeps the height of a line, with no width.
    if (text.empty()) return {0.0f, static_cast<float>(TTF_FontHeight(font))};
    if (!multiline) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return Estimate(text, fontSize, wrapWidth);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // The dereference holds because Get returned a font, which needs a file. The separators keep
    // neighbouring numbers and text from running together in the key.
    std::string key = FileFor(name)->string();
    key += '\x1f' + std::to_string(pixels) + '\x1f' + std::to_string(wrap) + '\x1f' + text;
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    // SDL_ttf does not expose its line breaking, so let it lay the text out once.
    SDL_Surface* surface =
        TTF_RenderUTF8_Solid_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    Vec2 size = surface ? Vec2{static_cast<float>(surface->w), static_cast<float>(surface->h)}
                        : Estimate(text, fontSize, wrapWidth);
    if (surface) SDL_FreeSurface(surface);
    // Bounds the memory used by changing texts: once more than 4096 sizes are held, all are
    // dropped and measured again when needed.
    if (measured_.size() > 4096) measured_.clear();
    measured_.emplace(std::move(key), size);
    return size;
}

}  // namespace bellhop
