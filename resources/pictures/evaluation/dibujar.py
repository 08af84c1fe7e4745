#!/usr/bin/env python3
"""Draws the pictures of the incidence evaluation windows (the evaluation list and the evaluation of one
incidence) with the helpers the registers share (../registros.py): the list's row picture, the kind
pictures of its legend and rows, the decider rows, the magnifiers beside the origin filter, the buttons
and the title pictures. Every picture is written at its own size and at twice that size ("@2x"). Needs
rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/evaluation/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from registros import (  # noqa: E402
    CLI_BOTTOM, CLI_TOP, DEC_BOTTOM, DEC_TOP, GREEN, INT_BOTTOM, INT_TOP, PRO_BOTTOM, PRO_TOP,
    Pictures, RCA_BOTTOM, RCA_TOP, S,
)

# The ink of the group "Registros de calidad" and the grey of the disabled magnifier.
INK = "#3f6fb0"
GREY = "#9aa3ad"

PICTURES = Pictures(HERE, {
    "scale": f'<path {S} d="M12 3.5 V20.5 M7 20.5 H17 M4.5 7 H19.5"/>'
             f'<path {S} d="M4.5 7 L2 13 C2.8 14.5 6.2 14.5 7 13 Z M19.5 7 L17 13 C17.8 14.5 21.2 14.5 22 13 Z"/>',
    "printer": f'<path {S} d="M7 9 V3.5 H17 V9 M7 17 H4 V9 H20 V17 H17"/><path {S} d="M7 13.5 H17 V20.5 H7 Z"/>',
    "person_plus": f'<circle {S} cx="9.5" cy="8" r="3.8"/><path {S} d="M2.5 20.5 C3.4 16 6.2 14.2 9.5 14.2 '
                   f'C11.5 14.2 13.3 14.9 14.6 16.3"/><path {S} d="M18.5 13.5 V21.5 M14.5 17.5 H22.5"/>',
}, INK)

COMMON = ["aceptar", "grabar", "cancelar", "cerrar", "buscar", "exportar", "borrar"]

if __name__ == "__main__":
    PICTURES.row("ICONO", RCA_TOP, RCA_BOTTOM, "scale")
    # The kinds of an incidence: customer claim, supplier incidence, internal-process incidence.
    PICTURES.row("CLI", CLI_TOP, CLI_BOTTOM, "building")
    PICTURES.row("PRO", PRO_TOP, PRO_BOTTOM, "truck")
    PICTURES.row("INT", INT_TOP, INT_BOTTOM, "gear")
    PICTURES.row("D", DEC_TOP, DEC_BOTTOM, "person")
    PICTURES.common_buttons(COMMON)
    PICTURES.button("imprimir", "printer", INK)
    PICTURES.button("valorar", "scale", INK)
    PICTURES.button("nuevo", "person_plus", GREEN)
    # The magnifier beside the origin filter, and its grey while no kind is chosen.
    PICTURES.button("lupa", "search", INK, 20)
    PICTURES.button("lupa_gris", "search", GREY, 20)
    PICTURES.title("titulo_lista", "scale", RCA_TOP, RCA_BOTTOM)
    PICTURES.title("titulo_incidencia", "clipboard_check", RCA_TOP, RCA_BOTTOM)
