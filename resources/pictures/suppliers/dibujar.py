#!/usr/bin/env python3
"""Draws the pictures of the supplier windows (register, card, picker, evaluation types, accepted
suppliers) with the helpers the registers share (../registros.py): the row pictures of the lists and
their legend, the buttons and the title pictures.

    python3 resources/pictures/suppliers/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from registros import GREEN, OFF_BADGE, S, Pictures  # noqa: E402

# The colours of the group "Ficheros" in the main window, and greys for a supplier that has left.
FIC_TOP, FIC_BOTTOM = "#e0a85f", "#a8662a"
RETIRED_TOP, RETIRED_BOTTOM = "#b8c2cc", "#7d8894"
INK = "#a8662a"

PICTURES = Pictures(HERE, {
    "truck_plus": f'<path {S} d="M2.5 6 H13 V15.5 H2.5 Z M13 9.5 H16.5 L19 12.5"/><circle {S} cx="6.5" cy="17.5" r="1.8"/>'
                  f'<path {S} d="M18.5 15 V21.5 M15.2 18.2 H21.8"/>',
    "truck_off": f'<path {S} d="M2.5 6 H13 V15.5 H2.5 Z M13 9.5 H16.5 L19 12.5"/><circle {S} cx="6.5" cy="17.5" r="1.8"/>'
                 f'<path {S} d="M15.5 15.5 L21.5 21.5 M21.5 15.5 L15.5 21.5"/>',
    "card": f'<rect {S} x="3" y="4" width="18" height="16" rx="2"/><path {S} d="M6.5 9 H17.5 M6.5 12.5 H17.5 M6.5 16 H13"/>',
    "printer": f'<path {S} d="M7 9 V3.5 H17 V9 M7 17 H4 V9 H20 V17 H17"/><path {S} d="M7 14 H17 V20.5 H7 Z"/>',
    "star_plus": f'<path {S} d="M10.5 3 L12.8 8 L18 8.6 L14.1 12.2 L15.2 17.4 L10.5 14.7 L5.8 17.4 L6.9 12.2 L3 8.6 L8.2 8 Z"/>'
                 f'<path {S} d="M19 15 V22 M15.5 18.5 H22.5"/>',
}, INK)

# The buttons of the windows drawn as in every register, then their own: picture, glyph, colour.
COMMON = ["borrar", "importar", "exportar", "cerrar", "aceptar", "grabar", "cancelar", "buscar"]
BUTTONS = [
    ("detalle", "card", INK), ("nuevo", "truck_plus", GREEN), ("baja", "truck_off", INK),
    ("exportar_vcard", "vcard_out", INK), ("importar_vcard", "vcard_in", INK),
    ("nuevo_tipo", "star_plus", GREEN), ("imprimir", "printer", INK),
]

if __name__ == "__main__":
    PICTURES.row("ACTIVO", FIC_TOP, FIC_BOTTOM, "truck")
    PICTURES.row("BAJA", RETIRED_TOP, RETIRED_BOTTOM, "truck", OFF_BADGE)
    PICTURES.row("TIPO", FIC_TOP, FIC_BOTTOM, "star")
    PICTURES.row("ACEPTADO", FIC_TOP, FIC_BOTTOM, "medal")
    PICTURES.common_buttons(COMMON)
    for name, glyph_name, colour in BUTTONS:
        PICTURES.button(name, glyph_name, colour)
    # The pictures beside the card's e-mail and web addresses.
    PICTURES.button("correo", "mail", INK, 16)
    PICTURES.button("web", "globe", INK, 16)
    for name, glyph_name in (("titulo_proveedores", "truck"), ("titulo_ficha", "card"),
                             ("titulo_tipos", "star"), ("titulo_aceptados", "medal")):
        PICTURES.title(name, glyph_name, FIC_TOP, FIC_BOTTOM)
