#!/usr/bin/env bash
# How much of a processor the game takes while it waits in the main menu: the whole process's
# user and system seconds over the wall seconds of a 10-second run with the dummy video driver,
# measured by GNU time (the game is asked to quit after 10 s, as a window manager would). A
# second run of 600 frames gives the frame rate. Target: at most 10 % of a core at 60 fps.
# With `play` the game starts on the field of a new game instead (the very first start goes
# straight into one) and rests there, the player touching nothing; that run has no target.
#
#   bench/menu_idle_cpu.sh [build/sunpatch] [menu|play]
set -euo pipefail

game="${1:-build/sunpatch}"
where="${2:-menu}"
if [[ "$where" != menu && "$where" != play ]]; then
  echo "usage: $0 [build/sunpatch] [menu|play]" >&2
  exit 2
fi
frames=600
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

# A slot table on disk, so that the game opens on the menu instead of a first new game.
if [[ "$where" == menu ]]; then
  printf 'new\nsave\n' >"$work/setup.txt"
  "$game" --script "$work/setup.txt" --save-dir "$work/saves" >/dev/null
fi

# The game quits on SIGINT like on a closed window; timeout's own status says it had to ask.
/usr/bin/time -o "$work/time" -f '%e %U %S' \
  timeout -s INT 10 "$game" --save-dir "$work/saves" --frames 100000000 >/dev/null || true
read -r wall user system < <(tail -n 1 "$work/time")
# On the field, the run before saved on quitting: a fresh folder starts a new game again.
framesSaves="$work/saves"
[[ "$where" == play ]] && framesSaves="$work/saves-frames"
/usr/bin/time -o "$work/frames" -f '%e' "$game" --save-dir "$framesSaves" --frames "$frames" >/dev/null
read -r framesWall <"$work/frames"
awk -v wall="$wall" -v user="$user" -v sys="$system" -v frames="$frames" -v framesWall="$framesWall" -v where="$where" 'BEGIN {
  share = 0
  fps = 0
  if (wall > 0) {
    share = (user + sys) / wall * 100
  }
  if (framesWall > 0) fps = frames / framesWall
  verdict = "over target"
  if (share <= 10 && fps >= 57 && fps <= 61) verdict = "target met"
  printf "%s idle: %.1f s wall, %.2f s user, %.2f s system; %d frames in %.1f s: %.1f fps\n",
         where, wall, user, sys, frames, framesWall, fps
  if (where == "menu") {
    printf "cpu: %.1f %% of a core (target: at most 10 %% at 60 fps): %s\n", share, verdict
  } else {
    printf "cpu: %.1f %% of a core at %.1f fps\n", share, fps
  }
}'
