#!/usr/bin/env python3
"""Draws the pictures of the customer register, card and picker, in the colours of the group "Ficheros" of
the main window (resources/pictures/shell/dibujar.py, whose glyphs and helpers it uses, with the users
register's button glyphs): the row pictures
"CLIENTE" and "BAJA" of the lists and the legend, the buttons and the title pictures. Every picture is
written at its own size and at twice that size ("@2x"). Needs rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/customers/dibujar.py
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))

from dibujar import S, WHITE, document, glyph, gradient, render  # noqa: E402

# The users register's glyphs for the buttons both registers share (sheets, close, accept, save).
_cargador = importlib.util.spec_from_file_location("dibujar_access", os.path.join(HERE, "..", "access", "dibujar.py"))
_access = importlib.util.module_from_spec(_cargador)
_cargador.loader.exec_module(_access)

# The group "Ficheros": a customer is drawn as a building.
FIC_TOP, FIC_BOTTOM = "#5a9be0", "#2d5fa8"
RETIRED_TOP, RETIRED_BOTTOM = "#c2c8cf", "#838d98"
INK = "#2d5fa8"
RED = "#c84848"
GREEN = "#2f8f5b"

GLYPHS = {
    "building_card": f'<rect {S} x="2.5" y="4" width="19" height="16" rx="2"/>'
                     f'<path {S} d="M6 16.5 V9.5 L9.5 8 V16.5 M9.5 11 H13 V16.5 M14.5 9.5 H19 M14.5 13 H19 M5 16.5 H13.5"/>',
    "building_plus": f'<path {S} d="M3 21 V7 L9.5 4 V21 M9.5 10 H14 V13 M1.5 21 H14"/><path {S} d="M18.5 13 V21 M14.5 17 H22.5"/>',
    "building_minus": f'<path {S} d="M3 21 V7 L9.5 4 V21 M9.5 10 H14 V13 M1.5 21 H14"/><path {S} d="M14.5 17 H22.5"/>',
    "card_out": f'<rect {S} x="2.5" y="5" width="13" height="14" rx="2"/><path {S} d="M5.5 15.5 V10 L8.5 8.8 V15.5 M8.5 11.5 H12.5 V15.5"/>'
                f'<path {S} d="M15.5 12 H22 M19 9 L22 12 L19 15"/>',
    "card_in": f'<rect {S} x="8.5" y="5" width="13" height="14" rx="2"/><path {S} d="M11.5 15.5 V10 L14.5 8.8 V15.5 M14.5 11.5 H18.5 V15.5"/>'
               f'<path {S} d="M2 12 H8.5 M5.5 9 L8.5 12 L5.5 15"/>',
    "list_pick": f'<path {S} d="M4 6 H14 M4 11 H14 M4 16 H10"/><circle {S} cx="16.5" cy="16" r="3.5"/><path {S} d="M19 18.5 L21.5 21"/>',
}


def mark(name, colour):
    """A glyph of these windows, or of the main window's pictures."""
    if name in GLYPHS:
        return GLYPHS[name].replace("{c}", colour)
    return _access.mark(name, colour)


def row_picture(name, top, bottom, badge=""):
    """A row picture of the lists, 16, 32 and 48 pixels: a tile with a white building and an optional badge."""
    for size in (16, 32, 48):
        scale = size / 24
        defs = gradient("t", top, bottom)
        body = (f'<g transform="scale({scale})"><rect x="0.5" y="0.5" width="23" height="23" rx="5.5" fill="url(#t)"/>'
                f'<g transform="translate(2.4 2.4) scale(0.8)">{mark("building", WHITE)}</g>{badge}</g>')
        render(document(size, size, body, defs), f"{HERE}/filas/{name}_{size}.png", size, size)


def draw_rows():
    off_badge = (f'<circle cx="18" cy="18" r="5.6" fill="{WHITE}"/>'
                 f'<path d="M15.6 15.6 L20.4 20.4 M20.4 15.6 L15.6 20.4" stroke="{RED}" stroke-width="2" '
                 f'stroke-linecap="round"/>')
    row_picture("CLIENTE", FIC_TOP, FIC_BOTTOM)
    row_picture("BAJA", RETIRED_TOP, RETIRED_BOTTOM, off_badge)


def button_picture(name, glyph_name, colour, size=24):
    """A picture of a button: a coloured glyph on a transparent ground."""
    scale = size / 24
    render(document(size, size, f'<g transform="scale({scale})">{mark(glyph_name, colour)}</g>'),
           f"{HERE}/botones/{name}.png", size, size)


# The register's buttons, then the card's: picture, glyph, colour.
BUTTONS = [
    ("detalle", "building_card", INK), ("nuevo", "building_plus", GREEN), ("borrar", "trash", RED),
    ("baja", "building_minus", INK), ("importar", "sheet_in", GREEN), ("exportar", "sheet_out", GREEN),
    ("exportar_vcard", "card_out", INK), ("cerrar", "close", RED),
    ("aceptar", "check", GREEN), ("grabar", "disk", INK), ("importar_vcard", "card_in", INK),
    ("cancelar", "close", RED),
]


def draw_buttons():
    for name, glyph_name, colour in BUTTONS:
        button_picture(name, glyph_name, colour)
    # The card's pictures beside the e-mail address, the web address and the principal customer.
    button_picture("correo", "envelope", INK, 16)
    button_picture("web", "globe", INK, 16)
    button_picture("seleccionar", "list_pick", INK, 16)


def title_picture(name, glyph_name):
    """The 66 by 60 title picture of a window's title band: a tile of the group's colours."""
    defs = gradient("t", FIC_TOP, FIC_BOTTOM)
    body = (f'<rect x="5" y="2" width="56" height="56" rx="13" fill="url(#t)"/>'
            f'<g transform="translate(15 12) scale(1.5)">{mark(glyph_name, WHITE)}</g>')
    render(document(66, 60, body, defs), f"{HERE}/{name}.png", 66, 60)


def draw_titles():
    title_picture("titulo_clientes", "building")
    title_picture("titulo_ficha", "building_card")


if __name__ == "__main__":
    draw_rows()
    draw_buttons()
    draw_titles()
