#include "platform/SoundLog.h"

#include <fstream>

#include "platform/AudioEngine.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {

bool SoundLog::Open(const std::filesystem::path& file) {
    auto out = std::make_shared<std::ofstream>(file, std::ios::binary | std::ios::trunc);
    if (!*out) {
        Log::Error("Cannot write the sound log ", file.string());
        return false;
    }
    out_ = std::move(out);
    return true;
}

void SoundLog::Follow(World& world, const std::string& heading) {
    if (!out_) return;
    if (!heading.empty()) *out_ << "# " << heading << '\n';
    // The world owns its audio, so the world outlives the listener; the file outlives both.
    world.Audio().OnPlayed([out = out_, &world](const std::string& line) {
        *out << world.Time().frameCount << ' ' << line << '\n';
        out->flush();
    });
}

}  // namespace bellhop
