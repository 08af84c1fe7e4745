#!/usr/bin/env python3
"""Draws the pictures of the messaging windows, in the style of the main window's pictures
(resources/pictures/shell/dibujar.py, whose glyphs and helpers it uses): the list and tree pictures, the
buttons, the alert's pictures and the title pictures. Every picture is written at its own size and at
twice that size ("@2x"). Needs rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/messaging/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))

from dibujar import S, F, WHITE, document, glyph, gradient, render  # noqa: E402

# The colours of the group "Mensajería" in the main window.
MEN_TOP, MEN_BOTTOM = "#45b9e6", "#2378b8"
GREY_TOP, GREY_BOTTOM = "#b4bec9", "#75818f"
GREEN_TOP, GREEN_BOTTOM = "#6fcf97", "#2f8f5b"
AMBER_TOP, AMBER_BOTTOM = "#f4bf45", "#e08a1e"
INK = "#2378b8"
RED = "#c84848"
GREEN = "#2f8f5b"

GLYPHS = {
    "check": f'<path {S} d="M4.5 12.5 L10 18 L19.5 6.5"/>',
    "close": f'<path {S} d="M6 6 L18 18 M18 6 L6 18"/>',
    "record": f'<circle {F} cx="12" cy="12" r="6.5"/>',
    "record_ring": f'<circle {S} cx="12" cy="12" r="7.5"/><circle {F} cx="12" cy="12" r="4"/>',
    "stop": f'<rect {F} x="6.5" y="6.5" width="11" height="11" rx="1.5"/>',
    "play": f'<path {F} d="M8 5.5 L18.5 12 L8 18.5 Z"/>',
    "play_on": f'<path {S} d="M7 5.5 L17.5 12 L7 18.5 Z"/><path {S} d="M20 8.5 C21.2 10.5 21.2 13.5 20 15.5"/>',
    "reply": f'<path {S} d="M10 5.5 L3.5 11.5 L10 17.5 M3.5 11.5 H14 C17.5 11.5 20.5 14 20.5 18.5"/>',
    "forward": f'<path {S} d="M14 5.5 L20.5 11.5 L14 17.5 M20.5 11.5 H10 C6.5 11.5 3.5 14 3.5 18.5"/>',
    "move": f'<path {S} d="M3 6 C3 5 3.8 4.5 4.5 4.5 H9.5 L11.5 7 H19.5 C20.3 7 21 7.6 21 8.5 V18.5 C21 19.3 20.3 20 19.5 20 H4.5 C3.7 20 3 19.3 3 18.5 Z"/>'
            f'<path {S} d="M8 13.5 H16 M13 10.5 L16 13.5 L13 16.5"/>',
    "restore": f'<path {S} d="M5 12 A7 7 0 1 0 8 6.3"/><path {S} d="M8 2.5 V6.5 H4"/>',
    "list_person": f'<path {S} d="M3 5.5 H12 M3 10 H12 M3 14.5 H9"/><circle {S} cx="17" cy="10" r="3"/>'
                   f'<path {S} d="M12 20 C12.6 16.8 14.6 15.5 17 15.5 C19.4 15.5 21.4 16.8 22 20"/>',
    "voice": f'<rect {S} x="9" y="3" width="6" height="11" rx="3"/><path {S} d="M5.5 11 C5.5 15 8.5 17.5 12 17.5 C15.5 17.5 18.5 15 18.5 11 M12 17.5 V21"/>',
    "text_voice": f'<path {S} d="M3 5.5 H11 M3 9.5 H11 M3 13.5 H8"/><rect {S} x="14" y="3" width="5" height="9" rx="2.5"/>'
                  f'<path {S} d="M12 10 C12 13.5 14 15.5 16.5 15.5 C19 15.5 21 13.5 21 10 M16.5 15.5 V20"/>',
    "disk": f'<path {S} d="M4 4 H17 L20 7 V20 H4 Z"/><path {S} d="M8 4 V9 H15 V4 M7.5 20 V14 H16.5 V20"/>',
    "lines": f'<path {S} d="M4 6 H20 M4 10.5 H20 M4 15 H20 M4 19.5 H13"/>',
    "folder_open": f'<path {S} d="M3 18.5 V6 C3 5 3.8 4.5 4.5 4.5 H9.5 L11.5 7 H18 V10 M3 18.5 L6.5 10 H21.5 L18 19.5 H3.5"/>',
    "outbox": f'<path {S} d="M3.5 13 L6 5 H18 L20.5 13 V19.5 H3.5 Z M3.5 13 H8.5 L10 15.5 H14 L15.5 13 H20.5"/>'
              f'<path {S} d="M12 11 V3 M9 6 L12 3 L15 6"/>',
    "dovra": f'<path {S} d="M6 4 H11.5 C16.5 4 19.5 7.5 19.5 12 C19.5 16.5 16.5 20 11.5 20 H6 Z"/><path {S} d="M10 9 L12.5 12 L10 15"/>',
}


def mark(name, colour):
    """A glyph of these windows, or of the main window's pictures."""
    return GLYPHS[name].replace("{c}", colour) if name in GLYPHS else glyph(name, colour)


def row_picture(name, top, bottom, glyph_name):
    """A picture of the lists and trees, 16 and 32 pixels: a tile with a white glyph."""
    for size in (16, 32):
        scale = size / 24
        defs = gradient("t", top, bottom)
        body = (f'<g transform="scale({scale})"><rect x="0.5" y="0.5" width="23" height="23" rx="5.5" fill="url(#t)"/>'
                f'<g transform="translate(2.4 2.4) scale(0.8)">{mark(glyph_name, WHITE)}</g></g>')
        render(document(size, size, body, defs), f"{HERE}/filas/{name}_{size}.png", size, size)


ROWS = [
    ("TE", MEN_TOP, MEN_BOTTOM, "lines"), ("VO", MEN_TOP, MEN_BOTTOM, "voice"),
    ("TV", MEN_TOP, MEN_BOTTOM, "text_voice"), ("RECIBIDOS", MEN_TOP, MEN_BOTTOM, "inbox"),
    ("ENVIADOS", MEN_TOP, MEN_BOTTOM, "outbox"), ("BORRADOS", GREY_TOP, GREY_BOTTOM, "trash"),
    ("CARPETAC", AMBER_TOP, AMBER_BOTTOM, "folder"), ("CARPETAA", AMBER_TOP, AMBER_BOTTOM, "folder_open"),
    ("USUARIO_CONECTADO", GREEN_TOP, GREEN_BOTTOM, "person"), ("USUARIO_DESCONECTADO", GREY_TOP, GREY_BOTTOM, "person"),
    ("GRUPO", MEN_TOP, MEN_BOTTOM, "people"), ("DEPTO", MEN_TOP, MEN_BOTTOM, "org"),
    ("ICONO", MEN_TOP, MEN_BOTTOM, "envelope"), ("NORVO", "#2f6db0", "#1b3350", "dovra"),
]


def button_picture(name, glyph_name, colour, size=24):
    """A picture of a button: a coloured glyph on a transparent ground."""
    scale = size / 24
    render(document(size, size, f'<g transform="scale({scale})">{mark(glyph_name, colour)}</g>'),
           f"{HERE}/botones/{name}.png", size, size)


# The alert's pictures under the pointer.
LIT = "#ffd75e"

BUTTONS = [
    ("enviar", "plane", INK), ("predefinido", "lines_bubble", INK), ("cancelar", "close", RED),
    ("listado", "list_person", INK), ("grabar", "record", RED), ("grabando", "record_ring", RED),
    ("detener", "stop", "#333333"), ("reproducir", "play", GREEN), ("reproduciendo", "play_on", GREEN),
    ("responder", "reply", INK), ("reenviar", "forward", INK), ("cerrar", "close", RED),
    ("nuevo", "pencil", INK), ("detalle", "envelope", INK), ("mover", "move", INK),
    ("restaurar", "restore", GREEN), ("borrar", "trash", RED), ("buscar", "search", INK),
    ("aceptar", "check", GREEN), ("grabar_cambios", "disk", INK),
    # The alert's pictures, white on its blue ground.
    ("cerrar_aviso", "close", WHITE), ("reproducir_aviso", "play", WHITE), ("detalle_aviso", "envelope", WHITE),
    ("responder_aviso", "reply", WHITE), ("recogida", "truck", WHITE),
    # The same under the pointer.
    ("cerrar_aviso_up", "close", LIT), ("detalle_aviso_up", "envelope", LIT), ("responder_aviso_up", "reply", LIT),
]


def title_picture(name, glyph_name):
    """The 66 by 60 title picture of a window's title band: a tile of the group's colours."""
    defs = gradient("t", MEN_TOP, MEN_BOTTOM)
    body = (f'<rect x="5" y="2" width="56" height="56" rx="13" fill="url(#t)"/>'
            f'<g transform="translate(15 12) scale(1.5)">{mark(glyph_name, WHITE)}</g>')
    render(document(66, 60, body, defs), f"{HERE}/titulo_{name}.png", 66, 60)


TITLES = [("nuevo", "pencil"), ("detalle", "envelope"), ("buzon", "inbox"), ("mover", "move"),
          ("buscar", "search"), ("predefinidos", "lines_bubble")]

if __name__ == "__main__":
    for row in ROWS:
        row_picture(*row)
    for button in BUTTONS:
        button_picture(*button)
    for title in TITLES:
        title_picture(*title)
