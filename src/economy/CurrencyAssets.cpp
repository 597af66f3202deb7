/*
 * Turns the path of a currency JSON file into one shared object, made on first request and held in
 * a process-wide cache. Get calls Load, which resolves the path and looks in the cache; on a miss
 * Parse reads the file and picks the type to build. Get then checks the result against the type
 * the caller asked for. The cache keeps ownership, so callers must not delete what they receive.
 */
#include "economy/CurrencyAssets.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/LevelCurrency.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SafeJson.h"

namespace bellhop {
namespace {

// Keyed by the file itself, so worlds on the same data folder share one asset.
// Failures are kept too (as nullptr) so a broken file is reported once.
std::map<std::string, std::unique_ptr<Currency>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Currency>, std::less<>> assets;
    return assets;
}

template <typename T>
std::unique_ptr<Currency> Make(const nlohmann::json& fields, const std::string& source) {
    auto asset = std::make_unique<T>();
    // A rejected asset is dropped here, and the nullptr travels back through Parse into the cache.
    if (!asset->ReadFields(fields, source)) return nullptr;
    return asset;
}

std::unique_ptr<Currency> Parse(const std::filesystem::path& file, const std::string& source) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Currency asset not found: ", source);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json fields = ParseJson(text.str(), source);
    if (fields.is_discarded()) {
        Log::Error("Currency asset is not valid JSON: ", source);
        return nullptr;
    }
    // The order decides when a file has both keys: it becomes a LevelCurrency. JSON that is not an
    // object falls through to Currency, whose ReadFields logs and rejects it.
    if (fields.is_object() && fields.contains("levelSize")) return Make<LevelCurrency>(fields, source);
    if (fields.is_object() && fields.contains("unitTimeUpdateInSeconds")) return Make<CurrencyTimeBase>(fields, source);
    return Make<Currency>(fields, source);
}

template <typename T>
const char* KindName() {
    if constexpr (std::is_same_v<T, CurrencyTimeBase>)
        return "CurrencyTimeBase";
    else if constexpr (std::is_same_v<T, LevelCurrency>)
        return "LevelCurrency";
    else
        return "Currency";
}

}  // namespace

Currency* CurrencyAssets::Load(Resources& resources, std::string_view path) {
    auto file = resources.Resolve(path, ".json");  // an unsafe path is logged there
    if (!file) return nullptr;
    std::error_code ignored;
    // Different spellings of one path must give one key: "data/./a.json" and "data/a.json" both
    // end as the same absolute path. Symbolic links are not resolved.
    const std::string id = std::filesystem::absolute(*file, ignored).lexically_normal().string();
    auto& cache = Cache();
    if (auto it = cache.find(id); it != cache.end()) return it->second.get();
    std::unique_ptr<Currency> asset = Parse(*file, std::string(path) + ".json");
    // The pointer leads to the heap object, not into the map, so it stays valid as more assets are
    // added.
    return cache.emplace(id, std::move(asset)).first->second.get();
}

template <typename T>
T* CurrencyAssets::Get(Resources& resources, std::string_view path) {
    Currency* asset = Load(resources, path);
    if (asset == nullptr) return nullptr;
    // Asking for Currency accepts the derived kinds too. A mismatch is logged on each call, since
    // only the asset is cached and not the outcome of this check.
    T* typed = dynamic_cast<T*>(asset);
    if (typed == nullptr) Log::Error("Currency asset ", path, ".json is not a ", KindName<T>());
    return typed;
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here; a new T needs its own line.
template Currency* CurrencyAssets::Get<Currency>(Resources&, std::string_view);
template CurrencyTimeBase* CurrencyAssets::Get<CurrencyTimeBase>(Resources&, std::string_view);
template LevelCurrency* CurrencyAssets::Get<LevelCurrency>(Resources&, std::string_view);

}  // namespace bellhop
