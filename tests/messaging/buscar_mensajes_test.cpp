/*
 * Tests the mailbox's search window: the folders and users it offers, the folder it opens on, and
 * the answer it leaves. The window is built without exec(), its controls are set directly, and
 * result() and filtroElegido() are read after a button is clicked; the latter holds a value after
 * "Aceptar" and none after "Cancelar". List entries carry codes as their data: RA, MR, ME and MB
 * for the fixed folders, C and a number for a user's own, and the user code for people.
 */
#include "mensajes_fixture.h"

#include <messaging/buscar_mensajes.h>
#include <messaging/mensajes.h>

#include <foundation/optional_date_edit.h>
#include <foundation/picker_base.h>
#include <foundation/program.h>
#include <foundation/register_list.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace dovra::test {
namespace {

using namespace Mensajeria;

// The search window of mgarcia's mailbox on the sample company, where her folder 1 "Producción" holds a
// subfolder, another of her folders has lost its parent, two more are each other's parent; jlopez has a
// folder of his own.
class BuscarMensajesTest : public MensajesTest {
protected:
    void SetUp() override {
        MensajesTest::SetUp();
        // The last value of a row is its parent. Folder 3 names 9, which does not exist, and 5 and
        // 6 name each other, so a walk that simply followed the parents down from the root would
        // miss all three.
        run(QStringLiteral("INSERT INTO MENCAR (CAR1COD, USU2COD, CARCNOM, CAR2COD) VALUES (2, 'mgarcia', "
                           "'Turno de noche', 1), (3, 'mgarcia', 'Antiguos', 9), (4, 'jlopez', 'Suyos', 0), "
                           "(5, 'mgarcia', 'Bucle A', 6), (6, 'mgarcia', 'Bucle B', 5)"));
    }
    void TearDown() override {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->isVisible()) {
                ventana->close();
            }
        }
        flushDeferredDeletes();
    }

    // Gives the entries as "text=data" in their order, with the leading spaces kept, so that one
    // comparison covers names, depth and codes.
    static QStringList items(const QComboBox* lista) {
        QStringList filas;
        for (int i = 0; i < lista->count(); ++i) {
            filas << lista->itemText(i) + QLatin1Char('=') + lista->itemData(i).toString();
        }
        return filas;
    }
    // A failed ASSERT leaves this helper but not the calling test; it is there to keep an unknown
    // code from setting position -1, which would clear the choice without a word.
    static void elegir(QComboBox* lista, const QString& dato) {
        const int posicion = lista->findData(dato);
        ASSERT_GE(posicion, 0) << dato.toStdString();
        lista->setCurrentIndex(posicion);
    }
};

TEST_F(BuscarMensajesTest, OffersTheUsersFoldersAndEveryEmployee) {
    BuscarMensajes ventana(session, nullptr);
    ventana.show();
    EXPECT_EQ(ventana.objectName(), QStringLiteral("BuscarMensajes"));
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Buscar mensajes"));
    // Two more spaces mark one level deeper. The loop is entered at folder 6, with 5 below it, and
    // stops there instead of showing 6 again.
    EXPECT_EQ(items(ventana.icmCarpetas),
              (QStringList{program::name() + QStringLiteral("=RA"), QStringLiteral("  Recibidos=MR"),
                           QStringLiteral("  Enviados=ME"), QStringLiteral("  Borrados=MB"),
                           QStringLiteral("    Producción=C1"), QStringLiteral("      Turno de noche=C2"),
                           QStringLiteral("    Bucle B=C6"), QStringLiteral("      Bucle A=C5"),
                           QStringLiteral("    Antiguos=C3")}))
        << "her folders depth first, a folder without its parent at the top, a loop once, nobody else's";
    EXPECT_EQ(ventana.icmCarpetas->currentIndex(), 0) << "without a mailbox the search looks everywhere";

    const QStringList usuarios = items(ventana.cmbDe);
    EXPECT_EQ(usuarios, items(ventana.cmbPara));
    EXPECT_EQ(usuarios.size(), 1 + cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCUSU")));
    EXPECT_EQ(usuarios.mid(0, 3),
              (QStringList{QStringLiteral("Todos="), QStringLiteral("Administrador del sistema=admin"),
                           QStringLiteral("Ana Sanz Lorente=asanz")}))
        << "everybody first, then the employees by name, each with his code";
    EXPECT_EQ(ventana.cmbDe->currentIndex(), 0);
    EXPECT_EQ(ventana.cmbPara->currentIndex(), 0);
    for (const OptionalDateEdit* fecha :
         {ventana.dtpEnviadoD, ventana.dtpEnviadoH, ventana.dtpLeidoD, ventana.dtpLeidoH}) {
        EXPECT_FALSE(fecha->date().isValid()) << fecha->objectName().toStdString() << " starts empty";
    }
}

TEST_F(BuscarMensajesTest, OpensOnTheFolderTheMailboxShows) {
    // The mailbox stands on folder 2 and is handed over as the window's second argument; the other
    // tests pass null there and get the root.
    Mensajes* buzon = Mensajes::Mostrar(session, QStringLiteral("C2"));
    ASSERT_NE(buzon, nullptr);
    BuscarMensajes ventana(session, buzon);
    EXPECT_EQ(ventana.icmCarpetas->currentData().toString(), QStringLiteral("C2"));
}

// "Aceptar" answers the folder and the filter as chosen: codes, not names, and only the days given.
TEST_F(BuscarMensajesTest, AcceptingAnswersTheChosenFolderAndFilter) {
    struct Caso {
        const char* nombre;
        const char* carpeta;
        const char* de;
        const char* para;
        QDate enviadoDesde, enviadoHasta, leidoDesde, leidoHasta;
    };
    const QDate dia1(2024, 11, 5);
    const QDate dia2(2025, 1, 31);
    const Caso casos[] = {
        {"nothing chosen", "RA", "", "", {}, {}, {}, {}},
        {"a folder and both users", "C1", "admin", "jlopez", {}, {}, {}, {}},
        {"sent between two days", "ME", "", "", dia1, dia2, {}, {}},
        {"read up to a day", "MB", "mgarcia", "", {}, {}, {}, dia2},
        {"every field", "C3", "jlopez", "asanz", dia1, dia2, dia1, dia2},
    };
    for (const Caso& caso : casos) {
        // A new window for each case, so that no choice carries over to the next.
        BuscarMensajes ventana(session, nullptr);
        elegir(ventana.icmCarpetas, QString::fromLatin1(caso.carpeta));
        elegir(ventana.cmbDe, QString::fromLatin1(caso.de));
        elegir(ventana.cmbPara, QString::fromLatin1(caso.para));
        // A case without this day passes an invalid QDate, which leaves the field empty.
        ventana.dtpEnviadoD->setDate(caso.enviadoDesde);
        ventana.dtpEnviadoH->setDate(caso.enviadoHasta);
        ventana.dtpLeidoD->setDate(caso.leidoDesde);
        ventana.dtpLeidoH->setDate(caso.leidoHasta);
        ventana.BotAceptar->click();

        EXPECT_EQ(ventana.result(), QDialog::Accepted) << caso.nombre;
        // Must hold before the answer is read through the reference below.
        ASSERT_TRUE(ventana.filtroElegido().has_value()) << caso.nombre;
        const BuscarMensajes::Eleccion& eleccion = *ventana.filtroElegido();
        EXPECT_EQ(eleccion.carpeta, QString::fromLatin1(caso.carpeta)) << caso.nombre;
        EXPECT_EQ(eleccion.filtro.de, QString::fromLatin1(caso.de)) << caso.nombre;
        EXPECT_EQ(eleccion.filtro.para, QString::fromLatin1(caso.para)) << caso.nombre;
        // Turns an invalid date into no value, as the filter does. In "read up to a day" three of
        // the dates become nullopt and leidoHasta alone is 31/01/2025.
        const auto dia = [](const QDate& fecha) {
            return fecha.isValid() ? std::optional<QDate>(fecha) : std::nullopt;
        };
        EXPECT_EQ(eleccion.filtro.enviadoDesde, dia(caso.enviadoDesde)) << caso.nombre;
        EXPECT_EQ(eleccion.filtro.enviadoHasta, dia(caso.enviadoHasta)) << caso.nombre;
        EXPECT_EQ(eleccion.filtro.leidoDesde, dia(caso.leidoDesde)) << caso.nombre;
        EXPECT_EQ(eleccion.filtro.leidoHasta, dia(caso.leidoHasta)) << caso.nombre;
    }
}

TEST_F(BuscarMensajesTest, CancellingAnswersNoSearch) {
    BuscarMensajes ventana(session, nullptr);
    // A choice is made first, so that cancelling has something to throw away.
    elegir(ventana.cmbDe, QStringLiteral("admin"));
    ventana.BotCancelar->click();
    EXPECT_EQ(ventana.result(), QDialog::Rejected);
    EXPECT_FALSE(ventana.filtroElegido().has_value());
}

// The picture beside "De" and "Para" opens the employee picker; the one picked becomes the list's choice,
// and closing the picker without one leaves the choice as it was.
TEST_F(BuscarMensajesTest, ThePickerButtonsChooseTheirListsUser) {
    BuscarMensajes ventana(session, nullptr);
    ventana.show();
    for (const auto& [boton, lista] :
         {std::pair{"imgDe", ventana.cmbDe}, std::pair{"imgPara", ventana.cmbPara}}) {
        // Queued before the click, because the picker is modal and the click does not return until
        // it has been closed.
        responder.answer([](QDialog& selector) {
            // The cast is unchecked: it relies on the dialog that the button opens being a
            // PickerBase.
            PickerBase& picker = static_cast<PickerBase&>(selector);
            picker.lista().select(picker.lista().position(QStringLiteral("jlopez")));
            control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
        });
        control<QPushButton>(&ventana, QString::fromLatin1(boton))->click();
        EXPECT_EQ(lista->currentData().toString(), QStringLiteral("jlopez")) << boton;

        // The second opening of the same picker, left with Escape. The list still holds jlopez
        // from the first, and that is what must remain.
        responder.answer([](QDialog& selector) { QTest::keyClick(&selector, Qt::Key_Escape); });
        control<QPushButton>(&ventana, QString::fromLatin1(boton))->click();
        EXPECT_EQ(lista->currentData().toString(), QStringLiteral("jlopez")) << boton << " after a cancel";
    }
    // Four answers were queued, two per button. One left over would mean that a click opened no
    // picker.
    EXPECT_EQ(responder.pending(), 0);
}

// A list that cannot be read is told by its text; the window still opens with the rest.
TEST_F(BuscarMensajesTest, AListThatCannotBeReadIsToldAndTheRestIsOffered) {
    // Renaming the table makes the reading of the users fail while that of the folders goes on
    // working.
    run(QStringLiteral("ALTER TABLE ACCUSU RENAME TO ACCUSU_FUERA"));
    // The lists are read in the constructor, so the answer to its error box has to be waiting
    // before the window is built.
    responder.answer(ScriptedResponder::closeBox());
    BuscarMensajes ventana(session, nullptr);
    EXPECT_EQ(
        responder.messages().value(responder.messages().size() - 1),
        QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista de usuarios. "
                       "Compruebe la conexión con la base de datos."));
    // The four fixed entries and mgarcia's five folders 1, 2, 3, 5 and 6.
    EXPECT_EQ(ventana.icmCarpetas->count(), 9) << "the folders were read";
    EXPECT_EQ(items(ventana.cmbDe), QStringList{QStringLiteral("Todos=")});
    EXPECT_EQ(items(ventana.cmbPara), QStringList{QStringLiteral("Todos=")});
    EXPECT_EQ(responder.pending(), 0);
}

} // namespace
} // namespace dovra::test
