/*
 * Runs an editing window and its controller against a test database, and checks three things after
 * each step: the fields, the messages shown and the committed rows. FichaArticulo supplies the
 * setup and hooks, and the tests type into it, then press its buttons or call save() directly.
 * Note the sense of save(): true means the save was refused or failed, false that it went through.
 * Answers to dialogs are queued on the responder before the step that opens them. The last suite
 * swaps the card for a bare window whose saveRecord hook does the whole save.
 */
#include "register_fixture.h"

#include <db/connection.h>
#include <foundation/database_texts.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/key_counters.h>
#include <foundation/picture_button.h>
#include <foundation/twips.h>
#include <support/controls.h>
#include <support/held_write.h>
#include <support/patience.h>
#include <support/session_fixture.h>
#include <support/watched_show.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace dovra;

namespace {

// Compared as whole text, so a change of wording in the program has to be repeated here. The lock
// text is expected when the row was changed elsewhere since it was read, the deleted text when the
// row is gone, both at a save and at the first read.
const QString kLockMessage = QStringLiteral(
    "Error de bloqueo. El registro que se intenta modificar está siendo modificado por otro usuario. "
    "Inténtelo más tarde.");
const QString kDeletedMessage = QStringLiteral(
    "Error de bloqueo. Es posible que el registro accedido haya sido borrado de la base de datos desde otra "
    "conexión.");
// The two refusals take different routes: the commit guard shows the duplicate name itself and
// answers false, while the taken code is returned by the saveFailure hook for the controller to
// show.
const QString kDuplicateName = QStringLiteral("Error de validación. Ya existe un artículo con ese nombre.");
const QString kTakenCode = QStringLiteral("Error de integridad. Ya existe un artículo con ese código.");

// The card of an article, as an editing window declares it: its fields, its record, its hooks.
class FichaArticulo final : public QWidget {
public:
    // Builds the controls, fills the setup and hooks, then calls load() and only afterwards sets
    // the key. Nothing is read here: the fields fill once the window has been shown and events
    // have run. An empty codigo gives a card for a new record.
    FichaArticulo(Session& session, const QString& codigo, bool writeAccess = true) {
        setObjectName(QStringLiteral("FichaArticulo"));
        // The tests own the card through a unique_ptr or on the stack and still read its fields
        // after it closes, so closing must not delete it.
        setAttribute(Qt::WA_DeleteOnClose, false);
        txtCodigo = new QLineEdit(this);
        txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
        txtNombre = new QLineEdit(this);
        txtNombre->setObjectName(QStringLiteral("txtNombre"));
        txtNombre->move(0, 30);
        // The name given here becomes the one the tests look the button up by. Positions are in
        // twips, and the four buttons stand 480 apart, which the packing test relies on.
        const auto button = [this](const char* name, int top) {
            return addPictureButton(*this, QString::fromLatin1(name), QString(), QString::fromLatin1(name),
                                    twipsRect(4000, top, 1335, 375));
        };
        QPushButton* aceptar = button("BotAceptar", 840);
        QPushButton* grabar = button("BotGrabar", 1320);
        QPushButton* importar = button("BotImpVCard", 1800);
        QPushButton* cancelar = button("BotCancelar", 2280);

        EditingSetup setup;
        // Lists each column the write hook sets, as that hook works on the record opened with this
        // statement.
        setup.recordSql = QStringLiteral("SELECT ART1COD, ARTCNOM, ARTTMOD FROM ARTICULO WHERE ART1COD = ?");
        // Reads the flag at each call instead of copying it, so a test can withdraw the permission
        // while the card is open.
        setup.grant = [this] { return permiso; };
        setup.dataControls = {txtCodigo, txtNombre};
        // Given from top to bottom; without write access the visible buttons close up in this
        // order.
        setup.buttonColumn = {aceptar, grabar, importar, cancelar};
        setup.hiddenWithoutWrite = {importar};
        setup.readFailure =
            QStringLiteral("Error de base de datos. Se ha producido un error al leer la información.");
        permiso = writeAccess;

        EditingHooks hooks;
        // With no record found the fields stay as they are, which leaves a new card empty.
        hooks.read = [this](const db::Recordset& record, bool found) {
            if (found) {
                txtCodigo->setText(record.value(QStringLiteral("ART1COD")).toString());
                txtNombre->setText(record.value(QStringLiteral("ARTCNOM")).toString());
            }
        };
        // An empty name refuses the save before anything is stored; the close question uses this
        // to get a "Si" that leaves the window open.
        hooks.validate = [this] { return !txtNombre->text().isEmpty(); };
        hooks.newKey = [this] { return QVariant(txtCodigo->text()); };
        // Copies the fields into the record. The code is set only for a new record, so saving an
        // existing one never touches its key. The first column that cannot be set ends the hook
        // with its status.
        hooks.write = [this](db::Recordset& record, bool isNew) {
            if (isNew) {
                if (db::Status status = record.setValue(QStringLiteral("ART1COD"), txtCodigo->text());
                    !status.ok()) {
                    return status;
                }
            }
            if (db::Status status = record.setValue(QStringLiteral("ARTCNOM"), txtNombre->text());
                !status.ok()) {
                return status;
            }
            return record.setValue(QStringLiteral("ARTTMOD"), QStringLiteral("2024-05-01 10:00:00"));
        };
        // Writes one note per save. To play a failure it inserts the row first and reports an
        // error afterwards, so there is something real to undo. Each played failure uses up one of
        // fallosNota: with 1, the first save fails and the retry goes through.
        hooks.writeDependents = [this](db::Connection& connection) {
            const db::Status status =
                connection.execute(QStringLiteral("INSERT INTO ARTNOTA (ART2COD, NOTCTEX) VALUES (?, ?)"),
                                   {txtCodigo->text(), txtNombre->text()});
            if (fallosNota > 0) {
                --fallosNota;
                return db::Status(db::errors::kUnspecified, QStringLiteral("nota no escrita"));
            }
            return status;
        };
        // A name is unique: checked under the write lock at the commit, on the window's own connection.
        hooks.commitGuards << [this](db::Connection& connection) {
            db::Recordset same;
            // The second condition leaves out the card's own row; without it, saving A1 again
            // under its unchanged name would find itself and be refused.
            const db::Status read = same.open(
                connection, QStringLiteral("SELECT ART1COD FROM ARTICULO WHERE ARTCNOM = ? AND ART1COD <> ?"),
                {txtNombre->text(), txtCodigo->text()});
            // A read that fails refuses the commit as well, since uniqueness was then not
            // established.
            if (!read.ok() || !same.eof()) {
                Ficheros::MostrarError(this, false, kDuplicateName);
                return false;
            }
            return true;
        };
        // The card does not test the code before the save: the key refuses a code that is taken.
        hooks.saveFailure = [](const db::Status& failure) {
            return failure.number() == db::errors::kIntegrity ? Resultado::rechazo(kTakenCode)
                                                              : Resultado::fallo(failure);
        };
        // Counts the saves that went through; a refused save or one with nothing to write must
        // leave it alone.
        hooks.saved = [this] { ++grabados; };
        // The code can be typed only while the record is new, so the tests read the field's
        // enabled state as a sign of the mode.
        hooks.modeChanged = [this](bool isNew) { txtCodigo->setEnabled(isNew); };
        // Setup and hooks are moved away here and must not be used below this line. The hooks
        // capture this, so they are valid only as long as the card lives.
        controller = new EditingController(*this, session, std::move(setup), std::move(hooks));
        cargado = controller->load();
        controller->setKey(codigo);
    }

    QLineEdit* txtCodigo;
    QLineEdit* txtNombre;
    EditingController* controller;
    // What load() answered; false when the pool had no free slot for the window.
    bool cargado = false;
    bool permiso = true;
    // How many of the coming calls of writeDependents are to report a failure after their insert.
    int fallosNota = 0;
    int grabados = 0;
};

class EditingControllerTest : public test::RegisterTest {
protected:
    // Each test starts with the one article A1|Tornillo, which is why that row turns up in most of
    // the expected lists.
    void SetUp() override {
        test::RegisterTest::SetUp();
        addArticle(QStringLiteral("A1"), QStringLiteral("Tornillo"));
    }

    // Shows a card and runs the event loop once, because the record is read after the show and not
    // during it; without that pass the fields would still be empty. Pass a session in on to open
    // the card as another workstation, otherwise the fixture's own is used.
    std::unique_ptr<FichaArticulo> open(const QString& code, bool writeAccess = true, Session* on = nullptr) {
        auto card = std::make_unique<FichaArticulo>(on ? *on : session, code, writeAccess);
        card->show();
        QCoreApplication::processEvents();
        return card;
    }

    // One string per row with the columns joined by a bar, such as "A1|Tornillo". Only committed
    // rows count, so a write still pending in a card does not appear.
    QStringList articles() {
        return committed(QStringLiteral("SELECT ART1COD, ARTCNOM FROM ARTICULO ORDER BY ART1COD"));
    }
    // Ordered by ROWID, which here follows the order of insertion, so a note written twice or left
    // over from a failed save shows up in its place.
    QStringList notes() {
        return committed(QStringLiteral("SELECT ART2COD, NOTCTEX FROM ARTNOTA ORDER BY ROWID"));
    }
};

// The first save must turn the card from insert to update. If it stayed new, the second save would
// insert B2 again and be refused by the key.
TEST_F(EditingControllerTest, ANewRecordBecomesAnExistingOneAtItsFirstSave) {
    auto card = open(QString());
    EXPECT_TRUE(card->txtCodigo->isEnabled());
    card->txtCodigo->setText(QStringLiteral("B2"));
    card->txtNombre->setText(QStringLiteral("Tuerca"));
    test::control<QPushButton>(card.get(), QStringLiteral("BotGrabar"))->click();
    EXPECT_FALSE(card->controller->isNew());
    EXPECT_FALSE(card->txtCodigo->isEnabled());
    EXPECT_FALSE(card->controller->booModificado());

    card->txtNombre->setText(QStringLiteral("Tuerca M6"));
    test::control<QPushButton>(card.get(), QStringLiteral("BotGrabar"))->click();
    EXPECT_EQ(articles(), (QStringList{"A1|Tornillo", "B2|Tuerca M6"}));
    // One for the insert and one for the update.
    EXPECT_EQ(card->grabados, 2);

    test::control<QPushButton>(card.get(), QStringLiteral("BotAceptar"))->click();
    EXPECT_FALSE(card->isVisible()) << "Aceptar after a save closes without a question";
    EXPECT_TRUE(responder.shown().isEmpty());
}

// A failure the window explains is told by the window alone; the record stays new and keeps what was typed.
TEST_F(EditingControllerTest, TheWindowExplainsAFailureItKnows) {
    auto card = open(QString());
    card->txtCodigo->setText(QStringLiteral("A1"));
    card->txtNombre->setText(QStringLiteral("Arandela"));
    test::control<QPushButton>(card.get(), QStringLiteral("BotGrabar"))->click();
    // Exactly one message: the window's text replaces the controller's general one and does not
    // come on top of it.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kTakenCode);
    EXPECT_TRUE(card->controller->isNew());
    EXPECT_TRUE(card->txtCodigo->isEnabled());
    EXPECT_EQ(card->txtNombre->text(), QStringLiteral("Arandela"));
    EXPECT_EQ(articles(), QStringList{"A1|Tornillo"});

    // Only the code is corrected. That C3 is stored with Arandela shows that the name typed before
    // the refusal was still in the field and still counted as a change.
    card->txtCodigo->setText(QStringLiteral("C3"));
    test::control<QPushButton>(card.get(), QStringLiteral("BotGrabar"))->click();
    EXPECT_EQ(articles(), (QStringList{"A1|Tornillo", "C3|Arandela"}));
}

// Another record in the same window: read as at the first activation, unchanged, and saved in its place;
// dropping the changes rolls back only what was not saved.
TEST_F(EditingControllerTest, ShowsAnotherRecordAndDropsUnsavedChanges) {
    addArticle(QStringLiteral("B2"), QStringLiteral("Tuerca"));
    auto card = open(QStringLiteral("A1"));
    card->txtNombre->setText(QStringLiteral("Tornillo M4"));
    test::control<QPushButton>(card.get(), QStringLiteral("BotGrabar"))->click();
    // Typed after the save and never saved. Discarding must drop this name and keep "Tornillo M4",
    // which was already committed.
    card->txtNombre->setText(QStringLiteral("Tornillo perdido"));
    ASSERT_TRUE(card->controller->discardChanges().ok());
    EXPECT_FALSE(card->controller->booModificado());
    card->controller->showRecord(QStringLiteral("B2"));
    EXPECT_EQ(card->txtNombre->text(), QStringLiteral("Tuerca"));
    EXPECT_FALSE(card->controller->booModificado());
    card->txtNombre->setText(QStringLiteral("Tuerca M6"));
    // Aceptar saves pending changes before it closes. The update has to reach B2, the record now
    // shown, and not A1, with which the window was opened.
    test::control<QPushButton>(card.get(), QStringLiteral("BotAceptar"))->click();
    EXPECT_EQ(articles(), (QStringList{"A1|Tornillo M4", "B2|Tuerca M6"}));
}

TEST_F(EditingControllerTest, NothingChangedMeansNothingWritten) {
    auto card = open(QStringLiteral("A1"));
    EXPECT_EQ(card->txtNombre->text(), QStringLiteral("Tornillo")) << "read at the first activation";
    EXPECT_FALSE(card->controller->booModificado()) << "the read's own writes are not changes";
    // With nothing modified, Grabar skips the save altogether, so the saved hook does not run
    // either.
    test::control<QPushButton>(card.get(), QStringLiteral("BotGrabar"))->click();
    EXPECT_EQ(card->grabados, 0);
    // The controller notes that a field was edited; it does not compare the text with what was
    // read.
    card->txtNombre->setText(QStringLiteral("x"));
    card->txtNombre->setText(QStringLiteral("Tornillo"));
    EXPECT_TRUE(card->controller->booModificado()) << "changed and changed back still counts";
}

// A first save that fails leaves the card a new record with its typed values; the retry writes each
// row once, because the failed save's writes went with its nested transaction.
TEST_F(EditingControllerTest, AFailedFirstSaveKeepsANewRecordAndWritesEachRowOnceOnRetry) {
    auto card = open(QString());
    // The article and the note are both written before the failure is reported, so the undo has to
    // cover the two tables.
    card->fallosNota = 1;
    card->txtCodigo->setText(QStringLiteral("B2"));
    card->txtNombre->setText(QStringLiteral("Tuerca"));
    EXPECT_TRUE(card->controller->save());
    EXPECT_TRUE(card->controller->isNew());
    EXPECT_TRUE(card->txtCodigo->isEnabled());
    EXPECT_EQ(card->txtNombre->text(), QStringLiteral("Tuerca"));
    EXPECT_TRUE(card->controller->booModificado());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Error de base de datos.")));

    // Nothing is typed in between: the card is still modified, so the same values go out again and
    // are written as a new record.
    EXPECT_FALSE(card->controller->save());
    EXPECT_EQ(articles(), (QStringList{"A1|Tornillo", "B2|Tuerca"}));
    // Two equal rows here would mean that the note of the failed save had survived.
    EXPECT_EQ(notes(), (QStringList{"B2|Tuerca"}));
}

// The first save stores M4, the second fails and the third stores M5. The failed one must be
// undone to M4, not to the name the card was opened with, and the card must stay fit for another
// save without new typing.
TEST_F(EditingControllerTest, AFailedSaveOfAnExistingRecordIsUndoneToTheLastGoodSave) {
    auto card = open(QStringLiteral("A1"));
    card->txtNombre->setText(QStringLiteral("Tornillo M4"));
    EXPECT_FALSE(card->controller->save());
    card->fallosNota = 1;
    card->txtNombre->setText(QStringLiteral("Tornillo M5"));
    EXPECT_TRUE(card->controller->save());
    EXPECT_FALSE(card->controller->save());
    EXPECT_EQ(articles(), (QStringList{"A1|Tornillo M5"}));
    // Three saves were tried but only two notes remain: the insert made by the failed one was
    // undone with it.
    EXPECT_EQ(notes(), (QStringList{"A1|Tornillo M4", "A1|Tornillo M5"}));
}

// Two cards on one record, of one workstation or of two: the later save is refused with the lock or
// the deleted-record message, keeps its typed values and overwrites nothing.
TEST_F(EditingControllerTest, TheLaterOfTwoSavesOnOneRecordOverwritesNothing) {
    // Stands for a second machine, with a connection and a pool of its own on the same database
    // file.
    Session otherWorkstation;
    database.open(otherWorkstation.cnnConexion);
    otherWorkstation.pool.IniciarPoolConexiones(database.options());
    // Four rounds: the competing card belongs to this workstation or to the other, and the row is
    // changed or deleted before the later save.
    for (Session* first : {&session, &otherWorkstation}) {
        for (const bool deleted : {false, true}) {
            run(QStringLiteral(
                "DELETE FROM ARTICULO; INSERT INTO ARTICULO (ART1COD, ARTCNOM) VALUES ('A1', 'Tornillo');"));
            // The responder keeps its messages over all rounds, so each round counts from where it
            // started.
            const int shownBefore = int(responder.shown().size());
            // Opened first, so it has read the record before the other card or the script changes
            // it; that makes its copy out of date when it saves.
            auto later = open(QStringLiteral("A1"));
            auto earlier = open(QStringLiteral("A1"), true, first);
            if (deleted) {
                run(QStringLiteral("DELETE FROM ARTICULO WHERE ART1COD = 'A1';"));
            } else {
                earlier->txtNombre->setText(QStringLiteral("Tornillo de otro"));
                ASSERT_FALSE(earlier->controller->save());
            }
            later->txtNombre->setText(QStringLiteral("Tornillo mío"));
            EXPECT_TRUE(later->controller->save());
            ASSERT_EQ(int(responder.shown().size()), shownBefore + 1);
            EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
                      deleted ? kDeletedMessage : kLockMessage);
            EXPECT_EQ(later->txtNombre->text(), QStringLiteral("Tornillo mío"));
            EXPECT_EQ(articles(), deleted ? QStringList() : QStringList{"A1|Tornillo de otro"});
            // The refusal must not refresh the card's idea of the row; if it did, a second press
            // would overwrite the other user's work.
            EXPECT_TRUE(later->controller->save()) << "a retry is refused again";
            EXPECT_EQ(articles(), deleted ? QStringList() : QStringList{"A1|Tornillo de otro"});
            // Only the later card still has changes and asks when it closes. The earlier one has
            // saved or was never edited, so one queued answer is enough.
            responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            later->close();
            earlier->close();
        }
    }
}

// The unique name is checked again under the write lock: another workstation took the name after the
// card's fields were typed; the save is refused, writes nothing and keeps no lock.
TEST_F(EditingControllerTest, CommitGuardsRunUnderTheWriteLock) {
    auto card = open(QString());
    card->txtCodigo->setText(QStringLiteral("B2"));
    card->txtNombre->setText(QStringLiteral("Arandela"));
    // Committed after the name was typed into the card but before its save, so only a check made
    // at the save can notice it.
    addArticle(QStringLiteral("C3"), QStringLiteral("Arandela"));
    EXPECT_TRUE(card->controller->save());
    // The guard has told the reason itself, and the controller must add no second message.
    EXPECT_EQ(messages(), (QStringList{kDuplicateName}));
    EXPECT_TRUE(card->controller->isNew());
    EXPECT_EQ(articles(), (QStringList{"A1|Tornillo", "C3|Arandela"}));
    EXPECT_TRUE(notes().isEmpty());

    // A separate connection writes straight after the refusal. It could not do so if the refused
    // save still held the write lock. Removing C3 also frees the name, so the same card can then
    // save its typed values.
    db::Connection other;
    database.open(other);
    EXPECT_TRUE(other.execute(QStringLiteral("DELETE FROM ARTICULO WHERE ART1COD = 'C3'")).ok());
    EXPECT_FALSE(card->controller->save());
    EXPECT_EQ(articles(), (QStringList{"A1|Tornillo", "B2|Arandela"}));
}

TEST_F(EditingControllerTest, AGrantWithdrawnMeanwhileRefusesTheSave) {
    auto card = open(QStringLiteral("A1"));
    card->txtNombre->setText(QStringLiteral("Tornillo M4"));
    // Withdrawn after the card was opened with write access, so the controller has to ask for the
    // grant again at the save.
    card->permiso = false;
    EXPECT_TRUE(card->controller->save());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Acceso denegado.")));
    EXPECT_EQ(articles(), (QStringList{"A1|Tornillo"}));
}

// The close question: "Si" saves and closes (or stays when the save is refused), "No" rolls back and
// closes, "Cancelar" keeps the window and its changes.
TEST_F(EditingControllerTest, TheCloseQuestion) {
    // One way to leave a modified card: the button pressed, the name typed, whether the window
    // stays and which rows are stored afterwards. The empty name fails validation, so its "Si"
    // cannot save and the window stays.
    struct Case {
        QString answer;
        QString name;
        bool staysOpen;
        QStringList stored;
    };
    const QList<Case> cases = {
        {"BotSi", "Tornillo M4", false, {"A1|Tornillo M4"}},
        {"BotSi", "", true, {"A1|Tornillo"}},
        {"BotNo", "Tornillo M4", false, {"A1|Tornillo"}},
        {"BotCancelar", "Tornillo M4", true, {"A1|Tornillo"}},
    };
    for (const Case& closing : cases) {
        // Puts the name back, as the first case stores "Tornillo M4" and the next ones expect to
        // start from "Tornillo".
        run(QStringLiteral("UPDATE ARTICULO SET ARTCNOM = 'Tornillo';"));
        auto card = open(QStringLiteral("A1"));
        card->txtNombre->setText(closing.name);
        // Queued before close(), because the question is answered while close() is still running.
        responder.answer(ScriptedResponder::click(closing.answer));
        card->close();
        EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
                  QStringLiteral(
                      "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?"));
        EXPECT_EQ(card->isVisible(), closing.staysOpen) << closing.answer.toStdString();
        EXPECT_EQ(card->txtNombre->text(), closing.name);
        EXPECT_EQ(articles(), closing.stored) << closing.answer.toStdString();
        // A card that stayed is still modified, so it asks again; "No" closes it and leaves the
        // row as it was for the next round.
        if (card->isVisible()) {
            responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            card->close();
        }
        EXPECT_FALSE(card->isVisible());
    }
    // Esc is BotCancelar: the same question, never a close that skips it.
    auto card = open(QStringLiteral("A1"));
    card->txtNombre->setText(QStringLiteral("Tornillo M5"));
    card->txtNombre->setFocus();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    QTest::keyClick(card->txtNombre, Qt::Key_Escape);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral(
                  "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?"));
    EXPECT_TRUE(card->isVisible());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    QTest::keyClick(card->txtNombre, Qt::Key_Escape);
    EXPECT_FALSE(card->isVisible());

    // The last card is closed but not yet destroyed, so a full count shows that a slot is given
    // back at the close and does not wait for the destructor.
    int free = 0;
    for (const auto& slot : session.pool.PoolConexiones) {
        free += slot.booEnUso ? 0 : 1;
    }
    EXPECT_EQ(free, Conexion::ConnectionPool::kSlots) << "every card gave its slot back";
}

TEST_F(EditingControllerTest, WithoutWriteAccessTheFieldsAreLockedAndTheButtonsPacked) {
    auto card = open(QStringLiteral("A1"), false);
    EXPECT_TRUE(card->txtNombre->isReadOnly());
    EXPECT_EQ(card->txtNombre->palette().color(QPalette::Base), QColor(233, 236, 239));
    EXPECT_TRUE(test::control<QPushButton>(card.get(), QStringLiteral("BotGrabar"))->isHidden());
    EXPECT_TRUE(test::control<QPushButton>(card.get(), QStringLiteral("BotImpVCard"))->isHidden());
    // Grabar and Importar are hidden, so Cancelar moves up from 2280 to 1320, the place Grabar had
    // below Aceptar.
    EXPECT_EQ(test::control<QPushButton>(card.get(), QStringLiteral("BotCancelar"))->y(), twips(1320));
    EXPECT_TRUE(test::control<QPushButton>(card.get(), QStringLiteral("BotAceptar"))->toolTip().isEmpty());
    test::control<QPushButton>(card.get(), QStringLiteral("BotAceptar"))->click();
    EXPECT_FALSE(card->isVisible());
}

TEST_F(EditingControllerTest, ARecordDeletedBeforeTheReadClosesTheCard) {
    // No such article was ever added; to the card that looks the same as a row deleted between
    // choosing it and reading it.
    auto card = open(QStringLiteral("Z9"));
    // open() has already run one pass; this one gives the close that follows the message its turn.
    QCoreApplication::processEvents();
    EXPECT_EQ(messages(), (QStringList{kDeletedMessage}));
    EXPECT_FALSE(card->isVisible());
}

TEST_F(EditingControllerTest, NoFreeSlotMeansNoWindow) {
    std::vector<qint16> taken;
    // Takes every slot of the pool, so that the card's load() finds none left.
    for (int slot = 0; slot < Conexion::ConnectionPool::kSlots; ++slot) {
        taken.push_back(session.pool.ObtenerConexion());
    }
    // Built directly and not through open(), since a window whose load() failed is not meant to be
    // shown. Closing it must raise no question and no further message.
    FichaArticulo card(session, QStringLiteral("A1"));
    EXPECT_FALSE(card.cargado);
    card.close();
    EXPECT_EQ(responder.shown().size(), 1u) << "only the pool's own message";
    for (const qint16 slot : taken) {
        session.pool.LiberarConexion(slot);
    }
}

// The record is read once the window's first show has been handled, never inside it: there the read would
// wait for another workstation's write, and its failure's message would run a loop of its own inside the
// show. A write that keeps readers out is told as the lock after the show, the card left open; an ordinary
// write lets the read in, and the record shows.
class FirstReadUnderAWrite : public EditingControllerTest,
                             public testing::WithParamInterface<test::WriteKind> {
protected:
    // The base adds its article first, while the session still has its usual connection; only then
    // is the session opened again with the other options.
    void SetUp() override {
        EditingControllerTest::SetUp();
        // The file once reached over a share: every workstation on the rollback journal, where the exclusive
        // write keeps every reader out.
        db::ConnectionOptions options = database.options();
        // A read that is kept out gives up after this time, so the exclusive case reaches its
        // message without a long wait.
        options.busyTimeoutMs = 300;
        ASSERT_NO_FATAL_FAILURE(test::openAsReachedOverTheNetwork(session, options));
    }
};

TEST_P(FirstReadUnderAWrite, RunsOnceTheShowHasBeenHandled) {
    const bool keptOut = GetParam() == test::WriteKind::Exclusive;
    // Created before the write is held, so that load() meets no lock and only the later read can.
    auto card = std::make_unique<FichaArticulo>(session, QStringLiteral("A1"));
    ASSERT_TRUE(card->cargado);
    test::HeldWrite escritura(QStringLiteral(WRITE_HOLDER_WORKER), database.path(), GetParam());
    ASSERT_TRUE(escritura.held());

    // The watch covers the show alone. What happens after it is awaited below by running the event
    // loop, which is also what sets off the read.
    const test::DuringShow during = test::showWatched(*card, responder);

    EXPECT_EQ(during.waitsRunOut, 0) << "the show waited for no lock";
    EXPECT_EQ(during.windowsShown, 0) << "nothing told inside the show";
    if (keptOut) {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !responder.shown().isEmpty(); }, test::kPatienceMs));
        EXPECT_EQ(messages(), QStringList{DatabaseTexts::lockConflict()});
        // The read was refused, so the fields were never filled; the card stays open and empty.
        EXPECT_EQ(card->txtNombre->text(), QString());
    } else {
        ASSERT_TRUE(
            QTest::qWaitFor([&card] { return !card->txtNombre->text().isEmpty(); }, test::kPatienceMs));
        EXPECT_EQ(card->txtNombre->text(), QStringLiteral("Tornillo"));
        EXPECT_TRUE(messages().isEmpty());
    }
    EXPECT_TRUE(card->isVisible()) << "the card stays";
    EXPECT_TRUE(escritura.ended());
}

INSTANTIATE_TEST_SUITE_P(Writes, FirstReadUnderAWrite, testing::ValuesIn(test::kWriteKinds),
                         [](const testing::TestParamInfo<test::WriteKind>& info) {
                             return std::string(test::nameOf(info.param));
                         });

// A register whose data unit saves the record itself: the controller keeps the window's state and tells
// what the data unit answered: a refusal as it stands, a failure with the data unit's message when it has
// one, a row deleted or changed elsewhere always with the deleted-record and lock messages.
struct DataUnitCase {
    const char* name;
    Resultado outcome;
    QStringList messages;
};

class DataUnitSave : public test::RegisterTest, public testing::WithParamInterface<DataUnitCase> {};

TEST_P(DataUnitSave, KeepsTheWindowsStateAndTellsWhatTheDataUnitDidNot) {
    QWidget window;
    auto* codigo = new QLineEdit(&window);
    auto* grabar = addPictureButton(window, QStringLiteral("BotGrabar"), QString(), QStringLiteral("Grabar"),
                                    twipsRect(4000, 840, 1335, 375));
    // Only newKey, saveRecord and saved are set further down: saveRecord stands in for the write,
    // dependents and guard hooks of the card above.
    EditingSetup setup;
    setup.recordSql = QStringLiteral("SELECT ART1COD, ARTCNOM FROM ARTICULO WHERE ART1COD = ?");
    setup.grant = [] { return true; };
    setup.dataControls = {codigo};
    setup.buttonColumn = {grabar};
    EditingHooks hooks;
    QVariantList saves;
    int saved = 0;
    hooks.newKey = [codigo] { return QVariant(codigo->text()); };
    // Notes the key and the mode one after the other, so a single call leaves two entries in the
    // list; a second call would make it four.
    hooks.saveRecord = [&saves](db::Connection&, const QVariant& key, bool isNew) {
        saves << key << isNew;
        return GetParam().outcome;
    };
    hooks.saved = [&saved] { ++saved; };
    auto* controller = new EditingController(window, session, std::move(setup), std::move(hooks));
    ASSERT_TRUE(controller->load());
    window.show();
    QCoreApplication::processEvents();
    // Typing marks the window as modified; without it Grabar would have nothing to save and
    // saveRecord would not be called.
    codigo->setText(QStringLiteral("A9"));
    grabar->click();

    const bool ok = GetParam().outcome.ok();
    EXPECT_EQ(saves, (QVariantList{QStringLiteral("A9"), true}));
    EXPECT_EQ(messages(), GetParam().messages);
    // Only a success ends the new state, clears the changes, runs the saved hook and sets the key.
    // After a refusal or failure the key stays empty, so the next attempt is again that of a new
    // record.
    EXPECT_EQ(controller->isNew(), !ok);
    EXPECT_EQ(controller->booModificado(), !ok);
    EXPECT_EQ(saved, ok ? 1 : 0);
    EXPECT_EQ(controller->key().toString(), ok ? QStringLiteral("A9") : QString());
}

// The "deleted" case brings a message of its own and still expects the standard text, which shows
// that for a vanished row the controller's wording wins. The last two cases differ only in that
// own message: without it the general database error is shown, with it the data unit's text.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, DataUnitSave,
    testing::Values(
        DataUnitCase{"saved", Resultado::hecho(), {}},
        DataUnitCase{"refused",
                     Resultado::rechazo(QStringLiteral("No se permite.")),
                     {QStringLiteral("No se permite.")}},
        DataUnitCase{"changed",
                     Resultado::fallo({db::errors::kRowChanged, QStringLiteral("cambiado")}),
                     {kLockMessage}},
        DataUnitCase{"deleted",
                     Resultado::fallo({db::errors::kRowDeleted, QStringLiteral("borrado")},
                                      QStringLiteral("Mensaje propio.")),
                     {kDeletedMessage}},
        DataUnitCase{
            "failed",
            Resultado::fallo({db::errors::kUnspecified, QStringLiteral("fallo")}),
            {QStringLiteral("Error de base de datos. Se ha producido un error al intentar grabar en la "
                            "base de datos. Compruebe la conexión con la base datos.")}},
        DataUnitCase{
            "failedWithItsMessage",
            Resultado::fallo({db::errors::kUnspecified, QStringLiteral("fallo")}, Conexion::FalloContador()),
            {Conexion::FalloContador()}}),
    [](const testing::TestParamInfo<DataUnitCase>& info) { return std::string(info.param.name); });

} // namespace
