#!/usr/bin/env bash
# Configures and builds everything (warnings are errors): into build/, or with --sanitize
# into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
build_type="${BUILD_TYPE:-RelWithDebInfo}"
build_dir=build
sanitize=OFF
if [ "${1:-}" = --sanitize ]; then
  build_dir=build-asan
  sanitize=ON
fi
cache="$build_dir/CMakeCache.txt"
if [ ! -f "$cache" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DORVEK_SANITIZE="$sanitize"
elif ! grep -q "^CMAKE_BUILD_TYPE:STRING=$build_type\$" "$cache" ||
     ! grep -q "^ORVEK_SANITIZE:BOOL=$sanitize\$" "$cache"; then
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" -DORVEK_SANITIZE="$sanitize"
fi
cmake --build "$build_dir" -j"$(nproc)"
