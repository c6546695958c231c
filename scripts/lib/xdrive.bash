# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quindor project
# Helpers for driving the game on a private Xvfb with xdotool; sourced by
# scripts/screenshots and scripts/check-package.
#
# There is no window manager: windows have no frame and sit where Qt puts
# them, and Qt sends keys to a window only after a click on it, so a click on
# a neutral spot comes before every key.

XDRIVE_SCREEN=${XDRIVE_SCREEN:-1024x768x24}

# Starts Xvfb on a free display and exports DISPLAY.
xdrive_start_xvfb() {
  local fifo display
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$XDRIVE_SCREEN" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XDRIVE_XVFB_PID=$!
  read -r -t 20 display <"$fifo" || { echo "Xvfb did not start" >&2; rm -f "$fifo"; return 1; }
  rm -f "$fifo"
  export DISPLAY=":$display"
}

xdrive_stop_xvfb() {
  [ -n "${XDRIVE_XVFB_PID:-}" ] && kill "$XDRIVE_XVFB_PID" 2>/dev/null && wait "$XDRIVE_XVFB_PID" 2>/dev/null
  XDRIVE_XVFB_PID=
  return 0
}

# Prints the id of a visible window whose title matches the regular
# expression, waiting up to SECONDS (default 20); fails quietly when none
# comes.
xdrive_window() { # xdrive_window REGEX [SECONDS]
  local id
  for _ in $(seq $(( ${2:-20} * 10 ))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits until no visible window's title matches; fails after SECONDS.
xdrive_window_gone() { # xdrive_window_gone REGEX [SECONDS]
  for _ in $(seq $(( ${2:-20} * 10 ))); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Clicks at X, Y inside the window and lets the program react.
xdrive_click() { # xdrive_click WINDOW X Y
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

xdrive_key() { # xdrive_key KEY...
  xdotool key --delay 100 "$@"
  sleep 0.3
}

# Prints the window's place and size as "X Y WIDTH HEIGHT".
xdrive_geometry() { # xdrive_geometry WINDOW
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# Saves a part of the screen as a PNG; the mouse pointer is not drawn.
xdrive_shot_area() { # xdrive_shot_area X Y WIDTH HEIGHT FILE
  /usr/bin/import -window root -crop "${3}x${4}+${1}+${2}" +repage -strip "$5"
}

# Saves the window's pixels, and MARGIN more pixels right of and below it
# (for a menu that drops out of it).
xdrive_shot() { # xdrive_shot WINDOW FILE [MARGIN]
  local g
  read -r -a g <<<"$(xdrive_geometry "$1")"
  xdrive_shot_area "${g[0]}" "${g[1]}" $(( g[2] + ${3:-0} )) $(( g[3] + ${3:-0} )) "$2"
}

# Picks an item of a menu of the main window's menu bar by its text, once the
# menu is open (a click on its title opens it with no item chosen): as many
# Down presses as the item's place needs, then Return. The place comes from
# the window's layout, src/windows/mainform.ui, so that an item added there
# moves nothing here: items with no text are separators and, like the items
# the layout disables, the keyboard passes over them. Menus and items go by
# their source (Russian) texts, whatever language the game speaks.
xdrive_menu_pick() { # xdrive_menu_pick MENU_TITLE ITEM_TEXT
  local downs
  downs=$(python3 - "$(dirname "${BASH_SOURCE[0]}")/../../src/windows/mainform.ui" "$1" "$2" <<'PY'
import sys
import xml.etree.ElementTree as ET

layout, title, text = sys.argv[1:]
root = ET.parse(layout).getroot()


def prop(element, name):
    for p in element.findall("property"):
        if p.get("name") == name:
            value = p.find("string")
            if value is None:
                value = p.find("bool")
            return (value.text or "") if value is not None else ""
    return None


items = {a.get("name"): a for a in root.iter("action")}
menus = {m.get("name"): m for m in root.iter("widget") if m.get("class") == "QMenu"}
for menu in menus.values():
    if prop(menu, "title") != title:
        continue
    downs = 0
    for entry in menu.findall("addaction"):
        item = menus.get(entry.get("name")) or items.get(entry.get("name"))
        label = prop(item, "title" if item.tag == "widget" else "text") or ""
        if not label or prop(item, "enabled") == "false":
            continue
        downs += 1
        if label == text:
            print(downs)
            sys.exit(0)
    sys.exit(f'the menu "{title}" has no item "{text}"')
sys.exit(f'no menu "{title}"')
PY
  ) || return 1
  local keys=()
  for _ in $(seq "$downs"); do keys+=(Down); done
  xdrive_key "${keys[@]}" Return
}
