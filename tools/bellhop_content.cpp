// Designers' checks for a hotel's authored files; see content/ContentCommands.h.
#include <iostream>
#include <string>
#include <vector>

#include "content/ContentCommands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return static_cast<int>(bellhop::RunContentCommand(args, BELLHOP_SOURCE_DATA_DIR, std::cout));
}
