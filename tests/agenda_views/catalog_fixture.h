#pragma once

#include <agenda_views/funcionalidades_catalogos_agenda.h>
#include <foundation/funcionalidades.h>
#include <foundation/register_list.h>

#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>
#include <support/spanish_locale.h>
#include <support/workstations.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace dovra::test {

// A session on the sample company as mgarcia, with the connection pool started and the catalogues'
// functionalities registered. Windows a test leaves open are closed without their questions.
class CatalogTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.pool.IniciarPoolConexiones(database.options());
        Agenda::registrarCatalogosAgenda();
    }
    // A catalogue left open (kept by a question the test did not expect) would be the next test's.
    void TearDown() override {
        flushDeferredDeletes();
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->isVisible()) {
                ADD_FAILURE() << "left open: " << ventana->objectName().toStdString();
                delete ventana;
            }
        }
    }

    void lanzar(const char* codigo) {
        const FunctionalityAction* accion = funcionalidadRegistrada(QString::fromLatin1(codigo));
        ASSERT_NE(accion, nullptr) << codigo;
        (*accion)(session);
        QCoreApplication::processEvents();
    }

    static void pulsar(QWidget& ventana, const char* boton) {
        control<QPushButton>(&ventana, QString::fromLatin1(boton))->click();
    }

    // Closes a window; answers whether it has gone.
    static bool cerrar(QWidget* ventana) {
        QPointer<QWidget> vigilada(ventana);
        ventana->close();
        flushDeferredDeletes();
        return vigilada.isNull();
    }

    // The messages the message windows showed, in order.
    QStringList mensajes() const { return responder.messages(); }

    static QStringList textos(const RegisterList& lista, int columna = 0) {
        QStringList mostrados;
        for (int at = 0; at < lista.count(); ++at) {
            mostrados << lista.text(at, columna);
        }
        return mostrados;
    }

    int cuenta(const QString& sql, const QVariantList& valores = {}) { return valueOf(sql, valores).toInt(); }

    // Another workstation: a program of its own that commits one statement on the file.
    void otroPuesto(const QString& sql, const QStringList& valores = {}) {
        ASSERT_TRUE(Workstation(QStringLiteral(CATALOG_WORKER), QStringList{database.path(), sql} + valores)
                        .finish());
    }

private:
    SpanishLocale espanol_;
};

} // namespace dovra::test
