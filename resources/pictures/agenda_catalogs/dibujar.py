#!/usr/bin/env python3
"""Draws the pictures of the agenda's catalogues and annotation search in the style of the other registers
(resources/pictures/registros.py): the buttons, the title pictures, the one picture every annotation state
shows ("filas/ICONO" at 16 and 48 pixels) and the four marks of the search's list and report
("marcas/PER", "AVI", "NOT", "VOZ"). Every picture is written at its own size and at twice that size
("@2x"). Needs rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/agenda_catalogs/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from registros import GREEN, RED, S, Pictures  # noqa: E402

# The colours of the group "Agenda" in the main window.
AGE_TOP, AGE_BOTTOM = "#8fc8f0", "#3f7fc0"
INK = "#2f6db0"

GLYPHS = {
    "plus": f'<path {S} d="M12 4.5 V19.5 M4.5 12 H19.5"/>',
    "detail": f'<path {S} d="M6 3 H14 L19 8 V21 H6 Z M14 3 V8 H19"/><circle {S} cx="11.5" cy="14" r="3"/>'
              f'<path {S} d="M13.6 16.1 L16 18.5"/>',
    "printer": f'<path {S} d="M7 9 V3.5 H17 V9 M7 17 H4 V9 H20 V17 H17"/><path {S} d="M7 13.5 H17 V20.5 H7 Z"/>',
    "exit": f'<path {S} d="M10 4 H5 V20 H10 M14 8 L18 12 L14 16 M18 12 H9"/>',
    "repeat": f'<path {S} d="M4 11 V9 A3 3 0 0 1 7 6 H18 M15 3 L18 6 L15 9 M20 13 V15 A3 3 0 0 1 17 18 H6 '
              f'M9 21 L6 18 L9 15"/>',
    "bell": f'<path {S} d="M6 16.5 V11 A6 6 0 0 1 18 11 V16.5 L19.5 18 H4.5 Z M10 20.5 H14"/>',
    "notes": f'<path {S} d="M6 3 H14 L19 8 V21 H6 Z M14 3 V8 H19"/><path {S} d="M9 12 H16 M9 15.5 H16"/>',
    "mic": f'<rect {S} x="9" y="3" width="6" height="11" rx="3"/><path {S} d="M5.5 11 A6.5 6.5 0 0 0 18.5 11 '
           f'M12 17.5 V21 M8.5 21 H15.5"/>',
    "state": f'<circle {S} cx="12" cy="12" r="8"/><path {S} d="M8 12.5 L11 15.5 L16.5 9"/>',
    "pictures": f'<rect {S} x="3" y="3" width="8" height="8" rx="1.5"/><rect {S} x="13" y="3" width="8" height="8" rx="1.5"/>'
                f'<rect {S} x="3" y="13" width="8" height="8" rx="1.5"/><rect {S} x="13" y="13" width="8" height="8" rx="1.5"/>',
}

BUTTONS = [("nuevo", "plus", GREEN), ("detalle", "detail", INK), ("imprimir", "printer", INK),
           ("salir", "exit", RED)]

TITLES = [("titulo_categorias", "tag"), ("titulo_estados", "flag"), ("titulo_iconos", "pictures"),
          ("titulo_predefinidas", "bookmark"), ("titulo_detalle_predefinida", "notes"),
          ("titulo_busqueda", "cal_search")]

# The marks: periodic, with an alert, with notes, with a voice note.
MARKS = [("PER", "repeat", "#c3a3e8", "#7a52b8"), ("AVI", "bell", "#f4bf45", "#e08a1e"),
         ("NOT", "notes", "#6fcf97", "#2f8f5b"), ("VOZ", "mic", "#f08f8f", "#c84848")]


def main():
    pictures = Pictures(HERE, GLYPHS, INK)
    pictures.common_buttons(["aceptar", "cancelar", "grabar", "borrar", "buscar"])
    for name, glyph_name, colour in BUTTONS:
        pictures.button(name, glyph_name, colour)
    for name, glyph_name in TITLES:
        pictures.title(name, glyph_name, AGE_TOP, AGE_BOTTOM)
    pictures.row("ICONO", AGE_TOP, AGE_BOTTOM, "state", sizes=(16, 48))
    for name, glyph_name, top, bottom in MARKS:
        pictures.row(name, top, bottom, glyph_name, sizes=(16,), folder="marcas")


if __name__ == "__main__":
    main()
