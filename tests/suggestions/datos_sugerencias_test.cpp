/*
 * Checks the data side of the suggestions: reading them from KALSUG, validating a new one,
 * filtering rows in memory, reading dates from text and writing an answer. The tests on the
 * fixture start from its sample suggestions 1 to 5, change the table with run() and read the
 * effect back through DatosSugerencias or column by column. The plain tests touch no database:
 * they walk a table of cases and print the name or text of the case that fails. The current date
 * and time are passed in as fixed values, so results do not depend on the day of the run.
 */
#include "sugerencias_fixture.h"

#include <suggestions/datos_sugerencias.h>
#include <suggestions/filtro_sugerencias.h>
#include <suggestions/lectura_hoja.h>

#include <db/recordset.h>

#include <algorithm>

using namespace dovra;

namespace {

using DatosSugerenciasTest = test::SugerenciasTest;

// A text that is no ISO date gives a null QDate, not an error, so a slip in an expected date would
// compare as "no date".
QDate dia(const char* iso) {
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}

// The sample suggestions, newest first, with the names of their authors joined in: a retired author keeps
// his name, an apostrophe stays as typed.
TEST_F(DatosSugerenciasTest, LoadsEverySuggestionNewestFirstWithTheNames) {
    std::vector<SugerenciaFila> filas;
    const db::Status cargado = DatosSugerencias::CargarSugerencias(session.cnnConexion, filas);
    ASSERT_TRUE(cargado.ok()) << cargado.description().toStdString();
    // Stops the test on a wrong count, since the fixed indexes up to filas[4] below would
    // otherwise read past the end.
    ASSERT_EQ(filas.size(), 5u);
    QList<qint32> numeros;
    for (const SugerenciaFila& fila : filas) {
        numeros << fila.numero;
    }
    // With this order filas[i] holds suggestion 5 - i: filas[3] is number 2 and filas[4] is number
    // 1.
    EXPECT_EQ(numeros, (QList<qint32>{5, 4, 3, 2, 1}));
    EXPECT_EQ(filas[0].nombreAutor, QString()) << "an author who is no employee";
    EXPECT_EQ(filas[0].descripcion,
              QStringLiteral("Poner el \"tablón de l'equipo\" junto a la máquina de café."));
    EXPECT_EQ(filas[0].nombreRegistrador, QStringLiteral("José López Martín"));
    EXPECT_EQ(filas[3].nombreAutor, QStringLiteral("Ramón Martín Gil")) << "a retired author keeps his name";
    const SugerenciaFila& primera = filas[4];
    EXPECT_TRUE(primera.contestada);
    EXPECT_EQ(primera.fechaContestacion, dia("2024-03-25"));
    EXPECT_TRUE(primera.entregada);
    EXPECT_EQ(primera.fechaEntrega, dia("2024-04-02"));
    EXPECT_EQ(primera.contestadaPor, QStringLiteral("María García Pérez"));
    EXPECT_FALSE(filas[2].contestada) << "never answered (Null)";

    // An author code without an employee must blank the name and still return the row; a join that
    // demanded a match would lose the suggestion.
    run(QStringLiteral("UPDATE KALSUG SET USU2COD = 'nadie' WHERE SUG1COD = 4"));
    std::optional<SugerenciaFila> fila;
    ASSERT_TRUE(DatosSugerencias::LeerSugerencia(session.cnnConexion, 4, fila).ok());
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->nombreAutor, QString()) << "a code of no employee has no name";
    // A number without a row is no error: the status is ok and the optional comes back empty. fila
    // still held suggestion 4 from the read before, so this also proves that the call clears it.
    ASSERT_TRUE(DatosSugerencias::LeerSugerencia(session.cnnConexion, 40, fila).ok());
    EXPECT_FALSE(fila);
}

// The exports read the listed suggestions by number, some hundreds a query: those that no longer exist are
// left out, whatever query they fall in.
TEST_F(DatosSugerenciasTest, ReadsTheListedSuggestionsByNumber) {
    // Asks for 1200 numbers, far more than exist, to spread them over several queries. Counting
    // down, 777 stands at index 1200 - 777 = 423 and 5 at index 1195, so the hits lie hundreds of
    // places apart.
    QList<qint32> numeros;
    for (qint32 numero = 1200; numero >= 1; --numero) {
        numeros << numero;
    }
    run(QStringLiteral(
        "INSERT INTO KALSUG (SUG1COD, USU2COD, SUGCDES) VALUES (777, 'jlopez', 'Setecientos')"));
    std::vector<SugerenciaFila> filas;
    ASSERT_TRUE(DatosSugerencias::CargarSugerencias(session.cnnConexion, numeros, filas).ok());
    QList<qint32> leidos;
    for (const SugerenciaFila& fila : filas) {
        leidos << fila.numero;
    }
    // Sorted before comparing because this test sets no order for the rows: it asks only that the
    // existing numbers come back, each once.
    std::sort(leidos.begin(), leidos.end());
    EXPECT_EQ(leidos, (QList<qint32>{1, 2, 3, 4, 5, 777}));
    const auto setecientos =
        std::find_if(filas.begin(), filas.end(), [](const auto& f) { return f.numero == 777; });
    // Must hold before the iterator is dereferenced below.
    ASSERT_NE(setecientos, filas.end());
    EXPECT_EQ(setecientos->nombreAutor, QStringLiteral("José López Martín"));
}

// The checks in their order: the first that fails is told; only the empty text is empty.
TEST(ValidarAlta, TellsTheFirstCheckThatFails) {
    const QDate hoy = dia("2026-06-15");
    // A complete entry with only the first of its three addressees filled. Each case spoils a copy
    // of it, so the message told comes from that change alone.
    const DatosSugerencias::DatosAlta buena{
        QStringLiteral("jlopez"), hoy, QStringLiteral("Dirección"), {}, {}, QStringLiteral("Texto")};
    const QString fecha = QStringLiteral(
        "La fecha de alta no puede ser mayor que la fecha actual. Por favor, introduzca una fecha válida.");
    const QString autor =
        QStringLiteral("No ha seleccionado el autor de la sugerencia. Por favor, seleccione el autor.");
    const QString destinatario = QStringLiteral(
        "No ha introducido ningún destinatario de la sugerencia. Por favor, introduzca algún destinatario.");
    const QString descripcion =
        QStringLiteral("No ha introducido la descripción de la sugerencia. Por favor, "
                       "introduzca la descripción de la sugerencia.");
    // An empty mensaje stands for an accepted entry, since ValidarAlta returns the empty text when
    // no check fails.
    struct Caso {
        const char* nombre;
        std::function<void(DatosSugerencias::DatosAlta&)> cambiar;
        QString mensaje;
    };
    // Cases with several faults fix the order of the checks: with everything wrong the date is
    // told, and with author and addressee missing the author is told. The blank cases pass because
    // the text is not trimmed before it is tested.
    const QList<Caso> casos{
        {"all filled", [](auto&) {}, {}},
        {"today is accepted", [&](auto& d) { d.fecha = hoy; }, {}},
        {"tomorrow", [&](auto& d) { d.fecha = hoy.addDays(1); }, fecha},
        {"tomorrow and nothing else", [&](auto& d) { d = {{}, hoy.addDays(1), {}, {}, {}, {}}; }, fecha},
        {"no author", [](auto& d) { d.autor.clear(); }, autor},
        {"no author nor addressee",
         [](auto& d) {
             d.autor.clear();
             d.destinatario1.clear();
         },
         autor},
        {"no addressee", [](auto& d) { d.destinatario1.clear(); }, destinatario},
        {"only the third addressee",
         [](auto& d) {
             // Moves the only addressee from the first field to the third: one is enough, and it
             // need not be the first.
             d.destinatario1.clear();
             d.destinatario3 = QStringLiteral("x");
         },
         {}},
        {"an addressee of blanks", [](auto& d) { d.destinatario1 = QStringLiteral("  "); }, {}},
        {"no description", [](auto& d) { d.descripcion.clear(); }, descripcion},
        {"a description of blanks", [](auto& d) { d.descripcion = QStringLiteral(" "); }, {}},
    };
    for (const Caso& caso : casos) {
        DatosSugerencias::DatosAlta datos = buena;
        caso.cambiar(datos);
        EXPECT_EQ(DatosSugerencias::ValidarAlta(datos, hoy), caso.mensaje) << caso.nombre;
    }
}

// A row passes an author by his code and each bound inclusive; a row without the date a bound is on
// never passes it.
TEST(FiltroSugerencias, AuthorAndInclusiveDateBounds) {
    // The three rows differ in what they lack: contestada has no delivery date, abierta neither
    // answer nor delivery, sinAutor no author and no answer. The last two share the entry date of
    // 12 March, two days after the first.
    SugerenciaFila contestada;
    contestada.autor = QStringLiteral("jlopez");
    contestada.fecha = dia("2025-03-10");
    contestada.contestada = true;
    contestada.fechaContestacion = dia("2025-03-20");
    SugerenciaFila abierta;
    abierta.autor = QStringLiteral("asanz");
    abierta.fecha = dia("2025-03-12");
    SugerenciaFila sinAutor;
    sinAutor.fecha = dia("2025-03-12");
    sinAutor.entregada = true;
    sinAutor.fechaEntrega = dia("2025-04-01");

    using F = FiltroSugerencias;
    struct Caso {
        const char* nombre;
        std::function<void(F&)> filtrar;
        std::array<bool, 3> pasan; // contestada, abierta, sinAutor
    };
    // A null QDate sorts before any valid one, so a plain comparison would let unanswered rows
    // pass an "up to" bound. The hastaC case, with a bound later than the only answer, fails if a
    // missing date is not ruled out first.
    const QList<Caso> casos{
        {"no filter", [](F&) {}, {true, true, true}},
        {"author by code", [](F& f) { f.autor = QStringLiteral("jlopez"); }, {true, false, false}},
        {"entry from, inclusive", [](F& f) { f.desde = dia("2025-03-12"); }, {false, true, true}},
        {"entry up to, inclusive", [](F& f) { f.hasta = dia("2025-03-10"); }, {true, false, false}},
        {"one day", [](F& f) { f.desde = f.hasta = dia("2025-03-12"); }, {false, true, true}},
        {"from after up to",
         [](F& f) {
             // Bounds the wrong way round give nothing. If they were swapped into 11 to 13 March,
             // the two rows of the 12th would pass.
             f.desde = dia("2025-03-13");
             f.hasta = dia("2025-03-11");
         },
         {false, false, false}},
        {"answered from: the unanswered go",
         [](F& f) { f.desdeC = dia("2025-03-01"); },
         {true, false, false}},
        {"answered up to: the unanswered go",
         [](F& f) { f.hastaC = dia("2025-12-31"); },
         {true, false, false}},
        {"delivered on a day", [](F& f) { f.desdeE = f.hastaE = dia("2025-04-01"); }, {false, false, true}},
        {"author and date",
         [](F& f) {
             f.autor = QStringLiteral("asanz");
             f.desde = dia("2025-03-11");
         },
         {false, true, false}},
    };
    for (const Caso& caso : casos) {
        F filtro;
        caso.filtrar(filtro);
        // The calls follow the order of pasan in Caso: contestada, abierta, sinAutor.
        const std::array<bool, 3> pasan{filtro.Cumple(contestada), filtro.Cumple(abierta),
                                        filtro.Cumple(sinAutor)};
        EXPECT_EQ(pasan, caso.pasan) << caso.nombre;
    }
}

// Dates from a sheet are read day first, whatever the desktop's locale.
TEST(FechaDeTexto, DayFirstOrIso) {
    // A null date here means the text must not be read as a date. "1/2/2026" is 1 February,
    // "7/8/24" falls in 2024, a time after the date is dropped, and 31 February is refused, not
    // rolled over into March.
    const QList<std::pair<const char*, QDate>> casos{
        {"14/12/2026", dia("2026-12-14")},
        {"1/2/2026", dia("2026-02-01")},
        {"03/04/2025 10:30", dia("2025-04-03")},
        {"2025-04-03", dia("2025-04-03")},
        {"5-6-2024", dia("2024-06-05")},
        {"7/8/24", dia("2024-08-07")},
        {"31/02/2025", QDate()},
        {"mañana", QDate()},
        {"", QDate()},
    };
    for (const auto& [texto, esperada] : casos) {
        // value_or turns "no result" into a null date, so one comparison serves both readable and
        // unreadable texts.
        EXPECT_EQ(FechaDeTexto(QString::fromUtf8(texto)).value_or(QDate()), esperada) << texto;
    }
}

// The follow-up list reads each stored date as the record of one suggestion reads it, whatever the text:
// ISO with or without a time, a day that does not exist, another form, an empty text or Null.
TEST_F(DatosSugerenciasTest, TheFollowUpReadsTheDatesAsTheRecordDoes) {
    const QList<QVariant> casos{QStringLiteral("2024-03-25"),
                                QStringLiteral("2024-03-25 10:30:00"),
                                QStringLiteral("2024-02-30"),
                                QStringLiteral("0000-01-01"),
                                QStringLiteral("25/03/2024"),
                                QStringLiteral("2024-3-25"),
                                QStringLiteral("2024-03-2x"),
                                QString(),
                                QVariant(),
                                QStringLiteral("20240325")};
    // No expected dates are written down: the read of a single record is the reference, and the
    // follow-up must agree with it even on texts that are no date.
    for (const QVariant& caso : casos) {
        run(QStringLiteral("UPDATE KALSUG SET SUGDFEC = ?, SUGDCON = ?, SUGDENT = ? WHERE SUG1COD = 1"),
            {caso, caso, caso});
        std::optional<SugerenciaFila> leida;
        ASSERT_TRUE(DatosSugerencias::LeerSugerencia(session.cnnConexion, 1, leida).ok());
        ASSERT_TRUE(leida);
        // Declared inside the loop, so a row kept from the previous case cannot stand in for one
        // the callback failed to deliver.
        std::optional<SugerenciaFila> seguida;
        ASSERT_TRUE(
            DatosSugerencias::CargarSeguimiento(session.cnnConexion, [&seguida](SugerenciaFila&& fila) {
                // The callback is handed the rows one at a time as rvalues; only suggestion 1 is
                // moved out and kept for the comparison.
                if (fila.numero == 1) {
                    seguida = std::move(fila);
                }
            }).ok());
        ASSERT_TRUE(seguida);
        const std::string texto = caso.toString().toStdString();
        EXPECT_EQ(seguida->fecha, leida->fecha) << texto;
        EXPECT_EQ(seguida->fechaContestacion, leida->fechaContestacion) << texto;
        EXPECT_EQ(seguida->fechaEntrega, leida->fechaEntrega) << texto;
        EXPECT_EQ(seguida->fecha.isNull(), leida->fecha.isNull()) << texto;
    }
}

// The answer writes its seven columns only, and unticking keeps who answered.
TEST_F(DatosSugerenciasTest, TheAnswerWritesItsSevenColumnsOnly) {
    db::Connection ventana;
    database.open(ventana);
    // EscribirContestacion only fills the fields of the open record; nothing is stored until
    // update(). An ASSERT that fails in here leaves the lambda, not the test, so the checks after
    // the call still run.
    const auto guardar = [&](const DatosSugerencias::Contestacion& contestacion) {
        db::Recordset registro;
        ASSERT_TRUE(
            registro.open(ventana, DatosSugerencias::ConsultaContestacion(), {1}, db::LockType::Optimistic)
                .ok());
        ASSERT_TRUE(DatosSugerencias::EscribirContestacion(registro, contestacion, QStringLiteral("admin"),
                                                           QDateTime(dia("2026-01-02"), QTime(8, 9, 10)))
                        .ok());
        ASSERT_TRUE(registro.update().ok());
    };
    // Three columns that are no part of the answer, read before the first save to be compared
    // afterwards.
    const QVariantList antes = {columna(1, "SUGCDES"), columna(1, "SUGTREG"), columna(1, "REG2USU")};
    // Both ticks are off, yet dates and a name are passed: the dates must be stored as Null, and
    // "otro" must not replace the stored name.
    guardar({false, dia("2026-01-01"), QStringLiteral("otro"), false, dia("2026-01-01")});
    EXPECT_EQ(columna(1, "SUGBCON").toString(), QString());
    // Needed beside the line above, because toString() gives an empty text for Null as well.
    EXPECT_FALSE(columna(1, "SUGBCON").isNull()) << "the empty text, not Null";
    EXPECT_TRUE(columna(1, "SUGDCON").isNull());
    EXPECT_EQ(columna(1, "SUGCCOP").toString(), QStringLiteral("María García Pérez")) << "kept";
    EXPECT_TRUE(columna(1, "SUGDENT").isNull());
    EXPECT_EQ(columna(1, "SUGTMOD").toString(), QStringLiteral("2026-01-02 08:09:10"));
    EXPECT_EQ(columna(1, "MOD2USU").toString(), QStringLiteral("admin"));
    EXPECT_EQ((QVariantList{columna(1, "SUGCDES"), columna(1, "SUGTREG"), columna(1, "REG2USU")}), antes);

    // Saves over the unticked row: with the ticks on, the same fields are now taken from the
    // answer, the name included.
    guardar({true, dia("2026-01-01"), QStringLiteral("Dirección"), true, dia("2026-01-02")});
    EXPECT_EQ(columna(1, "SUGBCON").toString(), QStringLiteral("T"));
    EXPECT_EQ(columna(1, "SUGDCON").toString(), QStringLiteral("2026-01-01"));
    EXPECT_EQ(columna(1, "SUGCCOP").toString(), QStringLiteral("Dirección"));
    EXPECT_EQ(columna(1, "SUGDENT").toString(), QStringLiteral("2026-01-02"));
    EXPECT_EQ(columna(1, "SUGCDES"), antes[0]);
}

} // namespace
