"""SVG to PNG: one trimmed picture for a plain drawing, or one for each of its parts."""

import copy
import io
import subprocess
import xml.etree.ElementTree as xml

from PIL import Image, ImageChops

INDEX = "pictures.tsv"
DEFAULT_SCALE = 2
SVG = "{http://www.w3.org/2000/svg}"
NOT_DRAWN = {SVG + tag for tag in ("defs", "style", "title", "desc")}


def notes(element):
    """An element's data- attributes, which the game reads back from the index."""
    return {key[5:]: " ".join(value.split()) for key, value in element.attrib.items() if key.startswith("data-")}


def isolate(root, part, box):
    """The drawing with only `part` left to draw. The other parts stay as definitions, for <use>."""
    alone = xml.Element(root.tag, root.attrib)
    alone.set("viewBox", box)
    others = xml.SubElement(alone, SVG + "defs")
    for child in map(copy.copy, root):
        if "data-sheet" in root.attrib:
            child.attrib = {key: value for key, value in child.attrib.items() if key != "transform"}
        drawn = child.tag in NOT_DRAWN or child.get("data-part") == part.get("data-part")
        (alone if drawn else others).append(child)
    return alone


def render(drawing, scale):
    width, height = (round(float(side) * scale) for side in drawing.get("viewBox").split()[2:])
    drawing.set("width", str(width))
    drawing.set("height", str(height))
    png = subprocess.run(["rsvg-convert"], input=xml.tostring(drawing), capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def bleed(image):
    """Gives clear pixels their neighbours' colour, so that smoothing leaves no dark fringe."""
    alpha = image.getchannel("A")
    inked = alpha.point(lambda value: 255 if value else 0)
    result = image.copy()
    for offset in ((1, 1), (-1, 1), (1, -1), (-1, -1), (1, 0), (-1, 0), (0, 1), (0, -1), (0, 0)):
        result.paste(image, offset, inked)
    result.putalpha(alpha)
    return result


def bake_picture(drawing, name, facts, out):
    """Writes one PNG and returns its line of the index."""
    scale = float(facts.pop("scale", DEFAULT_SCALE))
    image = render(drawing, scale)
    alpha = image.getchannel("A")
    ink = alpha.getbbox()
    if ink is None:
        raise ValueError(f"{name} draws nothing")

    if not ImageChops.invert(alpha.crop(ink)).getbbox():
        facts["opaque"] = "1"
        image = image.crop(ink).convert("RGB")
    elif "slice" in facts:
        ink = (0, 0, *image.size)
        image = bleed(image)
    else:
        # A clear pixel is left all round, so that a turned sprite has soft edges.
        ink = (max(ink[0] - 1, 0), max(ink[1] - 1, 0), min(ink[2] + 1, image.width), min(ink[3] + 1, image.height))
        image = bleed(image.crop(ink))

    file = out / f"{name}.png"
    file.parent.mkdir(parents=True, exist_ok=True)
    image.save(file)

    box = [float(number) for number in drawing.get("viewBox").split()]
    inked = [box[0] + ink[0] / scale, box[1] + ink[1] / scale, image.width / scale, image.height / scale]
    facts.update(scale=f"{scale:g}", box=" ".join(f"{n:g}" for n in box), ink=" ".join(f"{n:g}" for n in inked))
    return "\t".join([name, *(f"{key}={value}" for key, value in facts.items())]) + "\n"


def bake(source, name, out):
    root = xml.parse(source).getroot()
    if root.get("viewBox") is None:
        raise ValueError("the drawing has no viewBox")

    parts = [child for child in root if child.get("data-part")]
    lines = [] if parts else [bake_picture(root, name, notes(root), out)]
    for part in parts:
        facts = notes(root) | notes(part)
        sheet = facts.pop("sheet", None)
        path = facts.pop("part") if sheet else f"{name}/{facts.pop('part')}"
        box = facts.pop("box", sheet or root.get("viewBox"))
        lines.append(bake_picture(isolate(root, part, box), path, facts, out))
    (out / INDEX).write_text("".join(lines))
