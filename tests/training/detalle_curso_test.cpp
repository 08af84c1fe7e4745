#include "formacion_fixture.h"

#include <training/cursos.h>
#include <training/detalle_curso.h>
#include <training/ficha_alumno.h>

#include <foundation/optional_date_edit.h>
#include <foundation/picker_base.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>
#include <support/deferred_deletes.h>
#include <support/patience.h>
#include <support/workstations.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <algorithm>

using namespace dovra;

namespace {

class DetalleCursoTest : public test::FormacionTest {
protected:
    DetalleCurso& abrir(qint32 codigo) {
        DetalleCurso* ventana = DetalleCurso::Abrir(session, codigo, QStringLiteral("Curso"), nullptr);
        EXPECT_NE(ventana, nullptr);
        // It reads its course once its show has been handled.
        QCoreApplication::processEvents();
        return *ventana;
    }
    // The multiple picker's answer: these employees.
    void elegirEmpleados(const QStringList& codigos) {
        responder.answer([codigos](QDialog& dialogo) {
            RegisterList& lista = static_cast<PickerBase&>(dialogo).lista();
            for (int i = 0; i < lista.count(); ++i) {
                lista.setSelected(i, codigos.contains(lista.code(i)));
            }
            test::control<QPushButton>(&dialogo, QStringLiteral("BotAceptar"))->click();
        });
    }
    // The attendee card's answer: whatever cambiar does to it, then Aceptar.
    void evaluar(std::function<void(FichaAlumno&)> cambiar) {
        responder.answer([cambiar = std::move(cambiar)](QDialog& dialogo) {
            auto& ficha = static_cast<FichaAlumno&>(dialogo);
            cambiar(ficha);
            ficha.BotAceptar->click();
        });
    }
    static void nota(FichaAlumno& ficha, int valor) {
        ficha.cmbEvaluacion->setCurrentIndex(valor);
        emit ficha.cmbEvaluacion->activated(valor);
    }
    static void abrirAlumno(DetalleCurso& ventana, const QString& codigo) {
        ventana.listaAlumnos().select(ventana.listaAlumnos().position(codigo));
        ventana.MostrarAlumno();
    }
    static void teclear(QLineEdit* caja, const QString& texto) {
        caja->clear();
        QTest::keyClicks(caja, texto);
        emit caja->editingFinished();
    }
    QVariant columna(qint32 curso, const char* campo) {
        return valueOf(QStringLiteral("SELECT %1 FROM ACCCUR WHERE CUR1COD = ?").arg(QLatin1String(campo)),
                       {curso});
    }
};

// A new course: "Previsto" with its picture, no dates, internal training with a usable teachers list, the
// provider and days boxes off, nothing modified.
TEST_F(DetalleCursoTest, ANewCourseStartsPlannedAndInternal) {
    DetalleCurso& ventana = abrir(0);
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Formación - Nueva"));
    EXPECT_EQ(ventana.cmbEstado->currentText(), QStringLiteral("Previsto"));
    EXPECT_FALSE(ventana.ImgEstado->pixmap().isNull());
    for (OptionalDateEdit* fecha : {ventana.dtpPrevista, ventana.dtpInicio, ventana.dtpFin}) {
        EXPECT_FALSE(fecha->date().isValid());
    }
    EXPECT_TRUE(ventana.chkInterna->isChecked());
    EXPECT_FALSE(ventana.chkExterna->isChecked());
    EXPECT_TRUE(ventana.listaProfesores().isEnabled());
    EXPECT_TRUE(ventana.botNuevo2->isEnabled());
    EXPECT_FALSE(ventana.txtImparten->isEnabled());
    EXPECT_FALSE(ventana.txtDias->isEnabled());
    EXPECT_FALSE(ventana.booModificado());
    ventana.close();
    EXPECT_TRUE(responder.shown().isEmpty()) << "nothing to ask";
}

// The attendees' last column, the evidence mark's, is as narrow as its 300 twips, or as its head needs where
// the style asks more; the paper clip of an attendee who handed evidence in shows in it.
TEST_F(DetalleCursoTest, TheEvidenceColumnIsTheMarksNarrowColumn) {
    DetalleCurso& ventana = abrir(1);
    RegisterList& alumnos = ventana.listaAlumnos();
    auto* informe = qobject_cast<QTreeView*>(alumnos.activeView());
    ASSERT_NE(informe, nullptr);
    EXPECT_EQ(informe->header()->sectionSize(5), std::max(twips(300), informe->header()->sectionSizeHint(5)));
    const QModelIndex marca = informe->model()->index(alumnos.position(QStringLiteral("admin")), 5);
    EXPECT_FALSE(marca.data(Qt::DecorationRole).value<QIcon>().isNull());
    ventana.close();
}

// The dates: a planned course given a start and an end is given; another state stays; the days to evaluate
// follow the end date; while reading, nothing moves.
TEST_F(DetalleCursoTest, DatesMoveAPlannedCourseToGiven) {
    DetalleCurso& ventana = abrir(3);
    EXPECT_EQ(ventana.cmbEstado->currentText(), QStringLiteral("Previsto"));
    EXPECT_FALSE(ventana.booModificado());
    ventana.dtpInicio->setDate(QDate(2026, 10, 5));
    EXPECT_EQ(ventana.cmbEstado->currentText(), QStringLiteral("Previsto"));
    ventana.dtpFin->setDate(QDate(2026, 10, 6));
    EXPECT_EQ(ventana.cmbEstado->currentText(), QStringLiteral("Realizado"));
    EXPECT_TRUE(ventana.txtDias->isEnabled());
    ventana.txtDias->setText(QStringLiteral("10"));
    ventana.dtpFin->setDate({});
    EXPECT_FALSE(ventana.txtDias->isEnabled());
    EXPECT_TRUE(ventana.txtDias->text().isEmpty());
    EXPECT_EQ(ventana.cmbEstado->currentText(), QStringLiteral("Realizado")) << "no way back";
    ventana.dtpFin->setDate(QDate(2026, 10, 6));
    EXPECT_TRUE(ventana.txtDias->text().isEmpty());

    DetalleCurso& pospuesto = abrir(4);
    pospuesto.dtpInicio->setDate(QDate(2026, 6, 1));
    pospuesto.dtpFin->setDate(QDate(2026, 6, 2));
    EXPECT_EQ(pospuesto.cmbEstado->currentText(), QStringLiteral("Pospuesto"));

    DetalleCurso& leido = abrir(1);
    EXPECT_EQ(leido.cmbEstado->currentText(), QStringLiteral("Evaluado"));
    EXPECT_EQ(leido.txtDias->text(), QStringLiteral("15"));
    EXPECT_FALSE(leido.booModificado());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
}

// Hours typed, as a table: the absolute value of the leading number with a comma or a period, at most ten
// million, empty for none; leaving the box again changes nothing.
TEST_F(DetalleCursoTest, HoursTypedAreNormalised) {
    DetalleCurso& ventana = abrir(0);
    const std::pair<const char*, const char*> casos[] = {
        {"-12", "12"},  {"12abc", "12"},          {"abc", ""},
        {"0", ""},      {"10000000", "10000000"}, {"99999999", "10000000"},
        {"2,5", "2,5"}, {"2.5", "2,5"},           {"0,5", "0,5"},
    };
    for (const auto& [escrito, queda] : casos) {
        teclear(ventana.txtHoras, QString::fromUtf8(escrito));
        EXPECT_EQ(ventana.txtHoras->text(), QString::fromUtf8(queda)) << escrito;
        emit ventana.txtHoras->editingFinished();
        EXPECT_EQ(ventana.txtHoras->text(), QString::fromUtf8(queda)) << "again: " << escrito;
    }
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
}

// The hours box as the user meets it: keys typed after whatever the box held (nothing, or a number already
// normalised), the cursor at the end or at the start, and the box left for the next field. Whatever the
// keys, leaving it keeps the number the text begins with, or nothing.
TEST_F(DetalleCursoTest, HoursKeepTheLeadingNumberWhenTheBoxIsLeft) {
    DetalleCurso& ventana = abrir(0);
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana, dovra::test::kPatienceMs));
    struct Caso {
        const char* antes;
        bool alPrincipio;
        const char* tecleado;
        const char* queda;
    };
    const Caso casos[] = {
        {"", false, "abc8", ""}, {"", false, "a8", ""},      {"", false, "8a", "8"},
        {"5", false, "a8", "5"}, {"5", true, "a", ""},       {"5", true, "a8", ""},
        {"5", true, "1", "15"},  {"", false, "-2.5", "2,5"}, {"7", false, ",5", "7,5"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.antes) + (caso.alPrincipio ? " <- " : " + ") + caso.tecleado);
        ventana.txtHoras->setFocus();
        ventana.txtHoras->selectAll();
        QTest::keyClick(ventana.txtHoras, Qt::Key_Delete);
        QTest::keyClicks(ventana.txtHoras, QString::fromUtf8(caso.antes));
        ventana.txtDescripcion->setFocus();
        ASSERT_EQ(ventana.txtHoras->text(), QString::fromUtf8(caso.antes));
        ventana.txtHoras->setFocus();
        ventana.txtHoras->setCursorPosition(caso.alPrincipio ? 0 : int(ventana.txtHoras->text().size()));
        QTest::keyClicks(ventana.txtHoras, QString::fromUtf8(caso.tecleado));
        ventana.txtDescripcion->setFocus();
        EXPECT_EQ(ventana.txtHoras->text(), QString::fromUtf8(caso.queda));
    }

    // Saved without leaving the box (Grabar reached by its key): the box shows what is saved.
    ventana.txtDescripcion->setText(QStringLiteral("Soldadura"));
    ventana.txtHoras->setFocus();
    ventana.txtHoras->selectAll();
    QTest::keyClicks(ventana.txtHoras, QStringLiteral("a8"));
    ventana.BotGrabar->click();
    ASSERT_FALSE(ventana.booModificado());
    EXPECT_EQ(ventana.txtHoras->text(), QString());
    EXPECT_DOUBLE_EQ(columna(ventana.lonCodigo(), "CURNHOR").toDouble(), 0);
}

// A new course with teachers, attendees and an evaluation is saved, numbered by the counter, listed in the
// open plan, and reads back as it was saved, decimals included.
TEST_F(DetalleCursoTest, SavesAndReadsBackANewCourse) {
    Cursos::Mostrar(session);
    Cursos* plan = Cursos::cargado();
    ASSERT_NE(plan, nullptr);
    DetalleCurso& ventana = abrir(0);
    ventana.txtDescripcion->setText(QStringLiteral("Calibración de equipos"));
    ventana.dtpPrevista->setDate(QDate(QDate::currentDate().year(), 7, 1));
    teclear(ventana.txtHoras, QStringLiteral("2.5"));
    elegirEmpleados({QStringLiteral("jlopez")});
    ventana.AnadirProfesores();
    elegirEmpleados({QStringLiteral("asanz"), QStringLiteral("admin")});
    ventana.AnadirAlumnos();
    ASSERT_EQ(ventana.listaAlumnos().count(), 2);
    evaluar([](FichaAlumno& ficha) { nota(ficha, 4); });
    abrirAlumno(ventana, QStringLiteral("asanz"));
    EXPECT_EQ(ventana.cmbEstado->currentText(), QStringLiteral("Previsto")) << "admin is still pending";
    ventana.BotGrabar->click();
    EXPECT_FALSE(ventana.booModificado());
    EXPECT_EQ(ventana.lonCodigo(), 7);
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Formación - Calibración de equipos"));
    EXPECT_DOUBLE_EQ(columna(7, "CURNHOR").toDouble(), 2.5);
    EXPECT_EQ(columna(7, "CURCEST").toString(), QStringLiteral("P"));
    EXPECT_EQ(columna(7, "CURBINT").toString(), QStringLiteral("T"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPRO WHERE CUR3COD = 7 AND USU3COD = 'jlopez'")),
              1);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT ALUNEVA || '/' || USU2COD || '/' || ALUDEVA FROM ACCALU "
                                     "WHERE CUR3COD = 7 AND USU3COD = 'asanz'"))
                  .toString(),
              QStringLiteral("4/mgarcia/") + QDate::currentDate().toString(Qt::ISODate))
        << "the score proposes today and the logged-in user";
    const int fila = plan->lista().position(QStringLiteral("7"));
    ASSERT_GE(fila, 0);
    EXPECT_EQ(plan->lista().text(fila, 4), QStringLiteral("       2,5"));

    ventana.close();
    DetalleCurso& otra = abrir(7);
    EXPECT_EQ(otra.txtHoras->text(), QStringLiteral("2,5"));
    EXPECT_EQ(otra.listaProfesores().count(), 1);
    EXPECT_EQ(otra.listaAlumnos().count(), 2);
}

// A course stored with both flags shows both, with its teachers and its provider: nothing the user did not
// untick is dropped by the next save. Only the user's own tick empties the teachers.
TEST_F(DetalleCursoTest, TeachersAreKeptAsStored) {
    run(QStringLiteral(
        "UPDATE ACCCUR SET CURBINT = 'T', CURBEXT = 'T', CURCEXT = 'Academia' WHERE CUR1COD = 1"));
    DetalleCurso& ventana = abrir(1);
    EXPECT_TRUE(ventana.chkInterna->isChecked());
    EXPECT_TRUE(ventana.chkExterna->isChecked());
    EXPECT_EQ(ventana.listaProfesores().count(), 1);
    EXPECT_EQ(ventana.txtImparten->toPlainText(), QStringLiteral("Academia"));
    QTest::keyClicks(ventana.txtDescripcion, QStringLiteral(" II"));
    ventana.BotGrabar->click();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPRO WHERE CUR3COD = 1")), 1);
    EXPECT_EQ(columna(1, "CURCEXT").toString(), QStringLiteral("Academia"));

    ventana.chkExterna->click();
    ventana.chkExterna->click();
    EXPECT_FALSE(ventana.chkInterna->isChecked());
    EXPECT_EQ(ventana.listaProfesores().count(), 0) << "the user's tick of external training";
    EXPECT_TRUE(ventana.txtImparten->toPlainText().isEmpty());
    ventana.BotGrabar->click();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPRO WHERE CUR3COD = 1")), 0);
    EXPECT_EQ(columna(1, "CURBINT").toString(), QStringLiteral("F"));
    EXPECT_EQ(columna(1, "CURBEXT").toString(), QStringLiteral("T"));
}

// An evaluator list that cannot be read is told with the card's load message; the card opens with the
// blank entry it could give.
TEST_F(DetalleCursoTest, AnEvaluatorListThatCannotBeReadIsReported) {
    Alumno alumno;
    alumno.codigo = QStringLiteral("admin");
    alumno.nombre = QStringLiteral("Administrador del sistema");
    run(QStringLiteral("ALTER TABLE ACCUSU RENAME TO ACCUSU_FUERA"));
    FichaAlumno ficha(session, nullptr, alumno, true);
    run(QStringLiteral("ALTER TABLE ACCUSU_FUERA RENAME TO ACCUSU"));
    EXPECT_EQ(
        responder.messages(),
        QStringList{QStringLiteral("Error inesperado. Se ha producido un error al cargar el componente.")});
    EXPECT_EQ(ficha.cmbEvaluador->count(), 1);
    EXPECT_EQ(ficha.cmbEvaluador->currentText(), QStringLiteral(" "));
}

// The score the card answers goes into the attendee's row as the card's list has it: the blank " " leaves the
// attendee pending with a single blank, which the database keeps as 0 and reads back as no score.
TEST_F(DetalleCursoTest, TheCardsScoreGoesIntoTheRowAsItsListHasIt) {
    const struct {
        const char* caso;
        std::function<void(FichaAlumno&)> cambiar;
        QString fila;
        QString marca;
        int guardada;
        QString leida;
    } casos[] = {
        {"blank score", [](FichaAlumno& ficha) { nota(ficha, 0); }, QStringLiteral(" "), QStringLiteral("E1"),
         0, QString()},
        {"score", [](FichaAlumno& ficha) { nota(ficha, 2); }, QStringLiteral("2"), QStringLiteral("E2"), 2,
         QStringLiteral("2")},
        {"absent", [](FichaAlumno& ficha) { ficha.chkNoAsiste->setChecked(true); }, QStringLiteral(" "),
         QStringLiteral("E3"), 0, QString()},
    };
    const QString admin = QStringLiteral("admin");
    for (const auto& caso : casos) {
        DetalleCurso& ventana = abrir(3);
        evaluar(caso.cambiar);
        abrirAlumno(ventana, admin);
        const RegisterList& lista = ventana.listaAlumnos();
        EXPECT_EQ(lista.text(lista.position(admin), 1), caso.fila) << caso.caso;
        EXPECT_EQ(lista.row(lista.position(admin)).image, caso.marca) << caso.caso;
        ventana.BotGrabar->click();
        EXPECT_FALSE(ventana.booModificado()) << caso.caso;
        EXPECT_EQ(
            valueOf(QStringLiteral("SELECT ALUNEVA FROM ACCALU WHERE CUR3COD = 3 AND USU3COD = 'admin'")),
            caso.guardada)
            << caso.caso;
        ventana.close();
        DetalleCurso& leida = abrir(3);
        EXPECT_EQ(leida.listaAlumnos().text(leida.listaAlumnos().position(admin), 1), caso.leida)
            << caso.caso;
        leida.close();
    }
}

// The card: the score as stored whatever the date; absent blanks and locks score, date, evidence and
// evaluator; an unchanged card changes nothing; the last pending card makes the course evaluated.
TEST_F(DetalleCursoTest, TheCardEvaluatesAttendees) {
    run(QStringLiteral(
        "UPDATE ACCALU SET ALUNEVA = 3, ALUDEVA = NULL WHERE CUR3COD = 2 AND USU3COD = 'admin'"));
    DetalleCurso& ventana = abrir(2);
    EXPECT_EQ(ventana.cmbEstado->currentText(), QStringLiteral("Realizado"));
    responder.answer([](QDialog& dialogo) {
        auto& ficha = static_cast<FichaAlumno&>(dialogo);
        EXPECT_EQ(ficha.windowTitle(), QStringLiteral("Administrador del sistema"));
        EXPECT_EQ(ficha.cmbEvaluacion->currentText(), QStringLiteral("3")) << "a score without a date stays";
        EXPECT_FALSE(ficha.dtpFEvaluacion->date().isValid());
        EXPECT_EQ(ficha.cmbEvaluador->currentData().toString(), QStringLiteral("mgarcia"));
        ficha.BotAceptar->click();
    });
    abrirAlumno(ventana, QStringLiteral("admin"));
    EXPECT_FALSE(ventana.booModificado()) << "an unchanged card";

    evaluar([](FichaAlumno& ficha) {
        ficha.chkNoAsiste->setChecked(true);
        EXPECT_FALSE(ficha.cmbEvaluacion->isEnabled());
        EXPECT_FALSE(ficha.chkEvidencia->isEnabled());
        EXPECT_EQ(ficha.cmbEvaluador->currentText(), QStringLiteral(" "));
        EXPECT_TRUE(ficha.txtComentario->isEnabled());
    });
    abrirAlumno(ventana, QStringLiteral("mgarcia"));
    EXPECT_EQ(ventana.cmbEstado->currentText(), QStringLiteral("Evaluado")) << "no attendee is pending";
    EXPECT_TRUE(ventana.booModificado());
    ventana.BotGrabar->click();
    EXPECT_EQ(columna(2, "CURCEST").toString(), QStringLiteral("E"));
    EXPECT_EQ(
        valueOf(QStringLiteral("SELECT ALUNEVA FROM ACCALU WHERE CUR3COD = 2 AND USU3COD = 'admin'")).toInt(),
        3)
        << "the score saved without a date survives another change";
    EXPECT_EQ(valueOf(QStringLiteral("SELECT ALUBNAS FROM ACCALU WHERE CUR3COD = 2 AND USU3COD = 'mgarcia'")),
              QStringLiteral("T"));

    // A modified card asks before closing; "No" keeps the row as it was.
    responder.answer([this](QDialog& dialogo) {
        auto& ficha = static_cast<FichaAlumno&>(dialogo);
        ficha.txtComentario->setPlainText(QStringLiteral("Cambiado"));
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        ficha.BotCancelar->click();
    });
    abrirAlumno(ventana, QStringLiteral("admin"));
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Se han detectado modificaciones, ¿desea aceptar los cambios?"));
    EXPECT_FALSE(ventana.booModificado());
}

// The card as the course window opens it, through its own exec(): each way out closes it, and hands the
// change back only where the card says so. Unchanged, every way closes it without a question; changed,
// "Aceptar" keeps the change, "Cancelar", Esc and the close box ask: "Sí" keeps it, "No" drops it, and
// "Cancelar" leaves the card open until it is left another way.
TEST_F(DetalleCursoTest, EachWayOutOfTheCardClosesItThroughItsExec) {
    using Salida = std::function<void(FichaAlumno&)>;
    const Salida aceptar = [](FichaAlumno& ficha) { QTest::mouseClick(ficha.BotAceptar, Qt::LeftButton); };
    const Salida cancelar = [](FichaAlumno& ficha) { QTest::mouseClick(ficha.BotCancelar, Qt::LeftButton); };
    const Salida escape = [](FichaAlumno& ficha) {
        QTest::keyClick(ficha.focusWidget() != nullptr ? ficha.focusWidget() : &ficha, Qt::Key_Escape);
    };
    const Salida cierre = [](FichaAlumno& ficha) {
        // As the window manager's close box reaches the window.
        QCloseEvent cerrar;
        QCoreApplication::sendEvent(ficha.windowHandle(), &cerrar);
    };
    const struct {
        const char* caso;
        bool cambiar;
        Salida salir;
        QStringList respuestas; // to the closing question, in order
        Salida despues;         // once the question left the card open
        bool guardado;
    } casos[] = {
        {"Aceptar, unchanged", false, aceptar, {}, {}, false},
        {"Cancelar, unchanged", false, cancelar, {}, {}, false},
        {"Esc, unchanged", false, escape, {}, {}, false},
        {"close box, unchanged", false, cierre, {}, {}, false},
        {"Aceptar, changed", true, aceptar, {}, {}, true},
        {"Cancelar, changed, Si", true, cancelar, {QStringLiteral("BotSi")}, {}, true},
        {"Esc, changed, No", true, escape, {QStringLiteral("BotNo")}, {}, false},
        {"close box, changed, Si", true, cierre, {QStringLiteral("BotSi")}, {}, true},
        {"Cancelar, changed, Cancelar, then Esc and No",
         true,
         cancelar,
         {QStringLiteral("BotCancelar"), QStringLiteral("BotNo")},
         escape,
         false},
    };
    const QString admin = QStringLiteral("admin");
    const QString cambiado = QStringLiteral("Revisado con el evaluador.");
    for (const auto& caso : casos) {
        QPointer<DetalleCurso> ventana = &abrir(1);
        ScriptedResponder usuario(ScriptedResponder::Showing::Exec);
        bool abiertaTrasPregunta = false;
        usuario.answer([&](QDialog& dialogo) {
            auto& ficha = static_cast<FichaAlumno&>(dialogo);
            if (caso.cambiar) {
                ficha.txtComentario->setPlainText(cambiado);
            }
            caso.salir(ficha);
            if (caso.despues) {
                abiertaTrasPregunta = ficha.isVisible();
                caso.despues(ficha);
            }
        });
        for (const QString& respuesta : caso.respuestas) {
            usuario.answer(ScriptedResponder::click(respuesta));
        }
        abrirAlumno(*ventana, admin);
        EXPECT_EQ(usuario.leftOpen(), 0) << caso.caso;
        EXPECT_EQ(usuario.pending(), 0) << caso.caso;
        EXPECT_EQ(usuario.shown().size(), 1 + caso.respuestas.size()) << caso.caso;
        EXPECT_EQ(abiertaTrasPregunta, bool(caso.despues)) << caso.caso;
        const RegisterList& lista = ventana->listaAlumnos();
        EXPECT_EQ(lista.text(lista.position(admin), 4) == cambiado, caso.guardado) << caso.caso;
        EXPECT_EQ(ventana->booModificado(), caso.guardado) << caso.caso;
        if (ventana->booModificado()) {
            usuario.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        }
        ventana->close();
        test::flushDeferredDeletes();
        EXPECT_TRUE(ventana.isNull() || !ventana->isVisible()) << caso.caso;
    }
}

// The checks of the save, in their order, each with its message; nothing is written and no key is taken.
TEST_F(DetalleCursoTest, ValidationRefusesWrongDates) {
    DetalleCurso& ventana = abrir(2);
    ventana.dtpInicio->setDate(QDate(2026, 4, 18));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    ventana.BotGrabar->click();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral(
                  "Error de formato. La fecha de inicio es mayor que la fecha de finalización del curso. "
                  "Por favor, introduzca el rango correcto."));
    ventana.dtpInicio->setDate(QDate(2026, 4, 13));
    ventana.dtpFin->setDate(QDate(2026, 5, 1));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    ventana.BotGrabar->click();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Error de formato. Alguna de las fechas de evaluación es menor que la fecha de "
                             "finalización del curso. Por favor introduzca la fecha correcta."));
    EXPECT_TRUE(ventana.booModificado());
    EXPECT_EQ(columna(2, "CURDFIN").toString(), QStringLiteral("2026-04-17"));
    ventana.dtpFin->setDate(QDate(2026, 4, 30));
    ventana.BotGrabar->click();
    EXPECT_FALSE(ventana.booModificado()) << "an evaluation on the end date passes";

    DetalleCurso& nuevo = abrir(0);
    nuevo.dtpInicio->setDate(QDate(2026, 4, 18));
    nuevo.dtpFin->setDate(QDate(2026, 4, 17));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    nuevo.BotGrabar->click();
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CLTNVAL FROM ACCCLT WHERE CLTCTAB = 'ACCCUR'")).toInt(), 6)
        << "no key taken";
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
}

// The close question: "Cancelar" keeps the window and its changes, "Si" saves, "No" rolls back.
TEST_F(DetalleCursoTest, TheCloseQuestion) {
    QPointer<DetalleCurso> ventana = &abrir(3);
    ventana->txtDescripcion->setText(QStringLiteral("Carretillas"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    ventana->close();
    ASSERT_FALSE(ventana.isNull());
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(ventana->booModificado());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    ventana->close();
    test::flushDeferredDeletes();
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(columna(3, "CURCDES").toString(), QStringLiteral("Carretillas"));

    QPointer<DetalleCurso> otra = &abrir(3);
    otra->txtDescripcion->setText(QStringLiteral("Otra"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    otra->close();
    test::flushDeferredDeletes();
    EXPECT_TRUE(otra.isNull());
    EXPECT_EQ(columna(3, "CURCDES").toString(), QStringLiteral("Carretillas"));
}

// Two windows on one course: the later save never deletes the rows the other committed after it read them;
// it is refused with the lock message, writes nothing and keeps what was typed. A course deleted meanwhile
// is not created again.
TEST_F(DetalleCursoTest, TheLaterSaveLosesNothing) {
    DetalleCurso& primera = abrir(2);
    DetalleCurso& segunda = abrir(2);
    elegirEmpleados({QStringLiteral("jlopez")});
    primera.AnadirAlumnos();
    primera.BotGrabar->click();
    ASSERT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCALU WHERE CUR3COD = 2")), 3);

    segunda.listaAlumnos().select(segunda.listaAlumnos().position(QStringLiteral("admin")));
    segunda.QuitarAlumnos();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    segunda.BotGrabar->click();
    EXPECT_TRUE(
        responder.last().text(QStringLiteral("LabMensaje")).startsWith(QStringLiteral("Error de bloqueo.")));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCALU WHERE CUR3COD = 2")), 3);
    EXPECT_TRUE(segunda.booModificado());
    EXPECT_EQ(segunda.listaAlumnos().count(), 1);

    DetalleCurso& borrada = abrir(3);
    run(QStringLiteral("DELETE FROM ACCCUR WHERE CUR1COD = 3"));
    borrada.txtDescripcion->setText(QStringLiteral("Nada"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    borrada.BotGrabar->click();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCCUR WHERE CUR1COD = 3")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPRO WHERE CUR3COD = 3")), 1);
    for (int i = 0; i < 2; ++i) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    }
}

// Two workstations on one course's attendees: the other one's later save is refused and removes nothing.
TEST_F(DetalleCursoTest, TwoWorkstationsOnOneCourse) {
    test::Workstation otro(QStringLiteral(TRAINING_WORKER),
                           {database.path(), QStringLiteral("alumnos"), QStringLiteral("2")});
    ASSERT_EQ(otro.readLine(), "leido");
    DetalleCurso& ventana = abrir(2);
    elegirEmpleados({QStringLiteral("jlopez")});
    ventana.AnadirAlumnos();
    ventana.BotGrabar->click();
    ASSERT_FALSE(ventana.booModificado());
    const QByteArray dicho = otro.answer();
    EXPECT_TRUE(dicho.startsWith("Error de bloqueo.")) << dicho.toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCALU WHERE CUR3COD = 2")), 3);
}

// Without the write grant the fields are locked, adding and removing are off, and the card opens read-only.
TEST_F(DetalleCursoTest, ReadOnlyWithoutTheGrant) {
    run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'F' WHERE PER3COD = 2 AND FUN3COD = 'GRH_PAF'"));
    DetalleCurso& ventana = abrir(1);
    EXPECT_FALSE(ventana.booAccesoEscritura());
    EXPECT_TRUE(ventana.txtDescripcion->isReadOnly());
    EXPECT_FALSE(ventana.chkInterna->isEnabled());
    EXPECT_FALSE(ventana.botNuevo->isEnabled());
    EXPECT_FALSE(ventana.botNuevo2->isEnabled());
    EXPECT_FALSE(ventana.BotGrabar->isVisible());
    responder.answer([](QDialog& dialogo) {
        auto& ficha = static_cast<FichaAlumno&>(dialogo);
        EXPECT_FALSE(ficha.chkNoAsiste->isEnabled());
        EXPECT_TRUE(ficha.txtComentario->isReadOnly());
        ficha.BotCancelar->click();
    });
    abrirAlumno(ventana, QStringLiteral("admin"));
    EXPECT_EQ(responder.pending(), 0);
}

// Each course window prints its own sheet with the course's fields, teachers and attendees.
TEST_F(DetalleCursoTest, PrintsTheCourseSheet) {
    DetalleCurso& ventana = abrir(1);
    const QList<test::PaginaPdf> paginas = imprimir([&] { ventana.BotImprimir->click(); });
    ASSERT_EQ(paginas.size(), 1);
    const test::PaginaPdf& pagina = paginas.first();
    for (const char* texto :
         {"FICHA DE FORMACIÓN", "Prevención de riesgos laborales en el taller", "Evaluado", "09/02/2026",
          "María García Pérez", "Administrador del sistema", "Aplica las medidas en su puesto."}) {
        EXPECT_NE(pagina.buscar(QString::fromUtf8(texto)), nullptr) << texto;
    }
    const test::LineaPdf* alumno = pagina.buscar(QStringLiteral("Administrador del sistema"));
    ASSERT_NE(alumno, nullptr);
    EXPECT_TRUE(alumno->texto().contains(QStringLiteral("20/02/2026")));
}

} // namespace
