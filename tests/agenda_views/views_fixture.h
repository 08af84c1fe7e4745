#pragma once

#include <agenda/anotacion.h>

#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>
#include <support/spanish_locale.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>

namespace dovra::test {

// One annotation of the views' tests, as a row of AGENOT: single unless a rule is given.
struct Fila {
    qint32 codigo;
    QString propietario;
    QString momento; // "YYYY-MM-DD HH:MM:SS"
    QString descripcion;
    qint32 categoria = 0;
    QVariant privada = QStringLiteral("F");
    int frecuencia = 0;
    int opcion = 0;
    int repetir = 0;
    int ordinal = 0;
    qint32 semana = 0;
    QVariant fin{};
    int veces = 0;
    QString notas{};
    QVariant aviso{};
    qint32 voz = 0;
    qint32 estado = 1;
};

// A session on the sample company as mgarcia, the connection pool started, and an agenda of the test's
// own annotations in place of the sample's.
class ViewsTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.pool.IniciarPoolConexiones(database.options());
        run(QStringLiteral("DELETE FROM AGENOT"));
    }
    void TearDown() override {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->objectName() == QLatin1String("DetalleAnotacion")) {
                ventana->close();
            }
        }
        flushDeferredDeletes();
    }

    void anadir(const Fila& fila) {
        run(QStringLiteral(
                "INSERT INTO AGENOT (NOT1COD, NOTCDES, NOTCNOT, NOTBPRI, NOTBALE, NOTTDAT, NOTTAVI, EST2COD, "
                "CAT2COD, USU2COD, NOTNFRE, NOTNOPC, NOTNREP, NOTNORD, NOTNSEM, NOTDFIN, NOTNINR, NOTBLAB, "
                "VOZ2COD) VALUES (?, ?, ?, ?, 'T', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'F', ?)"),
            {fila.codigo, fila.descripcion, fila.notas, fila.privada, fila.momento, fila.aviso, fila.estado,
             fila.categoria, fila.propietario, fila.frecuencia, fila.opcion, fila.repetir, fila.ordinal,
             fila.semana, fila.fin, fila.veces, fila.voz});
    }

    // The grant of the functionality for mgarcia's profile: write flag and special privilege, or none.
    void concesion(const QString& funcionalidad, std::optional<std::pair<bool, int>> permiso) {
        run(QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = 2 AND FUN3COD = ?"), {funcionalidad});
        if (permiso) {
            run(QStringLiteral("INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (2, ?, ?, ?)"),
                {funcionalidad, permiso->first ? QStringLiteral("T") : QStringLiteral("F"), permiso->second});
        }
    }

    // Chooses a user in a view's list as a click would.
    static void elegirUsuario(QComboBox* combo, const QString& codigo) {
        const int indice = combo->findData(codigo);
        ASSERT_GE(indice, 0) << codigo.toStdString();
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    }

    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }

private:
    SpanishLocale espanol_;
};

// The annotation as the editor reports it after a save.
inline Agenda::Anotacion reportada(qint32 codigo, const QString& propietario, const QString& momento,
                                   const QString& descripcion) {
    Agenda::Anotacion anotacion;
    anotacion.codigo = codigo;
    anotacion.propietario = propietario;
    anotacion.regla.inicio = Agenda::WallTime::fromIso(momento);
    anotacion.descripcion = descripcion;
    return anotacion;
}

} // namespace dovra::test
