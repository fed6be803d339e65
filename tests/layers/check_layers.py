#!/usr/bin/env python3
"""Fails on an include that goes up the layer order of src/.

Each folder of src/ is a layer; a file may include its own layer's headers and those of the
layers below it, never those above:

    presentation > main > logic > repository > platform > helpers

Includes are resolved as the build resolves them: beside the file, from src/, then by the
name alone from the folders the build adds to the include path (a bare "toast.h" is
helpers/toast.h). A few low headers may be used only from a higher layer up (LOWEST_USER). The exceptions below are the known ones, each with its reason; a new
one fails, and so does an exception that is no longer needed (remove it then).

Usage: check_layers.py <src folder>
"""

import os
import re
import sys

LAYERS = ["presentation", "main", "logic", "repository", "platform", "helpers"]

# (including file, included file): why it is allowed. None today; an include that must go up
# is written here with its reason.
EXCEPTIONS = {}

# Headers of a low layer that only layers from the one named up may include: the toast
# speaks to the user, which a store or the player never decides (they report; the logic
# layer chooses what is said).
LOWEST_USER = {"helpers/toast.h": "logic"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(relative):
    top = relative.split("/", 1)[0]
    return top if top in LAYERS else None


def main(src):
    headers = {}
    for folder, _, names in os.walk(src):
        for name in names:
            relative = os.path.relpath(os.path.join(folder, name), src)
            headers.setdefault(name, []).append(relative)

    def resolve(including, target):
        beside = os.path.normpath(os.path.join(os.path.dirname(including), target))
        if os.path.isfile(os.path.join(src, beside)):
            return beside
        if os.path.isfile(os.path.join(src, target)):
            return target
        found = headers.get(os.path.basename(target), [])
        return found[0] if len(found) == 1 else None  # generated or third-party headers

    broken, used = [], set()
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            relative = os.path.relpath(os.path.join(folder, name), src)
            own = layer_of(relative)
            if own is None:
                continue
            with open(os.path.join(src, relative), encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    target = match and resolve(relative, match.group(1))
                    other = target and layer_of(target)
                    lowest = target and LOWEST_USER.get(target)
                    if lowest and LAYERS.index(own) > LAYERS.index(lowest) and relative != target[:-2] + ".cpp":
                        broken.append(f"{relative}:{number}: {own} includes {target} (from {lowest} up only)")
                        continue
                    if not other or LAYERS.index(other) >= LAYERS.index(own):
                        continue
                    if (relative, target) in EXCEPTIONS:
                        used.add((relative, target))
                        continue
                    broken.append(f"{relative}:{number}: {own} includes {target} ({other} is above it)")
    stale = [f"exception no longer needed: {a} -> {b}" for a, b in EXCEPTIONS if (a, b) not in used]
    for line in broken + stale:
        print(line)
    if broken or stale:
        print("layer order: " + " > ".join(LAYERS))
        return 1
    print(f"layers kept: {' > '.join(LAYERS)} ({len(used)} known exceptions)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "src"))
