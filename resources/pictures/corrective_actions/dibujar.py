#!/usr/bin/env python3
"""Draws the pictures of the corrective-action editor and its realisation card with the helpers the
registers share (../registros.py): the tab pictures ("NOC" the non-conformity, "ACC" its corrective
actions), the kinds of an incidence, the decider and realisation rows, the buttons and the title pictures.
Every picture is written at its own size and at twice that size ("@2x"). Needs rsvg-convert (Debian
package librsvg2-bin).

    python3 resources/pictures/corrective_actions/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from registros import (  # noqa: E402
    CLI_BOTTOM, CLI_TOP, DEC_BOTTOM, DEC_TOP, GREEN, INT_BOTTOM, INT_TOP, PRO_BOTTOM, PRO_TOP,
    Pictures, RCA_BOTTOM, RCA_TOP, S,
)

# The colours of a non-conformity and of a realisation (the kinds and deciders come from registros).
NOC_TOP, NOC_BOTTOM = "#f3d27a", "#c7912a"
REA_TOP, REA_BOTTOM = "#9fd3e0", "#3a8aa0"
INK = "#3f6fb0"

PICTURES = Pictures(HERE, {
    # A warning triangle: the non-conformity.
    "warning": '<path fill="none" stroke="{c}" stroke-width="1.8" stroke-linejoin="round" '
               'd="M12 3 L21.5 20 H2.5 Z"/><path fill="none" stroke="{c}" stroke-width="1.8" '
               'stroke-linecap="round" d="M12 9.5 V14.5 M12 17 V17.2"/>',
    # A wrench: the corrective action.
    "wrench": '<path fill="none" stroke="{c}" stroke-width="1.8" stroke-linejoin="round" '
              'd="M14.5 3.5 A5 5 0 0 0 10.2 10.4 L3.5 17.1 L6.9 20.5 L13.6 13.8 A5 5 0 0 0 20.5 9.5 '
              'L17.3 12.2 L13.8 10.2 L14.5 6.5 Z"/>',
    # A ticked list: the realisation.
    "ticked": '<path fill="none" stroke="{c}" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round" '
              'd="M3.5 7 L5.5 9 L9 5 M3.5 15 L5.5 17 L9 13 M12 7.5 H20.5 M12 15.5 H20.5"/>',
    "printer": f'<path {S} d="M7 9 V3.5 H17 V9 M7 17 H4 V9 H20 V17 H17"/><path {S} d="M7 13.5 H17 V20.5 H7 Z"/>',
    "person_plus": f'<circle {S} cx="9.5" cy="8" r="3.8"/><path {S} d="M2.5 20.5 C3.4 16 6.2 14.2 9.5 14.2 '
                   f'C11.5 14.2 13.3 14.9 14.6 16.3"/><path {S} d="M18.5 13.5 V21.5 M14.5 17.5 H22.5"/>',
    "plus_page": f'<path {S} d="M5 3.5 H14 L18 7.5 V20.5 H5 Z"/><path {S} d="M11.5 10 V17 M8 13.5 H15"/>',
    "plus_tick": f'<path {S} d="M3.5 7 L5.5 9 L9 5 M12 7.5 H20.5"/><path {S} d="M16 12.5 V21.5 M11.5 17 H20.5"/>',
    "left": f'<path {S} d="M15 4.5 L7.5 12 L15 19.5"/>',
    "right": f'<path {S} d="M9 4.5 L16.5 12 L9 19.5"/>',
}, INK)

COMMON = ["aceptar", "grabar", "cancelar", "borrar"]

if __name__ == "__main__":
    PICTURES.row("NOC", NOC_TOP, NOC_BOTTOM, "warning")
    PICTURES.row("ACC", RCA_TOP, RCA_BOTTOM, "wrench")
    # The kinds of an incidence: customer claim, supplier incidence, internal-process incidence.
    PICTURES.row("CLI", CLI_TOP, CLI_BOTTOM, "building")
    PICTURES.row("PRO", PRO_TOP, PRO_BOTTOM, "truck")
    PICTURES.row("INT", INT_TOP, INT_BOTTOM, "gear")
    PICTURES.row("D", DEC_TOP, DEC_BOTTOM, "person")
    PICTURES.row("R", REA_TOP, REA_BOTTOM, "ticked")
    PICTURES.common_buttons(COMMON)
    PICTURES.button("imprimir", "printer", INK)
    PICTURES.button("nuevo_decisor", "person_plus", GREEN)
    PICTURES.button("nueva_accion", "plus_page", GREEN)
    PICTURES.button("nueva_realizacion", "plus_tick", GREEN)
    PICTURES.button("anterior", "left", INK)
    PICTURES.button("siguiente", "right", INK)
    # The magnifier beside the card's person lists.
    PICTURES.button("lupa", "search", INK, 20)
    PICTURES.title("titulo_accion", "wrench", RCA_TOP, RCA_BOTTOM)
    PICTURES.title("titulo_realizacion", "ticked", RCA_TOP, RCA_BOTTOM)
