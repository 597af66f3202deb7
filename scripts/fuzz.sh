#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, the "fuzz" preset) and runs each for a while.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 60 seconds each, every target
# Targets: replay, saved_records, templates. Each starts from its seed corpus under
# fuzz/corpus/TARGET (never written to: new inputs go to a scratch folder). A crash stops the
# run with the input saved as build-fuzz/crash-*; fix it, add a regression test, and keep
# the input in fuzz/corpus/TARGET so every later run tries it first.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(replay saved_records templates); fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for target in "${targets[@]}"; do
  scratch="$(mktemp -d)"
  echo "fuzz: $target for ${seconds}s"
  status=0
  build-fuzz/"fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=60 -rss_limit_mb=2048 \
    -print_final_stats=1 -print_funcs=0 -artifact_prefix=build-fuzz/ "$scratch" "fuzz/corpus/$target" \
    2> >(grep -v "^#[0-9]" >&2) || status=$?
  rm -rf "$scratch"
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $target failed (exit $status); the input is in build-fuzz/" >&2
    exit "$status"
  fi
done
echo "fuzz: every target ran clean"
