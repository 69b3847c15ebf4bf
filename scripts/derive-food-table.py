#!/usr/bin/env python3
"""Derive the program's food table from the USDA National Nutrient Database (SR28, ASCII edition).

Usage: scripts/derive-food-table.py SR28_FOLDER [OUTPUT]

Reads FOOD_DES.txt, WEIGHT.txt and NUT_DATA_cookbook.txt from SR28_FOLDER and the kitchen's own list
of foods and names (scripts/food-names.tsv), and writes core/food/foods.tsv (or OUTPUT): one food a
line with its names, how it is measured, its gram weights per household measure and its nutrients per
100 g. The table is committed; the build reads only the table.
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
NAMES = ROOT / "scripts" / "food-names.tsv"
OUTPUT = ROOT / "core" / "food" / "foods.tsv"

# SR28 nutrient numbers in the order the table writes them.
NUTRIENTS = [
    ("208", "kcal"),
    ("204", "fat"),
    ("606", "saturated"),
    ("205", "carbohydrate"),
    ("269", "sugar"),
    ("291", "fibre"),
    ("203", "protein"),
    ("307", "sodium_mg"),
]

# How the survey's household measures are named, by the unit the program knows; the first pattern that
# matches wins, so the plain measure comes before chopped, sliced and the rest.
MEASURES = {
    "cup": [r"cup", r"cup, chopped", r"cup chopped", r"cup, chopped or diced", r"cup, diced", r"cup, sliced",
            r"cup slices", r"cup, shredded", r"cup, whole", r"cup \(8 fl oz\)", r"cup, .*", r"cup .*"],
    "tbsp": [r"tbsp", r"tablespoon", r"tbsp, .*", r"tbsp .*"],
    "tsp": [r"tsp", r"teaspoon", r"tsp, .*", r"tsp .*"],
    "piece": [r"medium.*", r"large.*", r".* medium.*", r"whole.*", r"fruit.*", r"each", r"piece", r"item"],
    "small": [r"small.*"],
    "large": [r"large.*", r"extra large.*"],
    "slice": [r"slice", r"slice.*"],
    "stick": [r"stick"],
    "clove": [r"clove"],
    "stalk": [r"stalk, medium.*", r"stalk.*"],
    "head": [r"head.*"],
}


# What a cup of a food weighs as cooks fill it (spooned and levelled, brown sugar packed, cheese grated or
# shredded loosely, nuts chopped), by class of food, the most particular class first. The survey often
# weighs another form (sifted, unpacked, whole, diced small), so its cup is kept only when it lies close.
COOKS_CUP = [
    (r"cake flour|pastry flour", 115),
    (r"bread flour|strong flour", 130),
    (r"whole ?-?wheat flour|wholemeal flour|spelt|rye flour", 120),
    (r"almond flour|ground almond|almond meal", 96),
    (r"(^| )flour$", 125),
    (r"starch$", 125),
    (r"^(cornmeal|polenta)$", 145),
    (r"^(powdered|icing) sugar$", 120),
    (r"^brown sugar$", 215),
    (r"^(granulated |white |caster )?sugar$", 200),
    (r"^cocoa( powder)?$", 85),
    (r"^honey$", 340),
    (r"^maple syrup$", 320),
    (r"^(molasses|corn syrup|golden syrup|agave nectar)$", 335),
    (r"condensed milk$", 306),
    (r"^(unsalted |salted )?butter$|^margarine$", 227),
    (r"^(shortening|lard)$", 205),
    (r"steel.cut oats", 160),
    (r"^(quick |rolled )?oats$", 90),
    (r"^cooked (white |brown )?rice$|^cooked quinoa$", 185),
    (r"^(arborio|risotto) rice$", 200),
    (r"^(brown |white )?rice$", 190),
    (r"^quinoa$", 170),
    (r"^couscous$", 175),
    (r"^(red |green |brown )?lentil$", 192),
    (r"^orzo$", 180),
    (r"^panko$", 55),
    (r"^(dry )?breadcrumbs$", 110),
    (r"^graham cracker crumbs?$", 100),
    (r"^(grated )?(parmesan|pecorino)$", 100),
    (r"^(cheddar|mozzarella|swiss cheese|gruyere|gouda|monterey jack)$", 113),
    (r"^(feta|blue cheese)$", 150),
    (r"^(crumbled )?goat cheese$", 130),
    (r"^(cream cheese|sour cream|yogurt|greek yogurt|quark)$", 240),
    (r"^ricotta$", 250),
    (r"^cottage cheese$", 225),
    (r"^(peanut butter|tahini|almond butter)$", 250),
    (r"^chocolate hazelnut spread$", 296),
    (r"^chocolate chips?$", 170),
    (r"^(sliced|flaked) almond$", 90),
    (r"^slivered almond$", 108),
    (r"^(chopped )?walnut$", 117),
    (r"^(chopped )?pecan$", 109),
    (r"^(almond|hazelnut|cashew|pine nut|peanut|pistachio)$", 140),
    (r"^sweetened shredded coconut$", 85),
    (r"^shredded coconut$", 80),
    (r"^(raisin|date|dried apricot)$", 150),
    (r"^dried cranberry$", 120),
    (r"^chia seed$", 160),
    (r"^ground flaxseed$", 112),
    (r"^(sesame seed|sunflower seed|pumpkin seed|flaxseed|poppy seed)$", 140),
    (r"^hemp seed$", 160),
    (r"^(blueberry|raspberry|blackberry|strawberry)$", 150),
    (r"^(pumpkin puree|applesauce|crushed tomato|canned tomato|tomato sauce)$", 245),
    (r"^(chickpea|kidney bean|black bean|white bean|pinto bean)$", 170),
    (r"^banana$", 225),
    (r"^(spinach|arugula)$", 30),
]

# How far the survey's cup may lie from a cook's before the cook's replaces it, and how far a spoon of it
# may lie from a sixteenth of the new cup.
COOKS_CUP_TOLERANCE = 0.1
SPOON_TOLERANCE = 0.25


def cooks_cup(name):
    for pattern, grams in COOKS_CUP:
        if re.search(pattern, name):
            return grams
    return None


def with_cooks_cup(grams, name):
    """The survey's weights with the cup a cook fills where the survey weighed another; the food is
    classed by the name it is shown with."""
    cook = cooks_cup(name)
    survey = grams.get("cup")
    if cook is not None and (survey is None or abs(survey - cook) > COOKS_CUP_TOLERANCE * cook):
        with_cup(grams, cook)
    return grams


def with_cup(grams, cup):
    """A new cup; a spoon the survey weighed of another form goes too, and the cup gives it again."""
    grams["cup"] = cup
    for spoon, per_cup in (("tbsp", 16), ("tsp", 48)):
        if spoon in grams and abs(grams[spoon] * per_cup - cup) > SPOON_TOLERANCE * cup:
            del grams[spoon]


def records(path):
    with open(path, encoding="cp1252", newline="") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if line:
                yield [field.strip("~") for field in line.split("^")]


def household_weights(weight_rows):
    """{unit: grams} from the survey's measures of one food, per one of the unit."""
    found = {}
    for unit, patterns in MEASURES.items():
        for pattern in patterns:
            for amount, desc, grams in weight_rows:
                if re.fullmatch(pattern, desc) and amount > 0:
                    found[unit] = grams / amount
                    break
            if unit in found:
                break
    spoons_from_cup(found)
    return found


def spoons_from_cup(grams):
    """Spoons the survey does not weigh hold what a cup holds: 16 tablespoons, 48 teaspoons."""
    if "tbsp" not in grams and "cup" in grams:
        grams["tbsp"] = grams["cup"] / 16
    if "tsp" not in grams and "tbsp" in grams:
        grams["tsp"] = grams["tbsp"] / 3


def parse_overrides(text):
    result = {}
    for part in filter(None, (p.strip() for p in text.split(","))):
        unit, grams = part.split("=")
        result[unit.strip()] = float(grams)
    return result


def number(value):
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return text or "0"


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    source = Path(sys.argv[1])
    output = Path(sys.argv[2]) if len(sys.argv) == 3 else OUTPUT

    descriptions = {r[0]: r[2] for r in records(source / "FOOD_DES.txt")}
    weights = {}
    for r in records(source / "WEIGHT.txt"):
        weights.setdefault(r[0], []).append((float(r[2]), r[3], float(r[4])))
    nutrients = {}
    for ndb, nutr, value in records(source / "NUT_DATA_cookbook.txt"):
        nutrients.setdefault(ndb, {})[nutr] = float(value)

    lines = [
        "# Derived by scripts/derive-food-table.py from USDA SR28 (public domain) and",
        "# scripts/food-names.tsv; do not edit by hand.",
        "# ndb\tmeasure\tenglish\tgerman\tgrams per unit\t" + "\t".join(n for _, n in NUTRIENTS),
    ]
    with open(NAMES, encoding="utf-8") as f:
        for row in f:
            row = row.rstrip("\n")
            if not row or row.startswith("#"):
                continue
            fields = row.split("\t")
            ndb, measure, english, german = fields[:4]
            if ndb not in descriptions:
                sys.exit(f"unknown food number {ndb}")
            grams = with_cooks_cup(household_weights(weights.get(ndb, [])), english.split(";")[0].strip())
            overrides = parse_overrides(fields[4] if len(fields) > 4 else "")
            if "cup" in overrides:
                with_cup(grams, overrides["cup"])
            grams.update(overrides)
            spoons_from_cup(grams)
            values = nutrients.get(ndb, {})
            lines.append("\t".join([
                ndb, measure,
                ";".join(n.strip() for n in english.split(";")),
                ";".join(n.strip() for n in german.split(";")),
                ",".join(f"{u}={number(g)}" for u, g in sorted(grams.items())),
                *(number(values[n]) if n in values else "" for n, _ in NUTRIENTS),
            ]))
    output.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
