#pragma once

#include <reports_environment.h>

#include <foundation/editing_controller.h>
#include <foundation/funcionalidades.h>
#include <foundation/register_list.h>
#include <personnel/cargos_r.h>
#include <personnel/detalle_cargo.h>
#include <personnel/detalle_empleado.h>
#include <personnel/empleados.h>
#include <personnel/funcionalidades_personal.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace dovra::test {

// The sample company with its connection pool, logged in as its administrator, in the surroundings of
// printing and exporting, and the employee and job position windows a test opens, driven by their controls'
// names.
class PersonalTest : public SessionTest, protected ReportsEnvironment {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.pool.IniciarPoolConexiones(database.options());
        session.strUsuario = QStringLiteral("admin");
        personnel::registrarPersonal();
    }

    void TearDown() override {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            auto* detalle = qobject_cast<DetalleEmpleado*>(ventana);
            auto* hoja = qobject_cast<DetalleCargo*>(ventana);
            if (!(detalle || hoja) || !ventana->isVisible()) {
                continue;
            }
            EditingController& controlador = detalle ? detalle->controlador() : hoja->controlador();
            if (controlador.booModificado()) {
                responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            }
            ventana->close();
        }
        for (QWidget* lista :
             {static_cast<QWidget*>(Empleados::cargado()), static_cast<QWidget*>(CargosR::cargado())}) {
            if (lista) {
                lista->close();
            }
        }
        flushDeferredDeletes();
        QCoreApplication::processEvents();
    }

    // The list of a functionality, opened through the dispatcher.
    template <class Lista> Lista& abrirLista(const char* funcionalidad) {
        const FunctionalityAction* abrir = funcionalidadRegistrada(QString::fromLatin1(funcionalidad));
        EXPECT_NE(abrir, nullptr);
        (*abrir)(session);
        Lista* ventana = Lista::cargado();
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }
    Empleados& empleados() { return abrirLista<Empleados>("GRH_EMP"); }
    CargosR& cargos() { return abrirLista<CargosR>("GRH_CAR"); }

    // The record of an employee (a new one for an empty code), shown and read.
    DetalleEmpleado* detalle(const QString& codigo = {}) {
        DetalleEmpleado* ventana = DetalleEmpleado::Abrir(session, codigo, codigo);
        EXPECT_NE(ventana, nullptr);
        if (ventana) {
            ventana->show();
            QCoreApplication::processEvents();
        }
        return ventana;
    }
    // The requirements sheet of a position (a new one for 0), shown and read.
    DetalleCargo* hoja(qint32 codigo = 0) {
        DetalleCargo* ventana = DetalleCargo::Abrir(session, codigo, QString());
        EXPECT_NE(ventana, nullptr);
        if (ventana) {
            ventana->show();
            QCoreApplication::processEvents();
        }
        return ventana;
    }

    static void pulsar(QWidget* ventana, const char* boton) {
        control<QPushButton>(ventana, QString::fromLatin1(boton))->click();
        QCoreApplication::processEvents();
    }

    // The message texts of the windows shown so far, or since the first ones were shown.
    QStringList mensajes(qsizetype desde = 0) const { return responder.messages().mid(desde); }

    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }

    // The first column of every row a query reads, as text.
    QStringList columnaDe(const QString& sql, const QVariantList& params) {
        db::Recordset filas;
        EXPECT_TRUE(filas.open(session.cnnConexion, sql, params).ok());
        QStringList textos;
        for (; !filas.eof(); static_cast<void>(filas.moveNext())) {
            textos << filas.value(0).toString();
        }
        return textos;
    }
    // An employee's titles as "description/evidence", and a position's tasks, as stored.
    QStringList titulos(const QString& codigo) {
        return columnaDe(QStringLiteral("SELECT COALESCE(TITCDES, '') || '/' || COALESCE(TITBANT, '') FROM "
                                        "ACCTIT WHERE USU2COD = ? ORDER BY TIT1COD"),
                         {codigo});
    }
    QStringList tareas(qint32 cargo) {
        return columnaDe(QStringLiteral("SELECT TARCDES FROM ACCTAR WHERE CAR2COD = ? ORDER BY TAR1COD"),
                         {cargo});
    }

    static QLineEdit* caja(QWidget* ventana, const char* nombre) {
        return control<QLineEdit>(ventana, QString::fromLatin1(nombre));
    }
    // Adds a title line to a list of a record and gives it its description in the line's editor.
    static void anadirTitulo(DetalleEmpleado* ventana, int cual, const QString& descripcion) {
        pulsar(ventana, cual == 0 ? "botNuevo1" : "botNuevo2");
        caja(ventana, cual == 0 ? "txtDescripcion1" : "txtDescripcion2")->setText(descripcion);
    }

    // Gives the profile the grant of a functionality, with or without write access.
    void conceder(int perfil, const char* funcionalidad, bool escritura) {
        run(QStringLiteral(
                "INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (?, ?, ?, 0)"),
            {perfil, QLatin1String(funcionalidad), escritura ? QStringLiteral("T") : QStringLiteral("F")});
    }

    static QStringList codigos(const RegisterList& lista) {
        QStringList mostrados;
        for (int at = 0; at < lista.count(); ++at) {
            mostrados << lista.code(at);
        }
        return mostrados;
    }
    static QStringList textos(const RegisterList& lista, int columna = 0) {
        QStringList mostrados;
        for (int at = 0; at < lista.count(); ++at) {
            mostrados << lista.text(at, columna);
        }
        return mostrados;
    }

    // Prints through the printer choice ("Imprimir" on the PDF printer) and reads the document back.
    QList<PaginaPdf> imprimir(QWidget* ventana) {
        return ReportsEnvironment::imprimir(responder, [ventana] { pulsar(ventana, "botImprimir"); });
    }
};

} // namespace dovra::test
