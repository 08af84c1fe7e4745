#include "mensajes_fixture.h"

#include <messaging/detalle_mensaje.h>
#include <messaging/nuevo_mensaje.h>

#include <foundation/register_list.h>
#include <support/deferred_deletes.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTreeView>

namespace dovra::test {
namespace {

using namespace Mensajeria;

// The recipient lists of the compose window and of the message detail, on the list every register shows.
class DestinatariosTest : public MensajesTest {
protected:
    void TearDown() override {
        for (const QPointer<QWidget>& ventana : abiertas) {
            delete ventana.data();
        }
        flushDeferredDeletes();
    }
    NuevoMensaje* componer() {
        NuevoMensaje* ventana =
            NuevoMensaje::Abrir(session,
                                {{QStringLiteral("mgarcia"), QStringLiteral("María García"), {}},
                                 {QStringLiteral("jlopez"), QStringLiteral("José López"), {}}},
                                QStringLiteral("Hola"));
        abiertas << ventana;
        return ventana;
    }
    // A message of admin to mgarcia and jlopez, in that order; jlopez read it, mgarcia opens it.
    DetalleMensaje* detalle() {
        const qint32 codigo =
            mensaje(QStringLiteral("admin"), {QStringLiteral("mgarcia"), QStringLiteral("jlopez")});
        run(QStringLiteral("UPDATE MENMYU SET MYUDLEC = '2025-02-03 08:30:00' WHERE MEN3COD = ? AND "
                           "USU3COD = 'jlopez'"),
            {codigo});
        DetalleMensaje* ventana = DetalleMensaje::Abrir(session, codigo);
        abiertas << ventana;
        return ventana;
    }
    static QStringList codigos(const RegisterList& lista) {
        QStringList leidos;
        for (int i = 0; i < lista.count(); ++i) {
            leidos << lista.code(i);
        }
        return leidos;
    }
    static QStringList datos(const RegisterList& lista) {
        QStringList leidos;
        const QAbstractItemModel* filas = lista.activeView()->model();
        for (int i = 0; i < filas->rowCount(); ++i) {
            leidos << filas->index(i, 0).data(RegisterModel::kCodeRole).toString();
        }
        return leidos;
    }
    static void pulsarCabecera(RegisterList& lista, int columna) {
        lista.setView(RegisterList::View::Report);
        QCoreApplication::processEvents();
        QHeaderView* cabecera = static_cast<QTreeView*>(lista.activeView())->header();
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {},
                          QPoint(cabecera->sectionViewportPosition(columna) + 5, cabecera->height() / 2));
    }

    QList<QPointer<QWidget>> abiertas;
};

// Each item of "Ver" and "Alinear" changes the view of its own window's list, and every view shows the
// same recipients with their codes as item data.
TEST_F(DestinatariosTest, TheViewMenusChangeEachListsViewAndKeepTheCodes) {
    using View = RegisterList::View;
    using Arrangement = RegisterList::Arrangement;
    struct Caso {
        const char* item;
        View vista;
        Arrangement alineacion;
    };
    const Caso casos[] = {
        {"mnuIconos", View::Icons, Arrangement::Top},
        {"mnuIzquierda", View::Icons, Arrangement::Left},
        {"mnuIconosPequeños", View::SmallIcons, Arrangement::Left},
        {"mnuArriba", View::SmallIcons, Arrangement::Top},
        {"mnuLista", View::List, Arrangement::Top},
        {"mnuInforme", View::Report, Arrangement::Top},
    };
    NuevoMensaje* nuevo = componer();
    DetalleMensaje* leido = detalle();
    struct Ventana {
        QWidget* ventana;
        RegisterList* lista;
        View inicial;
        QStringList codigos;
    };
    const Ventana ventanas[] = {
        {nuevo, nuevo->lvwPara, View::Report, {QStringLiteral("mgarcia"), QStringLiteral("jlopez")}},
        {leido, leido->lvwPara, View::List, {QStringLiteral("mgarcia"), QStringLiteral("jlopez")}},
    };
    for (const Ventana& ventana : ventanas) {
        SCOPED_TRACE(ventana.ventana->objectName().toStdString());
        EXPECT_EQ(ventana.lista->view(), ventana.inicial);
        auto* menu = ventana.ventana->findChild<QMenu*>(QStringLiteral("mnuEdicion"));
        ASSERT_NE(menu, nullptr);
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.item);
            auto* item = menu->findChild<QAction*>(QString::fromUtf8(caso.item));
            ASSERT_NE(item, nullptr);
            item->trigger();
            EXPECT_EQ(ventana.lista->view(), caso.vista);
            EXPECT_EQ(ventana.lista->arrangement(), caso.alineacion);
            EXPECT_EQ(codigos(*ventana.lista), ventana.codigos);
            EXPECT_EQ(datos(*ventana.lista), ventana.codigos);
        }
    }
}

// The compose list sorts by its header and sends in the order shown; the detail keeps the order of the
// message's rows and shows the read time of the recipient chosen.
TEST_F(DestinatariosTest, TheComposeListSortsTheDetailKeepsItsOrder) {
    NuevoMensaje* nuevo = componer();
    pulsarCabecera(*nuevo->lvwPara, 0);
    EXPECT_EQ(nuevo->destinatarios(), (QStringList{QStringLiteral("jlopez"), QStringLiteral("mgarcia")}));
    EXPECT_EQ(nuevo->lvwPara->text(0, 0), QStringLiteral("José López"));

    DetalleMensaje* leido = detalle();
    RegisterList& lista = *leido->lvwPara;
    pulsarCabecera(lista, 0);
    EXPECT_EQ(codigos(lista), (QStringList{QStringLiteral("mgarcia"), QStringLiteral("jlopez")}));
    EXPECT_FALSE(leido->txtFechaLectura->text().isEmpty()) << "mgarcia's opening is her read time";
    lista.select(1);
    EXPECT_EQ(leido->txtFechaLectura->text(), FechaHora(QStringLiteral("2025-02-03 08:30:00")));
    EXPECT_EQ(lista.text(1, 1), leido->txtFechaLectura->text());
}

// The compose popup opens the picker by default and Ctrl+E in the list selects every recipient.
TEST_F(DestinatariosTest, TheComposePopupAndKeysReachTheList) {
    NuevoMensaje* nuevo = componer();
    EXPECT_EQ(nuevo->mnuEdicion->defaultAction()->objectName(), QStringLiteral("mnuListado"));
    RegisterList& lista = *nuevo->lvwPara;
    QTest::keyClick(lista.activeView(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(lista.selectedCodes().size(), 2);
}

} // namespace
} // namespace dovra::test
