#!/bin/sh
# Installs what regenerating the game's sounds needs on Debian 12 (run as root).
# Only tools/audio/make_effects.py and make_music.py use these; the game and its
# build never do.
set -eu
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends vorbis-tools fluidsynth fluid-soundfont-gm python3
