#!/usr/bin/env bash
# No files include one another in a circle, directly or through others. A .cpp and its .h count
# as one file, so a circle means two files that call each other: neither can be read, tested or
# changed without the other.
# Usage: check-cycles.sh SOURCE_DIR; prints each circle tsort finds, fails on any.
set -u
cd "$1" || exit 2
# Every library folder: each top-level folder with C++ sources, but the tests and the tools
# around the game, so that a new library is held too without being named here.
folders=()
for folder in */; do
  folder=${folder%/}
  case $folder in
    tests | bench | fuzz | tools | build* | docs | packaging | assets | po) continue ;;
  esac
  [[ -n $(find "$folder" \( -name '*.h' -o -name '*.cpp' \) -print -quit) ]] && folders+=("$folder")
done
echo "folders: ${folders[*]}"
edges=$(
  grep -rnE '^\s*#\s*include\s+"[^"]+\.h"' "${folders[@]}" --include='*.h' --include='*.cpp' |
    while IFS=: read -r file _ line; do
      target=$(sed -E 's/.*#\s*include\s+"([^"]+)\.h".*/\1/' <<<"$line")
      [[ -f $target.h ]] || continue  # a system or third-party header
      from=${file%.*}
      [[ $from != "$target" ]] && echo "$from $target"
    done
)
if ! result=$(tsort <<<"$edges" 2>&1 >/dev/null) || [[ -n $result ]]; then
  echo "$result"
  exit 1
fi
echo "no files include one another in a circle"
