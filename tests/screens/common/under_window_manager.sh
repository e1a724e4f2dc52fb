#!/usr/bin/env bash
# Runs a screen test program under a real X server with a window manager, where windows get
# frames and the manager places them: what the offscreen platform cannot show.
# usage: under_window_manager.sh TEST_PROGRAM GTEST_FILTER
set -u
program=${1:?test program} filter=${2:?gtest filter}
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
for _ in $(seq 1 50); do # a display number nobody holds
  disp=$((200 + RANDOM % 700))
  [[ -e /tmp/.X${disp}-lock || -e /tmp/.X11-unix/X${disp} ]] || break
done
Xvfb ":$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $wm $xvfb 2>/dev/null' EXIT
wm=0
export DISPLAY=":$disp"
for _ in $(seq 1 50); do [[ -S /tmp/.X11-unix/X$disp ]] && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
ORVELLA_TEST_PLATFORM=xcb "$program" --gtest_filter="$filter"
