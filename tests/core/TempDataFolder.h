/*
 * Gives each instance its own empty directory under the system's temporary path, fills it through
 * Write, and deletes it with all its contents on destruction.
 */
#pragma once
// A throwaway data folder for tests that need scenes or templates on disk.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace bellhop::test {

class TempDataFolder {
public:
    TempDataFolder() {
        static int made = 0;
        // The process id keeps parallel test runs apart and the counter keeps folders within one
        // run apart.
        root_ = std::filesystem::temp_directory_path() /
                ("bellhop-core-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempDataFolder() {
        // The overload taking an error code reports a failed removal without throwing, which would
        // terminate the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    // Writes "<resourcePath>.json".
    void Write(std::string_view resourcePath, std::string_view json) const {
        std::filesystem::path file = root_ / (std::string(resourcePath) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

private:
    std::filesystem::path root_;
};

}  // namespace bellhop::test
