#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, builds the game (only what it needs; ./test.sh builds the tests) and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target bellhop
exec ./build/bellhop "$@"
