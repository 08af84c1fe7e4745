/*
 * Checks how employees are saved, listed and deleted at the level of the data functions, with no
 * card widgets involved. grabarNuevo() saves a new row, grabar() applies a change to a stored one,
 * and both can take a typed password; the tests then read the tables back. A Resultado holds a
 * database status and the message for the user, so a refusal by a rule can be told from a failure.
 * The tests also follow what a save touches besides ACCUSU: the position history in ACCHDC, its
 * key counter, and the remembered logins in ACCREC.
 */
#include "usuarios_fixture.h"

#include <access/lista_usuarios.h>
#include <access/mensajes_usuarios.h>
#include <foundation/password_digest.h>

using namespace dovra;
using namespace dovra::test;

namespace {

// Fills in only the code and the name. The other fields keep their defaults, so each test sets
// just those it is about.
EmpleadoFila nuevo(const QString& codigo, const QString& nombre) {
    EmpleadoFila fila;
    fila.USU1COD = codigo;
    fila.USUCNOM = nombre;
    return fila;
}

class Grabacion : public UsuariosTest {};

TEST_F(Grabacion, UnCodigoConApostrofeSeGrabaSeLeeYSeBorra) {
    // Code, name and address all carry an apostrophe, so a value pasted into the SQL text instead
    // of being bound would break a statement on the way.
    EmpleadoFila fila = nuevo(QStringLiteral("o'neil"), QStringLiteral("Patrick O'Neil"));
    fila.USUCDIR = QStringLiteral("Calle d'Alcalá, 3");
    fila.USUDFEN = QDate(1990, 1, 5);
    // A null QString, and yet the column must end up as an empty text and not as Null, unlike the
    // date that is never set.
    fila.USUCEMA = QString();
    fila.CAR2COD = 4;
    const Resultado resultado = grabarNuevo(fila);
    ASSERT_TRUE(resultado.ok()) << resultado.mensaje.toStdString()
                                << resultado.status.description().toStdString();
    EXPECT_EQ(leer(QStringLiteral("O'NEIL")), fila) << "codes compare without case";
    EXPECT_EQ(columna(QStringLiteral("o'neil"), QStringLiteral("USUDFEN")).toString(),
              QStringLiteral("1990-01-05"));
    EXPECT_EQ(columna(QStringLiteral("o'neil"), QStringLiteral("USUCEMA")).toString(), QString())
        << "an empty box is an empty text";
    EXPECT_FALSE(columna(QStringLiteral("o'neil"), QStringLiteral("USUCEMA")).isNull());
    EXPECT_TRUE(columna(QStringLiteral("o'neil"), QStringLiteral("USUDADM")).isNull()) << "no date is Null";

    std::vector<ListRow> filas;
    ASSERT_TRUE(ListaUsuarios::CargarFilas(ventana, filas).ok());
    const auto listada =
        std::find_if(filas.begin(), filas.end(), [](const ListRow& f) { return f.code == "o'neil"; });
    ASSERT_NE(listada, filas.end());
    EXPECT_EQ(listada->cells.mid(0, 4),
              (QStringList{"o'neil", "Patrick O'Neil", "Operario de producción", ""}))
        << "the position's description joined, no profile";
    EXPECT_EQ(listada->cells.at(13), QStringLiteral("1990-01-05"));
    // In code order o'neil comes right after mgarcia, so the step back lands on her row.
    EXPECT_EQ((listada - 1)->code, QStringLiteral("mgarcia")) << "in code order";

    // Any message passed to the callback fails the test: this employee can be deleted without one.
    const ResultadoCon<QStringList> borrado = DatosUsuarios::BorrarEmpleados(
        session, registro, DatosUsuarios::Funcionalidad(), {QStringLiteral("o'neil")},
        [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    ASSERT_TRUE(borrado.ok()) << borrado.resultado().status.description().toStdString();
    EXPECT_EQ(borrado.value(), QStringList{QStringLiteral("o'neil")});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USU1COD = ?"), {"o'neil"}), 0);
}

TEST_F(Grabacion, LaContrasenaSoloSeEscribeCuandoSeTeclea) {
    EmpleadoFila fila = nuevo(QStringLiteral("nuevo"), QStringLiteral("Sin contraseña"));
    fila.USUBUSU = true;
    fila.PER2COD = 3;
    ASSERT_TRUE(grabarNuevo(fila).ok());
    EXPECT_TRUE(columna(QStringLiteral("nuevo"), QStringLiteral("USUCCON")).isNull())
        << "a new user without a password has none, never \"0\"";

    // The change does nothing to the row, so the password is all that this save brings.
    ASSERT_TRUE(grabar(
                    QStringLiteral("nuevo"), [](EmpleadoFila&) {}, QStringLiteral("secreta"))
                    .ok());
    const QString hash = columna(QStringLiteral("nuevo"), QStringLiteral("USUCCON")).toString();
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
    // An Argon2 hash contains its salt, so its text cannot be compared with a fixed one; it is
    // verified against the password instead.
    EXPECT_EQ(Parametros::verifyPassword(QStringLiteral("secreta"), hash), Parametros::PasswordCheck::Match);

    ASSERT_TRUE(grabar(QStringLiteral("nuevo"), [](EmpleadoFila& f) {
                    f.USUCTEL = QStringLiteral("976 000 000");
                }).ok());
    // Hashing the same password again would use another salt and give another text, so equality
    // shows that the column was left alone.
    EXPECT_EQ(columna(QStringLiteral("nuevo"), QStringLiteral("USUCCON")).toString(), hash)
        << "an untouched box keeps the stored hash";

    run(QStringLiteral("UPDATE ACCUSU SET USUCCON = '3363220580' WHERE USU1COD = 'jlopez'"));
    ASSERT_TRUE(grabar(QStringLiteral("jlopez"), [](EmpleadoFila&) {}).ok());
    EXPECT_EQ(columna(QStringLiteral("jlopez"), QStringLiteral("USUCCON")).toString(),
              QStringLiteral("3363220580"))
        << "an old digest stays until its owner logs in";

    // USUBUSU stays at its default here, and the password typed with a new employee is stored all
    // the same.
    EmpleadoFila conClave = nuevo(QStringLiteral("otro"), QStringLiteral("Con contraseña"));
    ASSERT_TRUE(grabarNuevo(conClave, QStringLiteral("clave")).ok());
    EXPECT_EQ(
        Parametros::verifyPassword(QStringLiteral("clave"),
                                   columna(QStringLiteral("otro"), QStringLiteral("USUCCON")).toString()),
        Parametros::PasswordCheck::Match);
}

TEST_F(Grabacion, ElHistorialDeCargosSigueAlCargo) {
    // Gives the history lines of one employee in key order, each as position, start and end. An
    // open line has no end date, so its text stops at the hyphen, as in "1 2030-05-02-".
    const auto lineas = [this](const QString& codigo) {
        db::Recordset rows;
        EXPECT_TRUE(rows.open(session.cnnConexion,
                              QStringLiteral("SELECT CAR2COD, HDCDINI, HDCDFIN FROM ACCHDC WHERE USU2COD = ? "
                                             "ORDER BY HDC1COD"),
                              {codigo})
                        .ok());
        QStringList texto;
        // The loop also ends when moveNext() fails, so an error in the middle of the read cannot
        // keep it running.
        for (db::Status moved; moved.ok() && !rows.eof(); moved = rows.moveNext()) {
            texto << QStringLiteral("%1 %2-%3")
                         .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString());
        }
        return texto;
    };
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    const auto cargo = [](qint32 codigo) { return [codigo](EmpleadoFila& f) { f.CAR2COD = codigo; }; };

    ASSERT_TRUE(grabarNuevo(nuevo(QStringLiteral("pablo"), QStringLiteral("Pablo"))).ok());
    EXPECT_EQ(lineas(QStringLiteral("pablo")), QStringList{QStringLiteral("0 %1-").arg(hoy)})
        << "a first line without a position";

    // The position goes from 0 to 1, to 2 and back to 1, which makes four lines: the first three
    // closed with today's date and the last one open. Position 1 appears twice, because going back
    // to it opens a new line and does not reopen the old one. The change of name that follows adds
    // none.
    ASSERT_TRUE(grabar(QStringLiteral("pablo"), cargo(1)).ok());
    ASSERT_TRUE(grabar(QStringLiteral("pablo"), cargo(2)).ok());
    ASSERT_TRUE(grabar(QStringLiteral("pablo"), cargo(1)).ok());
    ASSERT_TRUE(grabar(QStringLiteral("pablo"), [](EmpleadoFila& f) {
                    f.USUCNOM = QStringLiteral("Pablo Gil");
                }).ok());
    EXPECT_EQ(lineas(QStringLiteral("pablo")),
              (QStringList{QStringLiteral("0 %1-%1").arg(hoy), QStringLiteral("1 %1-%1").arg(hoy),
                           QStringLiteral("2 %1-%1").arg(hoy), QStringLiteral("1 %1-").arg(hoy)}))
        << "A, B, A opens a new line each time, closes the one before today, and an unchanged position "
           "writes nothing";

    // The existing history of jlopez is compared before and after a change of phone, so its lines
    // must be neither closed nor added to.
    const QStringList antes = lineas(QStringLiteral("jlopez"));
    ASSERT_TRUE(
        grabar(QStringLiteral("jlopez"), [](EmpleadoFila& f) { f.USUCMOV = QStringLiteral("600"); }).ok());
    EXPECT_EQ(lineas(QStringLiteral("jlopez")), antes);
}

TEST_F(Grabacion, UnContadorQueDaCeroDetieneLaGrabacion) {
    // The next key is the stored value plus one, so -1 gives 0, which is not accepted as a key.
    // With 50 further down, the line gets key 51.
    run(QStringLiteral("UPDATE ACCCLT SET CLTNVAL = -1 WHERE CLTCTAB = 'ACCHDC'"));
    // Position and name change together. The position needs the history key that fails, and the
    // old name still being there shows that nothing of the row was saved.
    const Resultado resultado = grabar(QStringLiteral("asanz"), [](EmpleadoFila& f) {
        f.CAR2COD = 2;
        f.USUCNOM = QStringLiteral("Ana Sanz");
    });
    EXPECT_FALSE(resultado.ok());
    EXPECT_EQ(resultado.mensaje, MensajesUsuarios::ErrorGrabar());
    EXPECT_EQ(columna(QStringLiteral("asanz"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Ana Sanz Lorente"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCHDC WHERE HDC1COD = 0")), 0);
    EXPECT_EQ(ventana.transactionLevel(), 1) << "the card's transaction stays open for another try";

    // The counter is repaired and the save repeated on the same open transaction, which shows that
    // the failure left it usable.
    run(QStringLiteral("UPDATE ACCCLT SET CLTNVAL = 50 WHERE CLTCTAB = 'ACCHDC'"));
    EXPECT_TRUE(grabar(QStringLiteral("asanz"), [](EmpleadoFila& f) { f.CAR2COD = 2; }).ok());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT CAR2COD FROM ACCHDC WHERE HDC1COD = 51")), 2);
}

TEST_F(Grabacion, UnCodigoQueExisteSeRechaza) {
    // The sample employee is jlopez, so the capitals show that the check for an existing code
    // ignores case.
    const Resultado existente = grabarNuevo(nuevo(QStringLiteral("JLOPEZ"), QStringLiteral("Otro José")));
    // The two halves of this test end differently. A taken code is a refusal with its own message,
    // while a check that cannot be made is a failed status with the general save message.
    EXPECT_TRUE(existente.rechazado());
    EXPECT_EQ(existente.mensaje, MensajesUsuarios::CodigoExistente());

    // The uniqueness question fails: the save is refused with the save message, never silently.
    ventana.close();
    const Resultado fallida = grabarNuevo(nuevo(QStringLiteral("libre"), QStringLiteral("Libre")));
    EXPECT_FALSE(fallida.status.ok());
    EXPECT_EQ(fallida.mensaje, MensajesUsuarios::ErrorGrabar());
}

// Another workstation takes the same new code while this save is under way (when it takes the key of
// its history line): this save is told, and goes through once another code is typed.
TEST_F(Grabacion, QuienPierdeUnCodigoNuevoEsAvisado) {
    // The trigger plays the other workstation: as soon as the counter of ACCHDC moves, carmen
    // exists. It fires again when cruiz is saved, and INSERT OR IGNORE then does nothing because
    // carmen is already there.
    ASSERT_TRUE(
        session.cnnConexion
            .executeScript(QStringLiteral(
                "CREATE TRIGGER otro_puesto AFTER UPDATE ON ACCCLT WHEN NEW.CLTCTAB = 'ACCHDC' BEGIN "
                "INSERT OR IGNORE INTO ACCUSU (USU1COD, USUCNOM) VALUES ('carmen', 'Carmen de otro puesto'); "
                "END;"))
            .ok());
    EmpleadoFila fila = nuevo(QStringLiteral("carmen"), QStringLiteral("Carmen Ruiz"));
    const Resultado perdido = grabarNuevo(fila);
    EXPECT_TRUE(perdido.rechazado());
    EXPECT_EQ(perdido.mensaje, MensajesUsuarios::CodigoExistente());
    EXPECT_EQ(columna(QStringLiteral("carmen"), QStringLiteral("USUCNOM")).toString(),
              QStringLiteral("Carmen de otro puesto"));

    // Only the code changes and the rest of the row is reused, as when the user types another code
    // in the same card.
    fila.USU1COD = QStringLiteral("cruiz");
    ASSERT_TRUE(grabarNuevo(fila).ok());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCHDC WHERE USU2COD = 'carmen'")), 0)
        << "the lost save left no history behind";
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCHDC WHERE USU2COD = 'cruiz'")), 1);
}

TEST_F(Grabacion, LasListasGuardanLosCodigos) {
    // 70000 does not fit in 16 bits: cut down to them it would become 70000 - 65536 = 4464, a
    // different code. It therefore shows whether the lists and the save keep the whole number.
    run(QStringLiteral("INSERT INTO ACCCAR (CAR1COD, CARCDES, PER2COD) VALUES (70000, 'Becario', 3)"));
    std::vector<Opcion> cargos;
    ASSERT_TRUE(DatosUsuarios::CargarCargos(ventana, cargos).ok());
    EXPECT_EQ(cargos.front(), (Opcion{70000, QStringLiteral("Becario")})) << "in the order of their names";
    std::vector<Opcion> perfiles;
    ASSERT_TRUE(DatosUsuarios::CargarPerfiles(ventana, perfiles).ok());
    // The list must offer as many profiles as the table has rows, with none filtered out.
    EXPECT_EQ(perfiles.size(), std::size_t(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPER"))));
    EXPECT_EQ(DatosUsuarios::PerfilDeCargo(session, 70000), 3);
    EXPECT_EQ(DatosUsuarios::PerfilDeCargo(session, 2), 2);
    // A position stored with profile 0 gives 0 back, although the same position gave 2 a moment
    // ago, so the value is read anew on each call.
    run(QStringLiteral("UPDATE ACCCAR SET PER2COD = 0 WHERE CAR1COD = 2"));
    EXPECT_EQ(DatosUsuarios::PerfilDeCargo(session, 2), 0);

    ASSERT_TRUE(grabar(QStringLiteral("asanz"), [](EmpleadoFila& f) { f.CAR2COD = 70000; }).ok());
    EXPECT_EQ(columna(QStringLiteral("asanz"), QStringLiteral("CAR2COD")).toInt(), 70000)
        << "a position number past 16 bits is kept";
}

// Who is remembered on which computers after a save or a delete by the administrator: a new password ends
// the employee's remembered logins everywhere, and so does his deletion; nobody else's end.
struct FinRecordado {
    const char* caso;
    const char* contrasena; // typed in the card; empty: none
    bool borrar;
    int quedan; // the employee's remembered logins left
};

void PrintTo(const FinRecordado& c, std::ostream* out) {
    *out << c.caso;
}

// Each case starts with two remembered logins for one employee and one for mgarcia, then saves or
// deletes the first and counts what is left for both.
class AccesoRecordado : public UsuariosTest, public testing::WithParamInterface<FinRecordado> {};

TEST_P(AccesoRecordado, TerminaConLaContrasenaNuevaOElBorrado) {
    EmpleadoFila fila = nuevo(QStringLiteral("recordado"), QStringLiteral("Recordado en dos ordenadores"));
    fila.USUBUSU = true;
    fila.PER2COD = 3;
    ASSERT_TRUE(grabarNuevo(fila, QStringLiteral("clave")).ok());
    // These rows go in after the first save, because a save with a password ends the employee's
    // remembered logins. Both employees have one on "aqui", so a removal by computer instead of by
    // employee would also take the one of mgarcia and fail the last check.
    for (const char* filaRecordada :
         {"('recordado', 'aqui', 'x')", "('recordado', 'alli', 'y')", "('mgarcia', 'aqui', 'z')"}) {
        run(QStringLiteral("INSERT INTO ACCREC (USU3COD, RECCORD, RECCHUE) VALUES %1")
                .arg(QLatin1String(filaRecordada)));
    }
    const FinRecordado& c = GetParam();
    if (c.borrar) {
        ASSERT_TRUE(DatosUsuarios::BorrarEmpleados(session, registro, DatosUsuarios::Funcionalidad(),
                                                   {QStringLiteral("recordado")},
                                                   [](const QString& m) { ADD_FAILURE() << m.toStdString(); })
                        .ok());
    } else {
        // An empty contrasena counts as nothing typed, so that save must leave both logins in
        // place; "nueva" must end both.
        ASSERT_TRUE(grabar(
                        QStringLiteral("recordado"), [](EmpleadoFila&) {}, QString::fromLatin1(c.contrasena))
                        .ok());
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCREC WHERE USU3COD = 'recordado'")), c.quedan);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCREC WHERE USU3COD = 'mgarcia'")), 1);
}

// The case texts contain spaces, which GoogleTest does not accept in test names. No name function
// is passed, so the tests are numbered from 0, and PrintTo supplies the readable text.
INSTANTIATE_TEST_SUITE_P(Casos, AccesoRecordado,
                         testing::Values(FinRecordado{"saved without a password", "", false, 2},
                                         FinRecordado{"a new password", "nueva", false, 0},
                                         FinRecordado{"deleted", "", true, 0}));

} // namespace
