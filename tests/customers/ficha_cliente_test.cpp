/*
 * Drives the customer card through its widgets and checks the stored row, the messages shown and
 * the state the card is left in. Cards are opened modeless through a helper that remembers them,
 * so one test can hold several on the same customer and teardown can close those still open. The
 * tests cover new codes, validation, the principal customer, read-only use, failed and conflicting
 * saves, links, vCards and the refresh of an open register. A refused save must leave both the
 * typed text and the stored row untouched, and many checks come in such pairs.
 */
#include "clientes_fixture.h"

#include <customers/clientes.h>
#include <customers/datos_clientes.h>
#include <customers/ficha_cliente.h>
#include <customers/mensajes_clientes.h>
#include <db/connection.h>
#include <foundation/editing_controller.h>
#include <foundation/optional_date_edit.h>
#include <foundation/twips.h>
#include <support/controls.h>
#include <vcard/vcard.h>
#include <vcard/vcard_text.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

using namespace dovra;
using namespace dovra::test;

namespace {

// Expected when the row to be saved no longer exists; kLockMessage is for a row that is still
// there but has changed since the card read it.
const QString kDeletedMessage = QStringLiteral(
    "Error de bloqueo. Es posible que el registro accedido haya sido borrado de la base de datos desde otra "
    "conexión.");

// Receives what the card hands to the desktop instead of a mail program or a browser.
class Escritorio : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, so "tomar" must remain a slot taking one QUrl. This is why
    // the class needs Q_OBJECT and the moc include at the end.
    Escritorio() {
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "tomar");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "tomar");
    }
    // Qt keeps a plain pointer to the handler object, so both schemes are released before it dies;
    // otherwise a later link would call a destroyed object.
    ~Escritorio() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    // Addresses in the order they were opened.
    QList<QUrl> direcciones;

public slots:
    void tomar(const QUrl& direccion) { direcciones << direccion; }
};

class FichaDeCliente : public ClientesTest {
protected:
    // Cards deleted during the test are skipped through their null pointers. The "BotNo" answer is
    // ready before close(), in case closing a card asks something, so no test leaves a dialog
    // waiting.
    void TearDown() override {
        for (const QPointer<FichaCliente>& ficha : std::as_const(abiertas)) {
            if (ficha) {
                ficha->controlador().setTracking(false);
                responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
                ficha->close();
            }
        }
        ClientesTest::TearDown();
    }

    // A card shown as the register shows it: modeless, read once its first show has been handled.
    FichaCliente& abrir(const QString& codigo = {}) {
        FichaCliente* ficha = FichaCliente::Crear(session, nullptr, codigo, QStringLiteral("x"));
        EXPECT_NE(ficha, nullptr);
        ficha->show();
        QCoreApplication::processEvents();
        abiertas << ficha;
        return *ficha;
    }

    // Looks the box up by its object name, so renaming a widget on the form breaks the tests at
    // run time and not when compiling.
    static QLineEdit* campo(FichaCliente& ficha, const char* nombre) {
        return control<QLineEdit>(&ficha, QLatin1String(nombre));
    }
    // setText() replaces the whole text and emits textChanged but not textEdited; the card has to
    // notice changes made this way too.
    static void escribir(FichaCliente& ficha, const char* nombre, const QString& texto) {
        campo(ficha, nombre)->setText(texto);
    }
    // click() runs the handler before returning and does nothing on a disabled button.
    static void pulsar(FichaCliente& ficha, const char* boton) {
        control<QPushButton>(&ficha, QLatin1String(boton))->click();
    }
    static QComboBox* principal(FichaCliente& ficha) {
        return control<QComboBox>(&ficha, QStringLiteral("cmbPrincipal"));
    }
    // Despite its object name this is not the principal itself but the flag stored in CLIBFCP as
    // 'T' or 'F'.
    static QCheckBox* facturar(FichaCliente& ficha) {
        return control<QCheckBox>(&ficha, QStringLiteral("chkPrincipal"));
    }

    // Guarded pointers, since a card may be deleted once closed while its entry stays in the list.
    QList<QPointer<FichaCliente>> abiertas;
};

TEST_F(FichaDeCliente, UnaNuevaProponeElCodigoYSeGraba) {
    FichaCliente& ficha = abrir();
    EXPECT_EQ(ficha.windowTitle(), QStringLiteral("Cliente - Nuevo"));
    QLineEdit* codigo = campo(ficha, "txtCodigo");
    // The fixture's codes are 1, 2, 9 and 10, so the proposal is 11 and not the first gap, 3.
    EXPECT_EQ(codigo->text(), QStringLiteral("11"));
    EXPECT_EQ(codigo->selectedText(), QStringLiteral("11")) << "typing replaces it";
    EXPECT_TRUE(codigo->isEnabled());
    EXPECT_FALSE(control<OptionalDateEdit>(&ficha, QStringLiteral("dtpBaja"))->date().isValid());
    EXPECT_EQ(control<OptionalDateEdit>(&ficha, QStringLiteral("dtpAlta"))->date(), QDate::currentDate());

    escribir(ficha, "txtNombre", QStringLiteral("O'Brien Hermanos"));
    control<QPlainTextEdit>(&ficha, QStringLiteral("txtObservaciones"))
        ->setPlainText(QStringLiteral("uno\ndos"));
    pulsar(ficha, "BotGrabar");
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(columna(QStringLiteral("11"), QStringLiteral("CLICNOM")).toString(),
              QStringLiteral("O'Brien Hermanos"));
    // The editor separates lines with "\n" but the column stores "\r\n": "uno\ndos" becomes
    // "uno\r\ndos".
    EXPECT_EQ(columna(QStringLiteral("11"), QStringLiteral("CLICOBS")).toString(),
              QStringLiteral("uno\r\ndos"));
    EXPECT_EQ(columna(QStringLiteral("11"), QStringLiteral("CLIBFCP")).toString(), QStringLiteral("F"));
    EXPECT_EQ(columna(QStringLiteral("11"), QStringLiteral("CLICDIR")).toString(), QString())
        << "empty, not Null";
    // toString() gives an empty text for Null as well, so only isNull() tells them apart. An
    // address left blank is stored as empty text, a missing retirement date as Null.
    EXPECT_FALSE(columna(QStringLiteral("11"), QStringLiteral("CLICDIR")).isNull());
    EXPECT_TRUE(columna(QStringLiteral("11"), QStringLiteral("CLIDBAJ")).isNull());
    EXPECT_FALSE(codigo->isEnabled()) << "a stored code never changes";
    EXPECT_EQ(ficha.windowTitle(), QStringLiteral("Cliente - O'Brien Hermanos"));
}

// One attempt to save a new card. The texts are UTF-8, as in "L'Àguila", and are converted with
// fromUtf8 before use.
struct CasoValidacion {
    const char* nombre;
    const char* codigo;
    QString mensaje; // empty: saved
};

class ValidacionDeFicha : public FichaDeCliente, public testing::WithParamInterface<CasoValidacion> {};

TEST_P(ValidacionDeFicha, LaPrimeraReglaQueFallaSeDice) {
    FichaCliente& ficha = abrir();
    // The name and the code both replace what the card proposed, so an empty code in a case really
    // tests a missing code.
    escribir(ficha, "txtNombre", QString::fromUtf8(GetParam().nombre));
    escribir(ficha, "txtCodigo", QString::fromUtf8(GetParam().codigo));
    pulsar(ficha, "BotGrabar");
    const QString codigo = QString::fromUtf8(GetParam().codigo);
    if (GetParam().mensaje.isEmpty()) {
        EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('|')).toStdString();
        // The row is looked up by the code exactly as typed, so a code of three blanks must have
        // been stored untrimmed.
        EXPECT_EQ(columna(codigo, QStringLiteral("CLICNOM")).toString(),
                  QString::fromUtf8(GetParam().nombre));
        return;
    }
    EXPECT_EQ(mensajes(), QStringList{GetParam().mensaje});
    // After a refusal the card still counts as modified and its code can be edited, so the user
    // can correct it and save again.
    EXPECT_TRUE(ficha.controlador().booModificado());
    EXPECT_TRUE(campo(ficha, "txtCodigo")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ValidacionDeFicha,
    testing::Values(CasoValidacion{"", "50", MensajesClientes::NombreObligatorio()},
                    CasoValidacion{"   ", "50", MensajesClientes::NombreObligatorio()},
                    CasoValidacion{" Todos ", "50", MensajesClientes::PalabraReservada()},
                    CasoValidacion{"Nuevo", "TODOS", MensajesClientes::PalabraReservada()},
                    CasoValidacion{"Nuevo", "", MensajesClientes::CodigoObligatorio()},
                    CasoValidacion{"talleres moncayo, s.l.", "50", MensajesClientes::NombreRepetido()},
                    CasoValidacion{"Nuevo", "9", MensajesClientes::CodigoRepetido()},
                    CasoValidacion{"Nuevo", "   ", {}}, CasoValidacion{"L'Àguila", "O'1", {}}));

TEST_F(FichaDeCliente, LeeElClienteYAceptarSinCambiosCierraSinPreguntar) {
    FichaCliente& ficha = abrir(QStringLiteral("1"));
    EXPECT_EQ(campo(ficha, "txtNombre")->text(), QStringLiteral("Distribuciones Ebro, S.A."));
    EXPECT_EQ(campo(ficha, "txtCuenta")->text(), QStringLiteral("2085 0101 12 0300012345"));
    EXPECT_EQ(control<QPlainTextEdit>(&ficha, QStringLiteral("txtObservaciones"))->toPlainText(),
              QStringLiteral("Pedidos los lunes.\nEntrega en muelle 3."));
    EXPECT_EQ(control<OptionalDateEdit>(&ficha, QStringLiteral("dtpAlta"))->date(), QDate(2019, 3, 4));
    EXPECT_FALSE(campo(ficha, "txtCodigo")->isEnabled());
    // Filling the boxes from the row must not count as a change, or accepting would ask about
    // saving. shown() is checked at the end because it covers dialogs in general.
    EXPECT_FALSE(ficha.controlador().booModificado());
    pulsar(ficha, "BotAceptar");
    EXPECT_FALSE(ficha.isVisible());
    EXPECT_TRUE(responder.shown().isEmpty());
}

// The account number, written in groups, reads whole in its box, as every other field of the customer does.
TEST_F(FichaDeCliente, ElNumeroDeCuentaSeLeeEntero) {
    FichaCliente& ficha = abrir(QStringLiteral("1"));
    // The search goes down through all levels, so it also finds the boxes inside the date editors.
    for (const QLineEdit* caja : ficha.findChildren<QLineEdit*>()) {
        if (caja->parentWidget() != &ficha) {
            continue; // a date's own text box
        }
        // A line edit keeps two pixels clear at each side of its text.
        const int necesita = caja->fontMetrics().horizontalAdvance(caja->text()) + 4;
        const QMargins margenes = caja->textMargins();
        EXPECT_LE(necesita, caja->contentsRect().width() - margenes.left() - margenes.right())
            << caja->objectName().toStdString() << ": " << caja->text().toStdString();
    }
    EXPECT_EQ(campo(ficha, "txtCuenta")->text(), QStringLiteral("2085 0101 12 0300012345"));
}

TEST_F(FichaDeCliente, ElPrincipalSeGuardaPorSuCodigo) {
    // Two customers of one name, as an import may leave them: the one chosen is the one stored.
    anadir(QStringLiteral("50"), QStringLiteral("Distribuciones Ebro, S.A."));
    FichaCliente& ficha = abrir(QStringLiteral("9"));
    QComboBox* lista = principal(ficha);
    // The first entry is a single blank and means no principal; the billing flag can only be
    // ticked when another entry is chosen.
    EXPECT_EQ(lista->itemText(0), QStringLiteral(" "));
    EXPECT_EQ(lista->currentIndex(), 0);
    EXPECT_FALSE(facturar(ficha)->isEnabled());
    EXPECT_EQ(lista->findData(QStringLiteral("10")), -1) << "retired customers are not offered";
    lista->setCurrentIndex(lista->findData(QStringLiteral("50")));
    EXPECT_TRUE(facturar(ficha)->isEnabled());
    facturar(ficha)->setChecked(true);
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(columna(QStringLiteral("9"), QStringLiteral("CLI2COD")).toString(), QStringLiteral("50"));
    EXPECT_EQ(columna(QStringLiteral("9"), QStringLiteral("CLIBFCP")).toString(), QStringLiteral("T"));

    // Going back to the blank entry clears the flag as well as disabling it, so a customer without
    // a principal is not saved with 'T'.
    lista->setCurrentIndex(0);
    EXPECT_FALSE(facturar(ficha)->isChecked());
    EXPECT_FALSE(facturar(ficha)->isEnabled());
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(columna(QStringLiteral("9"), QStringLiteral("CLI2COD")).toString(), QString());
    EXPECT_EQ(columna(QStringLiteral("9"), QStringLiteral("CLIBFCP")).toString(), QStringLiteral("F"));
}

TEST_F(FichaDeCliente, PrincipalRetiradoOBorrado) {
    // Customer 1 is the principal of customer 2. Once retired it is no longer offered to others,
    // but a card already pointing at it must still show it, or saving would lose the link.
    run(QStringLiteral("UPDATE KALCLI SET CLIDBAJ = '2024-01-01' WHERE CLI1COD = '1'"));
    FichaCliente& retirado = abrir(QStringLiteral("2"));
    EXPECT_EQ(principal(retirado)->currentText(), QStringLiteral("Distribuciones Ebro, S.A."))
        << "appended to the list";
    EXPECT_EQ(principal(retirado)->currentData().toString(), QStringLiteral("1"));
    EXPECT_TRUE(facturar(retirado)->isChecked());
    EXPECT_TRUE(facturar(retirado)->isEnabled());

    // No customer has code 404, so the card falls back to the blank entry.
    run(QStringLiteral("UPDATE KALCLI SET CLI2COD = '404' WHERE CLI1COD = '2'"));
    FichaCliente& borrado = abrir(QStringLiteral("2"));
    EXPECT_EQ(principal(borrado)->currentIndex(), 0);
    EXPECT_TRUE(facturar(borrado)->isChecked()) << "the flag as stored";
    EXPECT_FALSE(facturar(borrado)->isEnabled());
    // Only the fax is edited, but the save writes the whole card: the code that pointed nowhere is
    // replaced by an empty one.
    escribir(borrado, "txtFax", QStringLiteral("976 000 000"));
    pulsar(borrado, "BotGrabar");
    EXPECT_EQ(columna(QStringLiteral("2"), QStringLiteral("CLI2COD")).toString(), QString());
}

TEST_F(FichaDeCliente, SinEscrituraSoloMiraYExporta) {
    // Write access is removed before the card is built, so it opens read-only.
    soloLectura();
    FichaCliente& ficha = abrir(QStringLiteral("2"));
    EXPECT_TRUE(campo(ficha, "txtNombre")->isReadOnly());
    EXPECT_FALSE(control<QPushButton>(&ficha, QStringLiteral("BotGrabar"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(&ficha, QStringLiteral("BotImpVCard"))->isVisible());
    // isVisible() is true only when the parents are shown too, so these checks rely on abrir()
    // having shown the card.
    EXPECT_TRUE(control<QPushButton>(&ficha, QStringLiteral("botExpVCard"))->isVisible());
    // With the save and import buttons hidden, the export button sits one step below BotAceptar;
    // the step is converted by twips() as a form measure, not given in pixels.
    EXPECT_EQ(control<QPushButton>(&ficha, QStringLiteral("botExpVCard"))->y(),
              control<QPushButton>(&ficha, QStringLiteral("BotAceptar"))->y() + twips(480));
    EXPECT_TRUE(facturar(ficha)->isChecked());
    EXPECT_FALSE(facturar(ficha)->isEnabled()) << "even with a principal";
    EXPECT_FALSE(control<QPushButton>(&ficha, QStringLiteral("imgCliente"))->isEnabled());
    pulsar(ficha, "BotAceptar");
    EXPECT_FALSE(ficha.isVisible());
}

TEST_F(FichaDeCliente, UnPrimerGrabadoFallidoSigueSiendoNuevo) {
    // Only inserts under the name 'Falla' are rejected, so the same card can be saved later by
    // changing its name, without dropping the trigger.
    run(QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON KALCLI WHEN NEW.CLICNOM = 'Falla' "
                       "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    FichaCliente& ficha = abrir();
    escribir(ficha, "txtNombre", QStringLiteral("Falla"));
    escribir(ficha, "txtTelefono", QStringLiteral("600 000 000"));
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(mensajes(), QStringList{MensajesClientes::ErrorGrabar()});
    EXPECT_TRUE(campo(ficha, "txtCodigo")->isEnabled()) << "back to a new record";
    EXPECT_EQ(campo(ficha, "txtTelefono")->text(), QStringLiteral("600 000 000"));
    EXPECT_TRUE(ficha.controlador().booModificado());

    escribir(ficha, "txtCodigo", QStringLiteral("12"));
    escribir(ficha, "txtNombre", QStringLiteral("Vale"));
    pulsar(ficha, "BotGrabar");
    // Still one message: the second save raised none. Code 11 must be absent, since the failed
    // insert may leave no row behind.
    EXPECT_EQ(mensajes().size(), 1);
    EXPECT_FALSE(existe(QStringLiteral("11")));
    EXPECT_EQ(columna(QStringLiteral("12"), QStringLiteral("CLICTEL")).toString(),
              QStringLiteral("600 000 000"));
}

// A name or code check whose read fails refuses the save with the read's own failure in the details (the
// customer table gone, which they name), and nothing is stored.
TEST_F(FichaDeCliente, UnaComprobacionQueNoSePuedeLeerDiceSuFallo) {
    FichaCliente& ficha = abrir();
    escribir(ficha, "txtCodigo", QStringLiteral("12"));
    escribir(ficha, "txtNombre", QStringLiteral("Nuevo"));
    // The table disappears after the card has been filled, so the first thing to fail is a read
    // made by the save itself.
    run(QStringLiteral("ALTER TABLE KALCLI RENAME TO KALCLI_FUERA"));
    pulsar(ficha, "BotGrabar");
    // The name is restored before the checks, because existe() needs the table.
    run(QStringLiteral("ALTER TABLE KALCLI_FUERA RENAME TO KALCLI"));
    EXPECT_EQ(mensajes().last(), MensajesClientes::ErrorGrabar());
    EXPECT_TRUE(responder.last().text(QStringLiteral("LabDetalle")).contains(QStringLiteral("KALCLI")))
        << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
    EXPECT_FALSE(existe(QStringLiteral("12")));
}

TEST_F(FichaDeCliente, DosFichasDeUnClienteNoSePisan) {
    // Both cards read customer 9 before either saves. The second changes only the telephone, yet
    // it is refused, since its copy of the row is older than the first card's save.
    FichaCliente& primera = abrir(QStringLiteral("9"));
    FichaCliente& segunda = abrir(QStringLiteral("9"));
    escribir(primera, "txtNombre", QStringLiteral("Nombre de la primera"));
    pulsar(primera, "BotGrabar");
    escribir(segunda, "txtTelefono", QStringLiteral("111"));
    pulsar(segunda, "BotGrabar");
    EXPECT_EQ(mensajes(), QStringList{kLockMessage});
    EXPECT_EQ(columna(QStringLiteral("9"), QStringLiteral("CLICNOM")).toString(),
              QStringLiteral("Nombre de la primera"));
    EXPECT_EQ(columna(QStringLiteral("9"), QStringLiteral("CLICTEL")).toString(),
              QStringLiteral("961 230 450"));
    EXPECT_EQ(campo(segunda, "txtTelefono")->text(), QStringLiteral("111")) << "what was typed stays";
}

TEST_F(FichaDeCliente, UnaRetiradaOUnBorradoMientrasTantoSeDicen) {
    FichaCliente& ficha = abrir(QStringLiteral("9"));
    // The retirement goes through a separate connection while the card stays open, so the card
    // only learns of it when it saves.
    db::Connection lista;
    database.open(lista);
    ASSERT_TRUE(DatosClientes::CambiarBaja(session, lista, QStringLiteral("9")).ok());
    escribir(ficha, "txtNombre", QStringLiteral("Otro"));
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(mensajes(), QStringList{kLockMessage});
    EXPECT_FALSE(columna(QStringLiteral("9"), QStringLiteral("CLIDBAJ")).isNull()) << "the retirement stays";

    // The same card saves again with the row gone. It must report the deletion and not insert the
    // customer anew.
    run(QStringLiteral("DELETE FROM KALCLI WHERE CLI1COD = '9'"));
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(mensajes().last(), kDeletedMessage);
    EXPECT_FALSE(existe(QStringLiteral("9")));
}

TEST_F(FichaDeCliente, DosFichasNuevasNoTomanUnCodigo) {
    FichaCliente& primera = abrir();
    FichaCliente& segunda = abrir();
    // A proposed code is not reserved: both cards offer 11, and the first to save takes it.
    EXPECT_EQ(campo(segunda, "txtCodigo")->text(), QStringLiteral("11"));
    escribir(primera, "txtNombre", QStringLiteral("Primero"));
    pulsar(primera, "BotGrabar");
    escribir(segunda, "txtNombre", QStringLiteral("Segundo"));
    pulsar(segunda, "BotGrabar");
    EXPECT_EQ(mensajes(), QStringList{MensajesClientes::CodigoRepetido()});
    // The refused card is still a new record, so its code can be changed to 12 and the typed name
    // is saved under it.
    EXPECT_TRUE(campo(segunda, "txtCodigo")->isEnabled());
    escribir(segunda, "txtCodigo", QStringLiteral("12"));
    pulsar(segunda, "BotGrabar");
    EXPECT_EQ(columna(QStringLiteral("12"), QStringLiteral("CLICNOM")).toString(), QStringLiteral("Segundo"));
}

TEST_F(FichaDeCliente, LosEnlacesVanAlEscritorio) {
    // Declared before the clicks so that its handlers are in place, and local so that they are
    // removed when the test ends.
    Escritorio escritorio;
    FichaCliente& ficha = abrir(QStringLiteral("1"));
    pulsar(ficha, "imgEmail");
    pulsar(ficha, "imgWeb");
    // An ASSERT, since the lines below index both addresses.
    ASSERT_EQ(escritorio.direcciones.size(), 2);
    EXPECT_EQ(escritorio.direcciones[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(escritorio.direcciones[0].path(), QStringLiteral("compras@ebro.example"));
    EXPECT_EQ(escritorio.direcciones[1].host(), QStringLiteral("www.ebro.example"));
}

TEST_F(FichaDeCliente, VCardDeIdaYVuelta) {
    QTemporaryDir carpeta;
    FichaCliente& ficha = abrir(QStringLiteral("1"));
    // The name is typed but not saved, so the export has to take it from the boxes. Its 200
    // characters are cut to 187, both in the card and in the file name before ".vcf".
    escribir(ficha, "txtNombre", QString(200, QLatin1Char('N')));
    responder.answerFolder(carpeta.path());
    pulsar(ficha, "botExpVCard");
    ASSERT_EQ(mensajes().size(), 1);
    EXPECT_EQ(mensajes().first(), MensajesClientes::AvisoVCard(carpeta.path()));
    const VCD::Result<VCD::DatosContacto> exportado =
        VCD::LeerVCard(carpeta.filePath(QString(187, QLatin1Char('N')) + QStringLiteral(".vcf")));
    ASSERT_TRUE(exportado.ok());
    const VCD::DatosContacto& escrito = exportado.value();
    EXPECT_EQ(escrito.Nombre.size(), 187);
    EXPECT_EQ(escrito.Telefono, QStringLiteral("976 512 300"));
    // Customer 1 has a web address and notes, but the card leaves them out; the export from the
    // list does write the web address.
    EXPECT_TRUE(escrito.Web.isEmpty());
    EXPECT_TRUE(escrito.Observaciones.isEmpty());
    EXPECT_EQ(escrito.Identificador, QStringLiteral("A50123456"));

    // No fax is set, while the web address is, to tell a field emptied by the import from one it
    // ignores.
    VCD::DatosContacto leido;
    leido.Nombre = QStringLiteral("Conservas Ruiz");
    leido.Telefono = QStringLiteral("941 000 111");
    leido.Web = QStringLiteral("www.ruiz.example");
    leido.Observaciones = QStringLiteral("Desde vCard");
    const QString fichero = carpeta.filePath(QStringLiteral("ruiz.vcf"));
    QFile salida(fichero);
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly));
    salida.write(VCD::composeCard(leido).value());
    // Closing flushes the data to disk before the card reads the file.
    salida.close();
    responder.answerFile(fichero);
    pulsar(ficha, "BotImpVCard");
    EXPECT_EQ(campo(ficha, "txtNombre")->text(), QStringLiteral("Conservas Ruiz"));
    EXPECT_EQ(campo(ficha, "txtTelefono")->text(), QStringLiteral("941 000 111"));
    EXPECT_TRUE(campo(ficha, "txtFax")->text().isEmpty()) << "an item the file lacks empties its field";
    EXPECT_EQ(campo(ficha, "txtWeb")->text(), QStringLiteral("www.ebro.example")) << "the web is not taken";
    EXPECT_EQ(control<QPlainTextEdit>(&ficha, QStringLiteral("txtObservaciones"))->toPlainText(),
              QStringLiteral("Desde vCard"));
    EXPECT_TRUE(ficha.controlador().booModificado());
    EXPECT_EQ(columna(QStringLiteral("1"), QStringLiteral("CLICNOM")).toString(),
              QStringLiteral("Distribuciones Ebro, S.A."))
        << "written only by a save";
}

TEST_F(FichaDeCliente, GrabarRefrescaLaListaAbierta) {
    // The register is opened before the card, so its list has the old row and must be refreshed by
    // the save.
    Clientes* registro = &abrirRegistro();
    FichaCliente& ficha = abrir(QStringLiteral("9"));
    escribir(ficha, "txtNombre", QStringLiteral("Conservas L'Horta"));
    control<OptionalDateEdit>(&ficha, QStringLiteral("dtpBaja"))->setDate(QDate(2025, 3, 5));
    pulsar(ficha, "BotGrabar");
    RegisterList& lista = registro->lista();
    EXPECT_EQ(lista.text(lista.position(QStringLiteral("9")), 1), QStringLiteral("Conservas L'Horta"));
    // Saving a retirement date changes the row's picture as well as its text, and customer 9 ends
    // up as the only one selected.
    EXPECT_EQ(imagen(lista, QStringLiteral("9")), QStringLiteral("BAJA"));
    EXPECT_EQ(lista.selectedCodes(), QStringList{"9"});
}

} // namespace

#include "ficha_cliente_test.moc"
