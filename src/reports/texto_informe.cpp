#include <reports/texto_informe.h>

#include <cmath>
#include <utility>

namespace dovra::reports {

namespace {
const QString kSalto = QStringLiteral("\r\n");
}

int Redondear(double valor) {
    // nearbyint follows the default rounding mode, round-to-nearest-even.
    return static_cast<int>(std::nearbyint(valor));
}

QString QuitarSaltosFinales(const QVariant& valor) {
    QString texto = valor.toString();
    for (;;) {
        qsizetype fin = texto.size();
        while (fin > 0 && texto.at(fin - 1) == QLatin1Char(' ')) {
            --fin;
        }
        texto.truncate(fin);
        if (!texto.endsWith(kSalto)) {
            return texto;
        }
        texto.chop(kSalto.size());
    }
}

QString QuitarSaltosLinea(QString texto) {
    // Removing a pair can join a carriage return before it to a line feed after it ("\r\r\n\n"), which
    // makes a new pair: each line feed that meets a carriage return left over takes it away, in one pass.
    qsizetype fin = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\n') && fin > 0 && texto.at(fin - 1) == QLatin1Char('\r')) {
            --fin;
        } else {
            texto[fin++] = c;
        }
    }
    texto.truncate(fin);
    return texto;
}

int ContarRetornos(const QString& texto) {
    return static_cast<int>(texto.count(QLatin1Char('\r')));
}

QString NormalizarSaltos(const QString& texto) {
    if (!texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r'))) {
        return texto;
    }
    QString normal;
    normal.reserve(texto.size() + 16);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('\r')) {
            normal += kSalto;
            if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
        } else if (c == QLatin1Char('\n')) {
            normal += kSalto;
        } else {
            normal += c;
        }
    }
    return normal;
}

QString CortarPrimeraPalabra(QString& resto) {
    const qsizetype blanco = resto.indexOf(QLatin1Char(' '));
    if (blanco < 0) {
        return std::exchange(resto, QString());
    }
    QString palabra = resto.left(blanco);
    resto.remove(0, blanco + 1);
    return palabra;
}

QString CortarPrimeraLinea(QString& resto) {
    const qsizetype salto = resto.indexOf(kSalto);
    if (salto < 0) {
        return std::exchange(resto, QString());
    }
    QString linea = resto.left(salto);
    resto.remove(0, salto + kSalto.size());
    return linea;
}

} // namespace dovra::reports
