// The replay reader over one replay text.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/InputReplay.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bellhop::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    // The two queries run just on a text that parsed. A refused text is an ordinary outcome and
    // also ends in return 0.
    if (auto script = bellhop::ParseReplay(bellhop::fuzz::Text(data, size), error)) {
        (void)script->LastFrame();
        (void)script->HasScreenshots();
    }
    return 0;
}
