#!/usr/bin/env python3
"""Where the saved things of the world stand, as the `dump`s of kivo-playtest show them.

  whereabouts.py < DUMPS > WHERE
      one line for each saved thing seen in each place: its id, the place shown, the scene that saves it, its path
      and its position (or "street" in the street view's row, where a character's spot is no saved state)
  whereabouts.py --compare BEFORE AFTER [SCENE]
      prints each thing that is gone, new, under another parent or more than a quarter of a unit away, leaving out
      those that SCENE saves and those new in it; fails if there is any
"""
import json
import sys

TOLERANCE = 0.25
PARKED_GARMENTS = "ClothesPool(Clone)/"


def summarise():
    lines = []
    for text in sys.stdin:
        if not text.startswith('{"scene"'):
            continue
        dump = json.loads(text)
        for thing in dump["objects"]:
            # A garment parked in the clothes pool stands nowhere and no file saves it: its record is the one its last
            # wearer left, and which parked garment is handed to whom depends on the order the places were loaded in.
            if thing["path"].startswith(PARKED_GARMENTS):
                continue
            for component in thing["components"].values():
                state = component.get("MySaveState") if isinstance(component, dict) else None
                if not isinstance(state, dict) or not (state.get("MyID") or {}).get("SceneID"):
                    continue
                x, y = thing["position"][0], thing["position"][1]
                where = "street" if thing["path"].startswith("StreetView/") else f"{x:.2f},{y:.2f}"
                lines.append(f'{state["MyID"]["OriginalScene"]}:{state["MyID"]["SceneID"]} {dump["scene"]} '
                             f'{state.get("CurrentScene") or "-"} {thing["path"].replace(" ", "_")} {where}')
                break
    sys.stdout.write("".join(line + "\n" for line in sorted(lines)))


def read(path, skipped):
    things = {}
    for line in open(path):
        thing, shown, scene, where, position = line.split()
        # What the damaged place makes afresh as it starts as shipped has no scene yet.
        if scene != skipped and not (scene == "-" and shown == skipped):
            # A thing made in play takes the next number of a counter that a start may set afresh: such things are
            # told apart by where they are, not by their numbers.
            key = ("Instantiated", shown + " " + where) if thing.startswith("Instantiated:") else (thing, shown)
            things.setdefault(key, []).append((scene, where, position))
    return things


def near(a, b):
    if a == b:
        return True
    if "," not in a or "," not in b:
        return False
    return all(abs(float(p) - float(q)) <= TOLERANCE for p, q in zip(a.split(","), b.split(",")))


def compare(before_path, after_path, skipped):
    before, after = read(before_path, skipped), read(after_path, skipped)
    changes = []
    for key in sorted(set(before) | set(after)):
        was, now = sorted(before.get(key, [])), sorted(after.get(key, []))
        same = len(was) == len(now) and all(
            a[0] == b[0] and a[1] == b[1] and near(a[2], b[2]) for a, b in zip(was, now))
        if not same:
            changes.append(f"{key[0]} in {key[1]}: {was or 'none'} -> {now or 'none'}")
    for change in changes:
        print(change)
    return 1 if changes else 0


if len(sys.argv) >= 4 and sys.argv[1] == "--compare":
    sys.exit(compare(sys.argv[2], sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None))
summarise()
