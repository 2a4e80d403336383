#!/usr/bin/env bash
# Fails, naming the files, when a C++ source is not laid out as .clang-format says.
# Run with --fix to lay them out.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
mapfile -t sources < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'src/*.h.in' 'tests/*.cpp' 'tests/*.h' \
  'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h')
if [[ "${1:-}" == --fix ]]; then
  "$format" -i "${sources[@]}"
  exit 0
fi
unformatted=()
for file in "${sources[@]}"; do
  "$format" --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]})); then
  echo "Not laid out as .clang-format says (scripts/check-format.sh --fix lays them out):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
