// Inputs the fuzz targets crashed on (kept in fuzz/corpus/ so every fuzz run tries them
// first), each read here the way its target reads it. Under the sanitizers these failed.
#include <gtest/gtest.h>

#include <string>

#include "platform/InputReplay.h"

namespace bellhop {
namespace {

TEST(FuzzFindsTest, ReplaySizesBeyondAnIntAreRefused) {
    // fuzz/corpus/replay/crash-size-beyond-int.txt: converting the side to int was undefined.
    for (const char* size : {"[640, 3.6e59]", "[1e39, 360]", "[2147483648, 360]"}) {
        std::string error;
        EXPECT_FALSE(ParseReplay(
            std::string(R"({"scene": "Taps", "size": )") + size + "}\n{\"frame\": 1, \"key\": \"Back\"}", error))
            << size;
        EXPECT_NE(error.find("\"size\" must be [width, height]"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace bellhop
