#pragma once
// Authored content addressed by resource path ("Hotel-1/Data/Hotel-1-DataConfig"),
// read from the data folder and cached. Paths that could come from stored or
// remote text never leave the data folder.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace bellhop {

class Template;

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    void SetRoot(std::filesystem::path root);

    // The file for a resource path with the given extension (".json", ".svg"...),
    // or absent (logged) when the path is absolute or climbs out with "..".
    std::optional<std::filesystem::path> Resolve(std::string_view resourcePath, std::string_view extension) const;
    static bool IsSafePath(std::string_view resourcePath);
    bool Exists(std::string_view resourcePath, std::string_view extension) const;

    // Parsed JSON of "<path>.json", cached; nullptr with one log line if missing or malformed.
    std::shared_ptr<const nlohmann::json> LoadJson(std::string_view resourcePath);
    // An object template; applies "extends" chains. nullptr (logged) if missing.
    std::shared_ptr<const Template> LoadTemplate(std::string_view resourcePath);
    std::optional<std::string> LoadText(std::string_view resourcePath, std::string_view extension);

    void ClearCache();

private:
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> jsonCache_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templateCache_;
};

}  // namespace bellhop
