#!/bin/bash
# A windowed game ended by TERM, INT or HUP (the terminal closed) quits in
# order and keeps what is still unsaved: the fixture garage's coin command
# stores without saving, and the file must hold it after the signal.
# Run under xvfb-run. Arguments: clearance assets-folder garage-fixture
set -u -m  # job control: a background job keeps INT instead of ignoring it
game=$1 assets=$2 scene=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '5 click PlusCoin\n6 probe Shop\n' > "$dir/script.txt"
failed=0
for signal in TERM INT HUP; do
  echo '{"int": {"Coin": 100}}' > "$dir/prefs.json"
  "$game" --data "$assets" --scene "$scene" --prefs "$dir/prefs.json" --input "$dir/script.txt" > "$dir/out.txt" 2>&1 &
  app=$!
  for _ in $(seq 1 400); do grep -q '^probe Shop' "$dir/out.txt" && break; sleep 0.05; done
  if ! grep -q '^probe Shop' "$dir/out.txt"; then
    echo "$signal: the game did not start"; cat "$dir/out.txt"; kill -KILL "$app"; exit 1
  fi
  kill -"$signal" "$app"
  for _ in $(seq 1 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$app" 2>/dev/null; then
    echo "$signal: the game is still running 10 s later"; kill -KILL "$app"; failed=1; continue
  fi
  wait "$app"
  code=$?
  if [ "$code" != 0 ] || ! grep -q '"Coin": 10100' "$dir/prefs.json"; then
    echo "$signal: exit $code, file:"; cat "$dir/prefs.json"; failed=1
  else
    echo "$signal: saved"
  fi
done
exit $failed
