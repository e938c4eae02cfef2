#!/usr/bin/env python3
"""Fails when an include runs against the layers or closes a circle.

The layers: app -> game -> engine, backend -> engine, app -> backend. SDL headers stay in
backend/ and app/, Box2D's in engine/physics/. Among the files of those four folders no chain of
includes may lead back to where it started. Prints each fault as FILE:LINE and exits 1.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LAYERS = {
    "engine": {"engine"},
    "game": {"game", "engine"},
    "backend": {"backend", "engine"},
    "app": {"app", "game", "engine", "backend"},
}
# Third-party headers that only some folders may name, by the prefix of their path.
FENCED = [("SDL", ("backend/", "app/")), ("box2d/", ("engine/physics/",))]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def sources():
    for layer in LAYERS:
        for folder, _, names in os.walk(os.path.join(ROOT, layer)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, ROOT).replace(os.sep, "/")


def main():
    faults = []
    edges = {}
    for source in sources():
        layer = source.split("/", 1)[0]
        targets = []
        with open(os.path.join(ROOT, source), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, header = match.groups()
                where = f"{source}:{number}"
                if kind == "<":
                    for prefix, allowed in FENCED:
                        if header.startswith(prefix) and not source.startswith(allowed):
                            faults.append(f"{where}: <{header}> belongs in {' or '.join(allowed)}")
                    continue
                target_layer = header.split("/", 1)[0]
                if target_layer in LAYERS and target_layer not in LAYERS[layer]:
                    faults.append(f"{where}: {layer}/ may not include {header} (layers run down)")
                if os.path.isfile(os.path.join(ROOT, header)):
                    targets.append((header, where))
        edges[source] = targets

    # A depth-first walk; a header met again while still on the path closes a circle.
    state = {}
    for start in edges:
        if start in state:
            continue
        stack = [(start, iter(edges.get(start, [])))]
        path = [start]
        state[start] = "open"
        while stack:
            node, children = stack[-1]
            child = next(children, None)
            if child is None:
                state[node] = "done"
                stack.pop()
                path.pop()
                continue
            header, where = child
            if state.get(header) == "open":
                circle = path[path.index(header):] + [header]
                faults.append(f"{where}: an include circle: {' -> '.join(circle)}")
            elif header not in state:
                state[header] = "open"
                path.append(header)
                stack.append((header, iter(edges.get(header, []))))

    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-includes: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    print(f"check-includes: {len(edges)} files, the layers hold and no include closes a circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
