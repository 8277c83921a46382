#!/usr/bin/env bash
# Takes Korvel in as a user would: installs BUILD_DIR (default build/) into a
# temporary prefix, builds the examples (examples/) against it with
# find_package, with g++ and with clang++, and with pkg-config (korvel.pc,
# which needs no Qt, and korvel-qt.pc), builds them from the source tree with
# add_subdirectory, and runs every program built on the sample database the
# installed tool writes. The tree is built with clang++ alone: it compiles the
# whole library again, and what it checks (the project taken in by another) is
# the same with either compiler. Where the build has the Python module, the
# module's tests (the README's examples among them) run again against the
# package installed in the prefix, imported from there alone.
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
with_qt=false
[ -f "$build/korvel/platform/qt/libkorvel_qt.a" ] && with_qt=true
mkdir "$work/pkg-config"
pc_dir=$(dirname "$(find "$prefix" -name korvel.pc)")
export PKG_CONFIG_PATH="$pc_dir"
if pkg-config --print-requires korvel | grep -q Qt; then
  echo "examples: korvel.pc requires Qt, which the headless libraries do not need" >&2
  exit 1
fi
g++ -std=c++20 "$root/examples/late_bound.cpp" -o "$work/pkg-config/late_bound" $(pkg-config --cflags --libs korvel)
if $with_qt; then
  g++ -std=c++20 "$root/examples/qt_window.cpp" -o "$work/pkg-config/qt_window" $(pkg-config --cflags --libs korvel-qt)
fi

# The window examples are built wherever the Qt backend is; qt_window runs
# until its window closes and is not run.
for dir in "$work"/installed-* "$work"/tree-* "$work/pkg-config"; do
  for program in qt_window qt_main_window; do
    [ "$dir" = "$work/pkg-config" ] && [ "$program" = qt_main_window ] && continue
    if $with_qt && [ ! -x "$dir/$program" ]; then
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

# The Python package as installed: imported from the prefix, not from the
# build tree or the source's python/, by the interpreter the build found.
if [ -f "$build/python/korvel/__init__.py" ]; then
  python=$(sed -n 's/^KORVEL_PYTHON_EXECUTABLE:INTERNAL=//p' "$build/CMakeCache.txt")
  tests=("$root"/python/*_test.py)
  $with_qt || tests=($(printf '%s\n' "${tests[@]}" | grep -v '/window_[^/]*$'))
  init=$(find "$prefix" -path '*/korvel/__init__.py')
  if [ -z "$init" ]; then
    echo "examples: cmake --install put no Python package into $prefix" >&2
    exit 1
  fi
  site=$(dirname "$(dirname "$init")")
  mkdir "$work/python"
  cd "$work/python"
  echo "== python (installed in $site)"
  PYTHONPATH="$site" "$python" -c 'import sys, korvel; sys.exit(not korvel._korvel.__file__.startswith(sys.argv[1]))' "$site"
  PYTHONPATH="$site" PYTHONDONTWRITEBYTECODE=1 KORVEL_SOURCE_DIR="$root" QT_QPA_PLATFORM=offscreen \
    "$python" -m pytest -q -p no:cacheprovider --import-mode=importlib --rootdir="$root/python" \
    --basetemp="$work/python/pytest" "${tests[@]}"
fi
