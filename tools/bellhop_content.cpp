// Designers' checks for the authored files and the list of their fields; see content/ContentCommands.h.
#include <iostream>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "content/ContentCommands.h"

int main(int argc, char** argv) {
    bellhop::RegisterAllComponents();
    std::vector<std::string> args(argv + 1, argv + argc);
    return static_cast<int>(bellhop::RunContentCommand(args, BELLHOP_SOURCE_DATA_DIR, std::cout));
}
