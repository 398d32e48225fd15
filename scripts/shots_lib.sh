# Helpers of the window tours (scripts/window_tour.sh, scripts/panel_shots.sh): finding widgets
# in a dump and taking away the pop-ups a board shows first. Sourced; settle needs the caller's
# `headless` function, its scratch folder $data and its clock $now.

# "X Y" of the centre of the first widget of dump FILE whose path ends with SUFFIX that a finger
# can press: shown, not fading, not shrunk to nothing, on the screen.
centre() {
  jq -r --arg s "$2" 'first(.entities[] | select((.path | endswith($s)) and .rect != null
      and (.alpha // 1) >= 0.5 and .rect.w >= 8 and .rect.h >= 8) | .rect
    | {x: (.x + .w / 2), y: (.y + .h / 2)} | select(.x >= 0 and .y >= 0 and .x <= 1080 and .y <= 1920)
    | "\(.x | round) \(.y | round)") // empty' "$1"
}
has() { [ -n "$(jq -r --arg s "$2" 'first(.entities[] | select(.path | endswith($s)) | .path) // empty' "$1")" ]; }
# Script lines that open the board of the save in DIR and take away the pop-ups it shows first
# (rewards, offers), each found by a headless look; the last look stays in $data/settle.json.
settle() {
  local dir="$1" lines='wait 8\n' at b
  for _ in 1 2 3 4 5 6; do
    rm -rf "$data/settle"
    cp -r "$dir" "$data/settle"
    printf "${lines}dump %s/settle.json\nquit\n" "$data" >"$data/settle.txt"
    headless "$data/settle" "$data/settle.txt" --now "$now" >&2
    at=""
    for b in RewardPanel/btn_Get /btn_Claim /btn_Get /btn_Receive /btn_Close /btn_close /CloseBtn /btn_Sure /btn_Ok \
      /btn_Cancel /Card/btn_Close; do
      at="$(centre "$data/settle.json" "$b")"
      [ -n "$at" ] && break
    done
    [ -z "$at" ] && break
    lines="${lines}tap ${at}\nwait 1.5\n"
  done
  printf '%s' "$lines"
}


# Empties the caller's picture folder $out, makes its scratch folder $data (removed at exit,
# after the caller's CLEANUP command if given) and sets the runs' clock $now.
start_shots() {
  mkdir -p "$out"
  rm -f "$out"/*.png
  data="$(mktemp -d)"
  trap "${1:+$1; }rm -rf '$data'" EXIT
  now="2026-12-18T10:00:00+01:00"
}
