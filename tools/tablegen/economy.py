"""The economy curves shared by the gun, buy and gift tables (see assets/README.md)."""
import math

LEVELS = 40
SUFFIXES = ["", "K", "M", "B", "T", "P", "E", "Z", "Y"]

# Income (coins per tick of one gun) grows by income_ratio(L) from level L to L + 1 (a little more
# than double, so a merge never loses value); a gun's price is payback(L) ticks of its own income.
# The payback grows faster than the income, so each level takes longer than the one before and
# late guns reach the Y suffix. Tuned with tools/economysim (assets/README.md shows the curve).
P1 = 20.0
INCOME_SLOPE = 0.035

# Growth per level of the payback time, by level band (upper bound, growth): gentle while the board
# fills, steep in the middle, easing off for the last guns. The coin buy lags the highest gun by up
# to ten levels, so a band mostly paces the levels about ten above it.
PAYBACK_1 = 90.0
PAYBACK_GROWTH = [(10, 1.06), (20, 1.72), (30, 1.38), (40, 1.25)]
# Levels the coin buy starts below the highest gun, by highest gun level (upper bound, gap).
BUY_GAP = [(8, 1), (16, 2), (24, 3), (30, 4), (34, 5), (41, 6)]


def income_ratio(level):
    return 2.0 + INCOME_SLOPE * (level - 1)


def payback(level):
    value = PAYBACK_1
    for l in range(1, level):
        value *= next(g for bound, g in PAYBACK_GROWTH if l < bound)
    return value


def income(level):
    value = P1
    for l in range(1, level):
        value *= income_ratio(l)
    return value


def price(level):
    return income(level) * payback(level)


def coefficient(level):
    return round(1.08 - 0.0015 * level, 4)


def buy_gap(max_level):
    """How far below the highest gun the coin buy starts."""
    return next(g for bound, g in BUY_GAP if max_level < bound)


def short(value):
    """Three significant digits with the largest suffix that keeps the number at or above 1."""
    i = 0
    while i + 1 < len(SUFFIXES) and value >= 1000.0 ** (i + 1):
        i += 1
    scaled = value / (1000.0 ** i)
    digits = max(0, 2 - int(math.floor(math.log10(scaled))))
    text = f"{scaled:.{digits}f}"
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text + SUFFIXES[i]
