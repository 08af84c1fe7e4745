/*
 * Supplies small helpers the list windows call while they are being built: a command, row icons by
 * key, the opening order of the rows and a legend of labels. They keep no state between calls; the
 * folder passed in decides where the pictures come from.
 */
#include <suppliers/lista_comun.h>

#include <db/collation.h>
#include <foundation/general.h>
#include <foundation/pictures.h>
#include <foundation/twips.h>

#include <QLabel>
#include <algorithm>

namespace dovra::ListaComun {

ListCommand Orden(const QString& carpeta, const char* nombre, const char* titulo, const char* boton,
                  const char* ayuda, const char* dibujo, bool cambia, std::function<void()> ejecutar) {
    return ListCommand::command(carpeta, nombre, titulo, boton, ayuda, dibujo, cambia, std::move(ejecutar));
}

QHash<QString, QIcon> ImagenesFilas(const QString& carpeta, const QStringList& claves) {
    QHash<QString, QIcon> imagenes;
    for (const QString& clave : claves) {
        QIcon icono;
        for (const int lado : {16, 32}) {
            icono.addFile(picturePath(carpeta, QStringLiteral("filas/%1_%2").arg(clave).arg(lado)),
                          QSize(lado, lado));
        }
        imagenes.insert(clave, icono);
    }
    return imagenes;
}

// Sorts padded keys paired with row indexes, then moves each row once into its place, so whole
// rows are not shuffled during the sort. Rows whose codes compare equal keep their incoming order.
void OrdenarPorCodigo(std::vector<ListRow>& filas) {
    std::vector<std::pair<QString, std::size_t>> claves;
    claves.reserve(filas.size());
    for (std::size_t i = 0; i < filas.size(); ++i) {
        claves.emplace_back(General::RellenarDerecha(filas[i].code, 20), i);
    }
    std::stable_sort(claves.begin(), claves.end(),
                     [](const auto& a, const auto& b) { return db::compareText(a.first, b.first) < 0; });
    std::vector<ListRow> ordenadas;
    ordenadas.reserve(filas.size());
    for (const auto& clave : claves) {
        ordenadas.push_back(std::move(filas[clave.second]));
    }
    filas = std::move(ordenadas);
}

// Entries step by 3000 twips: from 120, pictures stand at 120 and 3120, and the first text runs
// from 480 to 3000. The window owns the labels as their parent. Qt leaves children added to a
// visible widget hidden, so call this before the window is shown.
void AnadirLeyenda(QWidget& ventana, const QString& carpeta,
                   const QList<std::pair<QString, QString>>& leyenda, int izquierda, int arriba) {
    for (int i = 0; i < leyenda.size(); ++i) {
        const int x = izquierda + i * 3000;
        auto* imagen = new QLabel(&ventana);
        imagen->setObjectName(QStringLiteral("imgLeyenda(%1)").arg(i));
        imagen->setPixmap(QPixmap(picturePath(carpeta, QStringLiteral("filas/%1_16").arg(leyenda[i].first))));
        imagen->setGeometry(twipsRect(x, arriba, 240, 240));
        auto* texto = new QLabel(leyenda[i].second, &ventana);
        texto->setObjectName(QStringLiteral("labLeyenda(%1)").arg(i));
        texto->setGeometry(twipsRect(x + 360, arriba, 2520, 240));
    }
}

} // namespace dovra::ListaComun
