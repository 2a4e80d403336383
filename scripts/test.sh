#!/usr/bin/env bash
# The test command: installs what is missing, builds, runs every test.
# With --sanitize as the first argument it builds into build-asan/ with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test there; any finding fails the test.
# Further arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build_dir=build
build_args=()
if [ "${1:-}" = --sanitize ]; then
  shift
  build_dir=build-asan
  build_args=(--sanitize)
  # Inherited by every test and by the programs the tests start. The leak check is off unless
  # ORVEK_DETECT_LEAKS=1: this GCC's leak checker crashes at exit on the thread-local storage
  # of the engine plugins the client library has already unloaded.
  export ASAN_OPTIONS="suppressions=$root/scripts/asan.supp:detect_leaks=${ORVEK_DETECT_LEAKS:-0}:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
fi
scripts/install-deps.sh
scripts/check-format.sh
scripts/build.sh "${build_args[@]}"

export QT_QPA_PLATFORM=offscreen
export QTEST_DISABLE_STACK_DUMP=1
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/orvek-runtime.XXXXXX)}"
chmod 0700 "$XDG_RUNTIME_DIR"
cd "$build_dir"
ctest --output-on-failure -j"$(nproc)" "$@"
