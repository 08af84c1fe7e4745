#!/usr/bin/env python3
"""Draws the pictures of the non-conformity list with the helpers the registers share (../registros.py):
the row picture of a non-conformity, the kind pictures of its legend, rows and report (customer claim,
supplier incidence, internal-process incidence, audit), the buttons and the title picture. Every picture is
written at its own size and at twice that size ("@2x"). Needs rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/nonconformities/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from registros import (  # noqa: E402
    CLI_BOTTOM, CLI_TOP, INT_BOTTOM, INT_TOP, PRO_BOTTOM, PRO_TOP, Pictures, S,
)

# The colours of a non-conformity and of an audit row (the kinds come from registros).
NOC_TOP, NOC_BOTTOM = "#f0b27a", "#c0562f"
AUD_TOP, AUD_BOTTOM = "#a9c4ec", "#4a6fb0"
INK = "#3f6fb0"

PICTURES = Pictures(HERE, {
    "printer": f'<path {S} d="M7 9 V3.5 H17 V9 M7 17 H4 V9 H20 V17 H17"/><path {S} d="M7 13.5 H17 V20.5 H7 Z"/>',
    # A wrench over a sheet: the corrective action.
    "action": f'<path {S} d="M5 3.5 H14 L18 7.5 V20.5 H5 Z"/>'
              f'<path {S} d="M9 15.5 L14.5 10 M13.5 8.5 C14.5 7.3 16.5 7.3 17.3 8.3 L15.6 10 L16.4 10.8 '
              f'L18.1 9.1 C19 10 19 11.9 17.8 12.8 C16.9 13.5 15.8 13.5 15 13.1 L10.5 17.6"/>',
}, INK)

COMMON = ["cerrar", "buscar", "exportar"]

if __name__ == "__main__":
    PICTURES.row("ICONO", NOC_TOP, NOC_BOTTOM, "doc_x")
    # The kinds: customer claim, supplier incidence, internal-process incidence, audit non-conformity.
    PICTURES.row("CLI", CLI_TOP, CLI_BOTTOM, "building")
    PICTURES.row("PRO", PRO_TOP, PRO_BOTTOM, "truck")
    PICTURES.row("INT", INT_TOP, INT_BOTTOM, "gear")
    PICTURES.row("AUD", AUD_TOP, AUD_BOTTOM, "clipboard")
    PICTURES.common_buttons(COMMON)
    PICTURES.button("imprimir", "printer", INK)
    PICTURES.button("accion", "action", INK)
    PICTURES.title("titulo_lista", "doc_x", NOC_TOP, NOC_BOTTOM)
