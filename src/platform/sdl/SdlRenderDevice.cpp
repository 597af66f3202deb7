/*
 * Draws lists of image, rectangle and text commands through an SDL renderer and keeps the textures
 * it makes for later frames. Render scales a command from list units to output pixels, turns
 * negative sizes into flips, sets the clip and hands it to the draw method for its kind. The draw
 * methods get their textures from Acquire, Corner or TextFor, which make them on first use. A
 * frame counter ties the caches together: Render raises it before drawing, lookups stamp their
 * entry with it, and Evict reads the stamps after the last command. Pointers into the raster and
 * text caches therefore hold while commands are being drawn.
 */
#include "platform/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Log.h"
#include "platform/render/ImageHeader.h"
#include "platform/sdl/FontLibrary.h"

namespace bellhop {
namespace {

// Longest side, in pixels, that RasterBucket will ask for, however large the picture is drawn.
constexpr int MaxRasterSide = 4096;
// 256 MiB at four bytes per pixel, enough for four rasters of 4096 by 4096. It can be exceeded for
// a while, because Evict spares what the current frame used.
constexpr size_t RasterBudgetBytes = size_t{256} << 20;
// Going over this makes Evict cut the text cache to three quarters, 384 entries, where the current
// frame's use allows.
constexpr size_t MaxTextTextures = 512;
// Counted in Render calls, not time: about ten seconds at 60 frames a second.
constexpr uint64_t UnusedFramesBeforeEviction = 600;

// unique_ptr calls this only for a non-null texture, so cache entries may hold null for a failed
// attempt.
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// What is known about a picture before it is rasterised, one per name. Acquire also sets missing
// when a file that was found cannot be turned into a texture.
struct PictureSource {
    bool missing = false;
    bool svg = false;
    Vec2 natural;
    std::string svgText;  // kept to rasterise again at other sizes
    std::filesystem::path file;
};

// One picture at one size. lastUsed is a frame number, and bytes must stay as it was when added to
// rasterBytes, since Evict subtracts the same value.
struct Raster {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
};

// A rendered string, with width and height including the outline margin. A null texture records a
// failed render, so later lookups do not try it again.
struct TextTexture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
};

// With opaque set, the colour's own alpha is dropped. TextFor uses that for the fill, whose alpha
// is applied when the text is drawn.
SDL_Color ToSdl(const Color& color, bool opaque = false) {
    return SDL_Color{color.R8(), color.G8(), color.B8(), opaque ? Uint8{255} : color.A8()};
}

// Rotation on screen (y down): positive degrees turn clockwise.
struct Rotator {
    Vec2 pivot;
    float cs = 1.0f;
    float sn = 0.0f;
    Rotator(Vec2 pivotPoint, float degrees) : pivot(pivotPoint) {
        float radians = degrees * 3.14159265358979f / 180.0f;
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    // At 90 degrees cs is 0 and sn is 1, so a point 10 to the right of the pivot lands 10 below
    // it.
    Vec2 operator()(Vec2 p) const {
        Vec2 d = p - pivot;
        return {pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
    }
};

// Whole pixels for axis-aligned draws, so rasters drawn at their own size stay sharp.
SDL_FRect Snapped(float x, float y, float w, float h) {
    // Rounds the edges and derives the size from them, so rects that share an edge still meet. For
    // x 10.4 and w 5.3 the edges are 10 and 16, and a neighbour starting at 15.7 starts at 16 too.
    float left = std::round(x), top = std::round(y);
    return {left, top, std::round(x + w) - left, std::round(y + h) - top};
}

// Appends one centre vertex plus an inner and outer vertex per outline point, and nine indices per
// side. Existing contents are kept, because the new indices count from the current end of
// vertices.
void AppendFan(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const std::vector<Vec2>& outline,
               SDL_Color color) {
    // A convex polygon filled from its centre, with a half-pixel fringe fading
    // to transparent so edges and rounded corners look smooth on any renderer.
    const size_t n = outline.size();
    if (n < 3) return;
    Vec2 centre;
    for (Vec2 p : outline) centre += p;
    centre = centre / static_cast<float>(n);
    const int base = static_cast<int>(vertices.size());
    // Same colour with zero alpha, so the fringe fades out without shifting towards black.
    SDL_Color clear = color;
    clear.a = 0;
    vertices.push_back({{centre.x, centre.y}, color, {0, 0}});
    for (size_t i = 0; i < n; ++i) {
        // The modulo closes the outline: the first point's previous is the last one, and the last
        // point's next is the first.
        Vec2 previous = outline[(i + n - 1) % n], current = outline[i], next = outline[(i + 1) % n];
        Vec2 e1 = (current - previous).Normalized(), e2 = (next - current).Normalized();
        // Outward normal for a clockwise-on-screen polygon.
        Vec2 n1{-e1.y, e1.x}, n2{-e2.y, e2.x};
        Vec2 normal = (n1 + n2).Normalized();
        // Makes the normal point away from the centre whichever way the outline winds. A top edge
        // running right, (1, 0), gives (0, 1), which is down into the shape, and is turned here to
        // (0, -1).
        if (Vec2::Dot(normal, current - centre) < 0) normal = -normal;
        // The true edge lies midway between the two, where the fade has reached half strength.
        Vec2 inner = current - normal * 0.5f, outer = current + normal * 0.5f;
        vertices.push_back({{inner.x, inner.y}, color, {0, 0}});
        vertices.push_back({{outer.x, outer.y}, clear, {0, 0}});
    }
    for (size_t i = 0; i < n; ++i) {
        // Vertices sit as centre, inner 0, outer 0, inner 1 and so on. With base 0 and four
        // points, point 3 has inner 7 and outer 8, and its next inner wraps to 1.
        int inner = base + 1 + static_cast<int>(i) * 2, outer = inner + 1;
        int nextInner = base + 1 + static_cast<int>((i + 1) % n) * 2, nextOuter = nextInner + 1;
        indices.insert(indices.end(), {base, inner, nextInner});
        // Two triangles make the fringe strip between this point and the next.
        indices.insert(indices.end(), {inner, outer, nextOuter, inner, nextOuter, nextInner});
    }
}

}  // namespace

// Holds the caches and drawing state behind the device. Its draw methods expect destinations
// already in output pixels with sizes that are not negative, as Render prepares them.
struct SdlRenderDevice::Impl {
    // Borrowed: nothing here destroys it. The cached textures belong to it, so the device has to
    // be destroyed before the renderer.
    SDL_Renderer* renderer = nullptr;
    std::filesystem::path dataFolder;
    FontLibrary fonts;
    // Entries are never removed, and unordered_map does not move them when it grows, so references
    // from Source stay valid.
    std::unordered_map<std::string, PictureSource> sources;
    // By picture, size bucket and grey look.
    std::map<std::tuple<std::string, int, bool>, Raster> rasters;
    std::unordered_map<std::string, TextTexture> texts;
    // Texts whose failure has been logged, by text alone: the same string failing in another size
    // or font stays quiet.
    std::unordered_set<std::string> reportedTexts;
    // Quarter discs by radius in pixels. Evict leaves these alone, so one stays for each radius
    // ever drawn.
    std::map<int, TexturePtr> corners;
    // Sum of bytes over rasters. Each insert and erase must adjust it, or Evict works from a wrong
    // total.
    size_t rasterBytes = 0;
    uint64_t frame = 0;
    // The clip last given to SDL, in output pixels; empty means no clipping. ApplyClip compares
    // against it to skip repeated calls.
    std::optional<SDL_Rect> clip;
    // Output pixels per list unit, set anew by each Render. Borders, corner radii, outlines and
    // clips are multiplied by it.
    Vec2 scale{1.0f, 1.0f};

    // Members initialise in declaration order, so dataFolder has already taken the path when fonts
    // is built from it. Declaring fonts first would hand it an unbuilt path.
    Impl(SDL_Renderer* target, std::filesystem::path folder)
        : renderer(target), dataFolder(std::move(folder)), fonts(dataFolder) {}

    // Looks the picture up by name and reads its file the first time. A failure is stored like a
    // success, so a missing picture costs one search and one log line.
    const PictureSource& Source(const std::string& image) {
        auto it = sources.find(image);
        if (it != sources.end()) return it->second;
        PictureSource source;
        auto file = ResolvePictureFile(dataFolder, image);
        std::optional<Vec2> natural;
        if (file) natural = ReadImageSize(*file);
        if (!file || !natural) {
            source.missing = true;
            Log::Warning("Missing picture: ", image);
        } else {
            source.file = *file;
            source.natural = *natural;
            std::ifstream in(*file, std::ios::binary);
            std::string head(4, '\0');
            in.read(head.data(), 4);
            // Whatever passed ReadImageSize but does not start with the PNG signature is handled
            // as SVG text.
            source.svg = head.compare(0, 4, "\x89PNG") != 0;
            if (source.svg) {
                // Back to the start, because the four bytes read for the check belong to the SVG
                // text as well.
                in.seekg(0);
                source.svgText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        }
        return sources.emplace(image, std::move(source)).first->second;
    }

    // The picture rasterised for drawing at `drawn` pixels (PNGs: their own size).
    Raster* Acquire(const std::string& image, Vec2 drawn, bool grayscale = false) {
        const PictureSource& source = Source(image);
        if (source.missing) return nullptr;
        // For an SVG the bucket is the length of its longer side in pixels. A PNG takes 0, so one
        // raster serves every drawn size.
        const int bucket = source.svg ? RasterBucket(source.natural, drawn) : 0;
        auto key = std::make_tuple(image, bucket, grayscale);
        if (auto it = rasters.find(key); it != rasters.end()) {
            it->second.lastUsed = frame;
            return it->second.texture ? &it->second : nullptr;
        }
        SurfacePtr surface;
        if (source.svg) {
            // The stream reads svgText in place without copying, so the text must stay untouched
            // until the stream is closed.
            SDL_RWops* stream = SDL_RWFromConstMem(source.svgText.data(), static_cast<int>(source.svgText.size()));
            // Only the larger side is given: SDL_image keeps the aspect ratio.
            bool wide = source.natural.x >= source.natural.y;
            // A picture of 200 by 100 with bucket 64 is given width 64 and height 0, and comes out
            // 64 by 32.
            surface.reset(IMG_LoadSizedSVG_RW(stream, wide ? bucket : 0, wide ? 0 : bucket));
            // The SVG loader leaves the stream open, so it is closed here whether or not loading
            // worked.
            SDL_RWclose(stream);
        } else {
            surface.reset(IMG_Load(source.file.c_str()));
        }
        if (surface && grayscale) surface = Grey(std::move(surface));
        Raster raster;
        raster.lastUsed = frame;
        if (surface) {
            raster.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
            raster.width = surface->w;
            raster.height = surface->h;
        }
        if (!raster.texture) {
            Log::Warning("Cannot draw picture ", image, ": ", SDL_GetError());
            // The flag covers the whole picture, not just this size or look, and ImageSize reports
            // zero for it from then on.
            sources[image].missing = true;  // report once, draw nothing from now on
            return nullptr;
        }
        SDL_SetTextureBlendMode(raster.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(raster.texture.get(), SDL_ScaleModeLinear);
        // An estimate at four bytes per pixel, used only to weigh rasters against the budget.
        raster.bytes = static_cast<size_t>(raster.width) * static_cast<size_t>(raster.height) * 4;
        rasterBytes += raster.bytes;
        // std::map does not move its nodes, so the pointer survives later inserts and ends only
        // when Evict erases the entry.
        return &rasters.emplace(key, std::move(raster)).first->second;
    }

    // The same pixels in shades of grey (alpha kept); the original when it cannot be converted.
    static SurfacePtr Grey(SurfacePtr surface) {
        // RGBA32 puts red, green, blue and alpha in that byte order on any machine, which the
        // indexing below depends on.
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba || SDL_LockSurface(rgba.get()) != 0) return surface;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are found through pitch, since a surface may pad them beyond four bytes per
            // pixel.
            auto* row = static_cast<uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                uint8_t* pixel = row + x * 4;
                // The weights add up to 256, so the shift by 8 keeps the range: white stays 255,
                // and pure red gives 255 * 77 >> 8 = 76.
                const auto luma = static_cast<uint8_t>((pixel[0] * 77 + pixel[1] * 150 + pixel[2] * 29) >> 8);
                pixel[0] = pixel[1] = pixel[2] = luma;
            }
        }
        SDL_UnlockSurface(rgba.get());
        return rgba;
    }

    // The modulation stays on the texture after the draw. Cached textures are shared between
    // commands, so each user must set it before copying.
    static void Tint(SDL_Texture* texture, const Color& color) {
        SDL_SetTextureColorMod(texture, color.R8(), color.G8(), color.B8());
        SDL_SetTextureAlphaMod(texture, color.A8());
    }

    static SDL_RendererFlip Flip(bool flipX, bool flipY) {
        int flip = SDL_FLIP_NONE;
        if (flipX) flip |= SDL_FLIP_HORIZONTAL;
        if (flipY) flip |= SDL_FLIP_VERTICAL;
        return static_cast<SDL_RendererFlip>(flip);
    }

    // One textured quad; the rotation pivot is absolute so pieces of one picture turn together.
    void Copy(SDL_Texture* texture, const SDL_Rect& source, SDL_FRect target, float rotation, Vec2 pivot,
              SDL_RendererFlip flip) {
        // Empty pieces are normal here: a sliced picture without a border has outer rows and
        // columns of zero size.
        if (source.w <= 0 || source.h <= 0 || target.w <= 0.0f || target.h <= 0.0f) return;
        if (rotation == 0.0f) {
            SDL_RenderCopyExF(renderer, texture, &source, &target, 0.0, nullptr, flip);
            return;
        }
        // SDL wants the centre relative to the target's corner. A piece at x 80 turning about x 50
        // gets -30, a point outside itself, and so keeps its place in the whole picture.
        SDL_FPoint centre{pivot.x - target.x, pivot.y - target.y};
        SDL_RenderCopyExF(renderer, texture, &source, &target, rotation, &centre, flip);
    }

    void DrawImage(const DrawCommand& command, Rect dest, bool flipX, bool flipY) {
        // The command's pivot is a fraction of the rect: 0.5 of a rect 100 wide at x 20 is 70. It
        // is taken from the full rect, so a partly filled picture turns about the same point as a
        // full one.
        const Vec2 pivot{dest.x + command.pivot.x * dest.width, dest.y + command.pivot.y * dest.height};
        const float rotation = command.rotation;
        const SDL_RendererFlip flip = Flip(flipX, flipY);
        // Handled first because slicing ignores fillAmount and picks its own raster size.
        if (command.fill == ImageFill::Sliced) {
            DrawSliced(command, dest, pivot, flipX, flipY);
            return;
        }
        float amount = std::clamp(command.fillAmount, 0.0f, 1.0f);
        if (command.fill != ImageFill::Simple && amount <= 0.0f) return;
        // Asks for the full size even when only part is shown, so a bar that fills gradually keeps
        // using one raster.
        Raster* raster = Acquire(command.image, {dest.width, dest.height}, command.grayscale);
        if (!raster) return;
        SDL_Texture* texture = raster->texture.get();
        Tint(texture, command.color);
        SDL_Rect source{0, 0, raster->width, raster->height};
        SDL_FRect target{dest.x, dest.y, dest.width, dest.height};
        // A full circle needs no sector and falls through to the plain quad below.
        if (command.fill == ImageFill::FilledRadial && amount < 1.0f) {
            DrawRadial(texture, dest, pivot, rotation, amount, flipX, flipY, command.color);
            return;
        }
        if (command.fill == ImageFill::FilledHorizontal && amount < 1.0f) {
            // Fills from the left of the screen, whichever way the picture faces.
            int shown = static_cast<int>(std::lround(raster->width * amount));
            // With a raster 200 wide and amount 0.25, 50 columns are shown. Flipped, they are
            // taken from column 150 on, because mirroring puts the raster's right edge on the left
            // of the screen.
            source = {flipX ? raster->width - shown : 0, 0, shown, raster->height};
            target.w = dest.width * amount;
        } else if (command.fill == ImageFill::FilledVertical && amount < 1.0f) {
            // Fills from the bottom up.
            int shown = static_cast<int>(std::lround(raster->height * amount));
            // Unflipped, the bottom rows are shown; flipped, the top rows, since mirroring brings
            // row 0 to the bottom.
            source = {0, flipY ? 0 : raster->height - shown, raster->width, shown};
            target.h = dest.height * amount;
            // Keeps the bottom edge in place: y 10, height 100 and amount 0.3 give a strip 30 high
            // at y 80.
            target.y = dest.y + dest.height - target.h;
        }
        if (rotation == 0.0f) target = Snapped(target.x, target.y, target.w, target.h);
        Copy(texture, source, target, rotation, pivot, flip);
    }

    // Cuts the picture into a grid of nine: corners keep the border size, edges stretch along one
    // axis and the middle along both.
    void DrawSliced(const DrawCommand& command, Rect dest, Vec2 pivot, bool flipX, bool flipY) {
        const PictureSource& info = Source(command.image);
        if (info.missing) return;
        // Zero or negative counts as 1, which keeps the size asked for below above zero.
        const float sliceScale = command.sliceScale > 0.0f ? command.sliceScale : 1.0f;
        // Rasterised so a border pixel lands on sliceScale screen pixels.
        Raster* raster = Acquire(command.image, info.natural * (sliceScale * scale.y), command.grayscale);
        if (!raster) return;
        SDL_Texture* texture = raster->texture.get();
        Tint(texture, command.color);
        // The raster seldom has exactly the size asked for, as buckets round up and PNGs ignore
        // it, so the border is converted by the real ratio. A 48 wide picture rasterised at 96
        // turns a border of 12 into 24 columns.
        const float rasterPerSource = static_cast<float>(raster->width) / info.natural.x;
        const float border = std::max(0.0f, command.sliceBorder);
        // At most half the raster, so the two opposite borders cannot overlap.
        int sx = std::min(static_cast<int>(std::lround(border * rasterPerSource)), raster->width / 2);
        int sy = std::min(static_cast<int>(std::lround(border * rasterPerSource)), raster->height / 2);
        // Borders shrink together when the rect is smaller than both of them.
        float dx = std::min(border * sliceScale * scale.x, dest.width * 0.5f);
        // With border 12, sliceScale 1 and scale 2 the border is 24 pixels. A rect only 40 high
        // cuts it to 20, which leaves a middle row of zero height for Copy to skip.
        float dy = std::min(border * sliceScale * scale.y, dest.height * 0.5f);
        // Four cut positions per axis: piece i runs from entry i to entry i + 1.
        std::array<int, 4> srcX{0, sx, raster->width - sx, raster->width};
        std::array<int, 4> srcY{0, sy, raster->height - sy, raster->height};
        std::array<float, 4> dstX{dest.x, dest.x + dx, dest.x + dest.width - dx, dest.x + dest.width};
        std::array<float, 4> dstY{dest.y, dest.y + dy, dest.y + dest.height - dy, dest.y + dest.height};
        const bool snap = command.rotation == 0.0f;
        // The shared cuts are rounded rather than each piece, so neighbours meet without gaps or
        // overlaps.
        if (snap) {
            for (float& v : dstX) v = std::round(v);
            for (float& v : dstY) v = std::round(v);
        }
        const SDL_RendererFlip flip = Flip(flipX, flipY);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Mirroring swaps the outer columns/rows as well as flipping each piece.
                int sc = flipX ? 2 - column : column, sr = flipY ? 2 - row : row;
                SDL_Rect source{srcX[sc], srcY[sr], srcX[sc + 1] - srcX[sc], srcY[sr + 1] - srcY[sr]};
                SDL_FRect target{dstX[column], dstY[row], dstX[column + 1] - dstX[column], dstY[row + 1] - dstY[row]};
                Copy(texture, source, target, command.rotation, pivot, flip);
            }
        }
    }

    // Draws the shown sector as a fan of triangles from the rect's centre to points on its border.
    // Texture coordinates divide by the rect's size, so it must not be zero; Render has already
    // skipped such images.
    void DrawRadial(SDL_Texture* texture, Rect dest, Vec2 pivot, float rotation, float amount, bool flipX, bool flipY,
                    const Color& color) {
        // Clockwise from twelve o'clock, like a clock hand sweeping.
        const Vec2 centre = dest.Center();
        const float hw = dest.width * 0.5f, hh = dest.height * 0.5f;
        const float end = amount * 2.0f * 3.14159265358979f;
        // Finds where a ray from the centre leaves the rect, angle 0 being straight up. The nearer
        // of the side and the top or bottom wins, and 1e30 stands for a side the ray runs parallel
        // to. In a rect 100 by 60, a quarter turn gives the point 50 to the right.
        auto boundary = [&](float angle) {
            Vec2 d{std::sin(angle), -std::cos(angle)};
            float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
            float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
            return centre + d * std::min(tx, ty);
        };
        std::vector<float> angles{0.0f};
        // Angle from straight up to the top right corner, 45 degrees in a square. Corners need
        // vertices of their own, or a triangle would cut straight across them.
        const float cornerAngle = std::atan2(hw, hh);
        for (float corner : {cornerAngle, 3.14159265358979f - cornerAngle, 3.14159265358979f + cornerAngle,
                             2.0f * 3.14159265358979f - cornerAngle}) {
            // The corners come in rising order, so the fan stays sorted. Half of a square gives 0,
            // 45, 135 and 180 degrees, which makes three triangles.
            if (corner < end) angles.push_back(corner);
        }
        angles.push_back(end);
        SDL_Color vertexColor = ToSdl(color);
        // The colour travels in the vertices here, so the tint set by DrawImage is put back to
        // neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        Rotator turn(pivot, rotation);
        auto vertex = [&](Vec2 p) {
            float u = (p.x - dest.x) / dest.width, v = (p.y - dest.y) / dest.height;
            if (flipX) u = 1.0f - u;
            if (flipY) v = 1.0f - v;
            // Edge points land a rounding error past the picture, and SDL refuses
            // the whole sector for one coordinate outside 0..1.
            u = std::clamp(u, 0.0f, 1.0f);
            v = std::clamp(v, 0.0f, 1.0f);
            // Turned only after u and v are worked out, so the picture rotates together with the
            // sector.
            Vec2 q = turn(p);
            return SDL_Vertex{{q.x, q.y}, vertexColor, {u, v}};
        };
        std::vector<SDL_Vertex> vertices{vertex(centre)};
        for (float angle : angles) vertices.push_back(vertex(boundary(angle)));
        std::vector<int> indices;
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    // A quarter disc of the given radius, white with coverage in alpha, for the top-left corner.
    SDL_Texture* Corner(int radius) {
        // Made once per radius, at one texel per pixel. A failure is remembered as null, and
        // DrawRect then fills a square box instead.
        if (auto it = corners.find(radius); it != corners.end()) return it->second.get();
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_ARGB8888));
        TexturePtr texture;
        if (surface) {
            constexpr int samples = 4;
            const float r = static_cast<float>(radius);
            for (int y = 0; y < radius; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < radius; ++x) {
                    int inside = 0;
                    for (int sy = 0; sy < samples; ++sy) {
                        for (int sx = 0; sx < samples; ++sx) {
                            // Offset of a sample from the disc's centre, which is the tile's
                            // bottom right corner. For radius 8 the first sample lies at -7.875 on
                            // both axes, outside the disc.
                            float px = x + (sx + 0.5f) / samples - r, py = y + (sy + 0.5f) / samples - r;
                            if (px * px + py * py <= r * r) ++inside;
                        }
                    }
                    // Sixteen samples give the coverage: 8 of them inside make 8 * 255 / 16 = 127.
                    Uint32 alpha = static_cast<Uint32>(inside * 255 / (samples * samples));
                    // White at any alpha, so Tint can give the corner any colour, and texels
                    // outside the disc do not darken the edge.
                    row[x] = (alpha << 24) | 0x00FFFFFFu;
                }
            }
            texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
        }
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        return corners.emplace(radius, std::move(texture)).first->second.get();
    }

    // Takes one of two ways: unrotated boxes use cached corner textures and plain fills on whole
    // pixels, rotated ones become a polygon with a soft edge.
    void DrawRect(const DrawCommand& command, Rect dest) {
        if (command.color.a <= 0.0f) return;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, command.color.R8(), command.color.G8(), command.color.B8(),
                               command.color.A8());
        // The smaller scale keeps the corners round when the axes scale differently, and half of
        // each side is the most a corner may take.
        const float radius =
            std::min({command.cornerRadius * std::min(scale.x, scale.y), dest.width * 0.5f, dest.height * 0.5f});
        if (command.rotation == 0.0f) {
            SDL_FRect box = Snapped(dest.x, dest.y, dest.width, dest.height);
            // Limited again because rounding can pass half the box. A 9 by 9 box with radius 4.5
            // rounds to 5 and is cut to 4, which leaves one pixel between the corners.
            const int r = std::min(
                {static_cast<int>(std::lround(radius)), static_cast<int>(box.w) / 2, static_cast<int>(box.h) / 2});
            SDL_Texture* corner = r >= 1 ? Corner(r) : nullptr;
            if (!corner) {
                SDL_RenderFillRectF(renderer, &box);
                return;
            }
            // Four smooth corners and three bands that do not overlap, so translucent colours stay even.
            const float rf = static_cast<float>(r);
            // The corner texture is shared by every box of this radius, so it still carries the
            // previous box's colour.
            Tint(corner, command.color);
            const SDL_Rect all{0, 0, r, r};
            const std::array<std::pair<SDL_FRect, int>, 4> corners4{
                std::pair{SDL_FRect{box.x, box.y, rf, rf}, SDL_FLIP_NONE},
                std::pair{SDL_FRect{box.x + box.w - rf, box.y, rf, rf}, SDL_FLIP_HORIZONTAL},
                std::pair{SDL_FRect{box.x, box.y + box.h - rf, rf, rf}, SDL_FLIP_VERTICAL},
                std::pair{SDL_FRect{box.x + box.w - rf, box.y + box.h - rf, rf, rf},
                          SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL}};
            for (const auto& [target, flip] : corners4) {
                SDL_RenderCopyExF(renderer, corner, &all, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
            }
            const std::array<SDL_FRect, 3> bands{SDL_FRect{box.x + rf, box.y, box.w - 2 * rf, rf},
                                                 SDL_FRect{box.x, box.y + rf, box.w, box.h - 2 * rf},
                                                 SDL_FRect{box.x + rf, box.y + box.h - rf, box.w - 2 * rf, rf}};
            for (const SDL_FRect& band : bands) {
                // When the corners take up the whole box, as with side 8 and r 4, the bands
                // between them have no size left.
                if (band.w > 0.0f && band.h > 0.0f) SDL_RenderFillRectF(renderer, &band);
            }
            return;
        }
        std::vector<Vec2> outline;
        // Rounding below half a pixel would not show, so four plain corners do.
        if (radius < 0.5f) {
            outline = {{dest.x, dest.y},
                       {dest.x + dest.width, dest.y},
                       {dest.x + dest.width, dest.y + dest.height},
                       {dest.x, dest.y + dest.height}};
        } else {
            // About one segment per two pixels of radius, from 3 to 16: radius 5 gets 3, radius 20
            // gets 10.
            const int segments = std::clamp(static_cast<int>(std::ceil(radius / 2.0f)), 3, 16);
            const float pi = 3.14159265358979f;
            // Corner centres clockwise from the top left, each arc sweeping a quarter turn.
            const std::array<Vec2, 4> centres{Vec2{dest.x + radius, dest.y + radius},
                                              Vec2{dest.x + dest.width - radius, dest.y + radius},
                                              Vec2{dest.x + dest.width - radius, dest.y + dest.height - radius},
                                              Vec2{dest.x + radius, dest.y + dest.height - radius}};
            for (int corner = 0; corner < 4; ++corner) {
                // With y down, angle pi points left and a quarter turn more points up, so the top
                // left arc runs from the left edge to the top edge.
                float start = pi + corner * pi * 0.5f;
                // Both ends of the arc are included, as the straight sides are simply the joins
                // between one arc's last point and the next one's first.
                for (int i = 0; i <= segments; ++i) {
                    float angle = start + (pi * 0.5f) * static_cast<float>(i) / static_cast<float>(segments);
                    outline.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius);
                }
            }
        }
        Rotator turn({dest.x + command.pivot.x * dest.width, dest.y + command.pivot.y * dest.height}, command.rotation);
        // The corners are rounded before turning, so the arcs stay true to the unrotated rect.
        for (Vec2& p : outline) p = turn(p);
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        AppendFan(vertices, indices, outline, ToSdl(command.color));
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    // Finds or renders the text for this exact look. Returns null when the font has no file or the
    // stored attempt had failed.
    TextTexture* TextFor(const DrawCommand& command, float fontSize, int wrap, int outline) {
        const int pixels = FontLibrary::PixelSize(fontSize);
        auto file = fonts.FileFor(command.font);
        if (!file) return nullptr;
        // Opaque, with the fill's alpha left out of the key, so text that fades in or out reuses
        // one texture. DrawText applies the alpha.
        const SDL_Color fill = ToSdl(command.color, true);
        const SDL_Color edge = ToSdl(command.outlineColor);
        std::string key = file->string();
        // The separator keeps neighbouring numbers apart, as 1 then 23 would otherwise read like
        // 12 then 3. Whatever changes the rendered pixels has to be part of this key, or a wrong
        // texture would be reused.
        key += '\x1f' + std::to_string(pixels) + '\x1f' + std::to_string(wrap) + '\x1f' +
               std::to_string(static_cast<int>(command.align)) + '\x1f' + std::to_string(outline);
        for (Uint8 channel : {fill.r, fill.g, fill.b, edge.r, edge.g, edge.b, edge.a}) {
            key += static_cast<char>(channel);
        }
        key += '\x1f';
        // The free text goes last, so nothing in it can be taken for another field.
        key += command.text;
        if (auto it = texts.find(key); it != texts.end()) {
            it->second.lastUsed = frame;
            return it->second.texture ? &it->second : nullptr;
        }
        TextTexture entry;
        entry.lastUsed = frame;
        SurfacePtr surface = RenderText(command.font, command.text, pixels, 0, fill, wrap, command.align);
        if (surface && outline > 0) {
            // The outline is a second rendering with a wider stroke, used as the background for
            // the fill.
            SurfacePtr back = RenderText(command.font, command.text, pixels, outline, edge, wrap, command.align);
            if (back) {
                SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
                // The outlined surface has a margin of outline pixels on each side, so the fill is
                // shifted by that much to sit in its middle.
                SDL_Rect at{outline, outline, surface->w, surface->h};
                SDL_BlitSurface(surface.get(), nullptr, back.get(), &at);
                surface = std::move(back);
            }
        }
        if (surface) {
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
            entry.width = surface->w;
            entry.height = surface->h;
        }
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        } else if (reportedTexts.insert(command.text).second) {
            Log::Warning("Cannot draw text \"", command.text, "\": ", TTF_GetError());
        }
        // Failures are stored too, and keep their slot until they go unused long enough to be
        // evicted.
        return &texts.emplace(std::move(key), std::move(entry)).first->second;
    }

    SurfacePtr RenderText(const std::string& name, const std::string& text, int pixels, int outline, SDL_Color color,
                          int wrap, TextAlign align) {
        TTF_Font* font = fonts.Get(name, pixels, outline);
        if (!font) return nullptr;
        // A line break in the text needs the wrapping call even when wrapping is off; a wrap width
        // of 0 then breaks only at the newlines.
        const bool multiline = wrap > 0 || text.find('\n') != std::string::npos;
        if (!multiline) return SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), color));
        // Alignment is a setting of the font, not of the call, so it is set before each wrapped
        // rendering.
        TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
        return SurfacePtr(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(wrap)));
    }

    void DrawText(const DrawCommand& command, Rect dest, float fontSize) {
        if (command.text.empty() || command.color.a <= 0.0f) return;
        // Render lets text through with a zero width, and 0 would mean no wrapping, so the width
        // is at least 1.
        const int wrap = command.wrap ? std::max(1, static_cast<int>(dest.width)) : 0;
        const int outline = command.outlineColor.a > 0.0f
                                ? std::max(0, static_cast<int>(std::lround(command.outlineWidth * scale.y)))
                                : 0;
        TextTexture* text = TextFor(command, fontSize, wrap, outline);
        if (!text) return;
        // Leaving out the outline margin makes outlined text line up like plain text. A texture
        // 104 wide with outline 2 counts as 100, so centred in a rect 200 wide its letters start
        // at 50 and the texture at 48.
        const float inkWidth = static_cast<float>(text->width - 2 * outline);
        const float inkHeight = static_cast<float>(text->height - 2 * outline);
        float x = dest.x, y = dest.y;
        if (command.align == TextAlign::Center)
            x += (dest.width - inkWidth) * 0.5f;
        else if (command.align == TextAlign::Right)
            x += dest.width - inkWidth;
        if (command.verticalAlign == TextVerticalAlign::Middle)
            y += (dest.height - inkHeight) * 0.5f;
        else if (command.verticalAlign == TextVerticalAlign::Bottom)
            y += dest.height - inkHeight;
        SDL_FRect target{x - outline, y - outline, static_cast<float>(text->width), static_cast<float>(text->height)};
        if (command.rotation == 0.0f) target = Snapped(target.x, target.y, target.w, target.h);
        SDL_SetTextureColorMod(text->texture.get(), 255, 255, 255);
        // Fill and outline colours are already in the pixels; only the command's alpha is applied,
        // and it fades both together.
        SDL_SetTextureAlphaMod(text->texture.get(), command.color.A8());
        const Vec2 pivot{dest.x + command.pivot.x * dest.width, dest.y + command.pivot.y * dest.height};
        SDL_Rect source{0, 0, text->width, text->height};
        Copy(text->texture.get(), source, target, command.rotation, pivot, SDL_FLIP_NONE);
    }

    void ApplyClip(const std::optional<Rect>& wanted) {
        std::optional<SDL_Rect> next;
        if (wanted) {
            // Rounds outwards so pixels the clip only partly covers are still drawn. At scale 1, x
            // 10.5 with width 5 becomes 10 to 16.
            float left = std::floor(wanted->x * scale.x), top = std::floor(wanted->y * scale.y);
            float right = std::ceil((wanted->x + wanted->width) * scale.x);
            float bottom = std::ceil((wanted->y + wanted->height) * scale.y);
            next = SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                            static_cast<int>(bottom - top)};
        }
        auto same = [](const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
            if (a.has_value() != b.has_value()) return false;
            return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
        };
        if (same(clip, next)) return;
        clip = next;
        SDL_RenderSetClipRect(renderer, clip ? &*clip : nullptr);
    }

    // Runs after the last command of a frame, because it destroys textures the draw methods may
    // hold pointers to.
    void Evict() {
        // Long-unused entries go first; beyond the budget, least recently used (never this frame's).
        auto stale = [&](uint64_t lastUsed) { return lastUsed + UnusedFramesBeforeEviction < frame; };
        for (auto it = rasters.begin(); it != rasters.end();) {
            if (stale(it->second.lastUsed)) {
                // Subtracted before the erase, which destroys the entry that holds the number.
                rasterBytes -= it->second.bytes;
                it = rasters.erase(it);
            } else {
                ++it;
            }
        }
        while (rasterBytes > RasterBudgetBytes) {
            auto oldest = std::min_element(rasters.begin(), rasters.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            });
            // If the oldest raster was used this frame, so were the rest, and the cache stays over
            // budget until a later frame.
            if (oldest == rasters.end() || oldest->second.lastUsed == frame) break;
            rasterBytes -= oldest->second.bytes;
            rasters.erase(oldest);
        }
        std::erase_if(texts, [&](const auto& entry) { return stale(entry.second.lastUsed); });
        if (texts.size() > MaxTextTextures) {
            // Keys are copied out so that entries can be erased without disturbing a loop over the
            // map. The pairs sort by last use, oldest first.
            std::vector<std::pair<uint64_t, std::string>> order;
            for (const auto& [key, entry] : texts) {
                if (entry.lastUsed != frame) order.emplace_back(entry.lastUsed, key);
            }
            std::sort(order.begin(), order.end());
            // Going down to 384 rather than just under 512 leaves room, so the sort does not have
            // to run again for each new text.
            for (size_t i = 0; i < order.size() && texts.size() > MaxTextTextures * 3 / 4; ++i) {
                texts.erase(order[i].second);
            }
        }
    }
};

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, std::filesystem::path dataFolder)
    : impl_(std::make_unique<Impl>(renderer, std::move(dataFolder))) {}

// Destroying the unique_ptr needs the complete Impl, so the destructor is defined here, after it.
SdlRenderDevice::~SdlRenderDevice() = default;

// Picks the length of the longer side to rasterise at, in steps that grow with size so small
// changes share a raster. A 100 by 50 picture drawn at 300 by 150 needs 300; the step is 16, so
// the bucket is 304.
int SdlRenderDevice::RasterBucket(Vec2 natural, Vec2 drawn) {
    // Written as negated comparisons so that NaN is caught along with zero and negative sizes.
    if (!(natural.x > 0.0f) || !(natural.y > 0.0f)) return 1;
    float scale = std::max(std::fabs(drawn.x) / natural.x, std::fabs(drawn.y) / natural.y);
    // The small deduction keeps a size like 64.001, a product of float rounding, from being raised
    // to 65.
    float wanted = std::ceil(std::max(natural.x, natural.y) * scale - 0.01f);
    int side = std::clamp(static_cast<int>(std::isfinite(wanted) ? wanted : 1.0f), 1, MaxRasterSide);
    // Below 32 each pixel size is its own bucket. Above that the step is at most a sixteenth of
    // the side, which bounds how much is rasterised in excess.
    int step = 1;
    while (step * 32 <= side) step *= 2;
    return std::min(MaxRasterSide, (side + step - 1) / step * step);
}

// The first call for a name reads the file. The size is the picture's own, not that of any raster,
// and zero when the picture cannot be used.
Vec2 SdlRenderDevice::ImageSize(const std::string& image) {
    const PictureSource& source = impl_->Source(image);
    return source.missing ? Vec2{} : source.natural;
}

Vec2 SdlRenderDevice::MeasureText(const std::string& text, const std::string& font, float fontSize, float wrapWidth) {
    return impl_->fonts.Measure(text, font, fontSize, wrapWidth);
}

// Draws the commands in list order, later ones on top. It does not present the frame; that is left
// to the caller.
void SdlRenderDevice::Render(const DrawList& list) {
    Impl& d = *impl_;
    // Raised before drawing, so whatever this frame touches carries the newest stamp and Evict can
    // tell it apart.
    ++d.frame;
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(d.renderer, &outputWidth, &outputHeight);
    // An output 2560 wide for a list 1280 wide gives 2. A list without a size is drawn unscaled.
    d.scale = {list.screenSize.x > 0.0f ? outputWidth / list.screenSize.x : 1.0f,
               list.screenSize.y > 0.0f ? outputHeight / list.screenSize.y : 1.0f};
    // Reset together with SDL's own clip on the next line. If the two disagreed, ApplyClip could
    // skip a call that is needed.
    d.clip.reset();
    SDL_RenderSetClipRect(d.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(d.renderer, list.clearColor.R8(), list.clearColor.G8(), list.clearColor.B8(), 255);
    SDL_RenderClear(d.renderer);
    for (const DrawCommand& command : list.commands) {
        if (command.clip && (command.clip->width <= 0.0f || command.clip->height <= 0.0f)) continue;
        Rect dest{command.destination.x * d.scale.x, command.destination.y * d.scale.y,
                  command.destination.width * d.scale.x, command.destination.height * d.scale.y};
        // A negative size (mirrored by scale) reads as a flip.
        bool flipX = command.flipX, flipY = command.flipY;
        // A width of -50 at x 100 becomes x 50 and width 50 with the flip reversed; an already
        // flipped command ends up unflipped.
        if (dest.width < 0.0f) {
            dest.x += dest.width;
            dest.width = -dest.width;
            flipX = !flipX;
        }
        if (dest.height < 0.0f) {
            dest.y += dest.height;
            dest.height = -dest.height;
            flipY = !flipY;
        }
        if (dest.width <= 0.0f || dest.height <= 0.0f) {
            // Text may still be drawn, since it takes its size from its texture and needs the rect
            // only as an anchor.
            if (command.kind != DrawKind::Text) continue;
        }
        d.ApplyClip(command.clip);
        switch (command.kind) {
            case DrawKind::Image:
                // An empty name draws nothing and never reaches Source, so no missing picture is
                // logged for it.
                if (!command.image.empty()) d.DrawImage(command, dest, flipX, flipY);
                break;
            case DrawKind::Rect:
                d.DrawRect(command, dest);
                break;
            case DrawKind::Text:
                d.DrawText(command, dest, command.fontSize * d.scale.y);
                break;
        }
    }
    // Leaves the renderer unclipped for whatever is drawn after this list.
    d.ApplyClip(std::nullopt);
    d.Evict();
}

// Counts rasters, so one picture held in two sizes or also in grey counts more than once.
size_t SdlRenderDevice::CachedPictureCount() const { return impl_->rasters.size(); }
// Includes the entries kept for texts that failed to render.
size_t SdlRenderDevice::CachedTextCount() const { return impl_->texts.size(); }

}  // namespace bellhop
