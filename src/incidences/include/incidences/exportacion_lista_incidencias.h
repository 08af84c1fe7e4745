#pragma once

#include <db/connection.h>
#include <foundation/session.h>
#include <incidences/datos_decisores.h>
#include <incidences/hoja_lista_incidencias.h>
#include <reports/exportar_plantilla.h>

#include <QHash>
#include <QVariantList>
#include <vector>

namespace dovra {

// The kind's name as both exports write it; a kind outside 1 to 3 is "Sin tipo".
QString NombreTipoExportado(qint16 tipo);

// The markers both list exports begin with: the number, date, kind, gravity, valuations with their dates,
// origin, detector, description and solution (the last two take their whole cell).
QList<reports::OrigenLista::Marca> MarcasIncidencia();

// The values of MarcasIncidencia() for a row: numbers and dates go to the template as numbers and dates,
// so totals over a band work; every text the users typed stays text. origen and detector are the names.
template <class Fila>
QVariantList ValoresIncidencia(const Fila& f, const QString& nombreTipo, const QString& origen,
                               const QString& detector) {
    return {f.numero,
            HojaListaIncidencias::ValorFecha(f.fecha),
            int(f.tipo),
            nombreTipo,
            int(f.gravedad),
            HojaListaIncidencias::ValorValoracion(f.valoracionResponsable),
            HojaListaIncidencias::ValorValoracion(f.valoracionGerente),
            HojaListaIncidencias::ValorValoracion(f.valoracionDecisor),
            HojaListaIncidencias::ValorFecha(f.fechaResponsable),
            HojaListaIncidencias::ValorFecha(f.fechaGerente),
            HojaListaIncidencias::ValorFecha(f.fechaDecisor),
            origen,
            detector,
            HojaListaIncidencias::EnCelda(f.descripcion),
            HojaListaIncidencias::EnCelda(f.solucion)};
}

// The plain sheet's row of a listed row: codigo as the list shows the number, the names and the kind's
// name as each list gives them, the class as its code and description.
template <class Fila>
HojaListaIncidencias::Fila FilaHojaIncidencia(const Fila& f, const QString& codigo, const QString& origen,
                                              const QString& detector, const QString& tipo,
                                              const QString& registrador) {
    return {codigo,
            f.fecha,
            origen,
            detector,
            f.gravedad,
            f.valoracionResponsable,
            f.fechaResponsable,
            f.valoracionGerente,
            f.fechaGerente,
            tipo,
            f.descripcion,
            f.solucion,
            f.claseCodigo + QLatin1Char(' ') + f.claseDescripcion,
            registrador};
}

// The export of a list of incidences or of non-conformities (Lista: the window, with lista() and
// filaMostrada()), in the list's order: one band of a template per row, each row read again from the
// database, with the deciders, once for the whole export; or one row of the plain sheet with what the list
// shows.
template <class Lista, class Fila> class ExportacionListaIncidencias : public reports::OrigenLista {
public:
    QWidget* ventana() const override { return &lista_; }
    qint32 filas() override { return lista_.lista().count(); }

    reports::RowValues ValoresFila(qint32 fila) override {
        if (ErrorInfo error = leer(); !error.ok()) {
            return error;
        }
        const auto guardada = guardadas_.constFind(lista_.filaMostrada(fila).numero);
        if (guardada == guardadas_.cend()) {
            return std::optional<QVariantList>();
        }
        return reports::RowValues(valoresGuardada(*guardada));
    }

    ErrorInfo EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) override {
        return HojaListaIncidencias::EscribirFila(
            hoja, paso + 2, filaHoja(lista_.filaMostrada(paso), lista_.lista().text(paso, 0)));
    }

protected:
    ExportacionListaIncidencias(Session& session, Lista& lista) : session_(session), lista_(lista) {}

    // Every row as the database holds it now, and whatever else the template's values need.
    virtual db::Status leerGuardadas(db::Connection& conexion, std::vector<Fila>& todas) = 0;
    // The values of Marcas() for a row as read again.
    virtual QVariantList valoresGuardada(const Fila& fila) const = 0;
    // The plain sheet's row of a listed row; codigo is the number as the list shows it.
    virtual HojaListaIncidencias::Fila filaHoja(const Fila& fila, const QString& codigo) const = 0;

    Session& session_;
    Lista& lista_;
    QHash<qint32, QString> decisores_; // by incidence, their names joined

private:
    ErrorInfo leer() {
        if (leidas_) {
            return {};
        }
        std::vector<Fila> todas;
        db::Connection& conexion = session_.cnnConexion;
        if (const db::Status status = leerGuardadas(conexion, todas); !status.ok()) {
            return status;
        }
        if (const db::Status status = DatosDecisores::NombresDecisores(conexion, decisores_); !status.ok()) {
            return status;
        }
        guardadas_.reserve(qsizetype(todas.size()));
        for (Fila& fila : todas) {
            guardadas_.insert(fila.numero, std::move(fila));
        }
        leidas_ = true;
        return {};
    }

    bool leidas_ = false;
    QHash<qint32, Fila> guardadas_; // the rows as the database holds them now
};

} // namespace dovra
