#pragma once
// A unique temporary folder for tests that need files on disk (data folders,
// save folders, screenshots), removed with everything in it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace bellhop::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bellhop-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) root_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    // Writes the resource "<resourcePath>.json" (a scene, template or record by its resource path).
    std::filesystem::path Write(std::string_view resourcePath, std::string_view json) const {
        return Put(root_ / (std::string(resourcePath) + ".json"), json);
    }

    // Writes a file at a path relative to the folder, making its folders.
    std::filesystem::path WriteFile(std::string_view relative, std::string_view content) const {
        return Put(root_ / relative, content);
    }

private:
    static std::filesystem::path Put(const std::filesystem::path& file, std::string_view content) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    std::filesystem::path root_;
};

}  // namespace bellhop::test
