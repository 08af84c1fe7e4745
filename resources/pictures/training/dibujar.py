#!/usr/bin/env python3
"""Draws the pictures of the training windows, in the style of the main window's pictures
(resources/pictures/shell/dibujar.py, whose glyphs and helpers it uses): the course states at 16 and 32
pixels (also the legend and the report), the marks of teachers and attendees, the evidence mark, the
magnifiers beside the employee lists, the buttons and the title pictures. Every picture is written at its own
size and at twice that size ("@2x"). Needs rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/training/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))

from dibujar import S, WHITE, document, glyph, gradient, render  # noqa: E402

# The colours of the group "Recursos humanos" in the main window, and of each state.
GRH_TOP, GRH_BOTTOM = "#8fb4e8", "#4a73b8"
STATES = {
    "P": ("#9fb8d8", "#5f7fa8", "clock"),       # planned
    "R": ("#6fcf97", "#2f8f5b", "check"),       # given
    "E": ("#f4bf45", "#e08a1e", "medal"),       # evaluated
    "S": ("#c7a6e0", "#8a5fb0", "pause"),       # postponed
    "C": ("#ee8a8a", "#c84848", "close"),       # cancelled
}
MARKS = {
    "E1": ("#9fb8d8", "#5f7fa8", "person"),     # teacher, or attendee pending
    "E2": ("#6fcf97", "#2f8f5b", "person_check"),
    "E3": ("#ee8a8a", "#c84848", "person_x"),
    "C1": ("#f4bf45", "#e08a1e", "clip"),       # evidence handed in
}
INK = "#2f6db0"
RED = "#c84848"
GREEN = "#2f8f5b"
GREY = "#9aa3ad"

GLYPHS = {
    "check": f'<path {S} d="M4.5 12.5 L10 18 L19.5 6.5"/>',
    "close": f'<path {S} d="M6 6 L18 18 M18 6 L6 18"/>',
    "clock": f'<circle {S} cx="12" cy="12" r="8.5"/><path {S} d="M12 7 V12 L15.5 14.5"/>',
    "pause": f'<path {S} d="M9 6 V18 M15 6 V18"/>',
    "plus": f'<path {S} d="M12 5 V19 M5 12 H19"/>',
    "minus": f'<path {S} d="M5 12 H19"/>',
    "disk": f'<path {S} d="M4 4 H17 L20 7 V20 H4 Z"/><path {S} d="M8 4 V9 H15 V4 M7.5 20 V14 H16.5 V20"/>',
    "printer": f'<path {S} d="M7 9 V3.5 H17 V9 M7 17 H4 V9 H20 V17 H17"/><path {S} d="M7 13.5 H17 V20.5 H7 Z"/>',
    "sheet_out": f'<rect {S} x="2.5" y="4" width="13" height="16" rx="1.5"/><path {S} d="M2.5 9 H15.5 M2.5 14 H15.5 M7.5 4 V20"/>'
                 f'<path {S} d="M15.5 12 H22 M19 9 L22 12 L19 15"/>',
    "bubble_pencil": f'<path {S} d="M3.5 4.5 H17 V13 H9 L5 16.5 V13 H3.5 Z"/><path {S} d="M14 20.5 L21 13.5 L22.5 15 L15.5 22 H14 Z"/>',
    "person_check": f'<circle {S} cx="9" cy="8" r="3.5"/><path {S} d="M2.5 20 C3.2 15.8 5.6 14 9 14 C10.5 14 11.8 14.4 12.8 15"/>'
                    f'<path {S} d="M14.5 17.5 L17 20 L22 14"/>',
    "person_x": f'<circle {S} cx="9" cy="8" r="3.5"/><path {S} d="M2.5 20 C3.2 15.8 5.6 14 9 14 C10.5 14 11.8 14.4 12.8 15"/>'
                f'<path {S} d="M15 14.5 L21 20.5 M21 14.5 L15 20.5"/>',
    "clip": f'<path {S} d="M16.5 7.5 L9 15 C8 16 8 17.5 9 18.5 C10 19.5 11.5 19.5 12.5 18.5 L20 11 '
            f'C21.8 9.2 21.8 6.5 20 4.8 C18.3 3 15.5 3 13.8 4.8 L6 12.5 C3.5 15 3.5 19 6 21.5"/>',
}


def mark(name, colour):
    """A glyph of these windows, or of the main window's pictures."""
    return GLYPHS[name].replace("{c}", colour) if name in GLYPHS else glyph(name, colour)


def tile_picture(path, top, bottom, glyph_name, size):
    scale = size / 24
    defs = gradient("t", top, bottom)
    body = (f'<g transform="scale({scale})"><rect x="0.5" y="0.5" width="23" height="23" rx="5.5" fill="url(#t)"/>'
            f'<g transform="translate(2.4 2.4) scale(0.8)">{mark(glyph_name, WHITE)}</g></g>')
    render(document(size, size, body, defs), path, size, size)


def draw_rows():
    os.makedirs(f"{HERE}/filas", exist_ok=True)
    for name, (top, bottom, glyph_name) in list(STATES.items()) + list(MARKS.items()):
        for size in (16, 32):
            tile_picture(f"{HERE}/filas/{name}_{size}.png", top, bottom, glyph_name, size)


def button_picture(name, glyph_name, colour, size=24):
    """A picture of a button: a coloured glyph on a transparent ground."""
    os.makedirs(f"{HERE}/botones", exist_ok=True)
    scale = size / 24
    render(document(size, size, f'<g transform="scale({scale})">{mark(glyph_name, colour)}</g>'),
           f"{HERE}/botones/{name}.png", size, size)


BUTTONS = [
    ("aceptar", "check", GREEN), ("grabar", "disk", INK), ("imprimir", "printer", INK),
    ("exportar", "sheet_out", GREEN), ("cancelar", "close", RED), ("cerrar", "close", RED),
    ("buscar", "search", INK), ("detalle", "bubble_pencil", INK), ("nuevo", "plus", GREEN),
    ("borrar", "minus", RED),
]


def draw_buttons():
    for name, glyph_name, colour in BUTTONS:
        button_picture(name, glyph_name, colour)
    # The magnifiers beside the employee lists: usable and greyed.
    button_picture("lupa", "search", INK, 20)
    button_picture("lupa_gris", "search", GREY, 20)


def title_picture(name, glyph_name):
    """The 66 by 60 title picture of a window's title band: a tile of the group's colours."""
    defs = gradient("t", GRH_TOP, GRH_BOTTOM)
    body = (f'<rect x="5" y="2" width="56" height="56" rx="13" fill="url(#t)"/>'
            f'<g transform="translate(15 12) scale(1.5)">{mark(glyph_name, WHITE)}</g>')
    render(document(66, 60, body, defs), f"{HERE}/{name}.png", 66, 60)


def draw_titles():
    title_picture("titulo_cursos", "cap")
    title_picture("titulo_curso", "book")
    title_picture("titulo_alumno", "person_check")


if __name__ == "__main__":
    draw_rows()
    draw_buttons()
    draw_titles()
