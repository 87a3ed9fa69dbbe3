#!/bin/sh
# with_xvfb.sh command [args...]
# Runs the command on an X server of its own. The server takes a free
# display number itself (-displayfd) and says which, so that servers
# started together, or one started as another ends, never share a number
# (xvfb-run -a looks for a free number first and starts the server after,
# which two runs can both take).
set -u
# Without Xvfb the tests cannot run: under CI (CI set, as .ci/run sets
# it) every test must, and this fails; elsewhere it is skipped (status
# 77, which ctest counts as a test not run), saying so either way.
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with_xvfb.sh: left out: this needs Xvfb, an X server of its own for the tests on a display" \
    "(scripts/setup.sh installs it, package xvfb)" >&2
  case "${CI:-}" in
    "" | 0 | false) exit 77 ;;
    *) exit 1 ;;
  esac
fi
dir=$(mktemp -d) || exit 1
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
if ! read -r number <"$dir/display"; then
  echo "with_xvfb.sh: the X server did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
