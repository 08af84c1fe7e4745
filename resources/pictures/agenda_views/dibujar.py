#!/usr/bin/env python3
"""Draws the pictures of the agenda's day, week and month views in the style of the other registers
(resources/pictures/registros.py): the buttons, the four marks of the day view's list and its legend, the
pictures of the user list and of the double-click hint, and the title pictures. Every picture is written
at its own size and at twice that size ("@2x"). Needs rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/agenda_views/dibujar.py
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from registros import GREEN, RED, S, Pictures  # noqa: E402

# The colours of the group "Agenda" in the main window.
AGE_TOP, AGE_BOTTOM = "#8fc8f0", "#3f7fc0"
INK = "#2f6db0"

# The agenda core's glyphs (bell, notes, repeat, printer...) and the views' own.
_core = importlib.util.spec_from_file_location("agenda_core_pictures",
                                               os.path.join(HERE, "..", "agenda", "dibujar.py"))
agenda_core = importlib.util.module_from_spec(_core)
_core.loader.exec_module(agenda_core)

GLYPHS = dict(agenda_core.GLYPHS, **{
    "detail": f'<path {S} d="M6 3 H14 L19 8 V21 H6 Z M14 3 V8 H19"/><path {S} d="M9 12 H16 M9 15.5 H14"/>',
    "new": f'<path {S} d="M6 3 H14 L19 8 V21 H6 Z M14 3 V8 H19"/><path {S} d="M12.5 11 V18 M9 14.5 H16"/>',
    "exit": f'<path {S} d="M10 4 H4.5 V20 H10 M9 12 H20.5 M17 8.5 L20.5 12 L17 15.5"/>',
    "voice": f'<rect {S} x="9" y="3" width="6" height="11" rx="3"/><path {S} d="M5.5 11 A6.5 6.5 0 0 0 18.5 11 '
             f'M12 17.5 V21 M8.5 21 H15.5"/>',
    "click": f'<path {S} d="M7 3.5 V16 L10.2 13 L12.6 19 L15 18 L12.6 12.2 H17 Z"/><path {S} d="M3 6 H5 M9 2 V0.5"/>',
})

BUTTONS = [("detalle", "detail", INK), ("nuevo", "new", GREEN), ("borrar", "trash", RED),
           ("imprimir", "printer", INK), ("salir", "exit", RED)]

# The marks of the day view's list and legend, by the key the list gives them, and their tiles.
MARKS = [("PER", "repeat", "#8fc8f0", "#3f7fc0"), ("AVI", "bell", "#f4bf45", "#e08a1e"),
         ("NOT", "notes", "#6fcf97", "#2f8f5b"), ("VOZ", "voice", "#f08f8f", "#c84848")]

TITLES = [("titulo_diaria", "cal_day"), ("titulo_semanal", "cal_week"), ("titulo_mensual", "cal_month")]


def main():
    pictures = Pictures(HERE, GLYPHS, INK)
    for name, glyph_name, colour in BUTTONS:
        pictures.button(name, glyph_name, colour)
    for key, glyph_name, top, bottom in MARKS:
        pictures.row(key, top, bottom, glyph_name, sizes=(16,), folder="marcas")
    pictures.row("usuario", AGE_TOP, AGE_BOTTOM, "person", sizes=(16,))
    pictures.row("doble_clic", AGE_TOP, AGE_BOTTOM, "click", sizes=(16,))
    for name, glyph_name in TITLES:
        pictures.title(name, glyph_name, AGE_TOP, AGE_BOTTOM)


if __name__ == "__main__":
    main()
