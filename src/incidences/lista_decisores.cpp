/*
 * Fills, reads and changes the list of deciders in an incidence window. The list itself holds the
 * state: Anadir reads its codes and names back, appends the new ones and shows everything again
 * through Mostrar, while Quitar removes rows in place.
 */
#include <incidences/lista_decisores.h>

#include <foundation/ficheros.h>
#include <foundation/lookups.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <incidences/decisores_sel.h>

#include <algorithm>

namespace dovra::ListaDecisores {
namespace {

const QString kErrorAnadir =
    QStringLiteral("Error inesperado. Se ha producido un error al añadir el personal a la lista.");

} // namespace

void Mostrar(RegisterList& lista, const QStringList& codigos, const QStringList& nombres) {
    std::vector<ListRow> filas;
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        // value answers an empty string past the end, so a shorter list of names is allowed and
        // the code is shown instead.
        const QString nombre = nombres.value(i);
        filas.push_back({codigos[i], QStringLiteral("D"), {nombre.isEmpty() ? codigos[i] : nombre}});
    }
    lista.load(std::move(filas));
}

QStringList Codigos(const RegisterList& lista) {
    QStringList codigos;
    for (int posicion = 0; posicion < lista.count(); ++posicion) {
        codigos << lista.code(posicion);
    }
    return codigos;
}

bool Anadir(Session& session, QWidget* owner, RegisterList& lista) {
    setBusyPointer();
    const std::optional<QStringList> elegidos = DecisoresSel::Elegir(session, owner);
    setDefaultPointer();
    if (!elegidos) {
        return false;
    }
    QStringList codigos = Codigos(lista);
    QStringList nombres;
    for (int posicion = 0; posicion < lista.count(); ++posicion) {
        nombres << lista.text(posicion, 0);
    }
    // The codes grow inside the loop, so a code chosen twice, or differing just in case, is added
    // once.
    for (const QString& codigo : *elegidos) {
        if (codigos.contains(codigo, Qt::CaseInsensitive)) {
            continue;
        }
        const QString nombre = Consultas::NombreUsuario(session, codigo);
        // The flag belongs to the last lookup, so it is read right after it. An employee found
        // without a name is still added. A missing one ends the loop, but those added before it
        // are shown and the answer is still true.
        if (Consultas::booNoEncontrado && nombre.isEmpty()) {
            Ficheros::MostrarError(owner, false, kErrorAnadir);
            break;
        }
        codigos << codigo;
        nombres << nombre;
    }
    Mostrar(lista, codigos, nombres);
    return true;
}

bool Quitar(RegisterList& lista) {
    const QStringList elegidos = lista.selectedCodes();
    if (elegidos.isEmpty()) {
        return false;
    }
    // Each position is taken after the earlier removals. Removing B and D from A B C D E finds B
    // at 1 and D at 2, and selects E, now at 2; removing D and E finds both at 3, and selects C,
    // the last row.
    int ultima = -1;
    for (const QString& codigo : elegidos) {
        ultima = lista.position(codigo);
        lista.removeRow(codigo);
    }
    if (lista.count() > 0) {
        lista.select(std::min(ultima, lista.count() - 1));
    }
    return true;
}

} // namespace dovra::ListaDecisores
