#!/usr/bin/env python3
"""Draws the pictures of the agenda core's windows in the style of the other registers
(resources/pictures/registros.py): the 38 category pictures at 48 and 16 pixels, the buttons of the
annotation editor and its dialogs (with the "_on" form of those that tell whether something is set) and
the title pictures. Every picture is written at its own size and at twice that size ("@2x"). Needs
rsvg-convert (Debian package librsvg2-bin).

    python3 resources/pictures/agenda/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from registros import GREEN, RED, S, Pictures  # noqa: E402

# The colours of the group "Agenda" in the main window.
AGE_TOP, AGE_BOTTOM = "#8fc8f0", "#3f7fc0"
INK = "#2f6db0"
LIT = "#e08a1e"

# Six tile colours the categories take in turn.
TILES = [("#8fc8f0", "#3f7fc0"), ("#6fcf97", "#2f8f5b"), ("#f4bf45", "#e08a1e"),
         ("#f08f8f", "#c84848"), ("#c3a3e8", "#7a52b8"), ("#9ad6d0", "#3a958c")]

# The glyphs of the 38 categories, in picture order (1 to 38).
CATEGORY_GLYPHS = [
    "people", "phone", "clipboard_check", "building", "cap", "gear", "sliders", "person", "truck", "flask",
    "briefcase", "envelope", "star", "flag", "bookmark", "book", "shield", "medal", "doc_x", "clipboard",
    "bubbles", "tag", "globe", "plane", "box", "inbox", "pencil", "search", "image", "plug", "refresh",
    "pulse", "bulb", "triangle", "info", "question", "folder", "cal",
]

GLYPHS = {
    "phone": f'<path {S} d="M6.5 3.5 L9.5 3.5 L11 8 L8.8 9.6 C9.8 11.9 12.1 14.2 14.4 15.2 L16 13 L20.5 14.5 V17.5 '
             f'C20.5 19.2 19.2 20.5 17.5 20.5 C10 20 4 14 3.5 6.5 C3.5 4.8 4.8 3.5 6.5 3.5 Z"/>',
    "notes": f'<path {S} d="M6 3 H14 L19 8 V21 H6 Z M14 3 V8 H19"/><path {S} d="M9 12 H16 M9 15.5 H16"/>',
    "bell": f'<path {S} d="M6 16.5 V11 A6 6 0 0 1 18 11 V16.5 L19.5 18 H4.5 Z M10 20.5 H14"/>',
    "repeat": f'<path {S} d="M4 11 V9 A3 3 0 0 1 7 6 H18 M15 3 L18 6 L15 9 M20 13 V15 A3 3 0 0 1 17 18 H6 '
              f'M9 21 L6 18 L9 15"/>',
    "list_cal": f'<path {S} d="M3 5.5 H11 M3 10 H11 M3 14.5 H8"/><rect {S} x="12.5" y="9" width="9" height="11" rx="1.5"/>'
                f'<path {S} d="M12.5 12.5 H21.5"/>',
    "left": f'<path {S} d="M15 5 L8 12 L15 19"/>',
    "right": f'<path {S} d="M9 5 L16 12 L9 19"/>',
    "eraser": f'<path {S} d="M14 4.5 L20 10.5 L11 19.5 H6.5 L3.5 16.5 Z M9 9.5 L15 15.5 M11 19.5 H20.5"/>',
    "printer": f'<path {S} d="M7 9 V3.5 H17 V9 M7 17 H4 V9 H20 V17 H17"/><path {S} d="M7 13.5 H17 V20.5 H7 Z"/>',
    "mic": f'<rect {S} x="9" y="3" width="6" height="11" rx="3"/><path {S} d="M5.5 11 A6.5 6.5 0 0 0 18.5 11 '
           f'M12 17.5 V21 M8.5 21 H15.5"/>',
    "holiday": f'<rect {S} x="3.5" y="5" width="17" height="15.5" rx="2"/><path {S} d="M3.5 9.5 H20.5 M8 3 V6.5 M16 3 V6.5"/>'
               f'<path {S} d="M12 11.5 L13.3 14.2 L16.2 14.5 L14 16.4 L14.7 19.2 L12 17.7 L9.3 19.2 L10 16.4 L7.8 14.5 L10.7 14.2 Z"/>',
}


def draw_categories(pictures):
    """The category pictures "categorias/<n>_48.png" and "categorias/<n>_16.png", n from 1 to 38."""
    os.makedirs(f"{HERE}/categorias", exist_ok=True)
    for number, glyph_name in enumerate(CATEGORY_GLYPHS, start=1):
        top, bottom = TILES[(number - 1) % len(TILES)]
        pictures.row(str(number), top, bottom, glyph_name, sizes=(48, 16), folder="categorias")


# The buttons: picture, glyph, colour. "_on" pictures tell that the annotation has the item.
BUTTONS = [
    ("aceptar", "check", GREEN), ("grabar", "disk", INK), ("borrar", "trash", RED), ("cancelar", "close", RED),
    ("predefinido", "list_cal", INK), ("imprimir", "printer", INK),
    ("periodicidad", "repeat", INK), ("periodicidad_on", "repeat", LIT),
    ("aviso", "bell", INK), ("aviso_on", "bell", LIT),
    ("notas", "notes", INK), ("notas_on", "notes", LIT),
    ("voz", "mic", LIT), ("anterior", "left", INK), ("siguiente", "right", INK), ("limpiar", "eraser", INK),
    ("festivo", "holiday", RED), ("dia", "cal_day", INK), ("semana", "cal_week", INK), ("mes", "cal_month", INK),
]

TITLES = [("titulo_anotacion", "cal_new"), ("titulo_notas", "notes"), ("titulo_aviso", "bell"),
          ("titulo_periodicidad", "repeat"), ("titulo_calendario", "cal_year")]


def main():
    pictures = Pictures(HERE, GLYPHS, INK)
    draw_categories(pictures)
    for name, glyph_name, colour in BUTTONS:
        pictures.button(name, glyph_name, colour)
    for name, glyph_name in TITLES:
        pictures.title(name, glyph_name, AGE_TOP, AGE_BOTTOM)


if __name__ == "__main__":
    main()
