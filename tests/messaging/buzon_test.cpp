/*
 * Drives the mailbox window through its widgets and commands and checks both what it shows and
 * what the database then holds. The fixture's helpers open a folder, refill the list, select rows
 * and read mgarcia's own flags; a dialog that needs a choice is met by an answer queued in
 * responder before the action that opens it. Failures are brought about by renaming a table, by a
 * trigger, by a replaced write or by another connection holding a write. Two suites repeat their
 * case for the kinds of write in kWriteKinds.
 */
#include "mensajes_fixture.h"

#include <messaging/detalle_mensaje.h>
#include <messaging/mensajes.h>
#include <messaging/mover_mensajes.h>
#include <messaging/nuevo_mensaje.h>

#include <db/connection.h>
#include <db/journal_decision.h>
#include <foundation/database_texts.h>
#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/held_write.h>
#include <support/patience.h>
#include <support/share_refusal.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

namespace dovra::test {
namespace {

using namespace Mensajeria;

// The mailbox of mgarcia on the sample company: messages 1, 2 and 4 received (4 unread), 3 sent to jlopez
// and filed in her folder 1 "Producción".
class BuzonTest : public MensajesTest {
protected:
    void TearDown() override {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->isVisible()) {
                ventana->close();
            }
        }
        // Completes the deletes that closing left pending, so that the next test, which may look
        // through the top-level windows, finds none of this one's.
        flushDeferredDeletes();
    }
    Mensajes* abrir(const char* carpeta = "MR") {
        Mensajes* buzon = Mensajes::Mostrar(session, QString::fromLatin1(carpeta));
        EXPECT_NE(buzon, nullptr);
        return buzon;
    }
    // The codes come in the order shown, so a comparison with an expected list checks the sorting
    // as well as the contents.
    static QStringList lista(Mensajes* buzon) {
        QStringList codigos;
        for (int i = 0; i < buzon->lvwMensajes->count(); ++i) {
            codigos << buzon->lvwMensajes->code(i);
        }
        return codigos;
    }
    // Selects first and refills after, because the refill reads the folder that is selected at
    // that moment.
    static void mostrar(Mensajes* buzon, const char* carpeta) {
        buzon->SeleccionarCarpeta(QString::fromLatin1(carpeta));
        buzon->CargarMensajes();
    }
    // Needs at least one code: constFirst() may not be called on an empty list. The first code is
    // selected on its own and then all the given ones are marked, which makes a selection of
    // several rows.
    static void seleccionar(Mensajes* buzon, const QStringList& codigos) {
        RegisterList& lista = *buzon->lvwMensajes;
        lista.select(lista.position(codigos.constFirst()));
        for (const QString& codigo : codigos) {
            lista.setSelected(lista.position(codigo), true);
        }
    }
    // A message that is not in the list gives false, the same as one in normal type, so a false
    // here does not prove that the row is still shown.
    bool negrita(Mensajes* buzon, const QString& codigo) {
        const int fila = buzon->lvwMensajes->model().rowOfCode(codigo);
        return fila >= 0 && buzon->lvwMensajes->model().isBold(fila);
    }
    // Reads one column of mgarcia's row for a message in MENMYU. The column name goes in through
    // arg() because a bound value cannot stand for a name. A NULL comes back as empty text, which
    // is how the tests tell a message without a reading date in MYUDLEC from one that has it.
    QString bandera(const char* columna, qint32 mensaje) {
        return valueOf(QStringLiteral("SELECT %1 FROM MENMYU WHERE MEN3COD = ? AND USU3COD = 'mgarcia'")
                           .arg(QLatin1String(columna)),
                       {mensaje})
            .toString();
    }
};

// The three legends under the lists, each picture beside its text, covering neither a list nor a button.
TEST_F(BuzonTest, TheLegendsExplainThePicturesOfTheLists) {
    Mensajes* buzon = abrir();
    const struct {
        const char* marco;
        const char* titulo;
        QStringList textos;
    } leyendas[] = {
        {"fraTipoMensaje", "Tipo de mensaje", {"Mensaje de texto", "Mensaje de voz"}},
        {"fraGrupos", "Grupos y departamentos", {"Departamento", "Grupo"}},
        {"fraEstadoUsuarios", "Estado usuarios", {"Usuario desconectado", "Usuario conectado"}},
    };
    QList<QWidget*> otros{buzon->tvwCarpetas, buzon->lvwMensajes, buzon->txtMensaje, buzon->lvwUsuarios};
    // Only direct children are taken, since geometry() is relative to the parent: a button inside
    // a frame would be measured from another origin and could not be compared with the legends.
    for (QPushButton* boton : buzon->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        otros << boton;
    }
    for (const auto& leyenda : leyendas) {
        auto* marco = control<QGroupBox>(buzon, QString::fromLatin1(leyenda.marco));
        EXPECT_EQ(marco->title(), QString::fromUtf8(leyenda.titulo));
        EXPECT_TRUE(buzon->rect().contains(marco->geometry())) << leyenda.marco;
        QStringList textos;
        for (QLabel* etiqueta : marco->findChildren<QLabel*>()) {
            // A label with a pixmap is one of the pictures, and what remains are the texts. With
            // two texts in a legend, the count below expects four labels.
            if (etiqueta->pixmap().isNull()) {
                textos << etiqueta->text();
            }
        }
        EXPECT_EQ(textos, leyenda.textos) << leyenda.marco;
        EXPECT_EQ(marco->findChildren<QLabel*>().size(), 2 * leyenda.textos.size()) << "a picture each";
        for (QWidget* otro : otros) {
            // Hidden widgets may lie under a legend without harm, so they are left out of the
            // comparison.
            if (otro->isVisibleTo(buzon)) {
                EXPECT_FALSE(marco->geometry().intersects(otro->geometry()))
                    << leyenda.marco << " over " << otro->objectName().toStdString();
            }
        }
    }
}

TEST_F(BuzonTest, EachFolderListsItsMessagesNewestFirst) {
    Mensajes* buzon = abrir();
    struct Caso {
        const char* carpeta;
        QStringList mensajes;
    };
    // Message 3 was sent by mgarcia but is filed in folder 1, so it is missing from ME and appears
    // under C1. RA, the root, gathers the messages of the other folders: 4, 3, 2 and 1.
    const Caso casos[] = {
        {"MR", {"4", "2", "1"}}, {"ME", {}}, {"C1", {"3"}}, {"RA", {"4", "3", "2", "1"}}, {"MB", {}},
    };
    for (const Caso& caso : casos) {
        mostrar(buzon, caso.carpeta);
        EXPECT_EQ(lista(buzon), caso.mensajes) << caso.carpeta;
        EXPECT_EQ(buzon->botDetalle->isEnabled(), !caso.mensajes.isEmpty()) << caso.carpeta;
    }
    mostrar(buzon, "MR");
    EXPECT_TRUE(negrita(buzon, QStringLiteral("4")));
    EXPECT_FALSE(negrita(buzon, QStringLiteral("2")));
    auto* informe = qobject_cast<QTreeView*>(buzon->lvwMensajes->activeView());
    // The columns can be asked only of a tree view, so a different active view ends the test here.
    ASSERT_NE(informe, nullptr);
    EXPECT_FALSE(informe->isColumnHidden(1));
    EXPECT_TRUE(informe->isColumnHidden(2)) << "received: the sender shows, not the recipients";
    // Folder 1 holds the message she sent, so the recipient's column is the one with something to
    // tell.
    mostrar(buzon, "C1");
    EXPECT_EQ(buzon->lvwMensajes->text(0, 2), QStringLiteral("José López Martín"));
    EXPECT_FALSE(negrita(buzon, QStringLiteral("3"))) << "a sent message is never bold";
}

TEST_F(BuzonTest, AMessageKeptSelectedIsMarkedRead) {
    Mensajes* buzon = abrir();
    // Shortened before the selection arms the timer, so that the test does not sit through the
    // window's normal delay.
    buzon->Timer1.setInterval(10);
    seleccionar(buzon, {QStringLiteral("2")});
    EXPECT_FALSE(buzon->Timer1.isActive()) << "a read row arms nothing";
    seleccionar(buzon, {QStringLiteral("4")});
    EXPECT_EQ(buzon->txtMensaje->toPlainText(),
              QStringLiteral("Mañana a las 9:00 reunión del comité de calidad."));
    // Without a running timer the wait below would use up its whole patience before failing.
    ASSERT_TRUE(buzon->Timer1.isActive());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !negrita(buzon, QStringLiteral("4")); }, dovra::test::kPatienceMs));
    // The row losing its bold type is not enough: the reading date must have reached her row in
    // the database.
    EXPECT_FALSE(bandera("MYUDLEC", 4).isEmpty());
}

// Another workstation's write of either kind when the mark's time comes: the mark gives up at once, silently,
// and the timer tries again while the message stays selected; once the write has ended the next tick marks
// it.
class MarcaBajoUnaEscritura : public BuzonTest, public testing::WithParamInterface<WriteKind> {};

TEST_P(MarcaBajoUnaEscritura, IsTriedAgainAtTheNextTick) {
    Mensajes* buzon = abrir();
    seleccionar(buzon, {QStringLiteral("4")});
    // With the timer stopped, the one tick that counts is the one the test gives itself.
    buzon->Timer1.stop();
    // A second connection to the same database plays the other workstation. It keeps its write
    // open until releaseWrite.
    db::Connection otro;
    ASSERT_TRUE(otro.open(database.options()).ok());
    ASSERT_TRUE(holdWrite(otro, GetParam()).ok());

    // QTimer's timeout is a private signal and cannot be emitted from outside, so it is invoked by
    // name. The mailbox's slot runs inside the call, and the result can be read on the next line.
    QMetaObject::invokeMethod(&buzon->Timer1, "timeout");
    // The mailbox's connection: the pool's first.
    const db::BusyWait::Refusal refusal = session.pool.connection(0).lastBusyRefusal();
    EXPECT_TRUE(refusal.atOnce) << "the mark waited " << refusal.refusedAfterMs << " ms";
    EXPECT_TRUE(negrita(buzon, QStringLiteral("4")));
    EXPECT_TRUE(buzon->Timer1.isActive()) << "tried again at the next tick";
    EXPECT_EQ(responder.messages(), QStringList());

    releaseWrite(otro);
    // The refused mark left the timer running. It is stopped again so that the tick below is the
    // only one that can have made the mark.
    buzon->Timer1.stop();
    QMetaObject::invokeMethod(&buzon->Timer1, "timeout");
    EXPECT_FALSE(negrita(buzon, QStringLiteral("4")));
    EXPECT_FALSE(bandera("MYUDLEC", 4).isEmpty());
}

// What the mark's failure comes to, by the rule every window keeps: another workstation's write is tried
// again at the next tick, silently; a share's refusal (what its open gets where the file is held so that
// workstations over the network cannot share it) is told and not tried again at every tick; any other
// failure is let go, the mark made at the next reading.
TEST_F(BuzonTest, AFailedMarkIsTriedAgainOnlyForAnotherWrite) {
    // The status comes from shareRefusal and is not written by hand, and the assertion makes sure
    // that the program recognises it as a network refusal before the table relies on it.
    const db::Status refusal = shareRefusal(database.options());
    ASSERT_TRUE(db::isNetworkRefusal(refusal));
    const struct {
        const char* name;
        db::Status status;
        bool triedAgain;
        QStringList told;
    } casos[] = {
        {"another's write", {db::errors::kLock, QStringLiteral("database is locked")}, true, {}},
        {"a share's refusal", refusal, false, {DatabaseTexts::saveFailure()}},
        {"another failure", {db::errors::kUnspecified, QStringLiteral("disk I/O error")}, false, {}},
    };
    Mensajes* buzon = abrir();
    seleccionar(buzon, {QStringLiteral("4")});
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.name);
        // The state of the timer after the tick must be the work of that tick alone. The first
        // case leaves it running, which would otherwise hide a wrong result in the second.
        buzon->Timer1.stop();
        // The boxes told so far, so that mid(dichos) gives what this case adds. The third case
        // starts with one box from the second and must add nothing to it.
        const qsizetype dichos = responder.shown().size();
        // Puts the case's status in place of the real write. Nothing reaches the database, so the
        // message stays bold in all three cases, whatever the timer does.
        buzon->readMarkWrite = [&caso](db::Connection&, qint32, const QString&) { return caso.status; };
        QMetaObject::invokeMethod(&buzon->Timer1, "timeout");
        EXPECT_EQ(buzon->Timer1.isActive(), caso.triedAgain);
        EXPECT_EQ(responder.messages().mid(dichos), caso.told);
        EXPECT_TRUE(negrita(buzon, QStringLiteral("4")));
    }
}

TEST_F(BuzonTest, DeleteRestoreAndDeleteForGood) {
    Mensajes* buzon = abrir();
    seleccionar(buzon, {QStringLiteral("2"), QStringLiteral("1")});
    // Deleting from a normal folder asks nothing: it sets MYUBBOR to 'T' in her own row, and the
    // message moves to the bin.
    buzon->BotBorrar->click();
    EXPECT_EQ(lista(buzon), QStringList{QStringLiteral("4")});
    EXPECT_EQ(bandera("MYUBBOR", 1), QStringLiteral("T"));
    mostrar(buzon, "MB");
    EXPECT_EQ(lista(buzon), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    // In the bin the move button changes its work and restores, which the tip tells. A restored
    // message gets 'F' back in MYUBBOR.
    EXPECT_EQ(buzon->botMover->toolTip(), QStringLiteral(" Restaurar mensajes seleccionados "));

    seleccionar(buzon, {QStringLiteral("2")});
    buzon->botMover->click();
    EXPECT_EQ(lista(buzon), QStringList{QStringLiteral("1")});
    EXPECT_EQ(bandera("MYUBBOR", 2), QStringLiteral("F"));

    seleccionar(buzon, {QStringLiteral("1")});
    // Deleting inside the bin is final and so asks first. "No" must leave the message where it is,
    // and "Sí", given next, sets MYUBBOF.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    buzon->BotBorrar->click();
    EXPECT_EQ(lista(buzon), QStringList{QStringLiteral("1")});
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    buzon->BotBorrar->click();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("¿Realmente desea borrar definitivamente los mensajes seleccionados?"));
    EXPECT_TRUE(lista(buzon).isEmpty());
    EXPECT_EQ(bandera("MYUBBOF", 1), QStringLiteral("T"));
    // The root shows the messages of the other folders too, so a message missing here is gone from
    // her whole mailbox.
    mostrar(buzon, "RA");
    EXPECT_FALSE(lista(buzon).contains(QStringLiteral("1")));
}

TEST_F(BuzonTest, AChangeThatFailsForOneMessageChangesNone) {
    // The trigger refuses message 1 alone. ABORT undoes the failing statement but leaves an open
    // transaction standing, so if the messages were changed one by one, 2 would keep its new flag
    // unless the mailbox rolled back the whole change.
    run(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE OF MYUBBOR ON MENMYU WHEN NEW.MEN3COD = 1 BEGIN "
                       "SELECT RAISE(ABORT, 'bloqueado'); END"));
    Mensajes* buzon = abrir();
    seleccionar(buzon, {QStringLiteral("2"), QStringLiteral("1")});
    buzon->BotBorrar->click();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral(
                  "Error de base de datos. Se ha producido un error al borrar los mensajes seleccionados."));
    EXPECT_EQ(bandera("MYUBBOR", 2), QStringLiteral("F"));
    EXPECT_EQ(lista(buzon), (QStringList{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("1")}))
        << "the list is read again from the database";
}

TEST_F(BuzonTest, MovingFilesTheMessageForEveryParty) {
    Mensajes* buzon = abrir();
    seleccionar(buzon, {QStringLiteral("2")});
    // The dialog is modal, so its handling is queued before the click. Folder 1 is the root's only
    // child, which the assertion confirms before child(0) is chosen.
    responder.answer([](QDialog& mostrado) {
        auto& eleccion = static_cast<MoverMensajes&>(mostrado);
        QTreeWidgetItem* raiz = eleccion.tvwCarpetas->topLevelItem(0);
        ASSERT_EQ(raiz->childCount(), 1);
        eleccion.tvwCarpetas->setCurrentItem(raiz->child(0));
        eleccion.BotAceptar->click();
    });
    buzon->botMover->click();
    // After a move the mailbox goes along to the chosen folder and shows the message there.
    EXPECT_EQ(buzon->carpetaSeleccionada(), QStringLiteral("C1"));
    EXPECT_EQ(lista(buzon), (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
    // The folder is kept in the message's own row in MENMEN, not in a party's row in MENMYU, so
    // one move changes the filing for the sender and the recipients alike.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CAR2COD FROM MENMEN WHERE MEN1COD = 2")).toInt(), 1);

    // Back to the root: Recibidos again, and Enviados again for admin.
    seleccionar(buzon, {QStringLiteral("2")});
    responder.answer([](QDialog& mostrado) {
        auto& eleccion = static_cast<MoverMensajes&>(mostrado);
        eleccion.tvwCarpetas->setCurrentItem(eleccion.tvwCarpetas->topLevelItem(0));
        eleccion.BotAceptar->click();
    });
    buzon->botMover->click();
    // A message at the root has no folder number at all, so the column must be NULL and not merely
    // read as 0.
    EXPECT_TRUE(valueOf(QStringLiteral("SELECT CAR2COD FROM MENMEN WHERE MEN1COD = 2")).isNull());
    mostrar(buzon, "MR");
    EXPECT_TRUE(lista(buzon).contains(QStringLiteral("2")));

    // A cancelled choice moves nothing.
    seleccionar(buzon, {QStringLiteral("1")});
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    buzon->botMover->click();
    // toInt() turns a NULL into 0, so this holds for an unfiled message whichever of the two the
    // sample stores.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CAR2COD FROM MENMEN WHERE MEN1COD = 1")).toInt(), 0);
}

TEST_F(BuzonTest, EmptyingTheBinDeletesEveryBinnedMessageForGood) {
    Mensajes* buzon = abrir();
    seleccionar(buzon, {QStringLiteral("2"), QStringLiteral("1")});
    buzon->BotBorrar->click();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    buzon->VaciarPapelera();
    // Message 4 is still among the received ones, so an empty list also shows that the mailbox did
    // not go back to that folder after the emptying.
    EXPECT_TRUE(lista(buzon).isEmpty());
    EXPECT_EQ(bandera("MYUBBOF", 1), QStringLiteral("T"));
    EXPECT_EQ(bandera("MYUBBOF", 2), QStringLiteral("T"));
    // Message 4 was not in the bin, and its flag must stay as it was, without a value.
    EXPECT_TRUE(bandera("MYUBBOF", 4).isEmpty());
}

// A folder name still being edited when the mailbox is closed or deleted is written by nobody: the folder
// keeps its name.
TEST_F(BuzonTest, AFolderNameStillBeingEditedDiesWithTheMailbox) {
    for (const bool cerrado : {true, false}) {
        SCOPED_TRACE(cerrado ? "closed" : "deleted");
        // A QPointer, because in one of the two rounds the window deletes itself after closing and
        // in the other the test deletes it.
        QPointer<Mensajes> buzon = abrir();
        buzon->SeleccionarCarpeta(QStringLiteral("C1"));
        buzon->tvwCarpetas->editItem(buzon->tvwCarpetas->currentItem());
        // The tree opens its name editor as a child of the viewport, so that is where it is
        // sought.
        auto* editor = buzon->tvwCarpetas->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("Nombre a medio escribir"));
        // An item view writes an edited text back when its editor loses the focus. The window is
        // activated and the focus asserted so that closing really takes it away; without that the
        // test would pass without trying anything.
        buzon->activateWindow();
        QCoreApplication::processEvents();
        editor->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), editor);
        if (cerrado) {
            ASSERT_TRUE(buzon->close());
            QCoreApplication::processEvents();
            flushDeferredDeletes();
            EXPECT_TRUE(buzon.isNull());
        } else {
            // Deletes the window with no close before it, so the editor is torn down by the
            // destructors alone.
            delete buzon.data();
        }
        EXPECT_EQ(valueOf(QStringLiteral("SELECT CARCNOM FROM MENCAR WHERE CAR1COD = 1")).toString(),
                  QStringLiteral("Producción"));
    }
}

TEST_F(BuzonTest, FolderCommands) {
    Mensajes* buzon = abrir();
    buzon->SeleccionarCarpeta(QStringLiteral("RA"));
    buzon->NuevaCarpeta();
    // The new folder takes the highest number, which is how the test finds it. The mailbox must
    // have selected it as well.
    const qint32 nueva = valueOf(QStringLiteral("SELECT MAX(CAR1COD) FROM MENCAR")).toInt();
    EXPECT_EQ(buzon->carpetaSeleccionada(), QStringLiteral("C%1").arg(nueva));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CARCNOM FROM MENCAR WHERE CAR1COD = ?"), {nueva}).toString(),
              QStringLiteral("Sin nombre"));
    // Changing the item's text from code sets off the same renaming as an edit by hand. The name
    // has 68 characters, 8 and then 60, and must be stored cut to kLongitudNombreCarpeta.
    buzon->tvwCarpetas->currentItem()->setText(0, QStringLiteral("Calidad ") + QString(60, QLatin1Char('x')));
    EXPECT_EQ(
        valueOf(QStringLiteral("SELECT CARCNOM FROM MENCAR WHERE CAR1COD = ?"), {nueva}).toString().size(),
        kLongitudNombreCarpeta);

    // Another workstation renamed folder 1 meanwhile: told, and the tree shows its name now.
    run(QStringLiteral("UPDATE MENCAR SET CARCNOM = 'Producción 2025' WHERE CAR1COD = 1"));
    buzon->SeleccionarCarpeta(QStringLiteral("C1"));
    buzon->tvwCarpetas->currentItem()->setText(0, QStringLiteral("Mía"));
    EXPECT_TRUE(
        responder.last().text(QStringLiteral("LabMensaje")).startsWith(QStringLiteral("Error de bloqueo.")));
    buzon->SeleccionarCarpeta(QStringLiteral("C1"));
    EXPECT_EQ(buzon->tvwCarpetas->currentItem()->text(0), QStringLiteral("Producción 2025"));

    // A subfolder under folder 1 with a message of its own; deleting folder 1 bins both messages.
    run(QStringLiteral(
        "INSERT INTO MENCAR (CAR1COD, USU2COD, CARCNOM, CAR2COD) VALUES (30, 'mgarcia', 'Sub', 1)"));
    run(QStringLiteral("UPDATE MENMEN SET CAR2COD = 30 WHERE MEN1COD = 2"));
    // The subfolder was added by SQL and the open tree does not know it, so the mailbox is closed
    // and opened again before folder 1 is deleted.
    buzon->close();
    flushDeferredDeletes();
    buzon = abrir();
    buzon->SeleccionarCarpeta(QStringLiteral("C1"));
    QTest::keyClick(buzon->tvwCarpetas, Qt::Key_Delete);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENCAR WHERE CAR1COD IN (1, 30)")), 0);
    // She sent message 3, and a sender's bin flag is MENBBOR in the message itself. She received
    // message 2, and a recipient's flag is MYUBBOR in the recipient's row in MENMYU. Deleting the
    // folder has to set the right one for each.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT MENBBOR FROM MENMEN WHERE MEN1COD = 3")).toString(),
              QStringLiteral("T"));
    EXPECT_EQ(bandera("MYUBBOR", 2), QStringLiteral("T"));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT MYUBBOR FROM MENMYU WHERE MEN3COD = 3 AND USU3COD = 'jlopez'"))
                  .toString(),
              QStringLiteral("F"))
        << "the other party's view is his own";
    mostrar(buzon, "MB");
    EXPECT_EQ(lista(buzon), (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
}

TEST_F(BuzonTest, AFolderWhoseParentIsGoneStandsAtTheTop) {
    // Folder 40 names a parent that does not exist, and 41 and 42 name each other, so none of them
    // can be reached by following parents from the root.
    run(QStringLiteral(
        "INSERT INTO MENCAR (CAR1COD, USU2COD, CARCNOM, CAR2COD) VALUES (40, 'mgarcia', 'Huérfana', 99), "
        "(41, 'mgarcia', 'Bucle A', 42), (42, 'mgarcia', 'Bucle B', 41)"));
    Mensajes* buzon = abrir();
    QStringList arriba;
    QTreeWidgetItem* raiz = buzon->tvwCarpetas->topLevelItem(0);
    for (int i = 0; i < raiz->childCount(); ++i) {
        arriba << raiz->child(i)->text(0);
    }
    EXPECT_TRUE(arriba.contains(QStringLiteral("Huérfana")));
    // Either folder of the loop may be the one that stands at the top; the test does not fix
    // which, only that the loop is not lost from the tree.
    EXPECT_TRUE(arriba.contains(QStringLiteral("Bucle A")) || arriba.contains(QStringLiteral("Bucle B")));
}

TEST_F(BuzonTest, ReplyAndForward) {
    Mensajes* buzon = abrir();
    seleccionar(buzon, {QStringLiteral("2")});
    buzon->botResponder->click();
    NuevoMensaje* respuesta = nullptr;
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (auto* nuevo = qobject_cast<NuevoMensaje*>(ventana); nuevo && nuevo->isVisible()) {
            respuesta = nuevo;
        }
    }
    ASSERT_NE(respuesta, nullptr);
    EXPECT_EQ(respuesta->destinatarios(), QStringList{QStringLiteral("admin")});
    EXPECT_TRUE(respuesta->txtDescripcion->toPlainText().isEmpty());
    // Closed before the next reply is tried, so that it does not stay open beside the rest of the
    // test.
    respuesta->close();

    // A message she sent herself cannot be answered.
    mostrar(buzon, "C1");
    // No row is selected by the test here: it counts on the refill leaving message 3, the only one
    // in the folder, as the current one.
    buzon->botResponder->click();
    EXPECT_TRUE(responder.last()
                    .text(QStringLiteral("LabMensaje"))
                    .startsWith(QStringLiteral("No es posible enviar mensajes al usuario emisor")));
}

// The mail grant is read again before a change, a reply and a send; a read that failed is told as the
// database's failure, with its details, never as a grant the user lacks, and nothing is changed. A reply
// that fails so reads as the send it leads to.
TEST_F(BuzonTest, AMailGrantThatCannotBeReadIsToldAsTheDatabaseFailure) {
    Mensajes* buzon = abrir();
    // The mailbox is already open, so what fails from here on is the new reading of the grant
    // before each action.
    run(QStringLiteral("ALTER TABLE ACCPYF RENAME TO ACCPYF_FUERA"));
    // The details must name the missing table, which shows that the database's own error reached
    // the box. The assertion leaves the lambda before last() is asked of an empty list.
    const auto dicho = [this](const QString& mensaje) {
        ASSERT_FALSE(responder.shown().isEmpty());
        EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), mensaje);
        EXPECT_TRUE(responder.last().text(QStringLiteral("LabDetalle")).contains(QStringLiteral("ACCPYF")))
            << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
    };
    seleccionar(buzon, {QStringLiteral("2")});
    buzon->BotBorrar->click();
    dicho(DatabaseTexts::grantReadFailure());
    EXPECT_EQ(bandera("MYUBBOR", 2), QStringLiteral("F"));

    const QString envioFallido =
        QStringLiteral("Error de base de datos. Se ha producido un error al intentar enviar el mensaje.");
    buzon->botResponder->click();
    // The text speaks of sending although only the reply button was pressed, since a reply is the
    // first step of a send.
    dicho(envioFallido);

    const int antes = cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMEN"));
    NuevoMensaje* nuevo =
        NuevoMensaje::Abrir(session, {{QStringLiteral("jlopez"), QStringLiteral("José López Martín"), {}}},
                            QStringLiteral("Hola"));
    // A send that did not happen answers -1, and the count of messages below confirms that none
    // was added.
    EXPECT_EQ(nuevo->EnviarMensaje(), -1);
    dicho(envioFallido);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENMEN")), antes);
    // One box for the delete, one for the reply and one for the send; a fourth would mean that a
    // failure was told twice.
    EXPECT_EQ(responder.shown().size(), 3);
    run(QStringLiteral("ALTER TABLE ACCPYF_FUERA RENAME TO ACCPYF"));
    delete nuevo;
}

// What cannot be read is told, and the rest still goes: a group whose members cannot be read while the
// department is expanded, the voice note of a forwarded or opened message, the folders of the move dialog.
TEST_F(BuzonTest, ReadsThatFailAreReportedAndTheRestGoesOn) {
    // Looks for a visible window only, so that a composed message closed earlier in the test but
    // not yet deleted is not taken for the new one.
    const auto compuesto = []() -> NuevoMensaje* {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (auto* nuevo = qobject_cast<NuevoMensaje*>(ventana); nuevo && nuevo->isVisible()) {
                return nuevo;
            }
        }
        return nullptr;
    };
    Mensajes* buzon = abrir();
    run(QStringLiteral("ALTER TABLE ACCUYG RENAME TO ACCUYG_FUERA"));
    // The sample's contacts: admin, jlopez, the groups 4 and 5, the departments 6, 2, 1 and 3.
    buzon->lvwUsuarios->topLevelItem(2)->setSelected(true);
    // Position 2 is group 4, whose members can no longer be read, and position 7 is department 3,
    // which still gives jlopez. The failure of one must not stop the other.
    buzon->lvwUsuarios->topLevelItem(7)->setSelected(true);
    buzon->EnviarAContactos();
    EXPECT_EQ(responder.messages(), QStringList{DatabaseTexts::tableAccessFailure()});
    NuevoMensaje* nuevo = compuesto();
    ASSERT_NE(nuevo, nullptr);
    EXPECT_EQ(nuevo->destinatarios(), QStringList{QStringLiteral("jlopez")}) << "the department's member";
    nuevo->close();
    run(QStringLiteral("ALTER TABLE ACCUYG_FUERA RENAME TO ACCUYG"));

    // A single byte is enough for the note, as it is never played here.
    run(QStringLiteral("INSERT INTO MENVOZ (VOZ1COD, VOZCDES, VOZNLON) VALUES (60, x'00', 1)"));
    const qint32 conVoz =
        mensaje(QStringLiteral("admin"), {QStringLiteral("mgarcia")}, 60, QStringLiteral("Oye"));
    // Brings the new message into the list. The table of notes is renamed after this, so the
    // refill and the selection work and only the reading of the note fails.
    buzon->CargarMensajes();
    seleccionar(buzon, {QString::number(conVoz)});
    run(QStringLiteral("ALTER TABLE MENVOZ RENAME TO MENVOZ_FUERA"));
    buzon->Reenviar();
    // The counts run on through the test: the group was the first box, this is the second, and the
    // detail and the folders add one each.
    EXPECT_EQ(responder.messages().size(), 2) << "the voice note of the forward";
    nuevo = compuesto();
    ASSERT_NE(nuevo, nullptr);
    EXPECT_EQ(nuevo->txtDescripcion->toPlainText(), QStringLiteral("Oye")) << "the text still goes";
    nuevo->close();
    buzon->Detalle();
    EXPECT_EQ(responder.messages().size(), 3) << "the voice note of the detail";
    run(QStringLiteral("ALTER TABLE MENVOZ_FUERA RENAME TO MENVOZ"));

    run(QStringLiteral("ALTER TABLE MENCAR RENAME TO MENCAR_FUERA"));
    MoverMensajes mover(session, buzon);
    EXPECT_EQ(responder.messages().size(), 4) << "the folders to move to";
    // With no folders read, the root item is still built, so a message can at least be moved
    // there.
    EXPECT_EQ(mover.tvwCarpetas->topLevelItem(0)->childCount(), 0) << "the root is left to choose";
    run(QStringLiteral("ALTER TABLE MENCAR_FUERA RENAME TO MENCAR"));
}

TEST_F(BuzonTest, TheSearchNarrowsOneRefill) {
    Mensajes* buzon = abrir("RA");
    // The filter is a field of the mailbox that the next refill uses up: it narrows that one list
    // and is empty again afterwards.
    buzon->filtro.de = QStringLiteral("admin");
    buzon->CargarMensajes();
    EXPECT_EQ(lista(buzon), (QStringList{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("1")}));
    buzon->CargarMensajes();
    EXPECT_EQ(lista(buzon).size(), 4) << "the next refill shows the folder unfiltered";
    // The sender set earlier has been cleared by the refill, so this search goes by recipient
    // alone. Message 3, which mgarcia sent herself, can therefore appear.
    buzon->filtro.para = QStringLiteral("jlopez");
    buzon->CargarMensajes();
    EXPECT_EQ(lista(buzon), (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("1")}));
    // Both limits are the same day, so the upper one has to reach to the end of that day. Taken as
    // its midnight, it would leave out messages sent later on.
    buzon->filtro.enviadoDesde = QDate(2024, 11, 5);
    buzon->filtro.enviadoHasta = QDate(2024, 11, 5);
    buzon->CargarMensajes();
    EXPECT_EQ(lista(buzon), (QStringList{QStringLiteral("3"), QStringLiteral("2")}))
        << "every hour of that day";
}

// The search dialog tells which of its lists could not be read and still opens.
TEST_F(BuzonTest, TheSearchTellsTheListsItCouldNotRead) {
    Mensajes* buzon = abrir();
    run(QStringLiteral("ALTER TABLE MENCAR RENAME TO MENCAR_FUERA"));
    run(QStringLiteral("ALTER TABLE ACCUSU RENAME TO ACCUSU_FUERA"));
    const qsizetype antes = responder.messages().size();
    // The answers are used in the order the windows come: the box for the folders, the box for the
    // users and then the search itself, which is cancelled.
    responder.answer(ScriptedResponder::closeBox());
    responder.answer(ScriptedResponder::closeBox());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    buzon->BotBuscar->click();
    // Takes the two texts after those already told. What is shown third is the search window,
    // checked below by its name.
    EXPECT_EQ(
        responder.messages().mid(antes, 2),
        (QStringList{QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista "
                                    "de carpetas. Compruebe la conexión con la base de datos."),
                     QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista "
                                    "de usuarios. Compruebe la conexión con la base de datos.")}));
    EXPECT_EQ(responder.last().window, QStringLiteral("BuscarMensajes"));
    EXPECT_EQ(responder.pending(), 0);
}

// The folder chooser and the detail tell a read that failed, and still open.
TEST_F(BuzonTest, TheChooserAndTheDetailTellAReadThatFailed) {
    Mensajes* buzon = abrir();
    seleccionar(buzon, {QStringLiteral("2")});
    run(QStringLiteral("ALTER TABLE MENCAR RENAME TO MENCAR_FUERA"));
    responder.answer(ScriptedResponder::closeBox());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    buzon->botMover->click();
    // The chooser is the last window shown and the error box the one before it, hence the - 2.
    EXPECT_EQ(responder.messages().value(responder.messages().size() - 2),
              QStringLiteral("Error indefinido. Se ha producido un error al construir el árbol de carpetas."))
        << "told before the chooser shows";
    EXPECT_EQ(responder.last().window, QStringLiteral("MoverMensajes"));

    run(QStringLiteral("ALTER TABLE MENMEN RENAME TO MENMEN_FUERA"));
    // When the message itself cannot be read there is nothing to show and the answer is null,
    // unlike the missing folders above, where the window still opens.
    EXPECT_EQ(DetalleMensaje::Abrir(session, 4), nullptr) << "no empty detail stays open";
    EXPECT_EQ(responder.messages().value(responder.messages().size() - 1),
              QStringLiteral("Error indefinido. Se ha producido un error al cargar el formulario."));
    EXPECT_EQ(responder.pending(), 0);
}

TEST_F(BuzonTest, TheDetailShowsOnlyAPartysMessageAndMarksItRead) {
    DetalleMensaje* detalle = DetalleMensaje::Abrir(session, 4);
    EXPECT_EQ(detalle->txtEmisor->text(), QStringLiteral("Administrador del sistema"));
    EXPECT_EQ(detalle->lvwPara->count(), 2);
    // Opening the detail marks the message read at once, without the timer that the mailbox's list
    // uses.
    EXPECT_FALSE(bandera("MYUDLEC", 4).isEmpty());
    EXPECT_FALSE(detalle->picPlay->isVisible());
    detalle->close();

    const qint32 ajeno =
        mensaje(QStringLiteral("admin"), {QStringLiteral("jlopez")}, 0, QStringLiteral("Privado"));
    // She is no party to this message. The window does open, but empty, so the texts are checked
    // and not the pointer.
    DetalleMensaje* otro = DetalleMensaje::Abrir(session, ajeno);
    EXPECT_TRUE(otro->txtDescripcion->toPlainText().isEmpty());
    EXPECT_EQ(otro->lvwPara->count(), 0);
    otro->close();
}

// The folder menu (a right click on a folder) runs a loop of its own. The desktop's end of the session, which
// comes while it is open, ends every loop first and the session once they have returned: the menu closes as
// dismissed, the mailbox's refill after it still reads the session, and nothing is told over the end.
TEST_F(BuzonTest, TheFolderMenuEndsBeforeTheSessionDoes) {
    Mensajes* buzon = abrir();
    QTreeWidget* carpetas = buzon->tvwCarpetas;
    const QPoint punto = carpetas->visualItemRect(carpetas->topLevelItem(0)).center();
    // A guarded pointer, since the timers below may run after the menu has gone with its mailbox.
    const QPointer<QMenu> menu = buzon->mnuCarpetas;
    bool abierto = false;
    bool sesionTerminada = false;
    // The signal emitted below does not return until the menu closes, so the end of the session
    // has to come from a timer that fires inside the menu's own loop.
    QTimer::singleShot(0, buzon, [&] {
        abierto = menu->isVisible();
        endModalLoops();
        // Puts off the end of the session until the loops have returned. The callback writes to
        // locals of this test, so it has to run before the test leaves, which the processEvents
        // below sees to.
        afterModalLoops([&] {
            session.end();
            sesionTerminada = true;
        });
        // A menu the end left open is closed, so that nothing waits for ever.
        QTimer::singleShot(0, menu, [menu] {
            if (menu->isVisible()) {
                menu->close();
            }
        });
    });
    emit carpetas->customContextMenuRequested(punto);
    // The menu's loop has just returned, and the mailbox has done its refill in the same call. The
    // session must still be there at this point; the events processed next bring its end.
    EXPECT_FALSE(sesionTerminada) << "ended inside the menu's loop";
    QCoreApplication::processEvents();

    EXPECT_TRUE(abierto);
    EXPECT_TRUE(sesionTerminada);
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messages().join(QLatin1Char('\n')).toStdString();
}

// The folder menu holds nothing up: the mailbox closed from outside while it is open (the end of the
// session closing its windows) dismisses the menu and closes, and once the session has ended as well, the
// mailbox back from its menu reads nothing more and tells nothing.
TEST_F(BuzonTest, TheFolderMenuHoldsUpNoClose) {
    const QPointer<Mensajes> buzon = abrir();
    QTreeWidget* carpetas = buzon->tvwCarpetas;
    const QPoint punto = carpetas->visualItemRect(carpetas->topLevelItem(0)).center();
    const QPointer<QMenu> menu = buzon->mnuCarpetas;
    // Both flags start at the failing value, so the test also fails if the timer never fired.
    bool cerrado = false;
    bool menuAbierto = true;
    QTimer::singleShot(0, buzon, [&] {
        cerrado = buzon->close();
        // Read straight after close(), while still inside the menu's loop, so the closing itself
        // must have dismissed the menu.
        menuAbierto = menu->isVisible();
        // Ends the session before the menu's loop returns, so the mailbox resumes after the menu
        // with no session left to read.
        session.end();
        // A menu the close left open is closed, so that nothing waits for ever.
        QTimer::singleShot(0, menu, [menu] {
            if (menu->isVisible()) {
                menu->close();
            }
        });
    });
    emit carpetas->customContextMenuRequested(punto);

    EXPECT_TRUE(cerrado);
    EXPECT_FALSE(menuAbierto);
    // The mailbox must still exist here: its own code was waiting on the menu, and deleting it at
    // once would have pulled the window from under that code. The delete waits for the flush at
    // the end.
    ASSERT_FALSE(buzon.isNull());
    EXPECT_FALSE(buzon->isVisible());
    EXPECT_TRUE(responder.messages().isEmpty()) << responder.messages().join(QLatin1Char('\n')).toStdString();
    flushDeferredDeletes();
}

// The mailbox on a file that a workstation once reached over the network, with a short busy time, under
// another's write of either kind.
class BuzonBajoUnaEscritura : public BuzonTest, public testing::WithParamInterface<WriteKind> {
protected:
    void SetUp() override {
        BuzonTest::SetUp();
        db::ConnectionOptions options = database.options();
        // A wait of 300 ms at most for a locked file, so that the commands below give up soon
        // while the other write goes on.
        options.busyTimeoutMs = 300;
        // An ASSERT that fails inside the helper ends only the helper. This macro passes the
        // failure on, so that SetUp stops as well.
        ASSERT_NO_FATAL_FAILURE(openAsReachedOverTheNetwork(options));
    }
};

// Each folder command given while another workstation holds a long write says the lock, once and without
// details, and changes nothing; once the write has ended the same command works.
TEST_P(BuzonBajoUnaEscritura, EachFolderCommandSaysTheLockOnce) {
    // Makes a command that triggers a menu action by its object name. The menu is not opened, so
    // no loop of its own takes part.
    const auto orden = [](const char* nombre) {
        return [nombre](Mensajes* buzon) {
            buzon->mnuCarpetas->findChild<QAction*>(QLatin1String(nombre))->trigger();
        };
    };
    struct Caso {
        const char* nombre;
        const char* carpeta;
        std::function<void(Mensajes*)> dar;
    };
    const Caso casos[] = {
        {"Nueva carpeta", "RA", orden("mnuNueva")},
        {"Cambiar nombre", "C1",
         [](Mensajes* buzon) { buzon->tvwCarpetas->currentItem()->setText(0, QStringLiteral("Mía")); }},
        {"Eliminar carpeta", "C1", orden("mnuEliminar")},
    };
    // Joins the number of folders and their names in one text, so that a new, a renamed and a
    // deleted folder all change it. A table with just folder 1 would give "1 Producción".
    const QString carpetas = QStringLiteral("SELECT COUNT(*) || ' ' || GROUP_CONCAT(CARCNOM) FROM MENCAR");
    const QString antes = valueOf(carpetas).toString();
    Mensajes* buzon = abrir();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        buzon->SeleccionarCarpeta(QString::fromLatin1(caso.carpeta));
        const qsizetype dichos = responder.shown().size();
        {
            HeldWrite escritura(QStringLiteral(WRITE_HOLDER_WORKER), database.path(), GetParam());
            // Without a write really held the command would succeed, and the checks after it would
            // mean nothing.
            ASSERT_TRUE(escritura.held());
            caso.dar(buzon);
            EXPECT_EQ(responder.messages().mid(dichos), QStringList{DatabaseTexts::lockConflict()});
            ASSERT_EQ(responder.shown().size(), dichos + 1);
            // A lock is an everyday matter between workstations, so its box offers no button for
            // technical details.
            EXPECT_FALSE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
            EXPECT_TRUE(escritura.ended());
        }
        EXPECT_EQ(valueOf(carpetas).toString(), antes);
    }
    buzon->SeleccionarCarpeta(QStringLiteral("C1"));
    EXPECT_EQ(buzon->tvwCarpetas->currentItem()->text(0), QStringLiteral("Producción"))
        << "the tree shows the folders as they are";
    // The same commands again, now for real, and their order matters: folder 1 is renamed before
    // the last one deletes it. The earlier state is read anew for each, as each changes the table.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.nombre) + " after the write");
        buzon->SeleccionarCarpeta(QString::fromLatin1(caso.carpeta));
        const QString previo = valueOf(carpetas).toString();
        const qsizetype dichos = responder.shown().size();
        caso.dar(buzon);
        EXPECT_EQ(responder.shown().size(), dichos);
        EXPECT_NE(valueOf(carpetas).toString(), previo);
    }
}

// Names the runs after the kind of write, so that a failure tells which one it was.
std::string kindName(const testing::TestParamInfo<WriteKind>& info) {
    return nameOf(info.param);
}

INSTANTIATE_TEST_SUITE_P(Escrituras, MarcaBajoUnaEscritura, testing::ValuesIn(kWriteKinds), kindName);
INSTANTIATE_TEST_SUITE_P(Escrituras, BuzonBajoUnaEscritura, testing::ValuesIn(kWriteKinds), kindName);

} // namespace
} // namespace dovra::test
