"""What scripts/check-translations and scripts/pseudo-translate agree on about a catalogue's
texts: which characters a translation must carry over from its source unchanged (the
placeholders that .arg() and numerus fill, and the emoji), and how a Qt Linguist .ts file is
read. One module, so that what the pseudo-translation keeps is exactly what the check asks."""

import re
import xml.etree.ElementTree as ET

# %1..%99 and %n, each optionally localised (%L1, %Ln): what QString::arg and a numerus
# translation replace. A '%' before anything else is a literal percent sign.
PLACEHOLDER = re.compile(r"%L?(?:[1-9][0-9]?|n)")

# Emoji: the pictographic blocks and the emoji-presentation symbols of the BMP, with the
# parts of emoji sequences (variation selector 16, joiner, keycap, skin tones, regional
# indicators), so that a translation losing the selector or one person of a family counts.
# Arrows, math brackets and typographic marks are not here: a translation may use its own.
_EMOJI_RANGES = [
    (0x00A9, 0x00A9), (0x00AE, 0x00AE), (0x200D, 0x200D), (0x203C, 0x203C),
    (0x2049, 0x2049), (0x20E3, 0x20E3), (0x2122, 0x2122), (0x2139, 0x2139),
    (0x2194, 0x2199), (0x21A9, 0x21AA), (0x231A, 0x231B), (0x2328, 0x2328),
    (0x2388, 0x2388), (0x23CF, 0x23CF), (0x23E9, 0x23F3), (0x23F8, 0x23FA),
    (0x24C2, 0x24C2), (0x25AA, 0x25AB), (0x25B6, 0x25B6), (0x25C0, 0x25C0),
    (0x25FB, 0x25FE), (0x2600, 0x27BF), (0x2934, 0x2935), (0x2B05, 0x2B07),
    (0x2B1B, 0x2B1C), (0x2B50, 0x2B50), (0x2B55, 0x2B55), (0x3030, 0x3030),
    (0x303D, 0x303D), (0x3297, 0x3297), (0x3299, 0x3299), (0xFE0F, 0xFE0F),
    (0x1F000, 0x1FAFF), (0x1FC00, 0x1FFFD),
]


def is_emoji(char):
    code = ord(char)
    return any(low <= code <= high for low, high in _EMOJI_RANGES)


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text))


def emoji(text):
    return sorted(c for c in text if is_emoji(c))


class Message:
    """One <message> of a catalogue: its key, its state, and its translated forms (one, or
    one per plural form of the language for a numerus text)."""

    def __init__(self, context, element):
        self.context = context
        self.element = element
        self.source = element.findtext("source") or ""
        self.comment = element.findtext("comment") or ""
        self.numerus = element.get("numerus") == "yes"
        self.translation = element.find("translation")
        self.type = self.translation.get("type", "") if self.translation is not None else ""

    @property
    def key(self):
        return (self.context, self.source, self.comment)

    @property
    def gone(self):
        """Kept by lupdate although the code no longer has it."""
        return self.type in ("obsolete", "vanished")

    def forms(self):
        if self.translation is None:
            return [""]
        holders = self.translation.findall("numerusform") if self.numerus else [self.translation]
        texts = []
        for holder in holders or [self.translation]:
            variants = holder.findall("lengthvariant")
            texts += [v.text or "" for v in variants] if variants else [holder.text or ""]
        return texts

    def describe(self):
        comment = f" ({self.comment})" if self.comment else ""
        return f'{self.context}: "{self.source}"{comment}'


def read(path):
    """The tree of a .ts file and its messages, in file order."""
    tree = ET.parse(path)
    messages = []
    for context in tree.getroot().iter("context"):
        name = context.findtext("name") or ""
        messages += [Message(name, m) for m in context.findall("message")]
    return tree, messages
