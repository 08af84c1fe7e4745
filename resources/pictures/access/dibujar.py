#!/usr/bin/env python3
"""Draws the pictures of the users register and the employee card, with the helpers the registers share
(../registros.py): the row pictures of the lists and their legends (employees, profiles, job positions,
groups), the buttons, the title pictures, and the grant editor's grant states, tree nodes and selection
pointers. Every picture is written at its own size and at twice that size ("@2x"). Needs rsvg-convert
(Debian package librsvg2-bin).

    python3 resources/pictures/access/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from registros import GREEN, OFF_BADGE, RED, S, WHITE, Pictures, document, render  # noqa: E402

# The colours of the group "Usuarios" in the main window, and greys for what is not in use.
PER_TOP, PER_BOTTOM = "#8c7fe0", "#5546a8"
STAFF_TOP, STAFF_BOTTOM = "#7fb7e0", "#3f78a8"
RETIRED_TOP, RETIRED_BOTTOM = "#b8c2cc", "#7d8894"
INK = "#2f6db0"

PICTURES = Pictures(HERE, {
    "key": f'<circle {S} cx="7.5" cy="15.5" r="3.5"/><path {S} d="M10 13 L19.5 3.5 M16 7 L18.5 9.5 M14 9 L16 11"/>',
    "person_plus": f'<circle {S} cx="10" cy="8" r="3.8"/><path {S} d="M3 20.5 C4 15.8 6.8 14 10 14 C12 14 13.8 14.7 15 16"/>'
                   f'<path {S} d="M18.5 13 V20 M15 16.5 H22"/>',
    "person_minus": f'<circle {S} cx="10" cy="8" r="3.8"/><path {S} d="M3 20.5 C4 15.8 6.8 14 10 14 C12 14 13.8 14.7 15 16"/>'
                    f'<path {S} d="M15 16.5 H22"/>',
    "person_card": f'<rect {S} x="3" y="4" width="18" height="16" rx="2"/><circle {S} cx="9" cy="10.5" r="2.4"/>'
                   f'<path {S} d="M5.5 16.5 C6.2 14.7 7.5 14 9 14 C10.5 14 11.8 14.7 12.5 16.5 M14.5 9.5 H18 M14.5 13 H18"/>',
    "pen": f'<path {S} d="M15.5 4.5 L19.5 8.5 L9 19 L4 20 L5 15 Z"/>',
    "eye": f'<path {S} d="M2.5 12 C5 7.5 8.3 5.5 12 5.5 C15.7 5.5 19 7.5 21.5 12 C19 16.5 15.7 18.5 12 18.5 C8.3 18.5 5 16.5 2.5 12 Z"/>'
           f'<circle {S} cx="12" cy="12" r="3"/>',
    "dot": f'<circle {S} cx="12" cy="12" r="4"/>',
    "crown": f'<path {S} d="M3.5 18.5 H20.5 M4 16 L3 7 L8.5 11 L12 4.5 L15.5 11 L21 7 L20 16 Z"/>',
}, INK)



def row_badge(glyph_name):
    """A row's badge: the glyph in the profiles' colour on a white disc in the lower right corner."""
    return (f'<circle cx="18" cy="18" r="5.6" fill="{WHITE}"/>'
            f'<g transform="translate(13.2 13.2) scale(0.4)">{PICTURES.mark(glyph_name, PER_BOTTOM)}</g>')


def draw_rows():
    PICTURES.row("EMPLEADO", STAFF_TOP, STAFF_BOTTOM, "person")
    PICTURES.row("USUARIO", PER_TOP, PER_BOTTOM, "person", row_badge("key"))
    PICTURES.row("BAJA", RETIRED_TOP, RETIRED_BOTTOM, "person", OFF_BADGE)


# The buttons of the register's column and the card's drawn as in every register, then their own: picture,
# glyph, colour.
COMMON = ["borrar", "importar", "exportar", "cerrar", "aceptar", "grabar", "cancelar"]
BUTTONS = [
    ("detalle", "person_card", INK), ("nuevo", "person_plus", GREEN), ("baja", "person_minus", INK),
    ("exportar_vcard", "vcard_out", INK), ("importar_vcard", "vcard_in", INK), ("decisor", "crown", INK),
    ("quitar", "person_minus", RED), ("anadir", "person_plus", GREEN),
]


def draw_buttons():
    PICTURES.common_buttons(COMMON)
    for name, glyph_name, colour in BUTTONS:
        PICTURES.button(name, glyph_name, colour)
    # The picture beside the card's e-mail address.
    PICTURES.button("correo", "mail", INK, 16)


def draw_titles():
    for name, glyph_name in (("titulo_usuarios", "people"), ("titulo_empleado", "person_card"),
                             ("titulo_perfiles", "shield"), ("titulo_cargos", "badge"), ("titulo_grupos", "org")):
        PICTURES.title(name, glyph_name, PER_TOP, PER_BOTTOM)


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
    for name, top, bottom, glyph_name in GRANTS:
        PICTURES.row(name, top, bottom, glyph_name, folder="permisos")
    # The mouse pointers of the two selection modes: the mode's glyph in ink, with the arrow's tip at 0, 0.
    for name, glyph_name, colour in (("ESC", "pen", GREEN), ("LEC", "eye", INK)):
        body = (f'<path d="M1 1 L1 13 L4.5 9.5 L7 15 L9 14 L6.5 8.5 L11 8.5 Z" fill="{WHITE}" stroke="#000" '
                f'stroke-width="1"/><g transform="translate(13 13) scale(0.75)">{PICTURES.mark(glyph_name, colour)}</g>')
        render(document(32, 32, body), f"{HERE}/permisos/cursor_{name}.png", 32, 32)


def draw_register_rows():
    for name, top, bottom, glyph_name in ROWS:
        PICTURES.row(name, top, bottom, glyph_name)


def draw_recipients():
    """The row picture of the recipient picker: an application user with a letter."""
    PICTURES.row("DESTINATARIO", PER_TOP, PER_BOTTOM, "person", row_badge("mail"))


if __name__ == "__main__":
    draw_rows()
    draw_recipients()
    draw_buttons()
    draw_titles()
    draw_grants()
    draw_register_rows()
