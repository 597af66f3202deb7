#pragma once
// Shared by the fuzz targets: the log is silenced (a fuzzer runs millions of inputs).
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace bellhop::fuzz {

inline void QuietLog() {
    Log::SetSink([](LogLevel, std::string_view) {});
}

inline std::string Text(const unsigned char* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace bellhop::fuzz
