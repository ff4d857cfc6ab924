#!/usr/bin/env python3
"""Writes the two verdict animations as Lottie (bodymovin) JSON:
    make_animations.py <assets folder>
gives animations/success.json (a teal circle drawing itself, then a check mark) and
animations/error.json (a red circle, then a cross, then a short shake). 200x200, 60 fps,
1.5 s; the drawing is done with trim paths over round-capped strokes, which rlottie renders.
"""
import json
import os
import sys

FPS = 60
FRAMES = 90  # 1.5 s
SIZE = 200

TEAL = (0x0A / 255, 0xB3 / 255, 0x9C / 255)
RED = (0xE5 / 255, 0x48 / 255, 0x4D / 255)

EASE_OUT = {"i": {"x": [0.25], "y": [1]}, "o": {"x": [0.5], "y": [0]}}
EASE_BOTH = {"i": {"x": [0.4], "y": [1]}, "o": {"x": [0.6], "y": [0]}}


def static(value):
    return {"a": 0, "k": value}


def animated(keys, ease=EASE_OUT):
    """keys: [(frame, value), ...]. Every segment carries its start and end value so that
    both older and newer Lottie readers agree; the last key only marks the time."""
    frames = []
    for (t0, v0), (_, v1) in zip(keys, keys[1:]):
        wrap = (lambda v: v if isinstance(v, list) else [v])
        frames.append({"t": t0, "s": wrap(v0), "e": wrap(v1), **ease})
    last_t, last_v = keys[-1]
    frames.append({"t": last_t, "s": last_v if isinstance(last_v, list) else [last_v]})
    return {"a": 1, "k": frames}


def transform(position=None, scale=None, rotation=0):
    return {
        "o": static(100),
        "r": static(rotation),
        "p": position or static([SIZE / 2, SIZE / 2, 0]),
        "a": static([0, 0, 0]),
        "s": scale or static([100, 100, 100]),
    }


def group_transform():
    return {"ty": "tr", "p": static([0, 0]), "a": static([0, 0]), "s": static([100, 100]),
            "r": static(0), "o": static(100), "sk": static(0), "sa": static(0)}


def stroke(colour, width):
    return {"ty": "st", "c": static([*colour, 1]), "o": static(100), "w": static(width),
            "lc": 2, "lj": 2, "ml": 4}


def trim(start, end):
    return {"ty": "tm", "s": static(0), "e": animated([(start, 0), (end, 100)]),
            "o": static(0), "m": 1}


def polyline(points):
    zero = [[0, 0] for _ in points]
    return {"ty": "sh", "ks": static({"i": zero, "o": zero, "v": points, "c": False})}


def layer(index, name, items, ks=None):
    return {"ddd": 0, "ind": index, "ty": 4, "nm": name, "sr": 1, "ks": ks or transform(),
            "ao": 0, "shapes": [{"ty": "gr", "nm": name, "it": items + [group_transform()]}],
            "ip": 0, "op": FRAMES, "st": 0, "bm": 0}


def circle_layers(index, colour, position=None):
    """A faint filled disc that grows in, and the ring drawing itself from the top."""
    disc = layer(index + 1, "disc",
                 [{"ty": "el", "d": 1, "s": static([156, 156]), "p": static([0, 0])},
                  {"ty": "fl", "c": static([*colour, 1]), "o": static(14), "r": 1}],
                 transform(position=position,
                           scale=animated([(0, [0, 0, 100]), (30, [100, 100, 100])])))
    ring = layer(index, "ring",
                 [{"ty": "el", "d": 1, "s": static([156, 156]), "p": static([0, 0])},
                  stroke(colour, 9), trim(0, 32)],
                 transform(position=position))
    return [ring, disc]


def animation(name, layers):
    return {"v": "5.5.2", "fr": FPS, "ip": 0, "op": FRAMES, "w": SIZE, "h": SIZE, "nm": name,
            "ddd": 0, "assets": [], "layers": layers}


def success():
    pop = animated([(52, [100, 100, 100]), (60, [112, 112, 100]), (70, [100, 100, 100])],
                   EASE_BOTH)
    check = layer(1, "check",
                  [polyline([[-34, 2], [-10, 26], [36, -22]]), stroke(TEAL, 12), trim(28, 52)],
                  transform(scale=pop))
    return animation("success", [check] + circle_layers(2, TEAL))


def error():
    # A short horizontal shake once the cross is drawn.
    shake = animated([(58, [100, 100, 0]), (62, [92, 100, 0]), (67, [108, 100, 0]),
                      (72, [95, 100, 0]), (77, [100, 100, 0])], EASE_BOTH)
    first = layer(1, "stroke 1", [polyline([[-26, -26], [26, 26]]), stroke(RED, 12),
                                  trim(28, 44)], transform(position=shake))
    second = layer(2, "stroke 2", [polyline([[26, -26], [-26, 26]]), stroke(RED, 12),
                                   trim(40, 56)], transform(position=shake))
    return animation("error", [first, second] + circle_layers(3, RED, shake))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_animations.py <assets folder>")
    out = os.path.join(sys.argv[1], "animations")
    os.makedirs(out, exist_ok=True)
    for name, data in (("success", success()), ("error", error())):
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(data, f, separators=(",", ":"))
            f.write("\n")


if __name__ == "__main__":
    main()
