#include "catalog_fixture.h"

#include <agenda_views/categorias.h>
#include <agenda_views/categorias_estados_datos.h>
#include <agenda_views/estados.h>
#include <foundation/register_commands.h>

#include <QAction>
#include <QMenu>

namespace dovra::test {
namespace {

const QString kBorradoPorOtro =
    QStringLiteral("No es posible actualizar este registro porque ha sido borrado por otro usuario.");

class CatalogoCategorias : public CatalogTest {
protected:
    AgendaCatalogue& abrir(const char* codigo) {
        lanzar(codigo);
        AgendaCatalogue* ventana = QString::fromLatin1(codigo) == QLatin1String("AGE_CAT")
                                       ? static_cast<AgendaCatalogue*>(Categorias::cargado())
                                       : static_cast<AgendaCatalogue*>(TiposEstado::cargado());
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }
    // Ends an in-place edit of the row's name with this text, as the list does; answers whether it took.
    static bool renombrar(AgendaCatalogue& ventana, const QString& codigo, const QString& nombre) {
        return ventana.lista().renameRow(ventana.lista().position(codigo), nombre);
    }
    QString estado(int codigo) {
        return valueOf(QStringLiteral("SELECT ESTCDES FROM AGEEST WHERE EST1COD = ?"), {codigo}).toString();
    }
    // Closes the window answering "No" to the question about unsaved changes.
    void descartar(AgendaCatalogue& ventana) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        EXPECT_TRUE(cerrar(&ventana));
    }
};

// Names longer than the column or empty are refused without a message and the row keeps its name.
TEST_F(CatalogoCategorias, NamesUpToTheColumnWidthAreTaken) {
    const struct {
        const char* codigo;
        QString nombre;
        bool tomado;
    } casos[] = {{"AGE_CAT", QString(50, u'c'), true},
                 {"AGE_CAT", QString(51, u'c'), false},
                 {"AGE_CAT", QString(), false},
                 {"AGE_CAT", QStringLiteral("Llamada"), true},
                 {"AGE_EST", QString(100, u'e'), true},
                 {"AGE_EST", QString(101, u'e'), false},
                 {"AGE_EST", QStringLiteral("O'Neil"), true}};
    for (const auto& caso : casos) {
        AgendaCatalogue& ventana = abrir(caso.codigo);
        const QString antes = ventana.lista().text(0, 0);
        EXPECT_EQ(renombrar(ventana, QStringLiteral("1"), caso.nombre), caso.tomado)
            << caso.codigo << caso.nombre.size();
        EXPECT_EQ(ventana.lista().text(0, 0), caso.tomado ? caso.nombre : antes);
        EXPECT_EQ(ventana.booModificado(), caso.tomado);
        if (caso.tomado) {
            pulsar(ventana, "BotAceptar");
            flushDeferredDeletes();
        } else {
            EXPECT_TRUE(cerrar(&ventana)) << "nothing changed, nothing asked";
        }
    }
    EXPECT_TRUE(mensajes().isEmpty());
    EXPECT_EQ(estado(1), QStringLiteral("O'Neil"));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CATCDES FROM AGECAT WHERE CAT1COD = 1")).toString(),
              QStringLiteral("Llamada"))
        << "a name another category has is accepted";
}

// New states take keys at once; "Cancelar" keeps the window and its changes, "No" drops them and their
// keys are not given again, "Si" keeps them.
TEST_F(CatalogoCategorias, ClosingAsksAndFollowsTheAnswer) {
    AgendaCatalogue* ventana = &abrir("AGE_EST");
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(ventana->lista().activeView(), Qt::Key_Insert);
    }
    EXPECT_EQ(textos(ventana->lista()).mid(4), QStringList(3, QStringLiteral("Sin nombre")));
    EXPECT_EQ(ventana->lista().code(6), QStringLiteral("7"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    EXPECT_FALSE(cerrar(ventana)) << "Cancelar keeps the window";
    EXPECT_TRUE(ventana->booModificado());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM AGEEST")), 4) << "nothing committed yet";
    descartar(*ventana);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM AGEEST")), 4);

    ventana = &abrir("AGE_EST");
    QTest::keyClick(ventana->lista().activeView(), Qt::Key_Insert);
    EXPECT_EQ(ventana->lista().code(4), QStringLiteral("8")) << "keys rolled back are not used again";
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    EXPECT_TRUE(cerrar(ventana));
    EXPECT_EQ(estado(8), QStringLiteral("Sin nombre"));
    ASSERT_EQ(responder.shown().size(), 3);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral(
                  "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?"));
}

// Three selected, the middle one used by an annotation: the others go, the middle one is named and stays
// selected; one deleted at another workstation meanwhile simply leaves the list and the walk goes on.
TEST_F(CatalogoCategorias, DeletesAllButTheReferencedOnes) {
    run(QStringLiteral(
        "INSERT INTO AGECAT (CAT1COD, CATCDES, CATNICO) VALUES (9, 'Libre A', 9), (10, 'Libre B', 10), "
        "(11, 'Ya borrada', 11)"));
    AgendaCatalogue& ventana = abrir("AGE_CAT");
    otroPuesto(QStringLiteral("DELETE FROM AGECAT WHERE CAT1COD = 11"));
    RegisterList& lista = ventana.lista();
    lista.select(lista.position(QStringLiteral("9")));
    for (const char* codigo : {"1", "11", "10"}) {
        lista.setSelected(lista.position(QString::fromLatin1(codigo)), true);
    }
    pulsar(ventana, "BotBorrar");
    EXPECT_EQ(mensajes(), QStringList{CatalogosAgenda::MensajeReferenciado(QStringLiteral("Reunión"))});
    EXPECT_EQ(lista.position(QStringLiteral("9")), -1);
    EXPECT_EQ(lista.position(QStringLiteral("10")), -1);
    EXPECT_EQ(lista.position(QStringLiteral("11")), -1);
    EXPECT_TRUE(lista.isSelected(lista.position(QStringLiteral("1"))));
    EXPECT_EQ(lista.count(), 8);
    pulsar(ventana, "BotAceptar");
    flushDeferredDeletes();
    EXPECT_EQ(Categorias::cargado(), nullptr);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM AGECAT WHERE CAT1COD >= 9")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM AGECAT")), 8);
}

// A state a predefined annotation has stays; a state renamed at another workstation is refused at the
// rename when the window sees it, and at "Grabar" when the other committed after the rename: the window
// then stays open with its change, also after "Aceptar".
TEST_F(CatalogoCategorias, AnotherWorkstationsChangesAreNotOverwritten) {
    AgendaCatalogue& ventana = abrir("AGE_EST");
    ASSERT_TRUE(renombrar(ventana, QStringLiteral("2"), QStringLiteral("Mío")));
    otroPuesto(QStringLiteral("UPDATE AGEEST SET ESTCDES = ? WHERE EST1COD = 2"), {QStringLiteral("Suyo")});
    otroPuesto(QStringLiteral("UPDATE AGEEST SET ESTCDES = ? WHERE EST1COD = 3"), {QStringLiteral("Hecha")});
    responder.answer(ScriptedResponder::closeBox());
    EXPECT_FALSE(renombrar(ventana, QStringLiteral("3"), QStringLiteral("Terminada")));
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ventana, "BotAceptar");
    flushDeferredDeletes();
    ASSERT_EQ(TiposEstado::cargado(), &ventana) << "a failed save keeps the window open";
    EXPECT_TRUE(ventana.booModificado());
    ASSERT_EQ(mensajes().size(), 2);
    EXPECT_TRUE(mensajes().at(1).startsWith(QStringLiteral("Error de bloqueo.")));
    EXPECT_EQ(estado(2), QStringLiteral("Suyo"));
    EXPECT_EQ(estado(3), QStringLiteral("Hecha"));
    descartar(ventana);
}

// A row deleted at another workstation: renaming it tells so and takes it out of the list; a counter
// that gives no key adds no row.
TEST_F(CatalogoCategorias, RowsGoneAndKeysRefused) {
    AgendaCatalogue& ventana = abrir("AGE_EST");
    otroPuesto(QStringLiteral("DELETE FROM AGEEST WHERE EST1COD = 4"));
    responder.answer(ScriptedResponder::closeBox());
    EXPECT_FALSE(renombrar(ventana, QStringLiteral("4"), QStringLiteral("Otro")));
    QCoreApplication::processEvents();
    EXPECT_EQ(mensajes(), QStringList{kBorradoPorOtro});
    EXPECT_EQ(ventana.lista().position(QStringLiteral("4")), -1);

    run(QStringLiteral("UPDATE ACCCLT SET CLTNVAL = 2147483647 WHERE CLTCTAB = 'AGEEST'"));
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ventana, "botNuevo");
    EXPECT_EQ(ventana.lista().count(), 3);
    EXPECT_FALSE(ventana.booModificado());
    EXPECT_TRUE(cerrar(&ventana));
}

// Without write access the list can be looked at only: no new, delete, save or rename, the keys do
// nothing, "Cambiar icono ..." is there but disabled, and closing asks nothing.
TEST_F(CatalogoCategorias, WithoutWriteAccessNothingChanges) {
    session.strUsuario = QStringLiteral("jlopez");
    AgendaCatalogue& ventana = abrir("AGE_CAT");
    EXPECT_FALSE(ventana.booAccesoEscritura());
    for (const char* boton : {"BotGrabar", "botNuevo", "BotBorrar"}) {
        EXPECT_TRUE(control<QPushButton>(&ventana, QString::fromLatin1(boton))->isHidden()) << boton;
    }
    EXPECT_TRUE(control<QPushButton>(&ventana, QStringLiteral("BotAceptar"))->toolTip().isEmpty());
    QAction* icono = ventana.comandos().item(QStringLiteral("mnuIcono"));
    EXPECT_TRUE(icono->isVisible());
    EXPECT_FALSE(icono->isEnabled());
    EXPECT_FALSE(ventana.comandos().item(QStringLiteral("mnuNombre"))->isVisible());
    ventana.lista().select(0);
    for (const Qt::Key tecla : {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Space}) {
        QTest::keyClick(ventana.lista().activeView(), tecla);
    }
    EXPECT_EQ(ventana.lista().count(), 8);
    EXPECT_FALSE(renombrar(ventana, QStringLiteral("1"), QStringLiteral("Otra")));
    EXPECT_EQ(responder.shown().size(), 0) << "no picker, no message";
    pulsar(ventana, "BotAceptar");
    flushDeferredDeletes();
    EXPECT_EQ(Categorias::cargado(), nullptr);
}

} // namespace
} // namespace dovra::test
