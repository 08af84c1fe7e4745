#!/usr/bin/env python3
"""Draws the pictures of the audit non-conformity entry with the helpers the registers share
(../registros.py): the window's icon, its buttons and its title picture. Every picture is written at its
own size and at twice that size ("@2x"). Needs rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/audit_nonconformities/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from registros import Pictures, RCA_BOTTOM, RCA_TOP, S  # noqa: E402

# The ink of the group "Registros de calidad" in the main window.
INK = "#3f6fb0"

PICTURES = Pictures(HERE, {
    # A clipboard whose sheet carries a cross: a finding of an audit.
    "audit": f'<rect {S} x="5" y="4.5" width="14" height="16.5" rx="2"/><path {S} d="M9 4.5 V3 H15 V4.5"/>'
             f'<path {S} d="M9.5 10.5 L14.5 15.5 M14.5 10.5 L9.5 15.5"/>',
    "printer": f'<path {S} d="M7 9 V3.5 H17 V9 M7 17 H4 V9 H20 V17 H17"/><path {S} d="M7 13.5 H17 V20.5 H7 Z"/>',
}, INK)

COMMON = ["aceptar", "grabar", "cancelar", "importar", "exportar"]

if __name__ == "__main__":
    PICTURES.row("ICONO", RCA_TOP, RCA_BOTTOM, "audit")
    PICTURES.common_buttons(COMMON)
    PICTURES.button("imprimir", "printer", INK)
    PICTURES.title("titulo_alta", "audit", RCA_TOP, RCA_BOTTOM)
