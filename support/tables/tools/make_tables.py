#!/usr/bin/env python3
"""Derives the example county tables and Nolte zone tables of Velmora.

The files in support/tables/ are committed; this script documents how their
numbers were derived and writes them again:

    python3 support/tables/tools/make_tables.py [output folder]

(default: the folder above this script). The build and the tests need nothing
from it. The values are example data for a fictional county ("Orvanto
County"), derived from documented relations, not read from the published
atlases: every file says so in its header lines, and support/README.md says
how to replace them with a jurisdiction's own tables.

Every value is written with an explicit decimal point, right-justified in its
field, so the implied decimals of a layout never come into play.
"""

import math
import os
import sys

RECURRENCE_YEARS = [2, 5, 10, 25, 50, 100, 200, 500]
RI_HEADING = "".join(f"{f'{t}-yr':>7}" for t in RECURRENCE_YEARS)

# ---------------------------------------------------------------------------
# Depth-duration-frequency (Table 4-1)
# ---------------------------------------------------------------------------

# The representative location: a low-elevation inland valley with wet
# winters and dry summers. Its 2-year 24-hour point depth:
DEPTH_2YR_24H = 2.00  # inches

# Sub-hourly depths as fractions of the 60-minute depth: the ratios of NOAA
# Atlas 2 and NWS HYDRO-35 (5, 10, 15, 30 minutes).
SUBHOURLY_RATIO_TO_1H = {5: 0.29, 10: 0.45, 15: 0.57, 30: 0.79}

# 1-hour and 6-hour depths as fractions of the 24-hour depth, representative
# of a region of long frontal winter storms (assumed, not read from a map).
RATIO_1H_TO_24H = 0.26
RATIO_6H_TO_24H = 0.58

# Multi-day depths as multiples of the 24-hour depth (assumed, representative
# of multi-day winter storm sequences; their log-log slope falls with
# duration, so the depth-duration curve stays concave).
MULTIDAY_RATIO_TO_24H = {2880: 1.28, 5760: 1.61, 10080: 1.91, 14400: 2.12}

# Growth curve: EV1 (Gumbel) frequency factor with one coefficient of
# variation for every duration.
COEFFICIENT_OF_VARIATION = 0.35

# The 15 duration rows: label, minutes (rows 12 and 13 are shown by the
# engine but build no storm).
DURATION_ROWS = [
    ("5 minutes", 5), ("10 minutes", 10), ("15 minutes", 15),
    ("30 minutes", 30), ("1 hour", 60), ("2 hours", 120), ("3 hours", 180),
    ("6 hours", 360), ("12 hours", 720), ("24 hours", 1440),
    ("36 hours", 2160), ("2 days", 2880), ("4 days", 5760),
    ("5 days", 7200), ("10 days", 14400),
]


def loglog(x, x0, y0, x1, y1):
    """Interpolates y log-linearly in log x between (x0, y0) and (x1, y1)."""
    return y0 * (y1 / y0) ** (math.log(x / x0) / math.log(x1 / x0))


def ratio_to_24h(minutes):
    """Depth of a duration as a multiple of the 24-hour depth."""
    r1, r6 = RATIO_1H_TO_24H, RATIO_6H_TO_24H
    if minutes < 60:
        return SUBHOURLY_RATIO_TO_1H[minutes] * r1
    if minutes <= 360:
        return loglog(minutes, 60, r1, 360, r6)
    if minutes <= 1440:
        return loglog(minutes, 360, r6, 1440, 1.0)
    # Atlas-style multi-day anchors are 2, 4, 7 and 10 days; 36 hours and
    # 5 days fall between them and are interpolated log-log.
    anchors = [(1440, 1.0)] + sorted(MULTIDAY_RATIO_TO_24H.items())
    for (x0, y0), (x1, y1) in zip(anchors, anchors[1:]):
        if minutes <= x1:
            return loglog(minutes, x0, y0, x1, y1)
    raise ValueError(minutes)


def ev1_frequency_factor(years):
    return -math.sqrt(6.0) / math.pi * (0.5772 + math.log(math.log(years / (years - 1.0))))


def growth(years):
    """T-year depth as a multiple of the 2-year depth."""
    cv = COEFFICIENT_OF_VARIATION
    return (1.0 + cv * ev1_frequency_factor(years)) / (1.0 + cv * ev1_frequency_factor(2))


def depth_table():
    """15 rows x 8 recurrence intervals, inches, rounded to 0.001."""
    return [[round(DEPTH_2YR_24H * ratio_to_24h(m) * growth(t), 3) for t in RECURRENCE_YEARS]
            for _, m in DURATION_ROWS]


# ---------------------------------------------------------------------------
# Elevation adjustment (Table 4-3)
# ---------------------------------------------------------------------------

# Depth increase per 1000 ft of elevation as a fraction of the reference
# depth: small for the short bursts, larger for long storms, as orographic
# studies commonly find. Representative values, not a regression.
OROGRAPHIC_FRACTION_PER_1000FT = {
    5: 0.020, 10: 0.020, 15: 0.025, 30: 0.030, 60: 0.040, 120: 0.050,
    180: 0.060, 360: 0.080, 720: 0.110, 1440: 0.150, 2160: 0.150,
    7200: 0.150, 14400: 0.150,
}
# Rows of 4_3.txt: duration rows 1-11, then 14 and 15.
ELEVATION_ROWS = list(range(0, 11)) + [13, 14]


def elevation_table(depths):
    rows = []
    for k in ELEVATION_ROWS:
        minutes = DURATION_ROWS[k][1]
        fraction = OROGRAPHIC_FRACTION_PER_1000FT[minutes]
        rows.append((DURATION_ROWS[k][0], [round(fraction * d, 3) for d in depths[k]]))
    return rows


# ---------------------------------------------------------------------------
# Areal reduction (Tables 4-4 and 4-5)
# ---------------------------------------------------------------------------

AREAS_SQMI = [0, 0.5, 1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 35, 40, 50,
              60, 70, 80, 90, 100, 125, 150, 175, 200, 250, 300, 350, 400, 500]

# Larger reduction for rarer storms: 1 - ARF grows as (T / 2)^0.07, a
# representative trend after NWS TR 24 and HYDRO-40, not their ratios.
FREQUENCY_EXPONENT = 0.07

AREAL_DURATION_COLUMNS = [("2-hr", 2), ("3-hr", 3), ("6-hr", 6), ("12-hr", 12),
                          ("24-hr", 24), ("36-hr", 36), ("5-day", 120), ("10-day", 240)]


def tp29_arf(hours, area):
    """Exponential fit of the TP-29 depth-area curves (Leclerc and Schaake)."""
    e = 1.1 * hours ** 0.25
    return 1.0 - math.exp(-e) + math.exp(-e - 0.01 * area)


def areal_frequency_table():
    rows = []
    for a in AREAS_SQMI:
        base_reduction = 1.0 - tp29_arf(1.0, a)
        rows.append([round(1.0 - base_reduction * (t / 2.0) ** FREQUENCY_EXPONENT, 3)
                     for t in RECURRENCE_YEARS])
    return rows


def areal_duration_table():
    return [[round(tp29_arf(h, a), 3) for _, h in AREAL_DURATION_COLUMNS] for a in AREAS_SQMI]


# ---------------------------------------------------------------------------
# Long storm distributions (Tables 4-6, 4-7, 4-8)
# ---------------------------------------------------------------------------

DISTRIBUTION_COLUMN = RECURRENCE_YEARS.index(100)


def hourly_cumulative_depth(depths, hours):
    """Depth of the d-hour maximum for d = 1..hours, interpolated log-log
    between the durations of Table 4-1 (100-year column)."""
    points = [(m, depths[k][DISTRIBUTION_COLUMN]) for k, (_, m) in enumerate(DURATION_ROWS) if m >= 60]
    out = []
    for d in range(1, hours + 1):
        minutes = 60 * d
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            if x0 <= minutes <= x1:
                out.append(y0 if minutes == x0 else loglog(minutes, x0, y0, x1, y1))
                break
        else:
            raise ValueError(minutes)
    return out


def alternating_block(increments):
    """Largest block at n/2, the next ones alternately after and before it,
    as the engine arranges its balanced storms."""
    n = len(increments)
    order = sorted(increments, reverse=True)
    result = [0.0] * n
    h, s = n // 2, 0
    for j, value in enumerate(order, start=1):
        if j == 1:
            pos = h
        elif j % 2 == 0:
            s += 1
            pos = h + s
        else:
            pos = h - s
        result[pos - 1] = value
    return result


def percent_distribution(depths, hours):
    cumulative = hourly_cumulative_depth(depths, hours)
    increments = [cumulative[0]] + [b - a for a, b in zip(cumulative, cumulative[1:])]
    # The depth-duration curve is concave, so the increments already fall;
    # sorting only removes rounding noise of the table values.
    assert all(b <= a * 1.001 for a, b in zip(increments, increments[1:])), "not concave"
    total = cumulative[-1]
    arranged = alternating_block(increments)
    # Hundredths of a percent, rounded so that they add up to exactly 100.00
    # (largest remainders get the spare hundredths).
    exact = [10000.0 * v / total for v in arranged]
    floors = [math.floor(x) for x in exact]
    spare = 10000 - sum(floors)
    by_remainder = sorted(range(hours), key=lambda i: exact[i] - floors[i], reverse=True)
    for i in by_remainder[:spare]:
        floors[i] += 1
    assert sum(floors) == 10000 and min(floors) > 0
    return [f / 100.0 for f in floors]


# ---------------------------------------------------------------------------
# Losses (Tables 5-1 and 5-2)
# ---------------------------------------------------------------------------

INITIAL_LOSS_CURVE_NUMBER = 80


def initial_loss():
    storage = 1000.0 / INITIAL_LOSS_CURVE_NUMBER - 10.0
    return round(0.2 * storage, 2)


# NRCS NEH 630 Ch. 7 minimum infiltration rate ranges, in/h.
INFILTRATION_RANGE = {"B": (0.15, 0.30), "C": (0.05, 0.15), "D": (0.00, 0.05)}

# Land uses R01-R18: description, percent impervious, position of the
# pervious surface within the soil group's range (0 low end, 1 high end),
# developed basin n, undeveloped basin n. R01-R12 are the developed land
# uses. Land uses without pervious surface carry the rate of compacted urban
# soil: HEC-1 applies CNSTL to the pervious part only, so a zero there would
# count their imperviousness twice.
LAND_USES = [
    ("Commercial and business", 85, 0.25, 0.020, 0.035),
    ("Industrial", 72, 0.25, 0.022, 0.040),
    ("Residential 1/8 acre lots, town houses", 65, 0.40, 0.025, 0.045),
    ("Residential 1/4 acre lots", 38, 0.50, 0.030, 0.050),
    ("Residential 1/3 acre lots", 30, 0.50, 0.032, 0.055),
    ("Residential 1/2 acre lots", 25, 0.50, 0.035, 0.060),
    ("Residential 1 acre lots", 20, 0.55, 0.040, 0.065),
    ("Residential 2 acre lots", 12, 0.55, 0.045, 0.070),
    ("Paved parking lots, roofs, driveways", 100, 0.25, 0.015, 0.030),
    ("Paved streets, curbs and storm drains", 100, 0.25, 0.015, 0.025),
    ("Parks, lawns, cemeteries, golf courses", 0, 0.60, 0.050, 0.080),
    ("Newly graded areas, no vegetation", 0, 0.20, 0.040, 0.060),
    ("Pasture and grassland", 0, 0.60, 0.060, 0.080),
    ("Cultivated land, row crops", 0, 0.50, 0.065, 0.085),
    ("Orchards and vineyards", 0, 0.60, 0.070, 0.100),
    ("Brush and chaparral", 0, 0.75, 0.080, 0.120),
    ("Oak woodland and forest", 0, 0.90, 0.100, 0.150),
    ("Barren land, rock outcrop, dirt roads", 0, 0.10, 0.040, 0.050),
]


def loss_rate(group, position):
    low, high = INFILTRATION_RANGE[group]
    return round(low + position * (high - low), 3)


# ---------------------------------------------------------------------------
# Dimensionless unit graph (Table 6-1)
# ---------------------------------------------------------------------------

# NRCS dimensionless unit hydrograph, NEH 630 Chapter 16, Table 16-1.
NRCS_T_OVER_TP = [0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3,
                  1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0, 2.2, 2.4, 2.6, 2.8, 3.0, 3.2, 3.4,
                  3.6, 3.8, 4.0, 4.5, 5.0]
NRCS_Q_OVER_QP = [0.000, 0.030, 0.100, 0.190, 0.310, 0.470, 0.660, 0.820, 0.930, 0.990,
                  1.000, 0.990, 0.930, 0.860, 0.780, 0.680, 0.560, 0.460, 0.390, 0.330,
                  0.280, 0.207, 0.147, 0.107, 0.077, 0.055, 0.040, 0.029, 0.021, 0.015,
                  0.011, 0.005, 0.000]
# q = ordinate * V * 60 / TL(min) with V = 26.888889 A: the NRCS peak
# qp = 484 A / Tp(h) is the ordinate 484 / 26.888889 = 18.0.
NRCS_PEAK_ORDINATE = 484.0 / 26.888889

# 120 times in percent of TL: every tabulated point is one of them.
UNIT_GRAPH_TIMES = ([2.0 * k for k in range(1, 51)] +          # 2 .. 100 by 2
                    [100.0 + 2.5 * k for k in range(1, 41)] +  # 102.5 .. 200 by 2.5
                    [200.0 + 10.0 * k for k in range(1, 31)])  # 210 .. 500 by 10


def trapezoid(times, ordinates):
    t = [0.0] + list(times)
    q = [0.0] + list(ordinates)
    return sum((t[i + 1] - t[i]) * (q[i] + q[i + 1]) / 2.0 for i in range(len(t) - 1))


def unit_graph():
    percent = [100.0 * x for x in NRCS_T_OVER_TP]
    raw = []
    for t in UNIT_GRAPH_TIMES:
        for i in range(len(percent) - 1):
            if percent[i] <= t <= percent[i + 1]:
                f = (t - percent[i]) / (percent[i + 1] - percent[i])
                raw.append(NRCS_PEAK_ORDINATE * (NRCS_Q_OVER_QP[i] + f * (NRCS_Q_OVER_QP[i + 1] - NRCS_Q_OVER_QP[i])))
                break
    # One inch of runoff: the ordinates integrate to 2400 over time in percent.
    scale = 2400.0 / trapezoid(UNIT_GRAPH_TIMES, raw)
    return [round(q * scale, 2) for q in raw], scale


# ---------------------------------------------------------------------------
# Overland intensity fit (Table 7-3) and lag frequency factors (Table 7-6)
# ---------------------------------------------------------------------------


def intensity_fit(depths):
    """Per interval W and X of i = X t^W (in/h, t minutes), the log-log
    least-squares fit of the 5-60 minute intensities of Table 4-1."""
    fits = []
    minutes = [m for _, m in DURATION_ROWS[:5]]
    for c in range(len(RECURRENCE_YEARS)):
        xs = [math.log(m) for m in minutes]
        ys = [math.log(depths[k][c] * 60.0 / m) for k, m in enumerate(minutes)]
        mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
        w = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
        fits.append((round(w, 3), round(math.exp(my - w * mx), 2)))
    return fits


LAG_FREQUENCY_FACTORS = [1.2, 1.1, 1.1, 1.0, 1.0, 1.0, 1.0, 1.0]

# ---------------------------------------------------------------------------
# Nolte zone tables
# ---------------------------------------------------------------------------

NOLTE_YEARS = 10
NOLTE_AREAS_ACRES = [0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 40, 50, 60, 70, 80,
                     90, 100, 120, 140, 160, 180, 200, 250, 300, 350, 400, 450, 500, 600,
                     700, 800, 900, 1000, 1100, 1200, 1300]
NOLTE_HEADS = [0.0, 25.0, 50.0, 100.0]
IMPERVIOUS_RUNOFF_COEFFICIENT = 0.90
# zone: (rainfall multiplier, pervious runoff coefficient, velocity factor)
# Zone 1 flat valley floor, zone 2 the reference, zone 3 foothills.
NOLTE_ZONES = {1: (0.95, 0.15, 0.80), 2: (1.00, 0.20, 1.00), 3: (1.05, 0.25, 1.25)}


def design_depth(depths, column, minutes):
    """Depth of a duration from Table 4-1, log-log between its rows."""
    points = [(m, depths[k][column]) for k, (_, m) in enumerate(DURATION_ROWS[:10])]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= minutes <= x1:
            return loglog(minutes, x0, y0, x1, y1)
    raise ValueError(minutes)


def nolte_discharge(depths, zone, acres, percent):
    rain, c_pervious, velocity_factor = NOLTE_ZONES[zone]
    imp = percent / 100.0
    c = c_pervious * (1.0 - imp) + IMPERVIOUS_RUNOFF_COEFFICIENT * imp
    inlet_minutes = 20.0 - 10.0 * imp
    flow_length_ft = 1.4 * (acres / 640.0) ** 0.6 * 5280.0  # Hack's law
    velocity = (1.5 + 2.5 * imp) * velocity_factor          # ft/s
    tc = inlet_minutes + flow_length_ft / velocity / 60.0
    column = RECURRENCE_YEARS.index(NOLTE_YEARS)
    intensity = rain * design_depth(depths, column, tc) * 60.0 / tc
    return c * intensity * acres


def nolte_table(depths, zone):
    return [[round(nolte_discharge(depths, zone, a, p), 1) for p in NOLTE_HEADS] for a in NOLTE_AREAS_ACRES]


# ---------------------------------------------------------------------------
# Writing
# ---------------------------------------------------------------------------

COUNTY = "Orvanto County (fictional) example table"


def point(value, width, decimals=None):
    """A value with an explicit decimal point, right-justified."""
    if decimals is None:
        text = f"{int(value)}." if float(value).is_integer() else f"{value:g}"
    else:
        text = f"{value:.{decimals}f}"
    if len(text) > width:
        raise ValueError(f"{value} does not fit {width} columns")
    return text.rjust(width)


def write(folder, name, lines):
    for line in lines:
        assert "\t" not in line
    with open(os.path.join(folder, name), "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_all(folder):
    depths = depth_table()

    write(folder, "4_1.txt", [
        f"Table 4-1  Point precipitation depth (inches) by duration and recurrence interval. {COUNTY}.",
        "Representative values derived from documented relations, not read from NOAA Atlas 14: 2-yr 24-h depth 2.00 in x EV1"
        " growth (Cv 0.35); 5, 10, 15, 30 min = 0.29, 0.45, 0.57, 0.79 x 1 h (NOAA Atlas 2, NWS HYDRO-35);",
        "1 h 0.26, 6 h 0.58, 2 d 1.28, 4 d 1.61, 7 d 1.91, 10 d 2.12 x 24 h (assumed), log-log between."
        " Rows 12 and 13 (2, 4 days) build no storm. Cols 13-68: 8 depths.",
        "Duration    " + RI_HEADING,
    ] + [f"{label:<12}" + "".join(point(v, 7, 3) for v in row)
         for (label, _), row in zip(DURATION_ROWS, depths)])

    write(folder, "4_3.txt", [
        f"Table 4-3  Depth increase (inches per 1000 ft of elevation) for precipitation zone 3. {COUNTY}.",
        "Representative orographic gradients: 2 % of the Table 4-1 depth per 1000 ft at 5 minutes rising to 15 % at 24 hours",
        "and longer; not a regression of published depths. Elevation is absolute (feet / 1000).",
        "Rows 1-11 belong to duration rows 1-11 of Table 4-1, rows 12 and 13 to its rows 14 and 15 (5 and 10 days).",
        "Columns 14-69: 8 coefficients of 7 columns.",
        "Duration     " + RI_HEADING,
    ] + [f"{label:<13}" + "".join(point(v, 7, 3) for v in row) for label, row in elevation_table(depths)])

    arf_header = ("ARF = 1 - exp(-1.1 t^0.25) + exp(-1.1 t^0.25 - 0.01 A), t hours, A sq mi: the Leclerc-Schaake (1972) fit"
                  " of the NWS TP-29 depth-area curves")
    write(folder, "4_4.txt", [
        f"Table 4-4  Areal reduction factor for durations of 5 to 60 minutes, by recurrence interval. {COUNTY}.",
        arf_header + ", at t = 1 h;",
        "the reduction 1 - ARF is scaled by (T/2)^0.07, a representative trend after NWS TR 24 and HYDRO-40, not their ratios.",
        "Area " + "".join(f"{f'{t}-yr':>7}" for t in RECURRENCE_YEARS),
    ] + [point(a, 4) + " " + "".join(point(v, 7, 3) for v in row)
         for a, row in zip(AREAS_SQMI, areal_frequency_table())])

    write(folder, "4_5.txt", [
        f"Table 4-5  Areal reduction factor by duration, any recurrence interval. {COUNTY}.",
        arf_header + ";",
        "the same relation extended past 24 hours (36 h, 5 and 10 days), not read from NWS TP-49.",
        "Area " + "".join(f"{label:>7}" for label, _ in AREAL_DURATION_COLUMNS),
    ] + [point(a, 4) + " " + "".join(point(v, 7, 3) for v in row)
         for a, row in zip(AREAS_SQMI, areal_duration_table())])

    for digit, name, hours in ((6, "36-hour", 36), (7, "5-day", 120), (8, "10-day", 240)):
        percents = percent_distribution(depths, hours)
        lines = [
            f"Table 4-{digit}  Percent of the {name} storm depth in each hour. {COUNTY}.",
            "Nested alternating-block distribution at 1-hour steps, built from the 100-year column of Table 4-1"
            " (log-log between its durations).",
            "Each value: 8 columns with the hour number (ignored), then 6 columns of percent. Total 100.00.",
            "".join("    Hour  Pct. " for _ in range(6)).rstrip(),
        ]
        for start in range(0, hours, 6):
            lines.append("".join(f"{h + 1:6d}  " + point(percents[h], 6, 2) for h in range(start, start + 6)))
        write(folder, f"4_{digit}.txt", lines)

    strtl = initial_loss()
    write(folder, "5_1.txt", [
        f"Table 5-1  Initial loss STRTL (inches) by recurrence interval, design storms. {COUNTY}.",
        f"Ia = 0.2 S with S = 1000/CN - 10 for CN {INITIAL_LOSS_CURVE_NUMBER} (NRCS TR-55), the same for every interval.",
        "Columns 16-20: initial loss.",
        "Interval       STRTL",
    ] + [f"{f'{t}-year':<15}" + point(strtl, 5, 2) for t in RECURRENCE_YEARS])

    write(folder, "5_2.txt", [
        f"Table 5-2  Percent impervious and constant loss rate CNSTL (in/h) by land use and soil group. {COUNTY}.",
        "Impervious: NRCS TR-55 Table 2-2a (100 paved, 0 pervious covers). Loss rates: representative, placed by cover within the"
        " NRCS NEH 630 Ch. 7 minimum infiltration ranges (B 0.15-0.30, C 0.05-0.15, D 0-0.05 in/h).",
        "Land uses 1-12 are developed. Columns 45-47 percent impervious; 51-58, 59-66, 67-74 loss rate of groups B, C, D.",
        f"{'Land use':<44}Imp   " + f"{'B':>8}{'C':>8}{'D':>8}".lstrip().rjust(24),
    ] + [f"{f'R{k:02d} {name}':<44}" + (f"{imp:3d}" if imp == 100 else point(imp, 3)) + "   "
         + "".join(point(loss_rate(g, pos), 8, 3) for g in "BCD")
         for k, (name, imp, pos, _, _) in enumerate(LAND_USES, start=1)])

    ordinates, scale = unit_graph()
    lines = [
        f"Table 6-1  Dimensionless unit graph: time in percent of TL = lag + D/2, ordinate q TL(h) / V. {COUNTY}.",
        f"NRCS dimensionless unit hydrograph, NEH 630 Ch. 16 Table 16-1 (TL = Tp), ordinate = 18.0 q/qp x {scale:.5f}"
        " (area 2400, linear between tabulated points).",
    ]
    pairs = list(zip(UNIT_GRAPH_TIMES, ordinates))
    for start in range(0, 120, 6):
        lines.append("".join(point(t, 8, 1) + point(q, 6, 2) for t, q in pairs[start:start + 6]))
    write(folder, "6_1.txt", lines)

    write(folder, "7_1.txt", [
        f"Table 7-1  Basin n of the lag equation by land use, developed and undeveloped drainage. {COUNTY}.",
        "Representative values within the USBR Flood Hydrology Manual (1989) lag-equation Kn ranges"
        " (about 0.015 sewered urban to 0.15 natural woodland); not read from its tables.",
        "Columns 50-58 developed n, 59-67 undeveloped n. Land uses as Table 5-2.",
        f"{'Land use':<49}" + f"{'Dev. n':>9}{'Undev. n':>9}",
    ] + [f"{f'R{k:02d} {name}':<49}" + point(dev, 9, 3) + point(undev, 9, 3)
         for k, (name, _, _, dev, undev) in enumerate(LAND_USES, start=1)])

    fits = intensity_fit(depths)
    write(folder, "7_3.txt", [
        f"Table 7-3  Rainfall intensity i = X t^W (in/h, t minutes) for overland flow times. {COUNTY}.",
        "Log-log least-squares fit of the 5-60 minute intensities of Table 4-1, per recurrence interval.",
        "Y and Z: the two starting overland times (minutes) of the open-space iteration.",
        "Columns 22-27 W, 30-34 X, 39-43 Y, 50-54 Z.",
        "",
        f"{'Interval':<21}{'W':>6}  {'X':>5}    {'Y':>5}      {'Z':>5}",
    ] + [f"{f'{t}-year':<21}" + point(w, 6, 3) + "  " + point(x, 5, 2) + "    " + point(5.0, 5, 2)
         + "      " + point(15.0, 5, 2)
         for t, (w, x) in zip(RECURRENCE_YEARS, fits)])

    write(folder, "7_6.txt", [
        f"Table 7-6  Lag frequency factor by recurrence interval. {COUNTY}.",
        "Representative (no standard public table): 1.0 from 25 years, longer lags for frequent storms. Columns 16-55.",
        f"{'Years':<15}" + "".join(f"{t:>5}" for t in RECURRENCE_YEARS),
    ] + [f"{'Factor':<15}" + "".join(point(f, 5, 1) for f in LAG_FREQUENCY_FACTORS)])

    for zone, (rain, c_pervious, velocity_factor) in NOLTE_ZONES.items():
        table = nolte_table(depths, zone)
        lines = [
            f"Nolte zone {zone}: {NOLTE_YEARS}-year design discharge (cfs) by drainage area (acres) and percent impervious. {COUNTY}.",
            f"Rational method Q = C i A: C = {c_pervious:.2f} (1-I) + {IMPERVIOUS_RUNOFF_COEFFICIENT:.2f} I (ASCE MOP 37 runoff coefficients);"
            f" i = 10-yr Table 4-1 x {rain:.2f} at Tc = (20 - 10 I) min + flow length 1.4 A^0.6 mi (Hack's law)"
            f" / ((1.5 + 2.5 I) x {velocity_factor:.2f} ft/s). Representative, not a published Nolte table.",
            f"{'Acres / %imp':<12}" + "".join(point(h, 11, 1) + " " for h in NOLTE_HEADS).rstrip(),
        ]
        for a, row in zip(NOLTE_AREAS_ACRES, table):
            lines.append(point(a, 12, 1) + "".join(point(q, 12, 1) for q in row))
        write(folder, f"Nolte zone{zone:2d}.txt", lines)

    return depths, fits, ordinates


def report(depths, fits, ordinates):
    """Prints what the derivation gives, for the record."""
    print("24-h depths:", depths[9])
    minutes = [m for _, m in DURATION_ROWS[:5]]
    worst = 0.0
    for c, (w, x) in enumerate(fits):
        for k, m in enumerate(minutes):
            worst = max(worst, abs(x * m ** w * m / 60.0 / depths[k][c] - 1.0))
    print(f"7_3 fit: W {fits[0][0]}, largest deviation from Table 4-1 at 5-60 min {100 * worst:.1f} %")
    w, x = fits[5]
    print(f"7_3 fit extrapolated to 24 h (100-yr): {x * 1440 ** w * 24:.3f} in vs {depths[9][5]:.3f} in")
    print(f"6_1 trapezoid integral {trapezoid(UNIT_GRAPH_TIMES, ordinates):.2f}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    report(*write_all(folder))


if __name__ == "__main__":
    main()
