#!/usr/bin/env bash
# The main job: builds Korvel's tool and demo form (only those: the tests and
# benchmarks are scripts/test.sh's), writes the sample database and shows
# both grid controls on the demo form over it: in a window where a display is
# present, otherwise drawn offscreen into a screenshot whose path it prints.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" korvel korvel-demo >&2  # progress on stderr; the screenshot's path alone on stdout
db="$root/build/sample.db"
"$root/build/apps/korvel/korvel" sample --db "$db" --force
demo="$root/build/apps/demo/korvel-demo"

# Qt wants a private runtime folder and says so when there is none; the
# offscreen platform also says, once a window shows, that it cannot pass
# size hints to a window manager it does not have. Neither is worth a user's
# attention, so the first is given and the second filtered out.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
  export XDG_RUNTIME_DIR
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$demo" --db "$db"
  exit
fi
echo "No display: drawing the demo form offscreen instead." >&2
"$demo" --db "$db" --screenshot "$root/build/korvel-demo.png" \
  2> >(grep -vx 'This plugin does not support propagateSizeHints()' >&2)
