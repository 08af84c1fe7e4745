#pragma once

#include <access/ficha_empleado.h>
#include <access/funcionalidades_access.h>
#include <access/usuarios.h>
#include <foundation/editing_controller.h>
#include <foundation/funcionalidades.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace dovra::test {

// A card's controls by name, changed as a user changes them.
inline QLineEdit* caja(QWidget* ficha, const char* nombre) {
    return control<QLineEdit>(ficha, QString::fromLatin1(nombre));
}
inline void escribir(QWidget* ficha, const char* nombre, const QString& texto) {
    caja(ficha, nombre)->setText(texto);
}
// Typed key by key, as a user types a password.
inline void teclear(QWidget* ficha, const char* nombre, const QString& texto) {
    QLineEdit* destino = caja(ficha, nombre);
    destino->setFocus();
    QTest::keyClicks(destino, texto);
}
// The user chooses the entry of that text, as with the mouse.
inline void elegir(QWidget* ficha, const char* lista, const QString& texto) {
    auto* combo = control<QComboBox>(ficha, QString::fromLatin1(lista));
    const int posicion = combo->findText(texto);
    EXPECT_GE(posicion, 0) << texto.toStdString();
    combo->setCurrentIndex(posicion);
    emit combo->activated(posicion);
}
inline void elegirPerfil(QWidget& ficha, const QString& texto) {
    auto* combo = control<QComboBox>(&ficha, QStringLiteral("cmbPerfil"));
    combo->setCurrentIndex(combo->findText(texto));
}
inline void pulsar(QWidget* ficha, const char* boton) {
    control<QPushButton>(ficha, QString::fromLatin1(boton))->click();
    QCoreApplication::processEvents();
}

// The sample company with its connection pool, logged in as its administrator, and the employee cards
// a test opens, driven by their controls' names.
class FichaTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.pool.IniciarPoolConexiones(database.options());
        session.strUsuario = QStringLiteral("admin");
    }

    void TearDown() override {
        for (FichaEmpleado* ficha : fichas()) {
            if (ficha->controlador().booModificado()) {
                responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            }
            ficha->close();
        }
        if (Usuarios* abierta = Usuarios::cargado()) {
            abierta->close();
        }
        flushDeferredDeletes();
        QCoreApplication::processEvents();
    }

    // The users register, opened as the functionality PER_USU.
    Usuarios& registro() {
        access::registrarAccess();
        const FunctionalityAction* abrirRegistro = funcionalidadRegistrada(QStringLiteral("PER_USU"));
        EXPECT_NE(abrirRegistro, nullptr);
        (*abrirRegistro)(session);
        Usuarios* ventana = Usuarios::cargado();
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }

    // Opens and shows the card of codigo, or of a new employee; the card has read its record on return.
    FichaEmpleado* abrir(const QString& codigo = {}, const QString& nombre = {}) {
        FichaEmpleado* ficha = FichaEmpleado::Abrir(session, nullptr, codigo, nombre);
        EXPECT_NE(ficha, nullptr);
        if (ficha) {
            ficha->show();
            QCoreApplication::processEvents();
        }
        return ficha;
    }

    // The cards that are open, in no particular order.
    static QList<FichaEmpleado*> fichas() {
        QList<FichaEmpleado*> abiertas;
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (auto* ficha = qobject_cast<FichaEmpleado*>(ventana); ficha && ficha->isVisible()) {
                abiertas << ficha;
            }
        }
        return abiertas;
    }

    // The message texts of the windows shown so far.
    QStringList mensajes() const { return responder.messages(); }

    QVariant columna(const QString& codigo, const QString& nombre) {
        return valueOf(QStringLiteral("SELECT %1 FROM ACCUSU WHERE USU1COD = ?").arg(nombre), {codigo});
    }
    bool existe(const QString& codigo) {
        return valueOf(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USU1COD = ?"), {codigo}).toInt() ==
               1;
    }
    // Lets a profile change employees.
    void concederUsuarios(int perfil) {
        run(QStringLiteral("INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (?, "
                           "'PER_USU', 'T', 0)"),
            {perfil});
    }
};

} // namespace dovra::test
