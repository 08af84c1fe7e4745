#!/usr/bin/env python3
"""Draws the pictures of the suggestion windows, in the style of the main window's pictures
(resources/pictures/shell/dibujar.py, whose glyphs and helpers it uses): the list's row and state pictures
with the legend, the buttons and the title pictures. Every picture is written at its own size and at twice
that size ("@2x"). Needs rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/suggestions/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))

from dibujar import S, WHITE, document, glyph, gradient, render  # noqa: E402

# The colours of the group "Sugerencias" in the main window, and of the two states.
SUG_TOP, SUG_BOTTOM = "#f4bf45", "#e08a1e"
ANSWERED_TOP, ANSWERED_BOTTOM = "#6fcf97", "#2f8f5b"
DELIVERED_TOP, DELIVERED_BOTTOM = "#7fb7e0", "#3f78a8"
INK = "#2f6db0"
RED = "#c84848"
GREEN = "#2f8f5b"

GLYPHS = {
    "check": f'<path {S} d="M4.5 12.5 L10 18 L19.5 6.5"/>',
    "close": f'<path {S} d="M6 6 L18 18 M18 6 L6 18"/>',
    "disk": f'<path {S} d="M4 4 H17 L20 7 V20 H4 Z"/><path {S} d="M8 4 V9 H15 V4 M7.5 20 V14 H16.5 V20"/>',
    "printer": f'<path {S} d="M7 9 V3.5 H17 V9 M7 17 H4 V9 H20 V17 H17"/><path {S} d="M7 13.5 H17 V20.5 H7 Z"/>',
    "sheet_out": f'<rect {S} x="2.5" y="4" width="13" height="16" rx="1.5"/><path {S} d="M2.5 9 H15.5 M2.5 14 H15.5 M7.5 4 V20"/>'
                 f'<path {S} d="M15.5 12 H22 M19 9 L22 12 L19 15"/>',
    "sheet_in": f'<rect {S} x="8.5" y="4" width="13" height="16" rx="1.5"/><path {S} d="M8.5 9 H21.5 M8.5 14 H21.5 M13.5 4 V20"/>'
                f'<path {S} d="M2 12 H8.5 M5.5 9 L8.5 12 L5.5 15"/>',
    "list_person": f'<path {S} d="M3 5.5 H12 M3 10 H12 M3 14.5 H9"/><circle {S} cx="17" cy="10" r="3"/>'
                   f'<path {S} d="M12 20 C12.6 16.8 14.6 15.5 17 15.5 C19.4 15.5 21.4 16.8 22 20"/>',
    "bubble_pencil": f'<path {S} d="M3.5 4.5 H17 V13 H9 L5 16.5 V13 H3.5 Z"/><path {S} d="M14 20.5 L21 13.5 L22.5 15 L15.5 22 H14 Z"/>',
    "envelope_check": f'<rect {S} x="2.5" y="5.5" width="15" height="11" rx="1.5"/><path {S} d="M3 6.5 L10 12 L17 6.5"/>'
                      f'<path {S} d="M14 18.5 L16.5 21 L21.5 15"/>',
}


def mark(name, colour):
    """A glyph of these windows, or of the main window's pictures."""
    return GLYPHS[name].replace("{c}", colour) if name in GLYPHS else glyph(name, colour)


def row_picture(name, top, bottom, glyph_name):
    """A picture of the list, 16 and 32 pixels: a tile with a white glyph."""
    for size in (16, 32):
        scale = size / 24
        defs = gradient("t", top, bottom)
        body = (f'<g transform="scale({scale})"><rect x="0.5" y="0.5" width="23" height="23" rx="5.5" fill="url(#t)"/>'
                f'<g transform="translate(2.4 2.4) scale(0.8)">{mark(glyph_name, WHITE)}</g></g>')
        render(document(size, size, body, defs), f"{HERE}/filas/{name}_{size}.png", size, size)


def draw_rows():
    row_picture("ICONO", SUG_TOP, SUG_BOTTOM, "bulb")
    row_picture("CONTESTADA", ANSWERED_TOP, ANSWERED_BOTTOM, "bubbles")
    row_picture("ENTREGADO", DELIVERED_TOP, DELIVERED_BOTTOM, "envelope_check")


def button_picture(name, glyph_name, colour, size=24):
    """A picture of a button: a coloured glyph on a transparent ground."""
    scale = size / 24
    render(document(size, size, f'<g transform="scale({scale})">{mark(glyph_name, colour)}</g>'),
           f"{HERE}/botones/{name}.png", size, size)


# The buttons of the three windows: picture, glyph, colour.
BUTTONS = [
    ("aceptar", "check", GREEN), ("grabar", "disk", INK), ("imprimir", "printer", INK),
    ("importar", "sheet_in", GREEN), ("exportar", "sheet_out", GREEN), ("cancelar", "close", RED),
    ("buscar", "search", INK), ("detalle", "bubble_pencil", INK), ("cerrar", "close", RED),
]


def draw_buttons():
    for name, glyph_name, colour in BUTTONS:
        button_picture(name, glyph_name, colour)
    # The picture beside the author lists that opens the employee picker.
    button_picture("listado", "list_person", INK, 20)


def title_picture(name, glyph_name):
    """The 66 by 60 title picture of a window's title band: a tile of the group's colours."""
    defs = gradient("t", SUG_TOP, SUG_BOTTOM)
    body = (f'<rect x="5" y="2" width="56" height="56" rx="13" fill="url(#t)"/>'
            f'<g transform="translate(15 12) scale(1.5)">{mark(glyph_name, WHITE)}</g>')
    render(document(66, 60, body, defs), f"{HERE}/{name}.png", 66, 60)


def draw_titles():
    title_picture("titulo_alta", "bulb")
    title_picture("titulo_seguimiento", "bubbles")
    title_picture("titulo_contestar", "bubble_pencil")


if __name__ == "__main__":
    draw_rows()
    draw_buttons()
    draw_titles()
