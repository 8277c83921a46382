#!/usr/bin/env bash
# Draws the demo form over the sample database into docs/demo.png, the picture
# the README opens with. Run it after a change a person would see.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/run.sh" >/dev/null
cp "$root/build/korvel-demo.png" "$root/docs/demo.png"
echo "$root/docs/demo.png"
