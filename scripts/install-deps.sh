#!/usr/bin/env bash
# Installs the Debian packages Korvel builds, tests and runs with.
set -euo pipefail

packages=(
  build-essential cmake pkg-config     # toolchain
  clang libclang-rt-14-dev             # the second compiler; its sanitizer and libFuzzer runtimes
  llvm                                 # llvm-symbolizer for sanitizer reports, llvm-ar for clang's LTO
  libsqlite3-dev                       # the embedded database
  libpq-dev                            # the client of the server database
  postgresql                           # the throw-away server the tests and benchmarks start
  libfreetype-dev libfontconfig-dev    # text measuring for auto-size labels
  fonts-dejavu-core                    # the default sans-serif face they measure in
  libgtest-dev googletest              # tests
  libbenchmark-dev                     # benchmarks
  sqlite3                              # the shell the start-up figure (bench/startup.sh) is measured against
  python3 python3-xlrd gnumeric        # real spreadsheet readers that check the exported files
  libxlsxwriter-dev                    # the .xlsx export's writer
  python3-openpyxl                     # the real .xlsx reader that checks it
  python3-dev python3-pybind11         # the Python module korvel
  python3-pytest                       # its tests
  qt6-base-dev                         # the Qt 6 Widgets backend, its grid view and the demo form
  qt6-base-private-dev                 # Qt's platform headers: the accessibility tests turn accessibility on
  libreoffice-calc-nogui               # a third spreadsheet reader of the exports
  xvfb xdotool                         # a real X server and real input for the window tests
  dbus dbus-x11 at-spi2-core python3-pyatspi  # a private accessibility bus, read as a screen reader reads it
  doxygen                              # the API reference of the installed headers
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# CI always refreshes the package lists; elsewhere only when something is missing.
if [ "${#missing[@]}" -eq 0 ] && [ "${CI:-}" != "true" ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${packages[@]}"
