#!/usr/bin/env python3
"""Draws the main window's pictures: group buttons, module buttons, panel backgrounds, functionality
icons, the fixed toolbar's icons and the 24 logo frames. Every picture is written at its own size and
at twice that size ("@2x"). Needs rsvg-convert (Debian package librsvg2-bin) and the Liberation fonts.

    python3 resources/pictures/shell/dibujar.py
"""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "Liberation Sans"
NAVY = "#1b3350"
WHITE = "#ffffff"

# Glyphs on a 24-unit grid, drawn as white strokes (or fills where marked) over a coloured tile.
S = 'fill="none" stroke="{c}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"'
F = 'fill="{c}" stroke="none"'
GLYPHS = {
    "triangle": f'<path {S} d="M12 3.5 L21.5 20 H2.5 Z"/><path {S} d="M12 9.5 V14"/><circle {F} cx="12" cy="17" r="1.3"/>',
    "bubble_alert": f'<path {S} d="M4 5 H20 V16 H10 L5.5 20 V16 H4 Z"/><path {S} d="M12 7.8 V11.4"/><circle {F} cx="12" cy="13.8" r="1.2"/>',
    "gear": f'<circle {S} cx="12" cy="12" r="3.2"/><path {S} d="M12 2.8 V5.6 M12 18.4 V21.2 M2.8 12 H5.6 M18.4 12 H21.2 M5.5 5.5 L7.5 7.5 M16.5 16.5 L18.5 18.5 M5.5 18.5 L7.5 16.5 M16.5 7.5 L18.5 5.5"/><circle {S} cx="12" cy="12" r="6.4"/>',
    "import": f'<path {S} d="M12 3 V14 M7.5 9.5 L12 14 L16.5 9.5"/><path {S} d="M4 15 V20 H20 V15"/>',
    "bulb": f'<path {S} d="M9 17.5 H15 M9.8 20.5 H14.2 M8.6 14.8 C6.6 13.4 5.8 11.6 5.8 9.6 A6.2 6.2 0 0 1 18.2 9.6 C18.2 11.6 17.4 13.4 15.4 14.8 Z"/>',
    "power": f'<path {S} d="M12 3 V11"/><path {S} d="M7.2 6.2 A7.8 7.8 0 1 0 16.8 6.2"/>',
    "door": f'<path {S} d="M13 4 H5 V20 H13"/><path {S} d="M10 12 H21 M17.5 8.5 L21 12 L17.5 15.5"/>',
    "person": f'<circle {S} cx="12" cy="8" r="4"/><path {S} d="M4.5 20.5 C5.5 15.8 8.5 14 12 14 C15.5 14 18.5 15.8 19.5 20.5"/>',
    "people": f'<circle {S} cx="9" cy="8.5" r="3.3"/><path {S} d="M3 19.5 C3.8 15.6 6 14.2 9 14.2 C12 14.2 14.2 15.6 15 19.5"/><path {S} d="M15 5.6 A3.2 3.2 0 0 1 15.6 11.8 M17.5 14.6 C19.4 15.3 20.6 16.9 21 19.5"/>',
    "badge": f'<rect {S} x="3.5" y="5.5" width="17" height="13" rx="2"/><circle {S} cx="9" cy="11" r="2.2"/><path {S} d="M5.8 16.2 C6.4 14.6 7.6 14 9 14 C10.4 14 11.6 14.6 12.2 16.2 M14.5 10 H18 M14.5 13.5 H18"/>',
    "shield": f'<path {S} d="M12 3 L19.5 6 V11.5 C19.5 16 16.2 19.4 12 21 C7.8 19.4 4.5 16 4.5 11.5 V6 Z"/><path {S} d="M8.5 12 L11 14.5 L15.8 9.6"/>',
    "clipboard_check": f'<rect {S} x="5" y="4.5" width="14" height="16.5" rx="2"/><path {S} d="M9 3 H15 V6 H9 Z"/><path {S} d="M8.5 13 L11 15.5 L15.5 10.5"/>',
    "doc_x": f'<path {S} d="M6 3 H14 L19 8 V21 H6 Z M14 3 V8 H19"/><path {S} d="M9.8 12 L15.2 17.4 M15.2 12 L9.8 17.4"/>',
    "clipboard": f'<rect {S} x="5" y="4.5" width="14" height="16.5" rx="2"/><path {S} d="M9 3 H15 V6 H9 Z"/><path {S} d="M8.5 11 H15.5 M8.5 14.5 H15.5 M8.5 18 H12.5"/>',
    "bubbles": f'<path {S} d="M3.5 4.5 H15 V12.5 H8.5 L5 15.5 V12.5 H3.5 Z"/><path {S} d="M17.5 8.5 H20.5 V16.5 H19 V19.5 L15.5 16.5 H9.5 V15"/>',
    "medal": f'<circle {S} cx="12" cy="9" r="5.5"/><path {S} d="M8.6 13.4 L7 21 L12 18.4 L17 21 L15.4 13.4"/><path {S} d="M9.8 9 L11.3 10.5 L14.3 7.5"/>',
    "building": f'<path {S} d="M4 21 V6 L11 3 V21 M11 9 H20 V21 M2.5 21 H21.5"/><path {S} d="M7 8.5 V8.6 M7 12.5 V12.6 M7 16.5 V16.6 M14.5 12.5 H16.5 M14.5 16.5 H16.5"/>',
    "truck": f'<path {S} d="M2.5 6 H14 V16.5 H2.5 Z M14 10 H18.5 L21.5 13.5 V16.5 H14"/><circle {S} cx="7" cy="18" r="1.9"/><circle {S} cx="17.5" cy="18" r="1.9"/>',
    "tag": f'<path {S} d="M3.5 4 H11.5 L20.5 13 L13 20.5 L3.5 11.5 Z"/><circle {F} cx="8" cy="8.5" r="1.6"/>',
    "star": f'<path {S} d="M12 3 L14.7 8.8 L21 9.5 L16.3 13.8 L17.6 20.1 L12 16.9 L6.4 20.1 L7.7 13.8 L3 9.5 L9.3 8.8 Z"/>',
    "grid": f'<rect {S} x="3.5" y="4" width="17" height="16" rx="1.5"/><path {S} d="M3.5 9.5 H20.5 M3.5 15 H20.5 M9.5 4 V20 M15 9.5 V20"/>',
    "plug": f'<path {S} d="M9 3 V7.5 M15 3 V7.5 M6.5 7.5 H17.5 V11 C17.5 14.2 15 16.5 12 16.5 C9 16.5 6.5 14.2 6.5 11 Z M12 16.5 V21"/>',
    "refresh": f'<path {S} d="M19.5 12 A7.5 7.5 0 1 1 16.8 6.2"/><path {S} d="M17.5 2.8 V6.8 H13.5"/>',
    "flask": f'<path {S} d="M9.5 3 H14.5 M10.5 3 V9 L4.8 19 C4.2 20 4.9 21 6 21 H18 C19.1 21 19.8 20 19.2 19 L13.5 9 V3"/><path {S} d="M7.5 15 H16.5"/>',
    "box": f'<path {S} d="M3 4.5 H21 V9 H3 Z M4.5 9 V20 H19.5 V9"/><path {S} d="M9.5 13 H14.5"/>',
    "image": f'<rect {S} x="3" y="4.5" width="18" height="15" rx="2"/><circle {S} cx="8.5" cy="9.5" r="1.8"/><path {S} d="M3.5 17.5 L9.5 12.5 L13.5 16 L16 14 L20.5 17.5"/>',
    "sliders": f'<path {S} d="M4 6.5 H20 M4 12 H20 M4 17.5 H20"/><circle {F} cx="9" cy="6.5" r="2.3"/><circle {F} cx="15.5" cy="12" r="2.3"/><circle {F} cx="7.5" cy="17.5" r="2.3"/>',
    "pencil": f'<path {S} d="M15.5 4.5 L19.5 8.5 L9 19 L4 20 L5 15 Z M13.5 6.5 L17.5 10.5"/>',
    "inbox": f'<path {S} d="M3.5 13 L6 5 H18 L20.5 13 V19.5 H3.5 Z M3.5 13 H8.5 L10 15.5 H14 L15.5 13 H20.5"/>',
    "plane": f'<path {S} d="M21 3 L3 10.5 L10 13.5 L13.5 20.5 Z M21 3 L10 13.5"/>',
    "trash": f'<path {S} d="M4 6.5 H20 M9.5 6.5 V4 H14.5 V6.5 M6 6.5 L7 20.5 H17 L18 6.5 M10 10.5 V16.5 M14 10.5 V16.5"/>',
    "lines_bubble": f'<path {S} d="M4 4.5 H20 V15.5 H11 L6.5 19.5 V15.5 H4 Z"/><path {S} d="M8 8.5 H16 M8 12 H13.5"/>',
    "book": f'<path {S} d="M12 6.5 C10 5 7 4.5 3.5 4.8 V18.5 C7 18.2 10 18.8 12 20.2 C14 18.8 17 18.2 20.5 18.5 V4.8 C17 4.5 14 5 12 6.5 Z M12 6.5 V20.2"/>',
    "search": f'<circle {S} cx="10.5" cy="10.5" r="6"/><path {S} d="M15 15 L20.5 20.5"/>',
    "globe": f'<circle {S} cx="12" cy="12" r="8.5"/><path {S} d="M3.5 12 H20.5 M12 3.5 C9.5 6 8.5 9 8.5 12 C8.5 15 9.5 18 12 20.5 C14.5 18 15.5 15 15.5 12 C15.5 9 14.5 6 12 3.5"/>',
    "info": f'<circle {S} cx="12" cy="12" r="8.5"/><path {S} d="M12 11 V16.5"/><circle {F} cx="12" cy="7.8" r="1.3"/>',
    "question": f'<circle {S} cx="12" cy="12" r="8.5"/><path {S} d="M9.3 9.3 A2.8 2.8 0 1 1 13.2 11.8 C12.4 12.2 12 12.8 12 13.8"/><circle {F} cx="12" cy="16.8" r="1.3"/>',
    "cal_day": f'<rect {S} x="3.5" y="5" width="17" height="15.5" rx="2"/><path {S} d="M3.5 9.5 H20.5 M8 3 V6.5 M16 3 V6.5"/><rect {F} x="8.5" y="12" width="7" height="5.5" rx="1"/>',
    "cal_week": f'<rect {S} x="3.5" y="5" width="17" height="15.5" rx="2"/><path {S} d="M3.5 9.5 H20.5 M8 3 V6.5 M16 3 V6.5"/><rect {F} x="5.5" y="13" width="13" height="3" rx="0.8"/>',
    "cal_month": f'<rect {S} x="3.5" y="5" width="17" height="15.5" rx="2"/><path {S} d="M3.5 9.5 H20.5 M8 3 V6.5 M16 3 V6.5 M7 13 H7.1 M10.5 13 H10.6 M14 13 H14.1 M17 13 H17.1 M7 17 H7.1 M10.5 17 H10.6 M14 17 H14.1"/>',
    "cal_year": f'<rect {S} x="6.5" y="7" width="14" height="13.5" rx="2"/><path {S} d="M3.5 16.5 V4 H16.5 M6.5 11 H20.5"/><path {S} d="M10.5 15.5 L12.5 17.5 L16.5 13.5"/>',
    "cal_new": f'<rect {S} x="3.5" y="5" width="17" height="15.5" rx="2"/><path {S} d="M3.5 9.5 H20.5 M8 3 V6.5 M16 3 V6.5 M12 12 V18 M9 15 H15"/>',
    "cal": f'<rect {S} x="3.5" y="5" width="17" height="15.5" rx="2"/><path {S} d="M3.5 10 H20.5 M8 3 V6.5 M16 3 V6.5"/>',
    "cal_search": f'<path {S} d="M11 20.5 H5.5 C4.4 20.5 3.5 19.6 3.5 18.5 V7 C3.5 5.9 4.4 5 5.5 5 H18.5 C19.6 5 20.5 5.9 20.5 7 V10 M3.5 9.5 H20.5 M8 3 V6.5 M16 3 V6.5"/><circle {S} cx="16" cy="16" r="3"/><path {S} d="M18.2 18.2 L20.8 20.8"/>',
    "flag": f'<path {S} d="M5 21 V3.5 M5 4.5 H18 L15 8.5 L18 12.5 H5"/>',
    "bookmark": f'<path {S} d="M6.5 3.5 H17.5 V20.5 L12 16.5 L6.5 20.5 Z"/>',
    "cap": f'<path {S} d="M2.5 9.5 L12 5 L21.5 9.5 L12 14 Z M6.5 11.5 V16 C8 17.8 10 18.5 12 18.5 C14 18.5 16 17.8 17.5 16 V11.5 M21.5 9.5 V15"/>',
    "briefcase": f'<rect {S} x="3" y="7.5" width="18" height="12.5" rx="2"/><path {S} d="M9 7.5 V4.5 H15 V7.5 M3 12.5 H21"/>',
    "org": f'<rect {S} x="9" y="3" width="6" height="5" rx="1"/><rect {S} x="3" y="16" width="6" height="5" rx="1"/><rect {S} x="15" y="16" width="6" height="5" rx="1"/><path {S} d="M12 8 V12 M6 16 V12 H18 V16"/>',
    "folder": f'<path {S} d="M3 6 C3 5 3.8 4.5 4.5 4.5 H9.5 L11.5 7 H19.5 C20.3 7 21 7.6 21 8.5 V18.5 C21 19.3 20.3 20 19.5 20 H4.5 C3.7 20 3 19.3 3 18.5 Z"/>',
    "envelope": f'<rect {S} x="3" y="5.5" width="18" height="13" rx="2"/><path {S} d="M3.5 6.5 L12 13 L20.5 6.5"/>',
    "pulse": f'<path {S} d="M3 12.5 H7.5 L10 6 L14 18.5 L16.5 12.5 H21"/>',
}

# Group tiles: colours (top left, bottom right) and the glyph of the group.
GROUPS = {
    "INC": ("Incidencias", "#f08a4b", "#cf4a2c", "triangle"),
    "RCA": ("Calidad", "#45c7a8", "#2b86c4", "shield"),
    "SUG": ("Sugerencias", "#f4bf45", "#e08a1e", "bulb"),
    "FIC": ("Ficheros", "#5a9be0", "#2d5fa8", "folder"),
    "FIP": ("Ficheros", "#5a9be0", "#2d5fa8", "folder"),
    "PER": ("Usuarios", "#8c7fe0", "#5546a8", "person"),
    "GRH": ("Recursos humanos", "#63c27a", "#2f8f5b", "people"),
    "MEN": ("Mensajería", "#45b9e6", "#2378b8", "envelope"),
    "AGE": ("Agenda", "#e0689a", "#a83266", "cal"),
    "CON": ("Configuración", "#8d9db1", "#4d5d73", "gear"),
    "AYU": ("Ayuda", "#4c9de0", "#24609f", "question"),
    "SAL": ("Salir", "#ea6a6a", "#b43030", "power"),
}

# Every code the dispatcher knows, with its glyph; the tile takes its group's colours.
FUNCTIONALITIES = {
    "INC_REC": "bubble_alert", "INC_PRO": "truck", "INC_INT": "gear", "INC_IMP": "import",
    "SUG_SUG": "bulb", "SAL_APL": "power", "SAL_CER": "door",
    "PER_USU": "person", "PER_CAR": "badge", "PER_PER": "shield",
    "RCA_VAL": "clipboard_check", "RCA_NAC": "doc_x", "RCA_NAU": "clipboard", "RCA_SUG": "bubbles",
    "RCA_RPA": "medal",
    "FIC_CLI": "building", "FIC_PRO": "truck", "FIC_CIN": "tag", "FIC_TIE": "star", "FIC_PLA": "grid",
    "CON_ASI": "plug", "CON_INI": "refresh", "CON_PRU": "flask", "CON_COP": "box", "CON_LOG": "image",
    "CON_APL": "sliders",
    "MEN_NUE": "pencil", "MEN_REC": "inbox", "MEN_ENV": "plane", "MEN_BOR": "trash", "MEN_PRE": "lines_bubble",
    "AYU_TEM": "book", "AYU_BUS": "search", "AYU_WEB": "globe", "AYU_ACE": "info",
    "AGE_DIA": "cal_day", "AGE_SEM": "cal_week", "AGE_MES": "cal_month", "AGE_ANO": "cal_year",
    "AGE_NUE": "cal_new", "AGE_BUS": "cal_search", "AGE_CAT": "tag", "AGE_EST": "flag", "AGE_PRE": "bookmark",
    "GRH_EMP": "people", "GRH_PAF": "cap", "GRH_CAR": "briefcase", "GRH_GRU": "org",
}

# The two modules: panel colours and the colour of a selected module button.
MODULES = {
    0: ("Principal", "#1d3a5f", "#14253d", "#2f6db0"),
    1: ("Calidad", "#17515a", "#0f333b", "#2a9a86"),
}


def glyph(name, colour):
    return GLYPHS[name].replace("{c}", colour)


def render(svg, path, width, height):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as source:
        source.write(svg)
    try:
        for scale, suffix in ((1, ""), (2, "@2x")):
            target = path[:-4] + suffix + ".png"
            subprocess.run(["rsvg-convert", "-w", str(width * scale), "-h", str(height * scale), "-o", target,
                            source.name], check=True)
    finally:
        os.unlink(source.name)


def document(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def gradient(ident, top, bottom, vertical=False):
    x2, y2 = ("0", "1") if vertical else ("1", "1")
    return (f'<linearGradient id="{ident}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def tile(size, top, bottom, glyph_name, x=0, y=0, ident="t"):
    """A rounded tile with a white glyph, size units wide, at x, y."""
    scale = size / 24
    radius = 5.5
    return (f'<g transform="translate({x} {y}) scale({scale})">'
            f'<rect x="0.5" y="0.5" width="23" height="23" rx="{radius}" fill="url(#{ident})"/>'
            f'<g transform="translate(2.4 2.4) scale(0.8)">{glyph(glyph_name, WHITE)}</g></g>')


def draw_functionalities():
    for code, glyph_name in FUNCTIONALITIES.items():
        _, top, bottom, _ = GROUPS[code[:3]]
        defs = gradient("t", top, bottom)
        for size in (16, 32):
            body = tile(size, top, bottom, glyph_name)
            render(document(size, size, body, defs), f"{HERE}/funcionalidades/{code}_{size}.png", size, size)


def draw_groups():
    width, height = 161, 25
    for code, (caption, top, bottom, glyph_name) in GROUPS.items():
        for module, (_, _, _, accent) in MODULES.items():
            for state in ("N", "UP", "PU"):
                defs = gradient("t", top, bottom)
                back = ""
                text = WHITE
                if state == "UP":
                    back = f'<rect x="4" y="1" width="153" height="23" rx="4" fill="#ffffff" fill-opacity="0.16"/>'
                elif state == "PU":
                    back = (f'<rect x="4" y="1" width="153" height="23" rx="4" fill="#ffffff"/>'
                            f'<rect x="4" y="5" width="3" height="15" rx="1.5" fill="{accent}"/>')
                    text = NAVY
                body = (back + tile(17, top, bottom, glyph_name, x=12, y=4) +
                        f'<text x="37" y="17" font-family="{FONT}" font-size="12.5" font-weight="bold" '
                        f'fill="{text}">{caption}</text>')
                render(document(width, height, body, defs), f"{HERE}/grupos/{code}{module}{state}.png", width, height)


def draw_panels():
    for module, (caption, top, bottom, _) in MODULES.items():
        width, height = 161, 600
        defs = gradient("g", top, bottom, vertical=True)
        rings = "".join(f'<circle cx="150" cy="585" r="{r}" fill="none" stroke="#ffffff" stroke-opacity="0.05" '
                        f'stroke-width="22"/>' for r in (60, 110, 160))
        body = f'<rect width="{width}" height="{height}" fill="url(#g)"/>{rings}'
        render(document(width, height, body, defs), f"{HERE}/fondos/M{module}.png", width, height)
    width, height = 320, 170
    rings = "".join(f'<circle cx="330" cy="-20" r="{r}" fill="none" stroke="#2f6db0" stroke-opacity="0.045" '
                    f'stroke-width="26"/>' for r in (70, 125, 180))
    render(document(width, height, f'<rect width="{width}" height="{height}" fill="#ffffff"/>{rings}'),
           f"{HERE}/fondos/lista.png", width, height)


def draw_module_buttons():
    widths = {0: 99, 1: 135}
    glyphs = {0: "pulse", 1: "shield"}
    for button, (caption, _, _, _) in MODULES.items():
        width, height = widths[button], 30
        for shown, (_, _, _, accent) in MODULES.items():
            selected = button == shown
            fill = accent if selected else "#ffffff"
            stroke = accent if selected else "#c7d2de"
            colour = WHITE if selected else "#52657a"
            body = (f'<rect x="2.5" y="3.5" width="{width - 5}" height="{height - 7}" rx="11.5" fill="{fill}" '
                    f'stroke="{stroke}"/>'
                    f'<g transform="translate(10 8) scale(0.58)">{glyph(glyphs[button], colour)}</g>'
                    f'<text x="28" y="19.5" font-family="{FONT}" font-size="12" font-weight="bold" '
                    f'fill="{colour}">{caption}</text>')
            render(document(width, height, body), f"{HERE}/modulos/M{button}{shown}.png", width, height)


def draw_view_buttons():
    c = "#3c526b"
    square = lambda x, y, s: f'<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="1" fill="{c}"/>'
    line = lambda x, y, w: f'<rect x="{x}" y="{y}" width="{w}" height="2" rx="1" fill="{c}"/>'
    pictures = {
        "ALI_SUP": "".join(square(x, 2, 4) for x in (1, 6, 11)) + "".join(square(x, 8, 4) for x in (1, 6)),
        "ALI_IZQ": "".join(square(2, y, 4) for y in (1, 6, 11)) + "".join(square(8, y, 4) for y in (1, 6)),
        "VIS_ICO": "".join(square(x, y, 6) for x in (1.5, 8.5) for y in (1.5, 8.5)),
        "VIS_LIS": "".join(square(1.5, y, 3) + line(6, y + 0.5, 8.5) for y in (2, 6.5, 11)),
        "VIS_MOS": "".join(square(x, y, 3) + line(x + 4, y + 0.5, 2.5) for x in (1, 8.5) for y in (2, 6.5, 11)),
    }
    for key, body in pictures.items():
        render(document(16, 16, body), f"{HERE}/vista/{key}.png", 16, 16)


def draw_user():
    body = (f'<circle cx="10" cy="10" r="9.5" fill="#e8eef5"/>'
            f'<g transform="translate(2.2 2) scale(0.65)">{glyph("person", "#2f6db0")}</g>')
    render(document(20, 20, body), f"{HERE}/estado/usuario.png", 20, 20)


def draw_logo():
    width, height, frames = 169, 65, 24
    defs = gradient("t", "#45c7a8", "#2b86c4")
    mark = (f'<rect x="8" y="10" width="45" height="45" rx="11" fill="url(#t)"/>'
            f'<path d="M19 33 L27.5 41.5 L43 25" fill="none" stroke="#ffffff" stroke-width="6.5" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
    words = (f'<text x="62" y="40" font-family="{FONT}" font-size="29" font-weight="bold" fill="{NAVY}">Dovra</text>'
             f'<text x="63" y="54" font-family="{FONT}" font-size="9.5" fill="#4f6f8f">Gestión de la calidad</text>')
    for frame in range(1, frames + 1):
        # A band of light sweeps across the mark and the name; the first and last frames are at rest.
        centre = -40 + (frame - 1) * (width + 80) / (frames - 1)
        band = (f'<linearGradient id="s" gradientUnits="userSpaceOnUse" x1="{centre - 22}" y1="0" x2="{centre + 22}" '
                f'y2="12"><stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
                f'<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.75"/>'
                f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>'
                f'<clipPath id="c"><rect x="8" y="10" width="45" height="45" rx="11"/>'
                f'<text x="62" y="40" font-family="{FONT}" font-size="29" font-weight="bold">Dovra</text></clipPath>')
        body = mark + words + f'<rect width="{width}" height="{height}" fill="url(#s)" clip-path="url(#c)"/>'
        render(document(width, height, body, defs + band), f"{HERE}/logo/{frame:02d}.png", width, height)


if __name__ == "__main__":
    draw_functionalities()
    draw_groups()
    draw_panels()
    draw_module_buttons()
    draw_view_buttons()
    draw_user()
    draw_logo()
