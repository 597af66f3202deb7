#pragma once
// The sound a run made, one line per recorded action with the frame it came in:
// "412 Play Coin". A run of several worlds (the autoplayer's levels) heads each
// world's lines with "# " and its name.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

namespace bellhop {

class World;

class SoundLog {
public:
    // False (logged) when the file cannot be written.
    bool Open(const std::filesystem::path& file);
    bool IsOpen() const { return out_ != nullptr; }
    // Writes what the world's audio records from now on, for as long as the world lives.
    void Follow(World& world, const std::string& heading = {});

private:
    std::shared_ptr<std::ofstream> out_;
};

}  // namespace bellhop
