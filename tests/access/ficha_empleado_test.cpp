/*
 * Drives the employee card through its named controls and checks both what the widgets show and
 * what the ACCUSU and ACCHDC tables hold afterwards. The tests open cards with abrir, fill them
 * with escribir, elegir or teclear, press buttons with pulsar and read the stored values back with
 * columna or valueOf. Where a test picks a button in a message window, the answer is queued on
 * responder before the press or close that raises the window. mensajes() accumulates over a test,
 * so an expected list holds everything shown up to that point.
 */
#include "ficha_fixture.h"

#include <access/mensajes_usuarios.h>
#include <foundation/general.h>
#include <foundation/optional_date_edit.h>
#include <foundation/password_digest.h>
#include <foundation/twips.h>
#include <support/captions.h>
#include <support/spanish_locale.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <string>

using namespace dovra;
using namespace dovra::test;

namespace {

// Compared whole with the window's text, so any change of wording in the program has to be made
// here too.
const QString kPregunta =
    QStringLiteral("Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?");
// What a save answers when the record has changed since the card read it.
const QString kBloqueo = QStringLiteral(
    "Error de bloqueo. El registro que se intenta modificar está siendo modificado por otro usuario. "
    "Inténtelo más tarde.");

// GoogleTest names a suite after its fixture class, so this empty class gives the suite its name
// and takes everything else from FichaTest.
class Ficha : public FichaTest {};

// Without a code abrir gives a new card, with one it gives the card of a stored employee. Both
// stay open together because the colours of one are compared with those of the other.
TEST_F(Ficha, UnEmpleadoNuevoTecleaSuCodigoYUnoExistenteNo) {
    FichaEmpleado* nueva = abrir();
    EXPECT_EQ(nueva->windowTitle(), QStringLiteral("Empleado - Nuevo"));
    EXPECT_EQ(nueva->labTitulo->text(), QStringLiteral("Ficha de empleado"));
    EXPECT_TRUE(caja(nueva, "txtCodigo")->isEnabled());
    auto* usuario = control<QCheckBox>(nueva, QStringLiteral("chkUsuario"));
    EXPECT_FALSE(usuario->isChecked());
    EXPECT_FALSE(caja(nueva, "txtContra")->isEnabled());
    EXPECT_FALSE(control<QComboBox>(nueva, QStringLiteral("cmbPerfil"))->isEnabled());
    // Reads the colour behind the text from the widget's palette, which works alike for line edits
    // and combo boxes. The parameter hides the control<> helper inside the lambda.
    const auto fondo = [](QWidget* control) { return control->palette().color(QPalette::Base); };
    const QColor ordinario = fondo(caja(nueva, "txtNombre"));
    // click() acts as the user does and emits clicked() as well as toggled(); setChecked() would
    // emit only the second.
    usuario->click();
    EXPECT_TRUE(caja(nueva, "txtContra")->isEnabled());
    EXPECT_TRUE(control<QComboBox>(nueva, QStringLiteral("cmbPerfil"))->isEnabled());
    EXPECT_EQ(fondo(caja(nueva, "txtContra")), ordinario);
    // Unticks the box again, so that the password and the profile are locked when their colours
    // are compared further down.
    usuario->click();

    FichaEmpleado* existente = abrir(QStringLiteral("mgarcia"), QStringLiteral("María García Pérez"));
    EXPECT_EQ(existente->windowTitle(), QStringLiteral("Empleado - María García Pérez"));
    EXPECT_FALSE(caja(existente, "txtCodigo")->isEnabled());
    // An unticked user's password and profile look as every locked box does.
    const QColor bloqueado = fondo(caja(existente, "txtCodigo"));
    // Shows that the two colours differ at all; without it the two comparisons that follow would
    // also hold if every box were painted the same.
    EXPECT_NE(bloqueado, ordinario);
    EXPECT_EQ(fondo(caja(nueva, "txtContra")), bloqueado);
    EXPECT_EQ(fondo(control<QComboBox>(nueva, QStringLiteral("cmbPerfil"))), bloqueado);
    EXPECT_EQ(caja(existente, "txtNombre")->text(), QStringLiteral("María García Pérez"));
    EXPECT_EQ(control<QComboBox>(existente, QStringLiteral("cmbCargo"))->currentText(),
              QStringLiteral("Responsable de calidad"));
    EXPECT_EQ(control<QComboBox>(existente, QStringLiteral("cmbPerfil"))->currentText(),
              QStringLiteral("Responsable de calidad"));
    EXPECT_TRUE(caja(existente, "txtContra")->text().isEmpty()) << "never the stored password";
    EXPECT_EQ(control<OptionalDateEdit>(existente, QStringLiteral("dtpAdmision"))->date(), QDate(2020, 3, 2));
    EXPECT_TRUE(control<OptionalDateEdit>(existente, QStringLiteral("dtpBaja"))->date().isNull());
    // Loading fills the same controls that a user edits. If it set this flag, TearDown would also
    // queue a BotNo for a question about changes nobody made.
    EXPECT_FALSE(existente->controlador().booModificado()) << "the read is no change";
}

// What is typed in the two boxes, as UTF-8, and the one message that must refuse it.
struct CasoValidacion {
    const char* codigo;
    const char* nombre;
    QString mensaje;
};

// FichaTest already descends from testing::Test, so only WithParamInterface is added;
// TestWithParam would bring in that base a second time.
class Validacion : public FichaTest, public testing::WithParamInterface<CasoValidacion> {};

TEST_P(Validacion, RechazaConSuMensajeYSigueSiendoNuevo) {
    // Counting rows also covers the case of a code that already exists, where looking for the code
    // afterwards would find a row either way.
    const int empleados = valueOf(QStringLiteral("SELECT COUNT(*) FROM ACCUSU")).toInt();
    FichaEmpleado* ficha = abrir();
    escribir(ficha, "txtCodigo", QString::fromUtf8(GetParam().codigo));
    escribir(ficha, "txtNombre", QString::fromUtf8(GetParam().nombre));
    // This answer is for the message window, not the card, although both have a button called
    // BotAceptar.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(ficha, "BotAceptar");
    EXPECT_EQ(mensajes(), QStringList{GetParam().mensaje});
    // BotAceptar closes a card once it has saved, so a card still visible with its code box open
    // shows that the refusal left it as it was.
    EXPECT_TRUE(ficha->isVisible());
    EXPECT_TRUE(caja(ficha, "txtCodigo")->isEnabled());
    EXPECT_EQ(ficha->windowTitle(), QStringLiteral("Empleado - Nuevo"));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM ACCUSU")).toInt(), empleados) << "nothing written";
}

// Each case breaks a single rule, so exactly one message is expected. Three spaces count as an
// empty name, and the reserved word is recognised in the code and in the name, whatever its case
// and with spaces around it. The suffixes run from caso0 to caso5, because test names may not hold
// the spaces found in the typed texts.
INSTANTIATE_TEST_SUITE_P(
    Casos, Validacion,
    testing::Values(CasoValidacion{"", "Ana Ruiz", MensajesUsuarios::CodigoObligatorio()},
                    CasoValidacion{"aruiz", "", MensajesUsuarios::NombreObligatorio()},
                    CasoValidacion{"aruiz", "   ", MensajesUsuarios::NombreObligatorio()},
                    CasoValidacion{" Todos ", "Ana Ruiz", MensajesUsuarios::PalabraReservada()},
                    CasoValidacion{"aruiz", "TODOS", MensajesUsuarios::PalabraReservada()},
                    CasoValidacion{"ADMIN", "Ana Ruiz", MensajesUsuarios::CodigoExistente()}),
    [](const testing::TestParamInfo<CasoValidacion>& info) { return "caso" + std::to_string(info.index); });

// A code with an apostrophe is saved like any other.
// The position and the profile of the quality manager read whole in their lists, with every caption.
TEST_F(Ficha, ElCargoYElPerfilSeLeenEnteros) {
    // Declared before the card is opened and kept to the end of the test, so that the card is
    // built and measured while it is in place.
    const SpanishLocale espanol;
    FichaEmpleado* ficha = abrir(QStringLiteral("mgarcia"), QStringLiteral("María García Pérez"));
    EXPECT_EQ(control<QComboBox>(ficha, QStringLiteral("cmbPerfil"))->currentText(),
              QStringLiteral("Responsable de calidad"));
    // Holds one text for each fault; joining them in the failure output shows them all in a single
    // run.
    const QStringList faltas = layoutFaults(*ficha);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QStringLiteral("; ")).toStdString();
}

// An apostrophe would end a literal in SQL pieced together from text. The check reads the row back
// through columna, which binds the code as a parameter for the same reason.
TEST_F(Ficha, UnCodigoConApostrofeSeGraba) {
    FichaEmpleado* ficha = abrir();
    escribir(ficha, "txtCodigo", QStringLiteral("o'neil"));
    escribir(ficha, "txtNombre", QStringLiteral("Pat O'Neil"));
    pulsar(ficha, "BotGrabar");
    EXPECT_TRUE(mensajes().isEmpty());
    EXPECT_EQ(columna(QStringLiteral("o'neil"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Pat O'Neil"));
    // BotGrabar leaves the card open and turns it from new to existing: the code is locked, the
    // title takes the saved name and strCodigo() returns the new code.
    EXPECT_FALSE(caja(ficha, "txtCodigo")->isEnabled());
    EXPECT_EQ(ficha->windowTitle(), QStringLiteral("Empleado - Pat O'Neil"));
    EXPECT_EQ(ficha->strCodigo(), QStringLiteral("o'neil"));
}

// What USUCCON holds after a save: only a typed password is hashed and written.
TEST_F(Ficha, LaContrasenaSoloSeGrabaCuandoSeTeclea) {
    FichaEmpleado* nuevo = abrir();
    escribir(nuevo, "txtCodigo", QStringLiteral("sinclave"));
    escribir(nuevo, "txtNombre", QStringLiteral("Sin Clave"));
    // Ticking the box makes this an application user, with the password box enabled but left
    // empty.
    control<QCheckBox>(nuevo, QStringLiteral("chkUsuario"))->click();
    pulsar(nuevo, "BotAceptar");
    EXPECT_TRUE(columna(QStringLiteral("sinclave"), QStringLiteral("USUCCON")).isNull())
        << "a new user without a password has none, not a digest of nothing";

    FichaEmpleado* otro = abrir();
    escribir(otro, "txtCodigo", QStringLiteral("conclave"));
    escribir(otro, "txtNombre", QStringLiteral("Con Clave"));
    control<QCheckBox>(otro, QStringLiteral("chkUsuario"))->click();
    // Real key presses emit textEdited(), which setText() does not, and they reach only an enabled
    // box, so the tick has to come before this line.
    teclear(otro, "txtContra", QStringLiteral("secreta"));
    pulsar(otro, "BotGrabar");
    const QString hash = columna(QStringLiteral("conclave"), QStringLiteral("USUCCON")).toString();
    // An Argon2 hash carries its own salt, so there is no fixed text to compare with. The prefix
    // shows the algorithm, and verifyPassword shows that the hash belongs to what was typed.
    EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2id$"))) << hash.toStdString();
    EXPECT_EQ(Parametros::verifyPassword(QStringLiteral("secreta"), hash), Parametros::PasswordCheck::Match);
    EXPECT_TRUE(caja(otro, "txtContra")->text().isEmpty()) << "the box empties once saved";

    // A later save that does not type one keeps the stored hash as it is.
    escribir(otro, "txtMovil", QStringLiteral("600 000 000"));
    pulsar(otro, "BotGrabar");
    // The whole text is compared: hashing the same password again with a new salt would give a
    // different one, which verifyPassword alone would not reveal.
    EXPECT_EQ(columna(QStringLiteral("conclave"), QStringLiteral("USUCCON")).toString(), hash);

    // The same rule for a card that loaded its employee: the stored value is read first and must
    // come through a save with BotAceptar unchanged.
    const QString guardada = columna(QStringLiteral("jlopez"), QStringLiteral("USUCCON")).toString();
    FichaEmpleado* existente = abrir(QStringLiteral("jlopez"));
    escribir(existente, "txtTelefono", QStringLiteral("976 000 000"));
    pulsar(existente, "BotAceptar");
    EXPECT_EQ(columna(QStringLiteral("jlopez"), QStringLiteral("USUCCON")).toString(), guardada);
    EXPECT_TRUE(mensajes().isEmpty());
}

// A, B, A again and an unchanged save: each change closes the latest line today and opens a new one.
TEST_F(Ficha, ElHistorialDeCargosSigueCadaCambio) {
    // ISO text such as 2026-06-30, the same ten characters that left(10) keeps of the stored dates
    // below.
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    FichaEmpleado* ficha = abrir(QStringLiteral("asanz"));
    elegir(ficha, "cmbCargo", QStringLiteral("Jefe de producción"));
    pulsar(ficha, "BotGrabar");
    elegir(ficha, "cmbCargo", QStringLiteral("Operario de producción"));
    pulsar(ficha, "BotGrabar");
    // The third save changes only the name, so it must add no line to the history.
    escribir(ficha, "txtNombre", QStringLiteral("Ana Sanz"));
    pulsar(ficha, "BotGrabar");
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();

    db::Recordset lineas;
    // Ordering by HDC1COD lists the lines in the order in which they were created, which the
    // comparison below depends on.
    ASSERT_TRUE(
        lineas
            .open(session.cnnConexion,
                  QStringLiteral("SELECT HDC1COD, CAR2COD, HDCDINI, HDCDFIN FROM ACCHDC WHERE USU2COD = "
                                 "'asanz' ORDER BY HDC1COD"))
            .ok());
    QStringList historial;
    // eof() ends the loop, so the result of moveNext() is dropped on purpose.
    for (; !lineas.eof(); static_cast<void>(lineas.moveNext())) {
        // A line still open has no end date, which becomes an empty text, so its entry ends in a
        // space after the start date.
        historial << QStringLiteral("%1 %2 %3 %4")
                         .arg(lineas.value(0).toInt())
                         .arg(lineas.value(1).toInt())
                         .arg(lineas.value(2).toString().left(10), lineas.value(3).toString().left(10));
    }
    EXPECT_EQ(historial,
              (QStringList{QStringLiteral("5 4 2022-02-01 ") + hoy, QStringLiteral("8 3 %1 %1").arg(hoy),
                           QStringLiteral("9 4 %1 ").arg(hoy)}));
    EXPECT_EQ(columna(QStringLiteral("asanz"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Ana Sanz"));
}

// The position proposes its default profile, with the user box ticked or not; a position without one
// leaves the profile. Profiles are told apart by code, not by their names.
TEST_F(Ficha, ElCargoProponeSuPerfilPorCodigo) {
    // The rows go in before the card is opened, so that its lists can offer them. A PER2COD of 0
    // means that the position has no default profile, while Almacén points to profile 94.
    run(QStringLiteral("INSERT INTO ACCCAR (CAR1COD, CARCDES, GRU2COD, CAR2COD, PER2COD) "
                       "VALUES (95, 'Becario', 3, 0, 0), (96, 'Almacén', 3, 0, 94)"));
    // Profile 94 takes a name that another profile already has, so a search by name could land on
    // the wrong one.
    run(QStringLiteral("INSERT INTO ACCPER (PER1COD, PERCDES) VALUES (94, 'Empleado')"));
    FichaEmpleado* ficha = abrir();
    // chkUsuario is not ticked in this test, so the proposals reach a locked list. currentData()
    // gives the code behind the entry, which tells apart two entries with the same text.
    auto* perfil = control<QComboBox>(ficha, QStringLiteral("cmbPerfil"));
    elegir(ficha, "cmbCargo", QStringLiteral("Jefe de producción"));
    EXPECT_EQ(perfil->currentData().toInt(), 3);
    // Comes after a position that proposed profile 3, so there is a chosen profile to be kept.
    elegir(ficha, "cmbCargo", QStringLiteral("Becario"));
    EXPECT_EQ(perfil->currentData().toInt(), 3) << "no default profile: the chosen one stays";
    elegir(ficha, "cmbCargo", QStringLiteral("Almacén"));
    EXPECT_EQ(perfil->currentData().toInt(), 94) << "the profile of that code, though two share its name";

    // The rest checks that the codes behind the chosen entries are stored, and that the profile is
    // saved for an employee who is not an application user.
    escribir(ficha, "txtCodigo", QStringLiteral("alm"));
    escribir(ficha, "txtNombre", QStringLiteral("Luis Almacén"));
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(columna(QStringLiteral("alm"), QStringLiteral("PER2COD")).toInt(), 94);
    EXPECT_EQ(columna(QStringLiteral("alm"), QStringLiteral("CAR2COD")).toInt(), 96);
}

TEST_F(Ficha, LaFechaDeNacimientoSeNormalizaYUnaQueNoEsFechaNoSeGraba) {
    FichaEmpleado* ficha = abrir(QStringLiteral("poneil"));
    QLineEdit* fecha = caja(ficha, "txtFechaNac");
    escribir(ficha, "txtFechaNac", QStringLiteral("1990-01-05"));
    // setText() does not emit editingFinished(), the signal a user causes by leaving the box, so
    // it is sent by hand to have the date rewritten.
    emit fecha->editingFinished();
    // The expected text comes from the program's own formatter, so the check does not depend on
    // one date format.
    EXPECT_EQ(fecha->text(), General::shortDateText(QDate(1990, 1, 5)));

    // No editingFinished() follows this time, so the save itself has to deal with text that is no
    // date.
    escribir(ficha, "txtFechaNac", QStringLiteral("nunca"));
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(mensajes(), QStringList{MensajesUsuarios::ErrorGrabar()});
    EXPECT_EQ(fecha->text(), QStringLiteral("nunca")) << "what was typed stays";
    EXPECT_TRUE(columna(QStringLiteral("poneil"), QStringLiteral("USUDFEN")).isNull());

    // An empty birth date is valid and is stored as NULL. The box must be cleared first, or the
    // text left in it would stop this save as it did the last one.
    escribir(ficha, "txtFechaNac", QString());
    control<OptionalDateEdit>(ficha, QStringLiteral("dtpBaja"))->setDate(QDate(2026, 6, 30));
    pulsar(ficha, "BotGrabar");
    EXPECT_EQ(columna(QStringLiteral("poneil"), QStringLiteral("USUDBAJ")).toString().left(10),
              QStringLiteral("2026-06-30"));
    EXPECT_TRUE(columna(QStringLiteral("poneil"), QStringLiteral("USUDFEN")).isNull());
}

// The button that answers the question, whether the card is still open afterwards, and the name
// the table must then hold.
struct CasoCierre {
    const char* boton;
    bool sigueAbierta;
    const char* nombreGrabado;
};

class Cierre : public FichaTest, public testing::WithParamInterface<CasoCierre> {};

// The question about unsaved changes, whether the user closes the card or leaves the program, which
// closes every window and stays while one refuses.
TEST_P(Cierre, PreguntaPorLosCambios) {
    FichaEmpleado* ficha = abrir(QStringLiteral("jlopez"));
    escribir(ficha, "txtNombre", QStringLiteral("José López"));
    responder.answer(ScriptedResponder::click(QString::fromLatin1(GetParam().boton)));
    // close() returns false when the window refuses to close, which happens here only with
    // BotCancelar.
    EXPECT_EQ(ficha->close(), !GetParam().sigueAbierta);
    EXPECT_EQ(mensajes(), QStringList{kPregunta});
    EXPECT_EQ(columna(QStringLiteral("jlopez"), QStringLiteral("USUCNOM")).toString(),
              QString::fromUtf8(GetParam().nombreGrabado));
    EXPECT_EQ(fichas().size(), GetParam().sigueAbierta ? 1 : 0);

    // Queued in all three cases but needed only after BotCancelar, as the other two leave no card
    // open. That card stays modified, and TearDown later closes it with BotNo.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    QApplication::closeAllWindows();
    EXPECT_EQ(fichas().size(), GetParam().sigueAbierta ? 1 : 0)
        << "leaving the program with the card still modified asks again; Cancelar keeps it";
}

// Only BotSi stores the shortened name; the other two leave the one in the table. The button names
// are valid test names, so they serve as suffixes.
INSTANTIATE_TEST_SUITE_P(Respuestas, Cierre,
                         testing::Values(CasoCierre{"BotSi", false, "José López"},
                                         CasoCierre{"BotNo", false, "José López Martín"},
                                         CasoCierre{"BotCancelar", true, "José López Martín"}),
                         [](const testing::TestParamInfo<CasoCierre>& info) {
                             return std::string(info.param.boton);
                         });

TEST_F(Ficha, EscDesdeUnCampoPreguntaComoCancelar) {
    FichaEmpleado* ficha = abrir(QStringLiteral("jlopez"));
    escribir(ficha, "txtNombre", QStringLiteral("José López"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    // The key is sent to the text box and not to the card, so the test also covers its way from
    // the focused field up to the card.
    QTest::keyClick(caja(ficha, "txtNombre"), Qt::Key_Escape);
    EXPECT_EQ(mensajes(), QStringList{kPregunta});
    EXPECT_TRUE(ficha->isVisible());
}

// Two cards on one employee: the later save is told, keeps what was typed and overwrites nothing.
TEST_F(Ficha, DeDosFichasDeUnEmpleadoLaSegundaEsAvisada) {
    // Both cards read the record before either saves, so the second still holds the old version
    // when the first one writes.
    FichaEmpleado* primera = abrir(QStringLiteral("jlopez"));
    FichaEmpleado* segunda = abrir(QStringLiteral("jlopez"));
    escribir(primera, "txtNombre", QStringLiteral("Primero"));
    pulsar(primera, "BotGrabar");
    // The second card changes a different field from the first and is refused all the same: the
    // conflict concerns the whole record, not single columns.
    escribir(segunda, "txtTelefono", QStringLiteral("111"));
    pulsar(segunda, "BotGrabar");
    EXPECT_EQ(mensajes(), QStringList{kBloqueo});
    EXPECT_EQ(caja(segunda, "txtTelefono")->text(), QStringLiteral("111"));
    // The refused change is still pending on the card, so the user can copy it or try again.
    EXPECT_TRUE(segunda->controlador().booModificado());
    EXPECT_EQ(columna(QStringLiteral("jlopez"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Primero"));
    EXPECT_EQ(columna(QStringLiteral("jlopez"), QStringLiteral("USUCTEL")).toString(),
              QStringLiteral("976 512 341"));
}

// Of two new cards that take one code, the later is told and saves under another code.
TEST_F(Ficha, QuienPierdeUnCodigoSigueSiendoNuevoYGrabaConOtro) {
    FichaEmpleado* primera = abrir();
    // BotAceptar will close and delete this card, and QPointer turns null when that happens. The
    // first card is saved with BotGrabar, which keeps it open, so a plain pointer will do.
    const QPointer<FichaEmpleado> segunda = abrir();
    // Both cards take the code while it is still free, so the clash can only appear when the
    // second one saves.
    for (FichaEmpleado* ficha : {primera, segunda.data()}) {
        escribir(ficha, "txtCodigo", QStringLiteral("nuevo"));
    }
    escribir(primera, "txtNombre", QStringLiteral("Primero"));
    escribir(segunda, "txtNombre", QStringLiteral("Segundo"));
    pulsar(primera, "BotGrabar");
    pulsar(segunda, "BotGrabar");
    EXPECT_EQ(mensajes(), QStringList{MensajesUsuarios::CodigoExistente()});
    EXPECT_TRUE(caja(segunda, "txtCodigo")->isEnabled());
    EXPECT_EQ(segunda->windowTitle(), QStringLiteral("Empleado - Nuevo"));

    escribir(segunda, "txtCodigo", QStringLiteral("nuevo2"));
    pulsar(segunda, "BotAceptar");
    EXPECT_TRUE(segunda.isNull()) << "the saved card closed and went";
    EXPECT_EQ(columna(QStringLiteral("nuevo"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Primero"));
    EXPECT_EQ(columna(QStringLiteral("nuevo2"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Segundo"));
    // Saving a new employee also opens a first line in the position history, here without the test
    // having chosen a position.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM ACCHDC WHERE USU2COD = 'nuevo2'")).toInt(), 1);
}

TEST_F(Ficha, LaVCardSeExportaComoSeVeYSeImporta) {
    QTemporaryDir carpeta;
    FichaEmpleado* ficha = abrir(QStringLiteral("mgarcia"));
    // Left unsaved on purpose: the export has to work from a card with pending changes.
    escribir(ficha, "txtMovil", QStringLiteral("600 111 222"));
    // Two windows follow one press: first the choice of folder, then the message that reports the
    // result.
    responder.answerFolder(carpeta.path());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(ficha, "botExpVCard");
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().window, QStringLiteral("Informacion"));
    EXPECT_TRUE(mensajes().constFirst().contains(QStringLiteral("a finalizado satisfactoriamente")));
    EXPECT_TRUE(mensajes().constFirst().endsWith(carpeta.path()));
    const QString fichero = QDir(carpeta.path()).filePath(QStringLiteral("María García Pérez.vcf"));
    EXPECT_TRUE(QFile::exists(fichero));

    // An empty path stands for a cancelled choice of folder; the count of windows must then stay
    // at one.
    responder.answerFolder(QString());
    pulsar(ficha, "botExpVCard");
    EXPECT_EQ(responder.shown().size(), 1) << "a cancelled export says nothing";

    FichaEmpleado* nueva = abrir();
    responder.answerFile(fichero);
    pulsar(nueva, "BotImpVCard");
    EXPECT_EQ(caja(nueva, "txtNombre")->text(), QStringLiteral("María García Pérez"));
    EXPECT_EQ(caja(nueva, "txtTelefono")->text(), QStringLiteral("976 512 340"));
    EXPECT_EQ(caja(nueva, "txtEmail")->text(), QStringLiteral("mgarcia@ejemplo.example"));
    EXPECT_EQ(caja(nueva, "txtNIF")->text(), QStringLiteral("25184763K"));
    EXPECT_TRUE(caja(nueva, "txtMovil")->text().isEmpty()) << "no phone goes to the mobile box";
    // Unlike reading a stored record, an import counts as a change, so closing the card would ask
    // about saving it.
    EXPECT_TRUE(nueva->controlador().booModificado());
}

TEST_F(Ficha, SinEscrituraSeLeeYSeExportaPeroNoSeCambia) {
    // Replaces the administrator set in SetUp, and must come before abrir so that the card opens
    // for a user who may not change employees.
    session.strUsuario = QStringLiteral("jlopez");
    const QPointer<FichaEmpleado> ficha = abrir(QStringLiteral("mgarcia"));
    EXPECT_FALSE(control<QPushButton>(ficha, QStringLiteral("BotGrabar"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(ficha, QStringLiteral("BotImpVCard"))->isVisible());
    EXPECT_TRUE(caja(ficha, "txtNombre")->isReadOnly());
    EXPECT_FALSE(control<QCheckBox>(ficha, QStringLiteral("chkUsuario"))->isEnabled());
    EXPECT_EQ(control<QPushButton>(ficha, QStringLiteral("botExpVCard"))->y(),
              control<QPushButton>(ficha, QStringLiteral("BotAceptar"))->y() + twips(480))
        << "the buttons stay packed";

    QTemporaryDir carpeta;
    responder.answerFolder(carpeta.path());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(ficha, "botExpVCard");
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 1);
    // With nothing to save, BotAceptar only closes the card, and the QPointer shows that it has
    // been deleted.
    pulsar(ficha, "BotAceptar");
    EXPECT_TRUE(ficha.isNull()) << "a card that cannot change closes at Aceptar";
}

} // namespace
