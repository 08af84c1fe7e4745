#pragma once

#include <agenda/anotacion.h>
#include <agenda/detalle_anotacion.h>
#include <agenda/servicios_agenda.h>
#include <agenda/vistas_agenda.h>

#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>
#include <support/spanish_locale.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QWidget>

namespace dovra::test {

// A session on the sample company as mgarcia with the connection pool started. Every test closes the
// editors it opened; one still open when it ends was kept by a question it did not expect.
class AgendaTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.pool.IniciarPoolConexiones(database.options());
    }
    void TearDown() override {
        flushDeferredDeletes();
        QList<QPointer<QWidget>> abiertos;
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->objectName() == QLatin1String("DetalleAnotacion") && ventana->isVisible()) {
                abiertos << ventana;
            }
        }
        for (const QPointer<QWidget>& ventana : abiertos) {
            ADD_FAILURE() << "an annotation editor was left open";
            delete ventana.data();
        }
    }

    Agenda::DetalleAnotacion* abrir(qint32 codigo, bool escritura = true, qint16 especial = -1) {
        Agenda::DetalleAnotacion* editor =
            Agenda::AbrirAnotacion(session, {.lonCodigo = codigo,
                                             .booEscritura = escritura,
                                             .intEspecial = especial,
                                             .strPropietarioDef = session.strUsuario,
                                             .datFechaDef = QDate(2026, 12, 21),
                                             .permiso = {}});
        // It reads its annotation once its show has been handled.
        QCoreApplication::processEvents();
        return editor;
    }

    // The editor of a new annotation, as the dispatcher opens it, once it has prepared its record.
    Agenda::DetalleAnotacion* nueva() {
        Agenda::DetalleAnotacion* editor = Agenda::NuevaAnotacion(session);
        QCoreApplication::processEvents();
        return editor;
    }

    // Closes an editor that must close without a question, and lets it go.
    void cerrar(QWidget* ventana) {
        QPointer<QWidget> vigilada(ventana);
        ventana->close();
        flushDeferredDeletes();
        EXPECT_TRUE(vigilada.isNull()) << "the editor stayed open";
    }

    QString notas(qint32 codigo) {
        return valueOf(QStringLiteral("SELECT NOTCNOT FROM AGENOT WHERE NOT1COD = ?"), {codigo}).toString();
    }

private:
    SpanishLocale espanol_;
};

// A view as the agenda views' subsystem builds it, keeping what it was told.
class VistaDePrueba final : public QWidget, public Agenda::VistaAgenda {
public:
    explicit VistaDePrueba(const QString& titulo) { setWindowTitle(titulo); }
    void ActualizarLista(const Agenda::Anotacion& anotacion, bool booBorrado) override {
        avisos.append({anotacion.codigo, booBorrado, anotacion.descripcion});
    }
    struct Aviso {
        qint32 codigo;
        bool borrado;
        QString descripcion;
    };
    QList<Aviso> avisos;
};

} // namespace dovra::test
