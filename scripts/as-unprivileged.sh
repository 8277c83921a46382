#!/bin/sh
# Runs a test command as the unprivileged user nobody when started as root,
# for the cases that check a refusal of permission, which root never meets:
#   scripts/as-unprivileged.sh build/korvel/platform/services/korvel_services_tests --gtest_filter=...
# Started as another user it exits 77, which CTest counts as skipped: those
# cases then ran as that user among the others.
set -eu
if [ "$(id -u)" -ne 0 ]; then
  echo "as-unprivileged: not root, so these cases already ran as $(id -un) with the rest"
  exit 77
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
# nobody must reach the program through every folder above it.
if ! setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups test -x "$1"; then
  echo "as-unprivileged: nobody cannot run $1; give the folders above it o+x" >&2
  exit 1
fi
exec setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups "$@"
