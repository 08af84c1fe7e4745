#!/usr/bin/env python3
"""Draws the pictures of the suggestion windows, with the helpers the registers share (../registros.py):
the list's row and state pictures with the legend, the buttons and the title pictures. Every picture is
written at its own size and at twice that size ("@2x"). Needs rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/suggestions/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from registros import S, Pictures  # noqa: E402

# The colours of the group "Sugerencias" in the main window, and of the two states.
SUG_TOP, SUG_BOTTOM = "#f4bf45", "#e08a1e"
ANSWERED_TOP, ANSWERED_BOTTOM = "#6fcf97", "#2f8f5b"
DELIVERED_TOP, DELIVERED_BOTTOM = "#7fb7e0", "#3f78a8"
INK = "#2f6db0"

PICTURES = Pictures(HERE, {
    "printer": f'<path {S} d="M7 9 V3.5 H17 V9 M7 17 H4 V9 H20 V17 H17"/><path {S} d="M7 13.5 H17 V20.5 H7 Z"/>',
    "list_person": f'<path {S} d="M3 5.5 H12 M3 10 H12 M3 14.5 H9"/><circle {S} cx="17" cy="10" r="3"/>'
                   f'<path {S} d="M12 20 C12.6 16.8 14.6 15.5 17 15.5 C19.4 15.5 21.4 16.8 22 20"/>',
    "bubble_pencil": f'<path {S} d="M3.5 4.5 H17 V13 H9 L5 16.5 V13 H3.5 Z"/><path {S} d="M14 20.5 L21 13.5 L22.5 15 L15.5 22 H14 Z"/>',
    "envelope_check": f'<rect {S} x="2.5" y="5.5" width="15" height="11" rx="1.5"/><path {S} d="M3 6.5 L10 12 L17 6.5"/>'
                      f'<path {S} d="M14 18.5 L16.5 21 L21.5 15"/>',
}, INK)

# The buttons of the three windows drawn as in every register, then their own: picture, glyph, colour.
COMMON = ["aceptar", "grabar", "importar", "exportar", "cancelar", "buscar", "cerrar"]
BUTTONS = [("imprimir", "printer", INK), ("detalle", "bubble_pencil", INK)]

if __name__ == "__main__":
    PICTURES.row("ICONO", SUG_TOP, SUG_BOTTOM, "bulb")
    PICTURES.row("CONTESTADA", ANSWERED_TOP, ANSWERED_BOTTOM, "bubbles")
    PICTURES.row("ENTREGADO", DELIVERED_TOP, DELIVERED_BOTTOM, "envelope_check")
    PICTURES.common_buttons(COMMON)
    for name, glyph_name, colour in BUTTONS:
        PICTURES.button(name, glyph_name, colour)
    # The picture beside the author lists that opens the employee picker.
    PICTURES.button("listado", "list_person", INK, 20)
    for name, glyph_name in (("titulo_alta", "bulb"), ("titulo_seguimiento", "bubbles"),
                             ("titulo_contestar", "bubble_pencil")):
        PICTURES.title(name, glyph_name, SUG_TOP, SUG_BOTTOM)
