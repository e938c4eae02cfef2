#!/usr/bin/env bash
# How much of a processor the game takes while it waits in the main menu: the whole process's
# user and system seconds over the wall seconds of a 10-second run (600 frames at 60 fps) with
# the dummy video driver, measured by GNU time. Target: at most 10 % of a core at 60 fps.
#
#   bench/menu_idle_cpu.sh [build/sunpatch]
set -euo pipefail

game="${1:-build/sunpatch}"
frames=600
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

# A slot table on disk, so that the game opens on the menu instead of a first new game.
printf 'new\nsave\n' >"$work/setup.txt"
"$game" --script "$work/setup.txt" --save-dir "$work/saves" >/dev/null

/usr/bin/time -o "$work/time" -f '%e %U %S' \
  "$game" --save-dir "$work/saves" --frames "$frames" >/dev/null
read -r wall user system <"$work/time"
awk -v wall="$wall" -v user="$user" -v sys="$system" -v frames="$frames" 'BEGIN {
  share = 0
  fps = 0
  if (wall > 0) {
    share = (user + sys) / wall * 100
    fps = frames / wall
  }
  verdict = "over target"
  if (share <= 10 && fps >= 57 && fps <= 61) verdict = "target met"
  printf "menu idle: %.1f s wall, %.2f s user, %.2f s system, %.1f fps\n", wall, user, sys, fps
  printf "cpu: %.1f %% of a core (target: at most 10 %% at 60 fps): %s\n", share, verdict
}'
