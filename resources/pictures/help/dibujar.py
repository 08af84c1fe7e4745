#!/usr/bin/env python3
"""Draws the pictures of the help viewer, the about box, the application settings and the toolbar
customisation, in the style of the main window's pictures (resources/pictures/shell/dibujar.py, whose
glyphs and helpers it uses). Every picture is written at its own size and at twice that size ("@2x").
Needs rsvg-convert (Debian package librsvg2-bin) and the Liberation fonts.

    python3 resources/pictures/help/dibujar.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))

from dibujar import FONT, NAVY, WHITE, S, F, document, glyph, gradient, render, tile  # noqa: E402

TEAL, BLUE = "#45c7a8", "#2b86c4"
HELP_TOP, HELP_BOTTOM = "#4c9de0", "#24609f"
INK = "#2f6db0"
GREY_TEXT = "#52657a"

# Glyphs of these windows, on the same 24-unit grid as the main window's.
GLYPHS = {
    "toolbar": f'<rect {S} x="2.5" y="5" width="19" height="14" rx="2"/><path {S} d="M2.5 10 H21.5"/>'
               f'<rect {F} x="5" y="6.8" width="2.4" height="1.6" rx="0.5"/><rect {F} x="9" y="6.8" width="2.4" '
               f'height="1.6" rx="0.5"/><rect {F} x="13" y="6.8" width="2.4" height="1.6" rx="0.5"/>',
    "add": f'<path {S} d="M3.5 12 H15.5 M11 7.5 L15.5 12 L11 16.5"/><path {S} d="M19.5 5 V19"/>',
    "remove": f'<path {S} d="M20.5 12 H8.5 M13 7.5 L8.5 12 L13 16.5"/><path {S} d="M4.5 5 V19"/>',
    "separator": f'<path {S} d="M12 3.5 V20.5"/><path {S} d="M4 9 V15 M20 9 V15"/>',
    "up": f'<path {S} d="M12 20 V5 M6 11 L12 5 L18 11"/>',
    "down": f'<path {S} d="M12 4 V19 M6 13 L12 19 L18 13"/>',
    "disk": f'<path {S} d="M4 4 H17 L20 7 V20 H4 Z"/><path {S} d="M8 4 V9 H15 V4 M7.5 20 V14 H16.5 V20"/>',
    "list": f'<path {S} d="M9 6.5 H20 M9 12 H20 M9 17.5 H20"/><circle {F} cx="4.8" cy="6.5" r="1.4"/>'
            f'<circle {F} cx="4.8" cy="12" r="1.4"/><circle {F} cx="4.8" cy="17.5" r="1.4"/>',
    "page": f'<path {S} d="M6 3 H14 L19 8 V21 H6 Z M14 3 V8 H19"/><path {S} d="M9 12.5 H16 M9 16 H16"/>',
    "hide": f'<path {S} d="M14.5 6 L8.5 12 L14.5 18"/>',
    "show": f'<path {S} d="M9.5 6 L15.5 12 L9.5 18"/>',
}


def mark(name, colour):
    """A glyph of these windows, or of the main window's pictures."""
    return GLYPHS[name].replace("{c}", colour) if name in GLYPHS else glyph(name, colour)


def title_picture(name, glyph_name):
    """The 66 by 60 title picture of a window's title band: a tile with a white glyph."""
    defs = gradient("t", TEAL, BLUE)
    body = (f'<rect x="5" y="2" width="56" height="56" rx="13" fill="url(#t)"/>'
            f'<g transform="translate(15 12) scale(1.5)">{mark(glyph_name, WHITE)}</g>')
    render(document(66, 60, body, defs), f"{HERE}/{name}.png", 66, 60)


def button_picture(name, glyph_name, colour, size=32):
    """A picture of a button: a coloured glyph on a transparent ground."""
    scale = size / 24
    render(document(size, size, f'<g transform="scale({scale})">{mark(glyph_name, colour)}</g>'),
           f"{HERE}/{name}.png", size, size)


def draw_titles():
    title_picture("titulo_ayuda", "question")
    title_picture("titulo_barras", "toolbar")
    title_picture("titulo_configuracion", "sliders")


def draw_viewer():
    # The two tabs in three looks each: normal, under the mouse and pressed.
    width, height = 81, 22
    tabs = {"TEM": ("Contenido", "book"), "BUS": ("Búsqueda", "search")}
    looks = {
        "": ("#eef2f6", "#d3dce6", GREY_TEXT, "normal"),
        "_UP": ("#dde9f7", "#9fc0e6", INK, "normal"),
        "_PU": (WHITE, INK, NAVY, "bold"),
    }
    for key, (caption, glyph_name) in tabs.items():
        for suffix, (fill, stroke, colour, weight) in looks.items():
            body = (f'<rect x="0.5" y="0.5" width="{width - 1}" height="{height - 1}" rx="5" fill="{fill}" '
                    f'stroke="{stroke}"/>'
                    f'<g transform="translate(6 4) scale(0.58)">{mark(glyph_name, colour)}</g>'
                    f'<text x="23" y="15" font-family="{FONT}" font-size="11" font-weight="{weight}" '
                    f'fill="{colour}">{caption}</text>')
            render(document(width, height, body), f"{HERE}/visor/{key}{suffix}.png", width, height)
    # Hiding and showing the side panel.
    for key, glyph_name in (("OCU", "hide"), ("MOS", "show")):
        body = (f'<circle cx="10" cy="10" r="9.2" fill="{WHITE}" stroke="#c7d2de"/>'
                f'<g transform="translate(2.5 2.5) scale(0.625)">{mark(glyph_name, INK)}</g>')
        render(document(20, 20, body), f"{HERE}/visor/{key}.png", 20, 20)
    # The contents tree: a module, a topic with sub-topics and a topic.
    defs = gradient("t", HELP_TOP, HELP_BOTTOM)
    render(document(16, 16, tile(16, HELP_TOP, HELP_BOTTOM, "folder"), defs), f"{HERE}/visor/MOD.png", 16, 16)
    render(document(16, 16, f'<g transform="scale({16 / 24})">{mark("book", INK)}</g>'),
           f"{HERE}/visor/PRI.png", 16, 16)
    render(document(16, 16, f'<g transform="scale({16 / 24})">{mark("page", GREY_TEXT)}</g>'),
           f"{HERE}/visor/FUN.png", 16, 16)
    body = f'<g transform="scale({22 / 24})">{tile(24, HELP_TOP, HELP_BOTTOM, "search")}</g>'
    render(document(22, 22, body, defs), f"{HERE}/visor/buscar.png", 22, 22)


def draw_toolbar_customisation():
    for name, glyph_name in (("agregar", "add"), ("quitar", "remove"), ("separador", "separator"),
                             ("subir", "up"), ("bajar", "down")):
        button_picture(f"barras/{name}", glyph_name, INK, 24)
    button_picture("barras/grabar", "disk", INK)
    button_picture("barras/disponibles", "list", GREY_TEXT, 16)
    button_picture("barras/seleccionadas", "toolbar", GREY_TEXT, 16)


def draw_about():
    width, height = 538, 296
    defs = (gradient("g", "#13233a", "#1d4a73") + gradient("t", TEAL, BLUE))
    rings = "".join(f'<circle cx="470" cy="250" r="{r}" fill="none" stroke="#ffffff" stroke-opacity="0.06" '
                    f'stroke-width="24"/>' for r in (60, 110, 160))
    body = (f'<rect width="{width}" height="{height}" fill="url(#g)"/>{rings}'
            f'<rect x="24" y="28" width="84" height="84" rx="20" fill="url(#t)"/>'
            f'<path d="M44 70 L60 86 L89 55" fill="none" stroke="#ffffff" stroke-width="11" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<text x="126" y="86" font-family="{FONT}" font-size="58" font-weight="bold" fill="{WHITE}">Dovra</text>'
            f'<text x="129" y="111" font-family="{FONT}" font-size="17" fill="#a9d8ec">Gestión de la calidad</text>'
            f'<rect x="16" y="140" width="506" height="1.2" fill="#ffffff" fill-opacity="0.28"/>'
            # A light panel under the window's labels, which write in black.
            f'<rect x="8" y="152" width="262" height="90" rx="8" fill="#eef3f8" fill-opacity="0.94"/>'
            f'<text x="522" y="280" text-anchor="end" font-family="{FONT}" font-size="11.5" fill="#c8d6e4">'
            f'Incidencias · No conformidades · Acciones correctivas · Sugerencias</text>')
    render(document(width, height, body, defs), f"{HERE}/acerca.png", width, height)


if __name__ == "__main__":
    draw_titles()
    draw_viewer()
    draw_toolbar_customisation()
    draw_about()
