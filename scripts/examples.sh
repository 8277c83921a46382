#!/usr/bin/env bash
# Takes Korvel in as a user would: installs BUILD_DIR (default build/) into a
# temporary prefix, builds the examples (examples/) against it with
# find_package, with g++ and with clang++, and with pkg-config, builds them
# from the source tree with add_subdirectory, and runs every program built on
# the sample database the installed tool writes. The tree is built with
# clang++ alone: it compiles the whole library again, and what it checks (the
# project taken in by another) is the same with either compiler.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
jobs=$(nproc)

work=$(mktemp -d "${TMPDIR:-/tmp}/korvel-examples-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# Each build folder is named for how it takes Korvel in and with which compiler.
for cxx in g++ clang++; do
  cmake -S "$root/examples" -B "$work/installed-$cxx" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
done
cmake -S "$root/examples" -B "$work/tree-clang++" -DCMAKE_CXX_COMPILER=clang++ -DKORVEL_TREE="$root" >/dev/null
for dir in "$work"/installed-* "$work"/tree-*; do
  cmake --build "$dir" -j"$jobs" >/dev/null
done
mkdir "$work/pkg-config"
pc_dir=$(dirname "$(find "$prefix" -name korvel.pc)")
g++ -std=c++20 "$root/examples/late_bound.cpp" -o "$work/pkg-config/late_bound" \
  $(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs korvel)

# The window examples are built wherever the Qt backend is; qt_window runs
# until its window closes and is not run.
for dir in "$work"/installed-* "$work"/tree-*; do
  for program in qt_window qt_main_window; do
    if [ -f "$build/korvel/platform/qt/libkorvel_qt.a" ] && [ ! -x "$dir/$program" ]; then
      echo "examples: $dir has no $program though Korvel was built with Qt" >&2
      exit 1
    fi
  done
done

mkdir "$work/run"
cd "$work/run"
"$prefix/bin/korvel" sample --db customers.db
for dir in "$work"/installed-* "$work"/tree-* "$work/pkg-config"; do
  for program in "$dir"/enhanced_grid "$dir"/record_grid "$dir"/late_bound "$dir"/late_bound_events; do
    [ -x "$program" ] || continue
    echo "== $(basename "$dir")/$(basename "$program")"
    "$program"
  done
done
# The main window example draws itself offscreen into a picture and names it.
for dir in "$work"/installed-* "$work"/tree-*; do
  [ -x "$dir/qt_main_window" ] || continue
  echo "== $(basename "$dir")/qt_main_window"
  shot="$work/run/$(basename "$dir")-main-window.png"
  [ "$("$dir/qt_main_window" --screenshot "$shot")" = "$shot" ] && [ -s "$shot" ] || {
    echo "examples: $dir/qt_main_window wrote no screenshot" >&2
    exit 1
  }
done
