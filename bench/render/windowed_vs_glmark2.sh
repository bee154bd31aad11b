#!/usr/bin/env bash
# The game's windowed driving frame beside glmark2's shadow scene, on one Xvfb
# display and the same number of llvmpipe threads, runs alternating (timings on
# a shared machine drift between runs, so only the ratio is worth quoting).
#   bash bench/render/windowed_vs_glmark2.sh [WIDTHxHEIGHT] [ROUNDS]
# BENCH names the bench_windowed_frame binary (default: the release build's);
# LP_NUM_THREADS is 4 unless set. Installs glmark2-x11 and xvfb when missing.
set -euo pipefail
size=${1:-1280x720}
rounds=${2:-5}
width=${size%x*}
height=${size#*x}
here=$(cd "$(dirname "$0")" && pwd)
bench=${BENCH:-$here/../../build/release/bench/game/bench_windowed_frame}
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
filter=${FILTER:-msaa:0/brake:0}  # FILTER=msaa:0/brake:1: the brake held, rear lights lit

if [ -z "${WINDOWED_VS_GLMARK2_INNER:-}" ]; then
  for p in glmark2-x11 xvfb xauth; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      sudo=""
      [ "$(id -u)" -eq 0 ] || sudo="sudo"
      $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
      $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends glmark2-x11 xvfb xauth
      break
    fi
  done
  [ -x "$bench" ] || { echo "no $bench: build the release preset first" >&2; exit 1; }
  WINDOWED_VS_GLMARK2_INNER=1 exec xvfb-run -a -s "-screen 0 ${width}x${height}x24" bash "$0" "$@"
fi

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ours=()
theirs=()
for ((i = 1; i <= rounds; ++i)); do
  out=$(BW=$width BH=$height SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$bench" --benchmark_filter="$filter" 2>&1)
  ms=$(grep -o 'wall_ms_per_frame=[0-9.]*' <<<"$out" | cut -d= -f2 || true)
  [ -n "$ms" ] || { echo "$out" >&2; echo "bench_windowed_frame gave no frame time (filter $filter)" >&2; exit 1; }
  out=$(glmark2 -b shadow:duration=5 --size "${width}x${height}" 2>&1)
  gm=$(grep -o 'FrameTime: [0-9.]*' <<<"$out" | cut -d' ' -f2 || true)
  [ -n "$gm" ] || { echo "$out" >&2; echo "glmark2 gave no frame time" >&2; exit 1; }
  ours+=("$ms")
  theirs+=("$gm")
  echo "round $i: windowed frame $ms ms, glmark2 shadow $gm ms"
done
a=$(printf '%s\n' "${ours[@]}" | median)
b=$(printf '%s\n' "${theirs[@]}" | median)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "${size}, LP_NUM_THREADS=${LP_NUM_THREADS}, medians of ${rounds}: windowed frame ${a} ms, glmark2 shadow ${b} ms, ratio $(ratio "$a" "$b")"
# The quickest round of each is the one other work on the machine disturbed least.
a=$(printf '%s\n' "${ours[@]}" | sort -g | head -1)
b=$(printf '%s\n' "${theirs[@]}" | sort -g | head -1)
echo "${size}, quickest of ${rounds}: windowed frame ${a} ms, glmark2 shadow ${b} ms, ratio $(ratio "$a" "$b")"
