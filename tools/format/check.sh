#!/usr/bin/env bash
# Fails when a C++ source of ours is not in the checked-in .clang-format style, and prints the
# files and the command that fixes them. Generated sources live in the build folder only, so
# every .h and .cpp under the source folders is checked.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
formatter=${CLANG_FORMAT:-$(command -v clang-format || command -v clang-format-14 || true)}
if [ -z "$formatter" ]; then
    echo "format check: clang-format not found (tools/setup/packages.txt lists it)" >&2
    exit 1
fi
dirs=()
for d in engine runtime framework resources data ui effects platform board game screens app tools tests; do
    [ -d "$d" ] && dirs+=("$d")
done
mapfile -t files < <(find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
off=()
for f in "${files[@]}"; do
    if ! "$formatter" --dry-run --Werror "$f" > /dev/null 2>&1; then
        off+=("$f")
    fi
done
if [ ${#off[@]} -gt 0 ]; then
    echo "format check: ${#off[@]} of ${#files[@]} files are off-style:" >&2
    printf '  %s\n' "${off[@]}" >&2
    echo "fix with: clang-format -i ${off[*]}" >&2
    echo "      or: cmake --build build --target format" >&2
    exit 1
fi
echo "format check: ${#files[@]} files in style"
