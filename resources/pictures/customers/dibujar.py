#!/usr/bin/env python3
"""Draws the pictures of the customer register, card and picker, in the colours of the group "Ficheros" of
the main window, with the helpers the registers share (../registros.py): the row pictures "CLIENTE" and
"BAJA" of the lists and the legend, the buttons and the title pictures. Every picture is written at its
own size and at twice that size ("@2x"). Needs rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/customers/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from registros import GREEN, OFF_BADGE, S, Pictures  # noqa: E402

# The group "Ficheros": a customer is drawn as a building.
FIC_TOP, FIC_BOTTOM = "#5a9be0", "#2d5fa8"
RETIRED_TOP, RETIRED_BOTTOM = "#c2c8cf", "#838d98"
INK = "#2d5fa8"

PICTURES = Pictures(HERE, {
    "building_card": f'<rect {S} x="2.5" y="4" width="19" height="16" rx="2"/>'
                     f'<path {S} d="M6 16.5 V9.5 L9.5 8 V16.5 M9.5 11 H13 V16.5 M14.5 9.5 H19 M14.5 13 H19 M5 16.5 H13.5"/>',
    "building_plus": f'<path {S} d="M3 21 V7 L9.5 4 V21 M9.5 10 H14 V13 M1.5 21 H14"/><path {S} d="M18.5 13 V21 M14.5 17 H22.5"/>',
    "building_minus": f'<path {S} d="M3 21 V7 L9.5 4 V21 M9.5 10 H14 V13 M1.5 21 H14"/><path {S} d="M14.5 17 H22.5"/>',
    "card_out": f'<rect {S} x="2.5" y="5" width="13" height="14" rx="2"/><path {S} d="M5.5 15.5 V10 L8.5 8.8 V15.5 M8.5 11.5 H12.5 V15.5"/>'
                f'<path {S} d="M15.5 12 H22 M19 9 L22 12 L19 15"/>',
    "card_in": f'<rect {S} x="8.5" y="5" width="13" height="14" rx="2"/><path {S} d="M11.5 15.5 V10 L14.5 8.8 V15.5 M14.5 11.5 H18.5 V15.5"/>'
               f'<path {S} d="M2 12 H8.5 M5.5 9 L8.5 12 L5.5 15"/>',
    "list_pick": f'<path {S} d="M4 6 H14 M4 11 H14 M4 16 H10"/><circle {S} cx="16.5" cy="16" r="3.5"/><path {S} d="M19 18.5 L21.5 21"/>',
}, INK)

# The register's and the card's buttons drawn as in every register, then their own: picture, glyph, colour.
COMMON = ["borrar", "importar", "exportar", "cerrar", "aceptar", "grabar", "cancelar"]
BUTTONS = [
    ("detalle", "building_card", INK), ("nuevo", "building_plus", GREEN), ("baja", "building_minus", INK),
    ("exportar_vcard", "card_out", INK), ("importar_vcard", "card_in", INK),
]

if __name__ == "__main__":
    # The rows of the lists at 16, 32 and 48 pixels: a white building, with a badge when retired.
    for name, top, bottom, badge in (("CLIENTE", FIC_TOP, FIC_BOTTOM, ""),
                                     ("BAJA", RETIRED_TOP, RETIRED_BOTTOM, OFF_BADGE)):
        PICTURES.row(name, top, bottom, "building", badge, sizes=(16, 32, 48))
    PICTURES.common_buttons(COMMON)
    for name, glyph_name, colour in BUTTONS:
        PICTURES.button(name, glyph_name, colour)
    # The card's pictures beside the e-mail address, the web address and the principal customer.
    PICTURES.button("correo", "envelope", INK, 16)
    PICTURES.button("web", "globe", INK, 16)
    PICTURES.button("seleccionar", "list_pick", INK, 16)
    for name, glyph_name in (("titulo_clientes", "building"), ("titulo_ficha", "building_card")):
        PICTURES.title(name, glyph_name, FIC_TOP, FIC_BOTTOM)
