#!/usr/bin/env python3
"""Draws the pictures of the users register and the employee card, in the style of the main window's
pictures (resources/pictures/shell/dibujar.py, whose glyphs and helpers it uses): the row pictures of
the lists and their legends (employees, profiles, job positions, groups), the buttons, the title
pictures, and the grant editor's grant states, tree nodes and selection pointers. Every picture is written at its own size
and at twice that size ("@2x"). Needs rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/access/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))

from dibujar import S, F, WHITE, document, glyph, gradient, render  # noqa: E402

# The colours of the group "Usuarios" in the main window, and greys for what is not in use.
PER_TOP, PER_BOTTOM = "#8c7fe0", "#5546a8"
STAFF_TOP, STAFF_BOTTOM = "#7fb7e0", "#3f78a8"
RETIRED_TOP, RETIRED_BOTTOM = "#b8c2cc", "#7d8894"
INK = "#2f6db0"
RED = "#c84848"
GREEN = "#2f8f5b"

GLYPHS = {
    "key": f'<circle {S} cx="7.5" cy="15.5" r="3.5"/><path {S} d="M10 13 L19.5 3.5 M16 7 L18.5 9.5 M14 9 L16 11"/>',
    "person_plus": f'<circle {S} cx="10" cy="8" r="3.8"/><path {S} d="M3 20.5 C4 15.8 6.8 14 10 14 C12 14 13.8 14.7 15 16"/>'
                   f'<path {S} d="M18.5 13 V20 M15 16.5 H22"/>',
    "person_minus": f'<circle {S} cx="10" cy="8" r="3.8"/><path {S} d="M3 20.5 C4 15.8 6.8 14 10 14 C12 14 13.8 14.7 15 16"/>'
                    f'<path {S} d="M15 16.5 H22"/>',
    "person_card": f'<rect {S} x="3" y="4" width="18" height="16" rx="2"/><circle {S} cx="9" cy="10.5" r="2.4"/>'
                   f'<path {S} d="M5.5 16.5 C6.2 14.7 7.5 14 9 14 C10.5 14 11.8 14.7 12.5 16.5 M14.5 9.5 H18 M14.5 13 H18"/>',
    "vcard_out": f'<rect {S} x="2.5" y="5" width="13" height="14" rx="2"/><circle {S} cx="9" cy="10" r="2"/>'
                 f'<path {S} d="M6 15.5 C6.6 14 7.6 13.5 9 13.5 C10.4 13.5 11.4 14 12 15.5 M15.5 12 H22 M19 9 L22 12 L19 15"/>',
    "vcard_in": f'<rect {S} x="8.5" y="5" width="13" height="14" rx="2"/><circle {S} cx="15" cy="10" r="2"/>'
                f'<path {S} d="M12 15.5 C12.6 14 13.6 13.5 15 13.5 C16.4 13.5 17.4 14 18 15.5 M2 12 H8.5 M5.5 9 L8.5 12 L5.5 15"/>',
    "sheet_out": f'<rect {S} x="2.5" y="4" width="13" height="16" rx="1.5"/><path {S} d="M2.5 9 H15.5 M2.5 14 H15.5 M7.5 4 V20"/>'
                 f'<path {S} d="M15.5 12 H22 M19 9 L22 12 L19 15"/>',
    "sheet_in": f'<rect {S} x="8.5" y="4" width="13" height="16" rx="1.5"/><path {S} d="M8.5 9 H21.5 M8.5 14 H21.5 M13.5 4 V20"/>'
                f'<path {S} d="M2 12 H8.5 M5.5 9 L8.5 12 L5.5 15"/>',
    "close": f'<path {S} d="M6 6 L18 18 M18 6 L6 18"/>',
    "check": f'<path {S} d="M4.5 12.5 L10 18 L19.5 6.5"/>',
    "disk": f'<path {S} d="M4 4 H17 L20 7 V20 H4 Z"/><path {S} d="M8 4 V9 H15 V4 M7.5 20 V14 H16.5 V20"/>',
    "mail": f'<rect {S} x="3" y="5.5" width="18" height="13" rx="2"/><path {S} d="M3.5 6.5 L12 13 L20.5 6.5"/>',
    "pen": f'<path {S} d="M15.5 4.5 L19.5 8.5 L9 19 L4 20 L5 15 Z"/>',
    "eye": f'<path {S} d="M2.5 12 C5 7.5 8.3 5.5 12 5.5 C15.7 5.5 19 7.5 21.5 12 C19 16.5 15.7 18.5 12 18.5 C8.3 18.5 5 16.5 2.5 12 Z"/>'
           f'<circle {S} cx="12" cy="12" r="3"/>',
    "dot": f'<circle {S} cx="12" cy="12" r="4"/>',
    "crown": f'<path {S} d="M3.5 18.5 H20.5 M4 16 L3 7 L8.5 11 L12 4.5 L15.5 11 L21 7 L20 16 Z"/>',
}


def mark(name, colour):
    """A glyph of these windows, or of the main window's pictures."""
    return GLYPHS[name].replace("{c}", colour) if name in GLYPHS else glyph(name, colour)


def row_picture(name, top, bottom, glyph_name, badge="", folder="filas"):
    """A row picture of the list, 16 and 32 pixels: a tile with a white glyph and an optional badge."""
    for size in (16, 32):
        scale = size / 24
        defs = gradient("t", top, bottom)
        body = (f'<g transform="scale({scale})"><rect x="0.5" y="0.5" width="23" height="23" rx="5.5" fill="url(#t)"/>'
                f'<g transform="translate(2.4 2.4) scale(0.8)">{mark(glyph_name, WHITE)}</g>{badge}</g>')
        render(document(size, size, body, defs), f"{HERE}/{folder}/{name}_{size}.png", size, size)


def draw_rows():
    key_badge = (f'<circle cx="18" cy="18" r="5.6" fill="{WHITE}"/>'
                 f'<g transform="translate(13.2 13.2) scale(0.4)">{mark("key", PER_BOTTOM)}</g>')
    off_badge = (f'<circle cx="18" cy="18" r="5.6" fill="{WHITE}"/>'
                 f'<path d="M15.6 15.6 L20.4 20.4 M20.4 15.6 L15.6 20.4" stroke="{RED}" stroke-width="2" '
                 f'stroke-linecap="round"/>')
    row_picture("EMPLEADO", STAFF_TOP, STAFF_BOTTOM, "person")
    row_picture("USUARIO", PER_TOP, PER_BOTTOM, "person", key_badge)
    row_picture("BAJA", RETIRED_TOP, RETIRED_BOTTOM, "person", off_badge)


def button_picture(name, glyph_name, colour, size=24):
    """A picture of a button: a coloured glyph on a transparent ground."""
    scale = size / 24
    render(document(size, size, f'<g transform="scale({scale})">{mark(glyph_name, colour)}</g>'),
           f"{HERE}/botones/{name}.png", size, size)


# The buttons of the register's column, then the card's: picture, glyph, colour.
BUTTONS = [
    ("detalle", "person_card", INK), ("nuevo", "person_plus", GREEN), ("borrar", "trash", RED),
    ("baja", "person_minus", INK), ("importar", "sheet_in", GREEN), ("exportar", "sheet_out", GREEN),
    ("exportar_vcard", "vcard_out", INK), ("cerrar", "close", RED),
    ("aceptar", "check", GREEN), ("grabar", "disk", INK), ("importar_vcard", "vcard_in", INK),
    ("cancelar", "close", RED), ("decisor", "crown", INK), ("quitar", "person_minus", RED),
    ("anadir", "person_plus", GREEN),
]


def draw_buttons():
    for name, glyph_name, colour in BUTTONS:
        button_picture(name, glyph_name, colour)
    # The picture beside the card's e-mail address.
    button_picture("correo", "mail", INK, 16)


def title_picture(name, glyph_name):
    """The 66 by 60 title picture of a window's title band: a tile of the group's colours."""
    defs = gradient("t", PER_TOP, PER_BOTTOM)
    body = (f'<rect x="5" y="2" width="56" height="56" rx="13" fill="url(#t)"/>'
            f'<g transform="translate(15 12) scale(1.5)">{mark(glyph_name, WHITE)}</g>')
    render(document(66, 60, body, defs), f"{HERE}/{name}.png", 66, 60)


def draw_titles():
    title_picture("titulo_usuarios", "people")
    title_picture("titulo_empleado", "person_card")
    title_picture("titulo_perfiles", "shield")
    title_picture("titulo_cargos", "badge")
    title_picture("titulo_grupos", "org")


# The grant editor's pictures: a functionality not granted, granted with write access or read-only, a
# group node and a module node of the tree; each 16 and 32 pixels.
GRANTS = [
    ("FUN", RETIRED_TOP, RETIRED_BOTTOM, "dot"), ("ESC", "#63c27a", "#2f8f5b", "pen"),
    ("LEC", STAFF_TOP, STAFF_BOTTOM, "eye"), ("PRI", PER_TOP, PER_BOTTOM, "folder"),
    ("MOD", "#8d9db1", "#4d5d73", "grid"),
]

# The rows of the profiles, job positions and groups registers, and the marks of the group detail's members.
ROWS = [
    ("PERFIL", PER_TOP, PER_BOTTOM, "shield"), ("ADMINISTRADOR", "#f4bf45", "#e08a1e", "crown"),
    ("CARGO", PER_TOP, PER_BOTTOM, "badge"), ("GRUPO", "#63c27a", "#2f8f5b", "people"),
    ("DEPARTAMENTO", "#5a9be0", "#2d5fa8", "building"), ("DECISOR", "#f08a4b", "#cf4a2c", "person"),
]


def draw_grants():
    os.makedirs(f"{HERE}/permisos", exist_ok=True)
    for name, top, bottom, glyph_name in GRANTS:
        row_picture(name, top, bottom, glyph_name, folder="permisos")
    # The mouse pointers of the two selection modes: the mode's glyph in ink, with the arrow's tip at 0, 0.
    for name, glyph_name, colour in (("ESC", "pen", GREEN), ("LEC", "eye", INK)):
        body = (f'<path d="M1 1 L1 13 L4.5 9.5 L7 15 L9 14 L6.5 8.5 L11 8.5 Z" fill="{WHITE}" stroke="#000" '
                f'stroke-width="1"/><g transform="translate(13 13) scale(0.75)">{mark(glyph_name, colour)}</g>')
        render(document(32, 32, body), f"{HERE}/permisos/cursor_{name}.png", 32, 32)


def draw_register_rows():
    for name, top, bottom, glyph_name in ROWS:
        row_picture(name, top, bottom, glyph_name)


def draw_recipients():
    """The row picture of the recipient picker: an application user with a letter."""
    mail_badge = (f'<circle cx="18" cy="18" r="5.6" fill="{WHITE}"/>'
                  f'<g transform="translate(13.2 13.2) scale(0.4)">{mark("mail", PER_BOTTOM)}</g>')
    row_picture("DESTINATARIO", PER_TOP, PER_BOTTOM, "person", mail_badge)


if __name__ == "__main__":
    draw_rows()
    draw_recipients()
    draw_buttons()
    draw_titles()
    draw_grants()
    draw_register_rows()
