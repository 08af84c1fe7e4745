"""What the picture scripts of the registers share (import it from a script of a folder beside it): the
glyphs of the register commands, the buttons every register draws alike, and the row pictures, button
pictures and title pictures of a register's windows, in the style of the main window's pictures
(shell/dibujar.py, whose helpers it uses). Each picture is written at its own size and at twice that size
("@2x"). Needs rsvg-convert (librsvg2-bin)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "shell"))

from dibujar import S, WHITE, document, glyph, gradient, render  # noqa: E402,F401

RED = "#c84848"
GREEN = "#2f8f5b"

# The colours of the group "Registros de calidad" in the main window, of the incidence kinds (customer,
# supplier, internal) and of the deciders, as every window of the incidence register draws them.
RCA_TOP, RCA_BOTTOM = "#8fb4e8", "#3f6fb0"
CLI_TOP, CLI_BOTTOM = "#f0a0a0", "#c05050"
PRO_TOP, PRO_BOTTOM = "#f2c27a", "#b97a2a"
INT_TOP, INT_BOTTOM = "#9ed6a8", "#3f9a5a"
DEC_TOP, DEC_BOTTOM = "#c7a6e6", "#7a4fb0"

GLYPHS = {
    "vcard_out": f'<rect {S} x="2.5" y="5" width="13" height="14" rx="2"/><circle {S} cx="9" cy="10" r="2"/>'
                 f'<path {S} d="M6 15.5 C6.6 14 7.6 13.5 9 13.5 C10.4 13.5 11.4 14 12 15.5 M15.5 12 H22 M19 9 L22 12 L19 15"/>',
    "vcard_in": f'<rect {S} x="8.5" y="5" width="13" height="14" rx="2"/><circle {S} cx="15" cy="10" r="2"/>'
                f'<path {S} d="M12 15.5 C12.6 14 13.6 13.5 15 13.5 C16.4 13.5 17.4 14 18 15.5 M2 12 H8.5 M5.5 9 L8.5 12 L5.5 15"/>',
    "sheet_out": f'<rect {S} x="2.5" y="4" width="13" height="16" rx="1.5"/><path {S} d="M2.5 9 H15.5 M2.5 14 H15.5 M7.5 4 V20"/>'
                 f'<path {S} d="M15.5 12 H22 M19 9 L22 12 L19 15"/>',
    "sheet_in": f'<rect {S} x="8.5" y="4" width="13" height="16" rx="1.5"/><path {S} d="M8.5 9 H21.5 M8.5 14 H21.5 M13.5 4 V20"/>'
                f'<path {S} d="M2 12 H8.5 M5.5 9 L8.5 12 L5.5 15"/>',
    "close": f'<path {S} d="M6 6 L18 18 M18 6 L6 18"/>',
    "check": f'<path {S} d="M4.5 12.5 L10 18 L19.5 6.5"/>',
    "disk": f'<path {S} d="M4 4 H17 L20 7 V20 H4 Z"/><path {S} d="M8 4 V9 H15 V4 M7.5 20 V14 H16.5 V20"/>',
    "mail": f'<rect {S} x="3" y="5.5" width="18" height="13" rx="2"/><path {S} d="M3.5 6.5 L12 13 L20.5 6.5"/>',
}

# The buttons drawn alike in every register: picture, glyph and colour (None: the ink of the folder).
COMMON_BUTTONS = {
    "aceptar": ("check", GREEN), "cancelar": ("close", RED), "cerrar": ("close", RED), "grabar": ("disk", None),
    "importar": ("sheet_in", GREEN), "exportar": ("sheet_out", GREEN), "borrar": ("trash", RED),
    "buscar": ("search", None),
}

# The badge of a row that has left: a red cross on a white disc in the lower right corner.
OFF_BADGE = (f'<circle cx="18" cy="18" r="5.6" fill="{WHITE}"/>'
             f'<path d="M15.6 15.6 L20.4 20.4 M20.4 15.6 L15.6 20.4" stroke="{RED}" stroke-width="2" '
             f'stroke-linecap="round"/>')


class Pictures:
    """The pictures of one folder, with the register's own glyphs beside the shared ones."""

    def __init__(self, folder, glyphs, ink):
        self.folder = folder
        self.glyphs = dict(GLYPHS, **glyphs)
        self.ink = ink
        os.makedirs(f"{folder}/filas", exist_ok=True)
        os.makedirs(f"{folder}/botones", exist_ok=True)

    def mark(self, name, colour):
        """A glyph of the register, of the shared ones, or of the main window's pictures."""
        return self.glyphs[name].replace("{c}", colour) if name in self.glyphs else glyph(name, colour)

    def row(self, name, top, bottom, glyph_name, badge="", sizes=(16, 32), folder="filas"):
        """A row picture of a list, 16 and 32 pixels unless told: a tile with a white glyph and an optional
        badge, in the folder's "filas" or the subfolder given."""
        os.makedirs(f"{self.folder}/{folder}", exist_ok=True)
        for size in sizes:
            defs = gradient("t", top, bottom)
            body = (f'<g transform="scale({size / 24})"><rect x="0.5" y="0.5" width="23" height="23" rx="5.5" '
                    f'fill="url(#t)"/><g transform="translate(2.4 2.4) scale(0.8)">'
                    f'{self.mark(glyph_name, WHITE)}</g>{badge}</g>')
            render(document(size, size, body, defs), f"{self.folder}/{folder}/{name}_{size}.png", size, size)

    def button(self, name, glyph_name, colour, size=24):
        """A picture of a button: a coloured glyph on a transparent ground."""
        render(document(size, size, f'<g transform="scale({size / 24})">{self.mark(glyph_name, colour)}</g>'),
               f"{self.folder}/botones/{name}.png", size, size)

    def common_buttons(self, names):
        """The buttons of the names, drawn as every register draws them."""
        for name in names:
            glyph_name, colour = COMMON_BUTTONS[name]
            self.button(name, glyph_name, colour or self.ink)

    def title(self, name, glyph_name, top, bottom):
        """The 66 by 60 title picture of a window's title band: a tile of the group's colours."""
        defs = gradient("t", top, bottom)
        body = (f'<rect x="5" y="2" width="56" height="56" rx="13" fill="url(#t)"/>'
                f'<g transform="translate(15 12) scale(1.5)">{self.mark(glyph_name, WHITE)}</g>')
        render(document(66, 60, body, defs), f"{self.folder}/{name}.png", 66, 60)
