#include "views_fixture.h"

#include <agenda_views/agenda_diaria.h>
#include <agenda_views/agenda_semanal.h>
#include <agenda_views/rejilla_agenda.h>
#include <impresoras_pdf.h>
#include <texto_pdf.h>

#include <foundation/general.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>
#include <reports/motor.h>

#include <QAbstractItemView>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace dovra::test {
namespace {

using Agenda::AgendaDiaria;

// Monday 4 March 2030.
const QDate kDia(2030, 3, 4);

class DayView : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        anadir({1, "mgarcia", "2030-03-04 10:00:00", "Visita a Talleres Ebro", 4});
        anadir({2, "mgarcia", "2030-03-04 09:00:00", "Cita médica", 8, QStringLiteral("T")});
        anadir({3, "MGARCIA", "2030-03-04 11:00:00", "Sin marca de privada", 0, QVariant()});
        anadir({4, "mgarcia", "2030-03-04 23:59:00", "Cierre del día"});
        anadir({5, "mgarcia", "2030-03-05 00:00:00", "Día siguiente"});
        // Mondays, begun on a Wednesday a year before, at 07:30.
        anadir(
            {6, "mgarcia", "2029-01-03 07:30:00", "Reunión semanal", 1, QStringLiteral("F"), 2, 0, 1, 0, 2});
        // Daily, its count spent before the day.
        anadir(
            {7, "mgarcia", "2030-02-01 08:00:00", "Agotada", 0, QStringLiteral("F"), 1, 0, 1, 0, 0, {}, 3});
        anadir({8, "jlopez", "2030-03-04 08:00:00", "Turno de mañana"});
        anadir({9, "jlopez", "2030-03-04 12:00:00", "Privada de José", 0, QStringLiteral("T")});
        anadir({10, "jlopez", "2030-03-04 13:00:00", "Privada nula", 0, QVariant()});
    }

    AgendaDiaria* abrir(const QDate& dia = kDia) {
        AgendaDiaria* vista = AgendaDiaria::Mostrar(session, dia);
        EXPECT_NE(vista, nullptr);
        QCoreApplication::processEvents();
        return vista;
    }

    static QStringList filas(AgendaDiaria* vista) {
        QStringList texto;
        for (int i = 0; i < vista->lista().count(); ++i) {
            texto << vista->lista().text(i, 0) + QLatin1Char(' ') + vista->lista().text(i, 1);
        }
        return texto;
    }

    void cerrar(AgendaDiaria* vista) {
        vista->close();
        flushDeferredDeletes();
    }
};

// The own day lists its annotations and those of its recurring ones that fall on it, private ones
// included, whatever the case of the owner's code, sorted by time; the next day's midnight and a spent
// rule are left out. Another user's day hides his private annotations, a Null flag as well.
TEST_F(DayView, OwnAndAnotherUsersDay) {
    AgendaDiaria* vista = abrir();
    EXPECT_EQ(vista->windowTitle(), QStringLiteral("Agenda diaria"));
    EXPECT_EQ(filas(vista),
              (QStringList{"07:30 Reunión semanal", "09:00 Cita médica", "10:00 Visita a Talleres Ebro",
                           "11:00 Sin marca de privada", "23:59 Cierre del día"}));
    EXPECT_EQ(vista->cmbUsuario->currentData().toString(), QStringLiteral("mgarcia"));
    EXPECT_TRUE(vista->cmbUsuario->isEnabled());

    elegirUsuario(vista->cmbUsuario, QStringLiteral("jlopez"));
    EXPECT_EQ(filas(vista), QStringList{"08:00 Turno de mañana"});

    vista->dtpFecha->setDate(kDia.addDays(7));
    EXPECT_TRUE(filas(vista).isEmpty());
    elegirUsuario(vista->cmbUsuario, QStringLiteral("mgarcia"));
    EXPECT_EQ(filas(vista), QStringList{"07:30 Reunión semanal"});
    cerrar(vista);
}

// Rows come sorted by "Hora" without a mark; the first click on it keeps the order with "A", the second
// turns it round with "D". The marks show their letters and pictures.
TEST_F(DayView, HourOrderAndMarks) {
    run(QStringLiteral("INSERT INTO MENVOZ (VOZ1COD, VOZCDES, VOZNLON) VALUES (70, X'00', 1)"));
    run(QStringLiteral("UPDATE AGENOT SET NOTCNOT = 'Llevar la muestra', NOTTAVI = '2030-03-04 09:30:00', "
                       "VOZ2COD = 70 WHERE NOT1COD = 1"));
    AgendaDiaria* vista = abrir();
    RegisterList& lista = vista->lista();
    EXPECT_EQ(lista.sortMark(0), QString());
    lista.sortByColumn(0);
    EXPECT_EQ(lista.sortMark(0), QStringLiteral("A"));
    EXPECT_EQ(lista.text(0, 0), QStringLiteral("07:30"));
    lista.sortByColumn(0);
    EXPECT_EQ(lista.sortMark(0), QStringLiteral("D"));
    EXPECT_EQ(lista.text(0, 0), QStringLiteral("23:59"));

    const int visita = lista.position(QStringLiteral("1"));
    const int reunion = lista.position(QStringLiteral("6"));
    QStringList marcasVisita, marcasReunion;
    for (int columna = 3; columna < 7; ++columna) {
        marcasVisita << lista.text(visita, columna);
        marcasReunion << lista.text(reunion, columna);
    }
    EXPECT_EQ(marcasVisita, (QStringList{"", "A", "N", "V"}));
    EXPECT_EQ(marcasReunion, (QStringList{"P", "", "", ""}));
    EXPECT_EQ(lista.text(visita, 2), QStringLiteral("Pendiente"));
    const QModelIndex celda = lista.model().index(lista.model().rowOfCode(QStringLiteral("1")), 4);
    EXPECT_FALSE(celda.data(Qt::DecorationRole).value<QIcon>().isNull());
    cerrar(vista);
}

// Without write access new and delete are gone, the print and exit buttons close up under the detail
// button and Insert and Delete do nothing. Without any grant the view keeps to the user's own agenda;
// special privilege 2 too, with write access.
TEST_F(DayView, GrantsDecideWhatTheViewAllows) {
    struct Case {
        const char* what;
        std::optional<std::pair<bool, int>> permiso;
        bool escritura;
        bool usuarios;
    };
    const QList<Case> cases = {{"read-only grant", std::pair{false, 0}, false, true},
                               {"no grant", std::nullopt, false, false},
                               {"own agenda only", std::pair{true, 2}, true, false}};
    for (const Case& test : cases) {
        concesion(QStringLiteral("AGE_DIA"), test.permiso);
        AgendaDiaria* vista = abrir();
        EXPECT_EQ(vista->accesoEscritura(), test.escritura) << test.what;
        EXPECT_EQ(vista->cmbUsuario->isEnabled(), test.usuarios) << test.what;
        EXPECT_EQ(vista->cmbUsuario->currentData().toString(), QStringLiteral("mgarcia")) << test.what;
        auto* borrar = control<QPushButton>(vista, "BotBorrar");
        EXPECT_EQ(borrar->isVisibleTo(vista), test.escritura) << test.what;
        if (!test.escritura) {
            EXPECT_EQ(control<QPushButton>(vista, "BotImprimir")->y(), twips(1680)) << test.what;
            EXPECT_EQ(control<QPushButton>(vista, "BotCancelar")->y(), twips(2160)) << test.what;
            vista->lista().select(0);
            QTest::keyClick(vista->lista().activeView(), Qt::Key_Delete);
            EXPECT_EQ(responder.shown().size(), 0) << test.what;
            EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM AGENOT")), 10) << test.what;
        }
        cerrar(vista);
    }
}

// Several rows deleted at once: one question, which names the series when a recurring annotation is among
// them; each annotation goes with its voice note in one transaction and the row now at the last deleted
// place is selected. "No" leaves everything.
TEST_F(DayView, DeletesSeveralRowsAfterOneQuestion) {
    run(QStringLiteral("INSERT INTO MENVOZ (VOZ1COD, VOZCDES, VOZNLON) VALUES (70, X'00', 1)"));
    run(QStringLiteral("UPDATE AGENOT SET VOZ2COD = 70 WHERE NOT1COD = 2"));
    AgendaDiaria* vista = abrir();
    RegisterList& lista = vista->lista();
    lista.select(lista.position(QStringLiteral("6")));
    lista.setSelected(lista.position(QStringLiteral("2")), true);

    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    vista->comandos().run(QStringLiteral("mnuBorrar"));
    EXPECT_EQ(lista.count(), 5);

    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    vista->comandos().run(QStringLiteral("mnuBorrar"));
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Las anotaciones seleccionadas serán borradas definitivamente de la base de datos. "
                       "Es una anotación periódica: se borrarán todas sus repeticiones. ¿Está seguro de que "
                       "desea continuar?"));
    EXPECT_EQ(filas(vista), (QStringList{"10:00 Visita a Talleres Ebro", "11:00 Sin marca de privada",
                                         "23:59 Cierre del día"}));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM AGENOT WHERE NOT1COD IN (2, 6)")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENVOZ WHERE VOZ1COD = 70")), 0);
    EXPECT_EQ(lista.selectedCodes(), QStringList{"1"});

    // A single annotation alone: the question has no series sentence.
    lista.select(lista.position(QStringLiteral("4")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    vista->comandos().run(QStringLiteral("mnuBorrar"));
    EXPECT_FALSE(responder.last().text(QStringLiteral("LabMensaje")).contains(QStringLiteral("periódica")));
    EXPECT_EQ(lista.selectedCodes(), QStringList{"3"}) << "the last row, the place being past the end";
    cerrar(vista);
}

// The editor's reports: a row is rewritten where it belongs, removed when its annotation goes to another
// owner or day, is deleted, stops recurring on the day or is another user's private one; a recurring one
// yielding the day is listed whatever its date. The saved row ends as the only selected one.
TEST_F(DayView, ReportsOfTheEditorUpdateOneRow) {
    AgendaDiaria* vista = abrir();
    RegisterList& lista = vista->lista();
    struct Case {
        const char* what;
        Agenda::Anotacion anotacion;
        bool borrada;
        QString usuario;
        QStringList despues;
    };
    Agenda::Anotacion lunes = reportada(30, "mgarcia", "2029-05-02 06:00:00", "Lunes");
    lunes.regla.intFrecuencia = Agenda::ReglaRepeticion::kSemanal;
    lunes.regla.intRepetir = 1;
    lunes.regla.lonDiaSemana = 2;
    Agenda::Anotacion martes = lunes;
    martes.regla.lonDiaSemana = 3;
    Agenda::Anotacion privada = reportada(8, "jlopez", "2030-03-04 08:00:00", "Ahora privada");
    privada.privada = true;
    const QList<Case> cases = {
        {"changed",
         reportada(1, "mgarcia", "2030-03-04 06:30:00", "Visita cambiada"),
         false,
         "mgarcia",
         {"06:30 Visita cambiada", "07:30 Reunión semanal", "09:00 Cita médica", "11:00 Sin marca de privada",
          "23:59 Cierre del día"}},
        {"another owner",
         reportada(1, "jlopez", "2030-03-04 06:30:00", "Visita cambiada"),
         false,
         "mgarcia",
         {"07:30 Reunión semanal", "09:00 Cita médica", "11:00 Sin marca de privada",
          "23:59 Cierre del día"}},
        {"owner back, other case",
         reportada(1, "MGarcia", "2030-03-04 06:30:00", "Visita"),
         false,
         "mgarcia",
         {"06:30 Visita", "07:30 Reunión semanal", "09:00 Cita médica", "11:00 Sin marca de privada",
          "23:59 Cierre del día"}},
        {"another day",
         reportada(1, "mgarcia", "2030-03-05 06:30:00", "Visita"),
         false,
         "mgarcia",
         {"07:30 Reunión semanal", "09:00 Cita médica", "11:00 Sin marca de privada",
          "23:59 Cierre del día"}},
        {"deleted",
         reportada(2, "mgarcia", "2030-03-04 09:00:00", "Cita médica"),
         true,
         "mgarcia",
         {"07:30 Reunión semanal", "11:00 Sin marca de privada", "23:59 Cierre del día"}},
        {"recurring on Mondays",
         lunes,
         false,
         "mgarcia",
         {"06:00 Lunes", "07:30 Reunión semanal", "11:00 Sin marca de privada", "23:59 Cierre del día"}},
        {"now on Tuesdays",
         martes,
         false,
         "mgarcia",
         {"07:30 Reunión semanal", "11:00 Sin marca de privada", "23:59 Cierre del día"}},
        {"another user's, made private", privada, false, "jlopez", {}},
    };
    for (const Case& test : cases) {
        if (vista->usuarioMostrado() != test.usuario) {
            elegirUsuario(vista->cmbUsuario, test.usuario);
        }
        vista->ActualizarLista(test.anotacion, test.borrada);
        EXPECT_EQ(filas(vista), test.despues) << test.what;
        const QString codigo = QString::number(test.anotacion.codigo);
        if (lista.position(codigo) >= 0) {
            EXPECT_EQ(lista.selectedCodes(), QStringList{codigo}) << test.what;
        }
    }
    cerrar(vista);
}

// A table that cannot be read is reported, never taken as empty: the holidays at each fill of the day and the
// week (without them every weekday would count as a working day), and the holidays and the catalogues when
// the editor reports a save. The view still shows what it could read.
TEST_F(DayView, UnreadableHolidaysAndCataloguesAreReported) {
    const QString error = QStringLiteral(
        "Error de base de datos. Se ha producido un error al intentar acceder a la tabla. Compruebe que el "
        "formato de la tabla está correcto, o bien, que la conexión a la base de datos es posible.");
    const QStringList dia{"07:30 Reunión semanal", "09:00 Cita médica", "10:00 Visita a Talleres Ebro",
                          "11:00 Sin marca de privada", "23:59 Cierre del día"};
    run(QStringLiteral("ALTER TABLE AGEFES RENAME TO AGEFES_FUERA"));
    AgendaDiaria* vista = abrir();
    EXPECT_EQ(responder.messages(), QStringList{error}) << "the day's fill";
    EXPECT_EQ(filas(vista), dia);

    Agenda::AgendaSemanal* semana = Agenda::AgendaSemanal::Mostrar(session, kDia);
    QCoreApplication::processEvents();
    EXPECT_EQ(responder.messages(), (QStringList{error, error})) << "the week's fill";
    EXPECT_NE(semana->rejilla().rowCount(), 0);
    semana->close();

    const Agenda::Anotacion cambiada = reportada(1, "mgarcia", "2030-03-04 06:30:00", "Visita cambiada");
    vista->ActualizarLista(cambiada, false);
    EXPECT_EQ(responder.messages().size(), 3) << "the holidays of a reported save";
    EXPECT_TRUE(filas(vista).contains(QStringLiteral("06:30 Visita cambiada")));

    run(QStringLiteral("ALTER TABLE AGEFES_FUERA RENAME TO AGEFES"));
    run(QStringLiteral("ALTER TABLE AGEEST RENAME TO AGEEST_FUERA"));
    Agenda::Anotacion otraVez = reportada(1, "mgarcia", "2030-03-04 06:45:00", "Visita de nuevo");
    otraVez.estado = 1;
    vista->ActualizarLista(otraVez, false);
    EXPECT_EQ(responder.messages().size(), 4) << "the catalogues of a reported save";
    ASSERT_FALSE(responder.messages().isEmpty());
    EXPECT_EQ(responder.messages().last(), error);
    const int fila = vista->lista().position(QStringLiteral("1"));
    ASSERT_GE(fila, 0);
    EXPECT_EQ(vista->lista().text(fila, 1), QStringLiteral("Visita de nuevo"));
    EXPECT_EQ(vista->lista().text(fila, 2), QStringLiteral("Pendiente"))
        << "the states read at the fill stay";
    run(QStringLiteral("ALTER TABLE AGEEST_FUERA RENAME TO AGEEST"));
    cerrar(vista);
}

// Opening an annotation another workstation deleted says so and refills the list; deleting in the day view
// tells the open week view, which no longer draws the annotation.
TEST_F(DayView, DeletedElsewhereAndOtherViewsTold) {
    AgendaDiaria* vista = abrir();
    Agenda::AgendaSemanal* semana = Agenda::AgendaSemanal::Mostrar(session, kDia);
    QCoreApplication::processEvents();
    const auto codigos = [semana] {
        QSet<qint32> todos;
        for (int fila = 0; fila < semana->rejilla().rowCount(); ++fila) {
            for (int columna = 0; columna < semana->rejilla().columnCount(); ++columna) {
                todos.insert(semana->rejilla().code(fila, columna));
            }
        }
        return todos;
    };
    EXPECT_TRUE(codigos().contains(4));

    run(QStringLiteral("DELETE FROM AGENOT WHERE NOT1COD = 1"));
    vista->lista().select(vista->lista().position(QStringLiteral("1")));
    vista->comandos().run(QStringLiteral("mnuModificar"));
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Error de bloqueo. La anotación seleccionada ha sido borrada por otro usuario."));
    EXPECT_EQ(vista->lista().position(QStringLiteral("1")), -1);

    vista->lista().select(vista->lista().position(QStringLiteral("4")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    vista->comandos().run(QStringLiteral("mnuBorrar"));
    EXPECT_FALSE(codigos().contains(4));
    semana->close();
    cerrar(vista);
}

// The day printed through the printer choice on the PDF printer: title, date, column heads and the rows in
// the list's order, a description of several lines joined on one.
TEST_F(DayView, PrintsTheDayInTheListsOrder) {
    if (!HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir carpeta;
    ImpresorasPdf impresoras{carpeta.path(), {QStringLiteral("Oficina")}, QStringLiteral("Oficina")};
    reports::MotorSustituto motor{impresoras};
    run(QStringLiteral("UPDATE AGENOT SET NOTCDES = 'Visita a\nTalleres Ebro' WHERE NOT1COD = 1"));
    AgendaDiaria* vista = abrir();
    vista->lista().sortByColumn(0);
    vista->lista().sortByColumn(0);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotImprimir")));
    vista->comandos().run(QStringLiteral("mnuImprimir"));
    ASSERT_EQ(impresoras.documentos().size(), 1);
    const QList<PaginaPdf> paginas = LeerPdf(impresoras.documentos().last());
    ASSERT_EQ(paginas.size(), 1);
    const PaginaPdf& hoja = paginas.first();
    EXPECT_NE(hoja.buscar(QStringLiteral("Fecha: ") + General::shortDateText(kDia)), nullptr);
    for (const char* texto : {"AGENDA DIARIA", "Hora", "Descripción", "Estado", "Visita aTalleres Ebro",
                              "Reunión semanal", "Página 1 de 1"}) {
        EXPECT_NE(hoja.buscar(QString::fromUtf8(texto)), nullptr) << texto;
    }
    ASSERT_NE(hoja.buscar(QStringLiteral("23:59")), nullptr);
    ASSERT_NE(hoja.buscar(QStringLiteral("07:30")), nullptr);
    EXPECT_LT(hoja.buscar(QStringLiteral("23:59"))->arriba(), hoja.buscar(QStringLiteral("07:30"))->arriba())
        << "descending, as the list shows";
    cerrar(vista);
}

} // namespace
} // namespace dovra::test
