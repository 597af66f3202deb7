#pragma once
// Natural sizes of pictures read from their headers, without decoding or any
// video driver, so layout works the same with and without a window.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace bellhop {

// Size from the root <svg> element's width/height (absolute units at 96 dpi),
// falling back to the viewBox for a missing or relative one; absent if neither.
std::optional<Vec2> SvgNaturalSize(std::string_view svgText);
// Size from the IHDR chunk; absent unless the bytes start like a PNG.
std::optional<Vec2> PngNaturalSize(std::string_view bytes);
// Reads just enough of the file; absent for a missing or unreadable picture.
std::optional<Vec2> ReadImageSize(const std::filesystem::path& file);

// The file of a picture's resource path under the data folder. A path
// without an extension tries ".svg" then ".png". Absent if unsafe or missing.
std::optional<std::filesystem::path> ResolvePictureFile(const std::filesystem::path& dataFolder,
                                                        const std::string& image);

}  // namespace bellhop
