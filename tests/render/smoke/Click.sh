#!/bin/bash
# Holds the left mouse button on the fixture's Play button from the moment
# the window appears, so the screenshot shows the button's pressed look.
# Run under xvfb-run. Arguments: render_smoke scene screenshot.png
set -u
"$1" --scene "$2" --frames 420 --screenshot "400:$3" &
app=$!
if ! xdotool search --sync --onlyvisible --name "Clearance render check" >/dev/null; then
  kill "$app"; exit 1
fi
sleep 2
xdotool mousemove 1120 635 mousedown 1
wait "$app"
code=$?
xdotool mouseup 1 2>/dev/null
exit $code
