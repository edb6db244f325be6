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
# One run over every file (a process per file costs more than the formatting); it names each
# off-style file in its messages.
off=()
status=0
report=$("$formatter" --dry-run --Werror "${files[@]}" 2>&1 >/dev/null) || status=$?
if [ $status -ne 0 ]; then
    mapfile -t off < <(printf '%s\n' "$report" |
        sed -n 's/^\(.*\):[0-9][0-9]*:[0-9][0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
    if [ ${#off[@]} -eq 0 ]; then
        printf '%s\n' "$report" >&2
        echo "format check: $formatter failed (exit $status)" >&2
        exit 1
    fi
fi
if [ ${#off[@]} -gt 0 ]; then
    echo "format check: ${#off[@]} of ${#files[@]} files are off-style:" >&2
    printf '  %s\n' "${off[@]}" >&2
    echo "fix with: clang-format -i ${off[*]}" >&2
    echo "      or: cmake --build build --target format" >&2
    exit 1
fi
echo "format check: ${#files[@]} files in style"
