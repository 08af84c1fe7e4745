#!/usr/bin/env python3
"""Draws the pictures of the employee list, the qualification record and the job positions, in the style
of the main window's pictures (resources/pictures/shell/dibujar.py, whose glyphs and helpers it uses): the
row pictures of the lists (an active employee "N", one on leave "B", a job position "CARGO", the record's
tabs and lines "E1" to "E4" and "E32", the evidence clip "T"), the buttons, the title pictures and the
double-click hint. Every picture is written at its own size and at twice that size ("@2x"). Needs
rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/personnel/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))

from dibujar import S, F, WHITE, document, glyph, gradient, render  # noqa: E402

# The colours of the group "Recursos humanos" in the main window, and greys for what is not in use.
GRH_TOP, GRH_BOTTOM = "#63c27a", "#2f8f5b"
GOLD_TOP, GOLD_BOTTOM = "#f4d36b", "#d29a1c"
BRONZE_TOP, BRONZE_BOTTOM = "#e0a36f", "#a8602d"
BOOK_TOP, BOOK_BOTTOM = "#7fb7e0", "#3f78a8"
GREY_TOP, GREY_BOTTOM = "#b8c2cc", "#7d8894"
INK = "#2f6db0"
RED = "#c84848"
GREEN = "#2f8f5b"

GLYPHS = {
    "cup": f'<path {S} d="M7 4 H17 V9 C17 12 15 14 12 14 C9 14 7 12 7 9 Z M7 6 H4 C4 9 5.5 10.5 7.5 10.5 '
           f'M17 6 H20 C20 9 18.5 10.5 16.5 10.5 M12 14 V17.5 M8 20 H16 M9 17.5 H15 V20"/>',
    "helmet": f'<path {S} d="M4 15 C4 9.5 7.5 6 12 6 C16.5 6 20 9.5 20 15 Z M2.5 15 H21.5 M12 6 V9.5 M9 7 V10 '
              f'M15 7 V10"/><path {S} d="M8 15 C8 18 9.8 20 12 20 C14.2 20 16 18 16 15"/>',
    "clip": f'<path {S} d="M15.5 7 V16 C15.5 18.5 13.9 20.5 12 20.5 C10.1 20.5 8.5 18.5 8.5 16 V5.5 '
            f'C8.5 4 9.6 3 10.8 3 C12 3 13 4 13 5.5 V15.5 C13 16.3 12.6 17 12 17 C11.4 17 11 16.3 11 15.5 V7"/>',
    "person_card": f'<rect {S} x="3" y="4" width="18" height="16" rx="2"/><circle {S} cx="9" cy="10.5" r="2.4"/>'
                   f'<path {S} d="M5.5 16.5 C6.2 14.7 7.5 14 9 14 C10.5 14 11.8 14.7 12.5 16.5 M14.5 9.5 H18 M14.5 13 H18"/>',
    "plus": f'<path {S} d="M12 5 V19 M5 12 H19"/>',
    "minus": f'<path {S} d="M5 12 H19"/>',
    "pen": f'<path {S} d="M15.5 4.5 L19.5 8.5 L9 19 L4 20 L5 15 Z"/>',
    "person_plus": f'<circle {S} cx="10" cy="8" r="3.8"/><path {S} d="M3 20.5 C4 15.8 6.8 14 10 14 C12 14 13.8 14.7 15 16"/>'
                   f'<path {S} d="M18.5 13 V20 M15 16.5 H22"/>',
    "vcard_out": f'<rect {S} x="2.5" y="5" width="13" height="14" rx="2"/><circle {S} cx="9" cy="10" r="2"/>'
                 f'<path {S} d="M6 15.5 C6.6 14 7.6 13.5 9 13.5 C10.4 13.5 11.4 14 12 15.5 M15.5 12 H22 M19 9 L22 12 L19 15"/>',
    "vcard_in": f'<rect {S} x="8.5" y="5" width="13" height="14" rx="2"/><circle {S} cx="15" cy="10" r="2"/>'
                f'<path {S} d="M12 15.5 C12.6 14 13.6 13.5 15 13.5 C16.4 13.5 17.4 14 18 15.5 M2 12 H8.5 M5.5 9 L8.5 12 L5.5 15"/>',
    "close": f'<path {S} d="M6 6 L18 18 M18 6 L6 18"/>',
    "check": f'<path {S} d="M4.5 12.5 L10 18 L19.5 6.5"/>',
    "disk": f'<path {S} d="M4 4 H17 L20 7 V20 H4 Z"/><path {S} d="M8 4 V9 H15 V4 M7.5 20 V14 H16.5 V20"/>',
    "printer": f'<path {S} d="M7 8 V3.5 H17 V8 M7 16.5 H4.5 V8 H19.5 V16.5 H17 M7 13 H17 V20.5 H7 Z"/>',
    "mail": f'<rect {S} x="3" y="5.5" width="18" height="13" rx="2"/><path {S} d="M3.5 6.5 L12 13 L20.5 6.5"/>',
    "click": f'<path {S} d="M9 3.5 V13 L11.5 10.8 L13.5 15.5 L15.5 14.6 L13.5 10 H17 Z"/>'
             f'<path {S} d="M4 6 H6.5 M5 2.5 L6.8 4.3 M12.5 2.5 L10.9 4.3"/>',
}


def mark(name, colour):
    """A glyph of these windows, or of the main window's pictures."""
    return GLYPHS[name].replace("{c}", colour) if name in GLYPHS else glyph(name, colour)


def row_picture(name, top, bottom, glyph_name, badge=""):
    """A row picture of a list, 16 and 32 pixels: a tile with a white glyph and an optional badge."""
    os.makedirs(f"{HERE}/filas", exist_ok=True)
    for size in (16, 32):
        scale = size / 24
        defs = gradient("t", top, bottom)
        body = (f'<g transform="scale({scale})"><rect x="0.5" y="0.5" width="23" height="23" rx="5.5" fill="url(#t)"/>'
                f'<g transform="translate(2.4 2.4) scale(0.8)">{mark(glyph_name, WHITE)}</g>{badge}</g>')
        render(document(size, size, body, defs), f"{HERE}/filas/{name}_{size}.png", size, size)


def draw_rows():
    off_badge = (f'<circle cx="18" cy="18" r="5.6" fill="{WHITE}"/>'
                 f'<path d="M15.6 15.6 L20.4 20.4 M20.4 15.6 L15.6 20.4" stroke="{RED}" stroke-width="2" '
                 f'stroke-linecap="round"/>')
    row_picture("N", GRH_TOP, GRH_BOTTOM, "person")
    row_picture("B", GREY_TOP, GREY_BOTTOM, "person", off_badge)
    row_picture("CARGO", GRH_TOP, GRH_BOTTOM, "briefcase")
    row_picture("E1", GREY_TOP, GREY_BOTTOM, "person")
    row_picture("E2", GOLD_TOP, GOLD_BOTTOM, "cup")
    row_picture("E3", BOOK_TOP, BOOK_BOTTOM, "book")
    row_picture("E32", BRONZE_TOP, BRONZE_BOTTOM, "cup")
    row_picture("E4", GRH_TOP, GRH_BOTTOM, "helmet")
    # The evidence mark of a title: a paper clip.
    for size in (16, 32):
        body = f'<g transform="scale({size / 24})">{mark("clip", INK)}</g>'
        render(document(size, size, body), f"{HERE}/filas/T_{size}.png", size, size)


def button_picture(name, glyph_name, colour, size=24):
    """A picture of a button: a coloured glyph on a transparent ground."""
    os.makedirs(f"{HERE}/botones", exist_ok=True)
    scale = size / 24
    render(document(size, size, f'<g transform="scale({scale})">{mark(glyph_name, colour)}</g>'),
           f"{HERE}/botones/{name}.png", size, size)


BUTTONS = [
    ("detalle", "person_card", INK), ("nuevo", "person_plus", GREEN), ("borrar", "trash", RED),
    ("exportar_vcard", "vcard_out", INK), ("importar_vcard", "vcard_in", INK), ("cerrar", "close", RED),
    ("aceptar", "check", GREEN), ("grabar", "disk", INK), ("imprimir", "printer", INK),
    ("cancelar", "close", RED), ("anadir", "plus", GREEN), ("quitar", "minus", RED),
    ("modificar", "pen", INK),
]


def draw_buttons():
    for name, glyph_name, colour in BUTTONS:
        button_picture(name, glyph_name, colour)


def title_picture(name, glyph_name):
    """The 66 by 60 title picture of a window's title band: a tile of the group's colours."""
    defs = gradient("t", GRH_TOP, GRH_BOTTOM)
    body = (f'<rect x="5" y="2" width="56" height="56" rx="13" fill="url(#t)"/>'
            f'<g transform="translate(15 12) scale(1.5)">{mark(glyph_name, WHITE)}</g>')
    render(document(66, 60, body, defs), f"{HERE}/{name}.png", 66, 60)


def draw_singles():
    title_picture("titulo_empleados", "people")
    title_picture("titulo_cargos", "briefcase")
    for name, glyph_name, colour in (("doble_clic", "click", INK), ("correo", "mail", INK)):
        render(document(16, 16, f'<g transform="scale({16 / 24})">{mark(glyph_name, colour)}</g>'),
               f"{HERE}/{name}.png", 16, 16)


if __name__ == "__main__":
    draw_rows()
    draw_buttons()
    draw_singles()
