/*
 * Turns resource paths into files under root_ and loads them as text, JSON or templates.
 * LoadTemplate builds on LoadJson, which builds on LoadText, which gets its file name from
 * Resolve, so the path check applies to all three. JSON and templates are kept in two caches keyed
 * by the path as given, null results included; plain text is read again on each call.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/SafeJson.h"
#include "platform/Template.h"

namespace bellhop {
using nlohmann::json;

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

void Resources::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    // Cache keys do not include the root, so entries from the old folder would otherwise answer
    // for the new one.
    ClearCache();
}

// Judges the text of the path alone, one part at a time, with both slashes as separators. "a..b"
// passes because no whole part is "..", while "a/../b" is refused even though it would end up
// inside the folder.
bool Resources::IsSafePath(std::string_view resourcePath) {
    if (resourcePath.empty()) return false;
    if (resourcePath.front() == '/' || resourcePath.front() == '\\') return false;
    if (resourcePath.find('\0') != std::string_view::npos) return false;
    if (resourcePath.find(':') != std::string_view::npos) return false;  // drive letters, URLs
    size_t start = 0;
    while (start <= resourcePath.size()) {
        size_t end = resourcePath.find_first_of("/\\", start);
        std::string_view part =
            resourcePath.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath,
                                                        std::string_view extension) const {
    if (!IsSafePath(resourcePath)) {
        Log::Warning("Rejected resource path outside the data folder: \"", resourcePath, "\"");
        return std::nullopt;
    }
    std::string file(resourcePath);
    // An extension already present is not doubled: with ".json", both "a" and "a.json" lead to
    // "a.json".
    if (!extension.empty() && !file.ends_with(extension)) file += extension;
    return root_ / file;
}

bool Resources::Exists(std::string_view resourcePath, std::string_view extension) const {
    // Repeats the check instead of calling Resolve, which would log a warning for a mere question.
    if (!IsSafePath(resourcePath)) return false;
    std::string file(resourcePath);
    if (!extension.empty() && !file.ends_with(extension)) file += extension;
    std::error_code error;
    // The error_code overload reports a file system error as false instead of throwing.
    return std::filesystem::is_regular_file(root_ / file, error);
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath, std::string_view extension) {
    auto path = Resolve(resourcePath, extension);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Warning("Missing resource: ", resourcePath, extension);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<const json> Resources::LoadJson(std::string_view resourcePath) {
    if (auto it = jsonCache_.find(resourcePath); it != jsonCache_.end()) return it->second;
    std::shared_ptr<const json> parsed;
    if (auto text = LoadText(resourcePath, ".json")) {
        json value = ParseJson(*text, std::string(resourcePath) + ".json");
        if (value.is_discarded()) {
            Log::Warning("Malformed JSON in resource: ", resourcePath, ".json");
        } else {
            parsed = std::make_shared<const json>(std::move(value));
        }
    }
    // Failures are cached too, so a missing file is reported once.
    jsonCache_.emplace(std::string(resourcePath), parsed);
    return parsed;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view resourcePath) {
    if (auto it = templateCache_.find(resourcePath); it != templateCache_.end()) return it->second;
    std::shared_ptr<const Template> result;
    auto root = LoadJson(resourcePath);
    if (root && root->is_object()) {
        // The cached JSON is shared and const, so the merging below works on a copy.
        json node = *root;
        // Follow the "extends" chain, guarding against loops.
        std::vector<std::string> chain{std::string(resourcePath)};
        bool ok = true;
        if (auto it = node.find("extends"); it != node.end() && !it->is_string()) {
            ReportWrongType({std::string(resourcePath) + ".json", "/extends"}, "a resource path", it->type_name());
        }
        while (node.contains("extends") && node["extends"].is_string()) {
            std::string base = node["extends"].get<std::string>();
            // The chain includes the template itself, so at most 16 bases are followed before the
            // load is given up.
            if (std::find(chain.begin(), chain.end(), base) != chain.end() || chain.size() > 16) {
                Log::Warning("Template ", resourcePath, " extends itself through ", base);
                ok = false;
                break;
            }
            chain.push_back(base);
            auto baseJson = LoadJson(base);
            if (!baseJson || !baseJson->is_object()) {
                ok = false;
                break;
            }
            json overlay = node;
            // "extends" is dropped from the overlay and then taken only from the base, which moves
            // the loop one step up. If A extends B and B extends C, the first pass leaves A over
            // B, now extending C; a base without "extends" ends the loop.
            overlay.erase("extends");
            json merged = MergeNodes(*baseJson, overlay);
            if (baseJson->contains("extends")) merged["extends"] = (*baseJson)["extends"];
            node = std::move(merged);
        }
        if (ok) result = std::make_shared<const Template>(std::move(node), std::string(resourcePath));
    } else if (root) {
        Log::Warning("Template is not an object: ", resourcePath);
    }
    // A null result is stored as well, so a broken template stays null until ClearCache, even if
    // its file is mended.
    templateCache_.emplace(std::string(resourcePath), result);
    return result;
}

// Only the caches let go here; a caller still holding a shared_ptr keeps its object.
void Resources::ClearCache() {
    jsonCache_.clear();
    templateCache_.clear();
}

}  // namespace bellhop
