#include <shell/paginas_ayuda.h>

#include <foundation/program.h>
#include <rtf/rtf_reader.h>

#include <QTextDocument>

namespace dovra::PaginasAyuda {
namespace {

// The catalogue names a page by its file name alone: anything that could lead out of the folder is no page.
bool esNombreDePagina(const QString& nombre) {
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String("..")) {
        return false;
    }
    for (const QChar character : nombre) {
        if (character == QLatin1Char('/') || character == QLatin1Char('\\') ||
            character.category() == QChar::Other_Control) {
            return false;
        }
    }
    return true;
}

// The text without case and without accents, so that "gestion" finds "Gestión". The tilde of "ñ" is kept:
// in Spanish it makes a letter of its own.
QString plegar(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    QChar base;
    for (const QChar character : decomposed) {
        const bool mark = character.category() == QChar::Mark_NonSpacing;
        const bool enie =
            character.unicode() == 0x0303 && (base == QLatin1Char('n') || base == QLatin1Char('N'));
        if (!mark) {
            base = character;
        }
        if (!mark || enie) {
            folded += character;
        }
    }
    return folded.normalized(QString::NormalizationForm_C).toCaseFolded();
}

} // namespace

bool Leer(const QString& nombre, QTextDocument& document) {
    document.clear();
    if (!esNombreDePagina(nombre)) {
        return false;
    }
    return rtf::readFile(program::dataFile(QStringLiteral("Ayuda/") + nombre), document).ok();
}

QStringList PalabrasBusqueda(const QString& texto) {
    QStringList palabras;
    for (const QString& pieza : texto.split(QLatin1Char(','))) {
        if (const QString palabra = pieza.trimmed(); !palabra.isEmpty()) {
            palabras << palabra;
        }
    }
    return palabras;
}

bool ContienePalabras(const QString& texto, const QStringList& palabras) {
    if (palabras.isEmpty()) {
        return false;
    }
    const QString pagina = plegar(texto);
    for (const QString& palabra : palabras) {
        if (!pagina.contains(plegar(palabra))) {
            return false;
        }
    }
    return true;
}

bool PaginaContienePalabras(const QString& strPagina, const QStringList& palabras) {
    QTextDocument pagina;
    return Leer(strPagina, pagina) && ContienePalabras(pagina.toPlainText(), palabras);
}

} // namespace dovra::PaginasAyuda
