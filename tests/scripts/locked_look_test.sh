#!/usr/bin/env bash
# The check of hand-painted backgrounds on small sources: each case a line of C++ and whether the check
# refuses it, in a window's file or in the locked look's home.
set -uo pipefail
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/foundation" "$work/src/access"

failures=0
expect() { # expect refused|accepted file line
    local outcome=$1 file=$2 line=$3
    printf '%s\n' "$line" >"$work/$file"
    if (cd "$work" && "$check" "$file" >/dev/null 2>&1); then got=accepted; else got=refused; fi
    if [ "$got" != "$outcome" ]; then
        echo "expected $outcome, got $got: $file: $line" >&2
        failures=$((failures + 1))
    fi
}

window=src/access/ventana.cpp
home=src/foundation/field_helpers.cpp
expect refused $window 'const QColor gris(233, 236, 239);'
expect refused $window 'const QColor gris(0xe9, 0xec, 0xef);'
expect accepted $home 'paintBackground(control, QColor(233, 236, 239));'
expect refused $window 'paleta.setColor(QPalette::Base, color);'
expect refused $window 'paleta.setColor(QPalette::Disabled, QPalette::Button, color);'
expect refused $window 'paleta.setBrush(QPalette::Base, Qt::red);'
expect accepted $home 'palette.setColor(QPalette::Base, colour);'
expect accepted $window 'paleta.setColor(QPalette::Highlight, paleta.color(QPalette::Base));'
expect accepted $window 'gris.setColor(QPalette::Window, QColor(0xf8, 0xf8, 0xf8));'
# Any grey near a painted background, whatever its shade and notation.
for grey in 'QColor(224, 224, 224)' 'QColor(0xd0, 0xd0, 0xd4)' 'QColor(QStringLiteral("#c0c0c0"))' \
    'QColor(0xe0e0e0)' 'Qt::lightGray' 'QColor(QStringLiteral("silver"))'; do
    expect refused $window "paintLocked(*a, true); paintBackground(*b, $grey);"
done
expect accepted $window 'paintBackground(*b, QColor(255, 255, 192));'
expect refused $window 'caja->setStyleSheet("QLineEdit:disabled { background: #ddd; }");'
expect refused $window 'caja->setStyleSheet("QComboBox { background-color: rgb(224, 224, 224); }");'
expect accepted $window 'menu->setStyleSheet("QMenu { background-color: rgb(252, 252, 246); }");'
expect accepted $window 'lista.setStyleSheet("QLineEdit { background-color: white; }");'
expect accepted $window 'addLine(window, name, 525, width, QColor(0x80, 0x80, 0x80));'

exit $((failures > 0))
