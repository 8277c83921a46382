#!/usr/bin/env bash
# The API reference of the installed headers, made by Doxygen into
# build/docs/html/ (or the folder given). Fails on any warning, so every
# public class and member keeps its one-line description.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/docs}
mkdir -p "$out"
cd "$root"
{
  cat docs/Doxyfile
  echo "OUTPUT_DIRECTORY = $out"
  echo "WARN_LOGFILE = $out/warnings.log"
} | doxygen - >/dev/null
if [ -s "$out/warnings.log" ]; then
  cat "$out/warnings.log" >&2
  echo "docs: $(wc -l <"$out/warnings.log") warnings (above)" >&2
  exit 1
fi
echo "docs: $out/html/index.html"
