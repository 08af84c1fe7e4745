/*
 * Base for the tests of profiles, grants and groups: it logs in as admin on the sample database,
 * opens windows as the program does, and works their controls by object name. Registers are opened
 * through the registered action of their key, while a grant editor is opened directly with
 * abrir(). The helpers that click or tick process the pending events before they return, so a test
 * can check the outcome at once. The readers of grants and counts go to the database, so they show
 * what was stored and not what a window displays.
 */
#pragma once

#include <access/funcionalidades_access.h>
#include <access/funcionalidades_sel.h>
#include <access/perfiles.h>
#include <foundation/editing_controller.h>
#include <foundation/funcionalidades.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTreeWidget>

namespace dovra::test {

// The sample company with its connection pool, logged in as its administrator, and the grant editors a
// test opens, driven by their controls' names.
class PerfilesTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The pool needs the options of the database that the base SetUp has prepared, so it comes
        // after it.
        session.pool.IniciarPoolConexiones(database.options());
        session.strUsuario = QStringLiteral("admin");
    }

    void TearDown() override {
        // The list is a copy, so closing windows does not disturb the loop. Other kinds of windows
        // and editors already hidden are passed over.
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (auto* editor = qobject_cast<FuncionalidadesSel*>(ventana); editor && editor->isVisible()) {
                if (editor->controlador().booModificado()) {
                    // Queued before close(), which raises the question about unsaved changes; "No"
                    // discards them.
                    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
                }
                editor->close();
            }
        }
        if (Perfiles* abierta = Perfiles::cargado()) {
            abierta->close();
        }
        // Closed windows are deleted later, not at once; flushing here keeps them from living on
        // into the next test.
        flushDeferredDeletes();
        QCoreApplication::processEvents();
    }

    // Opens and shows the editor of the profile (0: a new one); it has read its profile on return.
    FuncionalidadesSel* abrir(qint32 perfil, const QString& nombre = {}) {
        FuncionalidadesSel* editor = FuncionalidadesSel::Abrir(session, perfil, nombre);
        EXPECT_NE(editor, nullptr);
        // The expectation above does not stop the test, so a null editor is guarded here and
        // handed back to the caller.
        if (editor) {
            editor->show();
            QCoreApplication::processEvents();
        }
        return editor;
    }

    Perfiles& registro() {
        access::registrarAccess();
        const FunctionalityAction* abrirRegistro = funcionalidadRegistrada(QStringLiteral("PER_PER"));
        EXPECT_NE(abrirRegistro, nullptr);
        (*abrirRegistro)(session);
        Perfiles* ventana = Perfiles::cargado();
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }

    static QTreeWidget* arbol(QWidget* editor) {
        return control<QTreeWidget>(editor, QStringLiteral("tvwVista"));
    }
    static QTreeWidget* lista(QWidget* editor) {
        return control<QTreeWidget>(editor, QStringLiteral("lvwFunc"));
    }

    // Clicks the tree's node of that key ("PRI", "PER").
    static void nodo(QWidget* editor, const QString& clave) {
        // Visits the nodes at every depth, not just the top ones. Emitting the signal runs what is
        // connected to a click, but does not move the tree's current item as a mouse would.
        QTreeWidgetItemIterator recorrido(arbol(editor));
        for (; *recorrido; ++recorrido) {
            if ((*recorrido)->data(0, Qt::UserRole).toString() == clave) {
                emit arbol(editor)->itemClicked(*recorrido, 0);
                return;
            }
        }
        ADD_FAILURE() << "no node " << clave.toStdString();
    }
    // The list's item of a functionality.
    static QTreeWidgetItem* elemento(QWidget* editor, const QString& codigo) {
        // Looks at top-level items only, and records a failure and returns null if the code is not
        // there.
        for (int i = 0; i < lista(editor)->topLevelItemCount(); ++i) {
            if (lista(editor)->topLevelItem(i)->data(0, Qt::UserRole).toString() == codigo) {
                return lista(editor)->topLevelItem(i);
            }
        }
        ADD_FAILURE() << "no item " << codigo.toStdString();
        return nullptr;
    }
    // Ticks or clears the item's box as the user does.
    static void marcar(QWidget* editor, const QString& codigo) {
        QTreeWidgetItem* item = elemento(editor, codigo);
        // Toggles the box, so a second call restores it; a partly checked one becomes checked.
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        QCoreApplication::processEvents();
    }
    static void pulsar(QWidget* ventana, const char* boton) {
        // click() does nothing on a disabled button, so a test that depends on the press has to
        // check its effect.
        control<QPushButton>(ventana, QString::fromLatin1(boton))->click();
        QCoreApplication::processEvents();
    }

    // The committed grant of a profile: its write flag and special privilege; "none" when it has none.
    QString permiso(qint32 perfil, const QString& codigo) {
        db::Recordset fila;
        EXPECT_TRUE(
            fila.open(session.cnnConexion,
                      QStringLiteral("SELECT PYFBESC, ESP2COD FROM ACCPYF WHERE PER3COD = ? AND FUN3COD = ?"),
                      {perfil, codigo})
                .ok());
        // Keeps a missing grant apart from one with empty columns: no row gives "none", a row with
        // both columns Null gives "null/null", and a write flag T without a special privilege
        // gives "T/null".
        if (fila.eof()) {
            return QStringLiteral("none");
        }
        return (fila.value(0).isNull() ? QStringLiteral("null") : fila.value(0).toString()) +
               QLatin1Char('/') +
               (fila.value(1).isNull() ? QStringLiteral("null") : fila.value(1).toString());
    }
    // Takes the single value of the query as a number; a Null or a text that is no number gives 0.
    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }

    QStringList mensajes() const { return responder.messages(); }
};

} // namespace dovra::test
