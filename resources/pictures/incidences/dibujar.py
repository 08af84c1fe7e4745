#!/usr/bin/env python3
"""Draws the pictures of the incidence-register windows (the class list and card, the decider picker,
the incidence import and its row editor, the incidence entry window) with the helpers the registers share (../registros.py): the row
pictures of the lists and their legends, the buttons and the title pictures.

    python3 resources/pictures/incidences/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from registros import GREEN, RED, S, Pictures  # noqa: E402

# The colours of the group "Ficheros" (the classes) and of the group "Incidencias" in the main window.
FIC_TOP, FIC_BOTTOM = "#e0a85f", "#a8662a"
INC_TOP, INC_BOTTOM = "#e98a8a", "#b04545"
GREY_TOP, GREY_BOTTOM = "#b8c2cc", "#7d8894"
OK_TOP, OK_BOTTOM = "#74c894", "#2f8f5b"
WARN_TOP, WARN_BOTTOM = "#f0c75e", "#b8862a"
INK = "#a8662a"

PICTURES = Pictures(HERE, {
    "tag_plus": f'<path {S} d="M3.5 4 H11.5 L18 10.5 M3.5 4 V11.5 L12 20"/>'
                f'<path {S} d="M18.5 14 V22 M14.5 18 H22.5"/>',
    "card": f'<rect {S} x="3" y="4" width="18" height="16" rx="2"/><path {S} d="M6.5 9 H17.5 M6.5 12.5 H17.5 M6.5 16 H13"/>',
    "gavel": f'<path {S} d="M5 10 L11 4 M8 13 L14 7 M6.5 11.5 L12.5 5.5 M10 10 L19.5 19.5"/><path {S} d="M3.5 21 H12"/>',
    "question": f'<path {S} d="M8.5 8.5 C8.5 6 10 4.5 12 4.5 C14 4.5 15.5 6 15.5 8 C15.5 11 12 11 12 14.5"/>'
                f'<path {S} d="M12 18.5 V19"/>',
    "cross": f'<path {S} d="M6.5 6.5 L17.5 17.5 M17.5 6.5 L6.5 17.5"/>',
    "bang": f'<path {S} d="M12 4.5 V14"/><path {S} d="M12 18.5 V19"/>',
    "star_new": f'<path {S} d="M12 3 L14.7 8.8 L21 9.5 L16.3 13.8 L17.6 20.1 L12 16.9 L6.4 20.1 L7.7 13.8 L3 9.5 L9.3 8.8 Z"/>',
    "pencil_row": f'<path {S} d="M15.5 4.5 L19.5 8.5 L9 19 L4 20 L5 15 Z M13.5 6.5 L17.5 10.5"/>',
    "sheet_blank": f'<rect {S} x="4.5" y="3" width="15" height="18" rx="1.5"/><path {S} d="M4.5 8 H19.5 M4.5 13 H19.5 M9.5 3 V21"/>',
    "printer": f'<path {S} d="M6.5 9.5 V3.5 H17.5 V9.5 M6.5 17.5 H3.5 V9.5 H20.5 V17.5 H17.5"/>'
               f'<path {S} d="M6.5 14 H17.5 V21 H6.5 Z M9 17.5 H15"/>',
    "magnifier_list": f'<path {S} d="M3 5 H10 M3 9 H8 M3 13 H7"/><circle {S} cx="14.5" cy="12.5" r="4.5"/>'
                      f'<path {S} d="M17.8 15.8 L21.5 19.5"/>',
    "gavel_plus": f'<path {S} d="M4 9 L9 4 M6.5 11.5 L11.5 6.5 M5.25 10.25 L10.25 5.25 M8.5 8.5 L14 14"/>'
                  f'<path {S} d="M18 13 V22 M13.5 17.5 H22.5"/>',
    "gavel_minus": f'<path {S} d="M4 9 L9 4 M6.5 11.5 L11.5 6.5 M5.25 10.25 L10.25 5.25 M8.5 8.5 L14 14"/>'
                   f'<path {S} d="M13.5 17.5 H22.5"/>',
    "sheet_blank": f'<rect {S} x="4.5" y="3" width="15" height="18" rx="1.5"/><path {S} d="M4.5 8 H19.5 M4.5 13 H19.5 M9.5 3 V21"/>',
}, INK)

# The buttons of the windows of their own: picture, glyph, colour; the others are drawn as every register
# draws them.
BUTTONS = [
    ("detalle", "card", INK), ("nuevo", "tag_plus", GREEN), ("editar", "pencil_row", INK),
    ("libro", "sheet_blank", GREEN),
    # The magnifier of a choice that cannot be opened (an incidence without a kind has no origin).
    ("buscar_gris", "search", GREY_BOTTOM),
    ("imprimir", "printer", INK), ("decisor_mas", "gavel_plus", GREEN), ("decisor_menos", "gavel_minus", RED),
]
COMMON = ["borrar", "importar", "exportar", "cerrar", "aceptar", "grabar", "cancelar", "buscar"]

if __name__ == "__main__":
    PICTURES.row("ICONO", FIC_TOP, FIC_BOTTOM, "tag")
    PICTURES.row("DECISOR", INC_TOP, INC_BOTTOM, "gavel")
    # The kinds of an imported incidence, and a row without a kind.
    PICTURES.row("CLI", INC_TOP, INC_BOTTOM, "building")
    PICTURES.row("PRO", INC_TOP, INC_BOTTOM, "truck")
    PICTURES.row("INT", INC_TOP, INC_BOTTOM, "gear")
    PICTURES.row("DES", GREY_TOP, GREY_BOTTOM, "question")
    # The statuses of an imported cell: wrong, not valued, not required, correct.
    PICTURES.row("ERR", "#e07070", RED, "cross")
    PICTURES.row("NVA", WARN_TOP, WARN_BOTTOM, "bang")
    PICTURES.row("NER", GREY_TOP, GREY_BOTTOM, "star_new")
    PICTURES.row("COR", OK_TOP, OK_BOTTOM, "check")
    for name, glyph_name, colour in BUTTONS:
        PICTURES.button(name, glyph_name, colour)
    PICTURES.common_buttons(COMMON)
    for name, glyph_name, top, bottom in (("titulo_clases", "tag", FIC_TOP, FIC_BOTTOM),
                                          ("titulo_ficha", "card", FIC_TOP, FIC_BOTTOM),
                                          ("titulo_importar", "import", INC_TOP, INC_BOTTOM),
                                          ("titulo_editor", "pencil_row", INC_TOP, INC_BOTTOM)):
        PICTURES.title(name, glyph_name, top, bottom)
    # The entry window: the title picture of each kind and the magnifier beside the detector and the origin.
    for kind, glyph_name in (("CLI", "building"), ("PRO", "truck"), ("INT", "gear")):
        PICTURES.title(f"titulo_alta_{kind}", glyph_name, INC_TOP, INC_BOTTOM)
    PICTURES.button("listado", "magnifier_list", INK, 20)
