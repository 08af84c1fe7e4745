#include "personal_fixture.h"

#include <access/ficha_empleado.h>
#include <access/mensajes_usuarios.h>
#include <foundation/general.h>
#include <foundation/optional_date_edit.h>
#include <support/administrator_race.h>
#include <support/captions.h>
#include <support/spanish_locale.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

class DetalleEmpleadoTest : public PersonalTest {
protected:
    // Courses of the plan with mgarcia among the attendees: evaluated, marked absent though scored, and not
    // evaluated, the last with no score kept as 0, as an empty text and as a blank.
    void cursos() {
        run(QStringLiteral(
            "INSERT INTO ACCCUR (CUR1COD, CURCDES, CURCOBS, CURDINI, CURDFIN) VALUES "
            "(101, 'Calibración de equipos', 'En la nave', '2022-02-07', '2022-02-08'), "
            "(102, 'Primeros auxilios', '', '2022-03-01', NULL), (103, 'Excel avanzado', '', NULL, NULL), "
            "(104, 'Carretillas', '', NULL, NULL), (105, 'Soldadura', '', NULL, NULL)"));
        run(QStringLiteral(
            "INSERT INTO ACCALU (CUR3COD, USU3COD, ALUNEVA, ALUBADE, ALUBNAS) VALUES "
            "(101, 'mgarcia', 4, 'T', 'F'), (102, 'mgarcia', 5, 'F', 'T'), (103, 'mgarcia', 0, 'F', NULL), "
            "(104, 'mgarcia', '', 'F', 'F'), (105, 'mgarcia', ' ', 'F', 'F')"));
    }
    static QStringList imagenes(const RegisterList& lista) {
        QStringList claves;
        for (int at = 0; at < lista.count(); ++at) {
            claves << lista.model().row(lista.model().rowOfCode(lista.code(at))).image;
        }
        return claves;
    }
};

// Each tab, once chosen, reads whole at the default font: captions, the evidence box and whole dates,
// none of them past its page's edge.
TEST_F(DetalleEmpleadoTest, EveryTabReadsWholeOnceChosen) {
    const SpanishLocale espanol;
    DetalleEmpleado* ventana = detalle(QStringLiteral("mgarcia"));
    ASSERT_NE(ventana, nullptr);
    auto* pestanas = control<QTabBar>(ventana, QStringLiteral("tbsEmpleado"));
    for (int pestana = 0; pestana < pestanas->count(); ++pestana) {
        pestanas->setCurrentIndex(pestana);
        QCoreApplication::processEvents();
        const QStringList faltas = layoutFaults(*ventana);
        EXPECT_TRUE(faltas.isEmpty()) << pestanas->tabText(pestana).toStdString() << ": "
                                      << faltas.join(QStringLiteral("; ")).toStdString();
    }
}

// An existing employee: personal data, titles outside the plan, the evaluated courses (not the absent one,
// not the unscored one) before the hand-entered titles of the plan, and the history; nothing modified.
TEST_F(DetalleEmpleadoTest, ReadsTheEmployeeAndHisThreeLists) {
    cursos();
    DetalleEmpleado* ventana = detalle(QStringLiteral("mgarcia"));
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(caja(ventana, "txtNombre")->text(), QStringLiteral("María García Pérez"));
    EXPECT_TRUE(caja(ventana, "txtCodigo")->isReadOnly() || !caja(ventana, "txtCodigo")->isEnabled());
    EXPECT_EQ(control<QComboBox>(ventana, QStringLiteral("cmbCargo"))->currentText(),
              QStringLiteral("Responsable de calidad"));
    EXPECT_EQ(textos(ventana->lista(0)),
              (QStringList{"Ingeniería Técnica Industrial", "Auditor interno ISO 9001"}));
    EXPECT_EQ(textos(ventana->lista(1)),
              (QStringList{"Calibración de equipos", "Gestión de la calidad total"}));
    EXPECT_EQ(imagenes(ventana->lista(1)), (QStringList{"E3", "E32"}));
    EXPECT_EQ(ventana->lista(1).text(0, 4), QStringLiteral("T")) << "the course's evidence";
    EXPECT_EQ(textos(ventana->lista(2)), (QStringList{"Responsable de calidad"}));
    EXPECT_EQ(ventana->lista(2).text(0, 1), QStringLiteral("Calidad"));
    EXPECT_FALSE(ventana->controlador().booModificado());

    // The course line is shown read-only and cannot be removed; the title beside it can be edited.
    RegisterList& enPlan = ventana->lista(1);
    enPlan.select(0);
    EXPECT_EQ(caja(ventana, "txtDescripcion2")->text(), QStringLiteral("Calibración de equipos"));
    EXPECT_TRUE(caja(ventana, "txtDescripcion2")->isReadOnly());
    EXPECT_FALSE(control<QPushButton>(ventana, QStringLiteral("botBorrar2"))->isEnabled());
    QTest::keyClick(enPlan.activeView(), Qt::Key_Delete);
    EXPECT_EQ(enPlan.count(), 2);
    EXPECT_FALSE(ventana->controlador().booModificado());
    enPlan.select(1);
    EXPECT_FALSE(caja(ventana, "txtDescripcion2")->isReadOnly());
    EXPECT_TRUE(control<QPushButton>(ventana, QStringLiteral("botBorrar2"))->isEnabled());
}

// A new employee: the code takes input, the lists are empty and their editors locked until a line is
// added; the save stores the row, the titles of both lists and no course.
TEST_F(DetalleEmpleadoTest, ANewEmployeeWithTitles) {
    Empleados& lista = empleados();
    DetalleEmpleado* ventana = detalle();
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Empleado - Nuevo"));
    EXPECT_TRUE(caja(ventana, "txtCodigo")->isEnabled());
    EXPECT_FALSE(caja(ventana, "txtCodigo")->isReadOnly());
    EXPECT_FALSE(caja(ventana, "txtDescripcion1")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(ventana, QStringLiteral("botBorrar1"))->isEnabled());
    caja(ventana, "txtCodigo")->setText(QStringLiteral("d'arcy"));
    caja(ventana, "txtNombre")->setText(QStringLiteral("Diana D'Arcy"));
    anadirTitulo(ventana, 0, QStringLiteral("Grado en Química"));
    EXPECT_TRUE(caja(ventana, "txtDescripcion1")->isEnabled());
    anadirTitulo(ventana, 1, QStringLiteral("Seguridad alimentaria"));
    control<QCheckBox>(ventana, QStringLiteral("chkEvidencia2"))->click();
    EXPECT_EQ(ventana->lista(1).text(0, 4), QStringLiteral("T"));
    pulsar(ventana, "BotGrabar");
    EXPECT_TRUE(responder.shown().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ventana->strCodigo(), QStringLiteral("d'arcy"));
    EXPECT_FALSE(caja(ventana, "txtCodigo")->isEnabled());
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Empleado - Diana D'Arcy"));
    EXPECT_EQ(titulos(QStringLiteral("d'arcy")),
              (QStringList{"Grado en Química/T", "Seguridad alimentaria/F"}));
    EXPECT_EQ(
        valueOf(QStringLiteral("SELECT TITBADE FROM ACCTIT WHERE USU2COD = 'd''arcy' AND TITBANT = 'F'")),
        QStringLiteral("T"));
    EXPECT_GE(lista.lista().position(QStringLiteral("d'arcy")), 0) << "the open list shows the new employee";
}

// The checks in their order, each with its message, and nothing written.
TEST_F(DetalleEmpleadoTest, ValidationMessagesInOrder) {
    struct Caso {
        const char* codigo;
        const char* nombre;
        int lista; // a line whose end comes before its start, in this list; -1 none
        QString mensaje;
    };
    const QString fechas = QStringLiteral(" tiene la fecha de inicio mayor que la fecha de fin. Por favor, "
                                          "introduzca las fechas correctamente.");
    const Caso casos[] = {
        {"nuevo", "   ", 0, MensajesUsuarios::NombreObligatorio()},
        {"nuevo", " Todos ", -1, MensajesUsuarios::PalabraReservada()},
        {"TODOS", "Ana", -1, MensajesUsuarios::PalabraReservada()},
        {"", "Ana", 0, MensajesUsuarios::CodigoObligatorio()},
        {"nuevo", "Ana", 0,
         QStringLiteral("Error de formato. Alguno de los títulos fuera del plan de empresa") + fechas},
        {"nuevo", "Ana", 1,
         QStringLiteral("Error de formato. Alguno de los títulos en el plan de empresa") + fechas},
        {"nuevo", "Ana", 2,
         QStringLiteral("Error de formato. Alguno de las líneas del currículum personal de la empresa") +
             fechas},
        {"asanz", "Ana", -1, MensajesUsuarios::CodigoExistente()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje.toStdString());
        DetalleEmpleado* ventana = detalle();
        ASSERT_NE(ventana, nullptr);
        caja(ventana, "txtCodigo")->setText(QString::fromUtf8(caso.codigo));
        caja(ventana, "txtNombre")->setText(QString::fromUtf8(caso.nombre));
        if (caso.lista >= 0) {
            const QString n = QString::number(caso.lista + 1);
            pulsar(ventana, caso.lista == 2 ? "botNuevo3" : (caso.lista == 0 ? "botNuevo1" : "botNuevo2"));
            const QString inicio =
                caso.lista == 2 ? QStringLiteral("dtpInicio") : QStringLiteral("dtpFInicio") + n;
            const QString fin = caso.lista == 2 ? QStringLiteral("dtpFin") : QStringLiteral("dtpFFin") + n;
            control<OptionalDateEdit>(ventana, inicio)->setDate(QDate(2024, 5, 2));
            control<OptionalDateEdit>(ventana, fin)->setDate(QDate(2024, 5, 1));
            emit control<OptionalDateEdit>(ventana, fin)->editor()->dateChanged(QDate(2024, 5, 1));
        }
        const qsizetype antes = responder.shown().size();
        pulsar(ventana, "BotGrabar");
        EXPECT_EQ(mensajes(antes), QStringList{caso.mensaje});
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCUSU WHERE USU1COD = 'nuevo'")), 0);
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        ventana->close();
        flushDeferredDeletes();
    }
}

// Choosing another position adds its history line from today at the save, once, and stores the code.
TEST_F(DetalleEmpleadoTest, APositionChangeAddsItsLine) {
    DetalleEmpleado* ventana = detalle(QStringLiteral("asanz"));
    ASSERT_NE(ventana, nullptr);
    auto* cargo = control<QComboBox>(ventana, QStringLiteral("cmbCargo"));
    cargo->setCurrentIndex(cargo->findData(3));
    pulsar(ventana, "BotGrabar");
    EXPECT_TRUE(responder.shown().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CAR2COD FROM ACCUSU WHERE USU1COD = 'asanz'")).toInt(), 3);
    EXPECT_EQ(textos(ventana->lista(2)), (QStringList{"Operario de producción", "Jefe de producción"}));
    EXPECT_EQ(ventana->lista(2).text(1, 1), QStringLiteral("Producción"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCHDC WHERE USU2COD = 'asanz' AND CAR2COD = 3 AND "
                                    "HDCDINI = date('now', 'localtime')")),
              1);
    caja(ventana, "txtNIF")->setText(QStringLiteral("73016598X"));
    pulsar(ventana, "BotGrabar");
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCHDC WHERE USU2COD = 'asanz'")), 2);
}

// A birth date saved while still in its box is put right as leaving the box would: a text that is no date
// is emptied and stored as none, a date is written in the short form.
TEST_F(DetalleEmpleadoTest, TheBirthDateIsPutRightAtTheSave) {
    DetalleEmpleado* ventana = detalle(QStringLiteral("asanz"));
    ASSERT_NE(ventana, nullptr);
    const struct {
        const char* escrito;
        QDate guardada;
    } casos[] = {{"ayer", QDate()}, {"31/02/1985", QDate()}, {"14/07/1985", QDate(1985, 7, 14)}};
    for (const auto& caso : casos) {
        caja(ventana, "txtFechaNac")->setText(QString::fromLatin1(caso.escrito));
        pulsar(ventana, "BotGrabar");
        EXPECT_TRUE(responder.shown().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
        const QVariant guardada =
            valueOf(QStringLiteral("SELECT USUDFEN FROM ACCUSU WHERE USU1COD = 'asanz'"));
        EXPECT_EQ(guardada.isNull() ? QDate() : guardada.toDate(), caso.guardada) << caso.escrito;
        EXPECT_EQ(caja(ventana, "txtFechaNac")->text(),
                  caso.guardada.isValid() ? General::shortDateText(caso.guardada) : QString())
            << caso.escrito;
    }
}

// Closing with changes: "Cancelar" and a failing "Si" keep the window open with what was typed; "No"
// closes and keeps nothing.
TEST_F(DetalleEmpleadoTest, TheCloseQuestionWithAFailingSave) {
    DetalleEmpleado* ventana = detalle(QStringLiteral("poneil"));
    ASSERT_NE(ventana, nullptr);
    QPointer<DetalleEmpleado> abierta(ventana);
    run(QStringLiteral("CREATE TRIGGER sin_cambios BEFORE UPDATE ON ACCUSU WHEN OLD.USU1COD = 'poneil' "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    anadirTitulo(ventana, 0, QStringLiteral("Curso de inglés"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    pulsar(ventana, "BotCancelar");
    ASSERT_TRUE(abierta);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(ventana, "BotCancelar");
    ASSERT_TRUE(abierta);
    EXPECT_EQ(ventana->lista(0).text(ventana->lista(0).count() - 1, 0), QStringLiteral("Curso de inglés"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    pulsar(ventana, "BotCancelar");
    flushDeferredDeletes();
    EXPECT_FALSE(abierta);
    EXPECT_EQ(titulos(QStringLiteral("poneil")), (QStringList{"Carné de carretillero/T"}));
}

// Nobody gives himself a leaving date, nor the last administrator one.
TEST_F(DetalleEmpleadoTest, LeavingDatesOfOneselfAndOfTheLastAdministrator) {
    struct Caso {
        const char* usuario;
        QString mensaje;
    };
    for (const Caso& caso : {Caso{"admin", MensajesUsuarios::BajaASiMismo()},
                             Caso{"mgarcia", MensajesUsuarios::BajaUnicoAdministrador()}}) {
        session.strUsuario = QString::fromLatin1(caso.usuario);
        DetalleEmpleado* ventana = detalle(QStringLiteral("admin"));
        ASSERT_NE(ventana, nullptr);
        control<OptionalDateEdit>(ventana, QStringLiteral("dtpBaja"))->box()->click();
        const qsizetype antes = responder.shown().size();
        pulsar(ventana, "BotGrabar");
        EXPECT_EQ(mensajes(antes), QStringList{caso.mensaje});
        EXPECT_TRUE(valueOf(QStringLiteral("SELECT USUDBAJ FROM ACCUSU WHERE USU1COD = 'admin'")).isNull());
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        ventana->close();
        flushDeferredDeletes();
    }
}

// The other administrator is demoted inside the very commit of a leaving date for the second one (a
// trigger stands in for another workstation): the rule asked again refuses, nothing is written, and the
// record saves once nothing takes the last administrator away.
TEST_F(DetalleEmpleadoTest, TheAdministratorRuleIsAskedAgainAsTheRecordCommits) {
    run(QStringLiteral("UPDATE ACCUSU SET PER2COD = 1 WHERE USU1COD = 'mgarcia'"));
    AdministratorRace carrera(session.cnnConexion, QStringLiteral("mgarcia"));
    DetalleEmpleado* ventana = detalle(QStringLiteral("mgarcia"));
    ASSERT_NE(ventana, nullptr);
    control<OptionalDateEdit>(ventana, QStringLiteral("dtpBaja"))->box()->click();
    const QString baja = QStringLiteral("SELECT USUDBAJ FROM ACCUSU WHERE USU1COD = 'mgarcia'");
    const qsizetype antes = responder.shown().size();
    pulsar(ventana, "BotGrabar");
    EXPECT_EQ(mensajes(antes), QStringList{MensajesUsuarios::BajaUnicoAdministrador()});
    EXPECT_TRUE(valueOf(baja).isNull());
    EXPECT_EQ(valueOf(QStringLiteral("SELECT PER2COD FROM ACCUSU WHERE USU1COD = 'admin'")).toInt(), 1);

    carrera.stop();
    pulsar(ventana, "BotGrabar");
    EXPECT_EQ(mensajes(antes).size(), 1) << "the second save is told nothing";
    EXPECT_FALSE(valueOf(baja).isNull());
    EXPECT_FALSE(ventana->controlador().booModificado());
}

// Two windows on one employee: the record and the record, and the user card and the record. The later
// save is refused, writes nothing and keeps what was typed.
TEST_F(DetalleEmpleadoTest, NoSaveLosesAnotherWindowsRows) {
    DetalleEmpleado* primera = detalle(QStringLiteral("mgarcia"));
    DetalleEmpleado* segunda = detalle(QStringLiteral("mgarcia"));
    ASSERT_TRUE(primera && segunda);
    anadirTitulo(primera, 0, QStringLiteral("Máster en calidad"));
    pulsar(primera, "BotGrabar");
    anadirTitulo(segunda, 0, QStringLiteral("Curso de Excel"));
    pulsar(segunda, "BotGrabar");
    EXPECT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(segunda->controlador().booModificado());
    EXPECT_EQ(segunda->lista(0).count(), 3);
    EXPECT_EQ(titulos(QStringLiteral("mgarcia")).filter(QStringLiteral("/T")),
              (QStringList{"Ingeniería Técnica Industrial/T", "Auditor interno ISO 9001/T",
                           "Máster en calidad/T"}));

    // The user card changes the position, which ends a history line, after the record read it.
    DetalleEmpleado* tercera = detalle(QStringLiteral("jlopez"));
    ASSERT_NE(tercera, nullptr);
    FichaEmpleado* ficha = FichaEmpleado::Abrir(session, nullptr, QStringLiteral("jlopez"));
    ASSERT_NE(ficha, nullptr);
    ficha->show();
    QCoreApplication::processEvents();
    auto* cargo = control<QComboBox>(ficha, QStringLiteral("cmbCargo"));
    cargo->setCurrentIndex(cargo->findData(4));
    pulsar(ficha, "BotAceptar");
    const qsizetype antes = responder.shown().size();
    caja(tercera, "txtMovil")->setText(QStringLiteral("600 000 000"));
    pulsar(tercera, "BotGrabar");
    EXPECT_EQ(responder.shown().size(), antes + 1);
    EXPECT_EQ(valueOf(QStringLiteral("SELECT CAR2COD FROM ACCUSU WHERE USU1COD = 'jlopez'")).toInt(), 4);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCHDC WHERE USU2COD = 'jlopez'")), 3);
}

// The printed record: its sections and the lines of its three lists as the window shows them.
TEST_F(DetalleEmpleadoTest, PrintsTheQualificationRecord) {
    if (!HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    cursos();
    DetalleEmpleado* ventana = detalle(QStringLiteral("mgarcia"));
    ASSERT_NE(ventana, nullptr);
    const QList<PaginaPdf> paginas = imprimir(ventana);
    ASSERT_EQ(paginas.size(), 1);
    const PaginaPdf& pagina = paginas.first();
    for (const char* texto :
         {"FICHA NOMINATIVA DE CUALIFICACIÓN", "DATOS PERSONALES", "María García Pérez",
          "Identificativo:", "FORMACIÓN FUERA DEL PLAN DE EMPRESA", "Auditor interno ISO 9001",
          "CURRÍCULUM PERSONAL EN LA EMPRESA", "Responsable de calidad", "FORMACIÓN EN PLAN DE EMPRESA",
          "Calibración de equipos", "Gestión de la calidad total"}) {
        EXPECT_NE(pagina.buscar(QString::fromUtf8(texto)), nullptr) << texto;
    }
    EXPECT_EQ(pagina.buscar(QStringLiteral("Primeros auxilios")), nullptr) << "absent";
    const LineaPdf* fuera = pagina.buscar(QStringLiteral("FORMACIÓN FUERA"));
    const LineaPdf* historia = pagina.buscar(QStringLiteral("CURRÍCULUM PERSONAL"));
    const LineaPdf* dentro = pagina.buscar(QStringLiteral("FORMACIÓN EN PLAN"));
    ASSERT_TRUE(fuera && historia && dentro);
    EXPECT_LT(fuera->arriba(), historia->arriba());
    EXPECT_LT(historia->arriba(), dentro->arriba());
}

// The contact boxes go to a vCard file and come back from it into a new record.
TEST_F(DetalleEmpleadoTest, VCardRoundTrip) {
    QTemporaryDir carpeta;
    DetalleEmpleado* ventana = detalle(QStringLiteral("jlopez"));
    ASSERT_NE(ventana, nullptr);
    caja(ventana, "txtDireccion")->setText(QStringLiteral("Calle Mayor, 3"));
    caja(ventana, "txtFechaNac")->setText(General::shortDateText(QDate(1985, 7, 14)));
    responder.answerFolder(carpeta.path());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(ventana, "botExpVCard");
    const QString fichero = carpeta.filePath(QStringLiteral("José López Martín.vcf"));
    ASSERT_TRUE(QFile::exists(fichero));
    EXPECT_TRUE(mensajes().value(0).contains(carpeta.path()));

    DetalleEmpleado* nuevo = detalle();
    ASSERT_NE(nuevo, nullptr);
    responder.answerFile(fichero);
    pulsar(nuevo, "BotImpVCard");
    for (const char* nombre : {"txtNombre", "txtTelefono", "txtEmail", "txtDireccion", "txtPoblacion",
                               "txtProvincia", "txtCodigoPostal", "txtFechaNac", "txtNIF"}) {
        EXPECT_EQ(caja(nuevo, nombre)->text(), caja(ventana, nombre)->text()) << nombre;
    }
    EXPECT_TRUE(nuevo->controlador().booModificado());
}

} // namespace
