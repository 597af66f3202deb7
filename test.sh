#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, builds everything and runs every test.
# BELLHOP_PRESET picks another CMake preset (CI uses "ci": warnings are errors).
set -euo pipefail
cd "$(dirname "$0")"
preset="${BELLHOP_PRESET:-default}"
./scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" "$@"
