#!/usr/bin/env bash
# The main job: builds Korvel, writes the sample database and shows both grid
# controls on the demo form over it: in a window where a display is present,
# otherwise drawn offscreen into a screenshot whose path it prints.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" >&2  # progress on stderr; the screenshot's path alone on stdout
db="$root/build/sample.db"
"$root/build/apps/korvel/korvel" sample --db "$db" --force
demo="$root/build/apps/demo/korvel-demo"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$demo" --db "$db"
fi
echo "No display: drawing the demo form offscreen instead." >&2
"$demo" --db "$db" --screenshot "$root/build/korvel-demo.png"
