#include "window_walk.h"

#include "excel_templates.h"
#include "libro_importacion.h"
#include "principal_fixture.h"
#include "sample_import.h"

#include <access/funcionalidades_access.h>
#include <agenda/funcionalidades_agenda.h>
#include <agenda_views/funcionalidades_agenda_vistas.h>
#include <agenda_views/funcionalidades_catalogos_agenda.h>
#include <customers/funcionalidades_customers.h>
#include <db/recordset.h>
#include <dbfiles/copias_seguridad.h>
#include <dbfiles/ficheros_base_datos.h>
#include <dovra/build_config.h>
#include <evaluation/funcionalidades_evaluation.h>
#include <foundation/funcionalidades.h>
#include <foundation/language.h>
#include <foundation/login.h>
#include <foundation/parametros.h>
#include <incidences/funcionalidades_incidences.h>
#include <messaging/avisos.h>
#include <messaging/funcionalidades_mensajeria.h>
#include <nonconformities/funcionalidades_auditoria.h>
#include <nonconformities/funcionalidades_nonconformities.h>
#include <personnel/funcionalidades_personal.h>
#include <reports/funcionalidades.h>
#include <reports/plantillas_registro.h>
#include <shell/banda_barras.h>
#include <shell/funcionalidades_ayuda.h>
#include <shell/principal.h>
#include <shell/sesion_principal.h>
#include <suggestions/funcionalidades_sugerencias.h>
#include <suppliers/funcionalidades_suppliers.h>
#include <support/captions.h>
#include <support/patience.h>
#include <support/registry_windows_fixture.h>
#include <support/scoped_home.h>
#include <training/funcionalidades_formacion.h>
#include <zip/compress.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

using namespace dovra;

namespace {

// The codes whose windows each test walks, by the part of the program they belong to.
const QStringList kPersonas{QStringLiteral("PER_USU"), QStringLiteral("PER_PER"), QStringLiteral("PER_CAR"),
                            QStringLiteral("GRH_GRU"), QStringLiteral("GRH_EMP"), QStringLiteral("GRH_CAR"),
                            QStringLiteral("GRH_PAF")};
const QStringList kFicheros{QStringLiteral("FIC_CLI"), QStringLiteral("FIC_PRO"), QStringLiteral("FIC_TIE"),
                            QStringLiteral("RCA_RPA"), QStringLiteral("FIC_PLA"), QStringLiteral("FIC_CIN")};
const QStringList kCalidad{QStringLiteral("INC_INT"), QStringLiteral("INC_PRO"), QStringLiteral("INC_REC"),
                           QStringLiteral("INC_IMP"), QStringLiteral("RCA_VAL"), QStringLiteral("RCA_NAC"),
                           QStringLiteral("RCA_NAU"), QStringLiteral("RCA_SUG"), QStringLiteral("SUG_SUG")};
const QStringList kMensajes{QStringLiteral("MEN_NUE"), QStringLiteral("MEN_REC"), QStringLiteral("MEN_ENV"),
                            QStringLiteral("MEN_BOR"), QStringLiteral("MEN_PRE")};
const QStringList kAgenda{QStringLiteral("AGE_NUE"), QStringLiteral("AGE_ANO"), QStringLiteral("AGE_DIA"),
                          QStringLiteral("AGE_SEM"), QStringLiteral("AGE_MES"), QStringLiteral("AGE_PRE"),
                          QStringLiteral("AGE_CAT"), QStringLiteral("AGE_EST"), QStringLiteral("AGE_BUS")};
const QStringList kPrograma{QStringLiteral("AYU_TEM"), QStringLiteral("AYU_BUS"), QStringLiteral("AYU_ACE"),
                            QStringLiteral("CON_APL"), QStringLiteral("CON_ASI"), QStringLiteral("CON_COP"),
                            QStringLiteral("CON_LOG")};
// Codes that open no window of the program: they end the session or the program, start the database
// afresh, or open the maker's web page in the desktop's browser.
const QStringList kSinVentana{QStringLiteral("SAL_APL"), QStringLiteral("SAL_CER"), QStringLiteral("CON_INI"),
                              QStringLiteral("CON_PRU"), QStringLiteral("AYU_WEB")};

// Controls that lie over another where the window's design puts them: the main window's version text
// stands, with the logo it belongs to, over the lower right corner of the secondary list, and over the
// logo's own corner.
const QStringList kPorDiseno{QStringLiteral("\"Dovra\": lvwSecundario / txtVersion"),
                             QStringLiteral("\"Dovra\": lvwSecundario / picLogo"),
                             QStringLiteral("\"Dovra\": txtVersion / picLogo")};

QStringList sinPorDiseno(QStringList faults) {
    faults.removeIf([](const QString& fault) {
        return std::any_of(kPorDiseno.cbegin(), kPorDiseno.cend(),
                           [&fault](const QString& known) { return fault.endsWith(known); });
    });
    return faults;
}

void registrarModulos() {
    access::registrarAccess();
    customers::registrarCustomers();
    reports::registrarFuncionalidades();
    reports::registrarPlantillas();
    registrarFicherosBaseDatos();
    registrarAyuda();
    suppliers::registrarSuppliers();
    incidences::registrarIncidences();
    evaluation::registrarEvaluation();
    nonconformities::registrarNoConformidades();
    nonconformities::registrarNoConformidadesAuditoria();
    suggestions::registrarSugerencias();
    training::registrarFormacion();
    personnel::registrarPersonal();
    Mensajeria::registrarMensajeria();
    Agenda::registrarAgenda();
    Agenda::registrarCatalogosAgenda();
    Agenda::registrarAgendaVistas();
}

void registrarTodo() {
    static const bool registrado = [] {
        registrarModulos();
        return true;
    }();
    (void)registrado;
}

// The windows as the program shows them: Spanish dates and numbers, and Qt's own texts in Spanish.
void enEspanol() {
    static const bool espanol = [] {
        useSpanish(*QCoreApplication::instance());
        return true;
    }();
    (void)espanol;
}

// Every window a functionality opens, and every window opened from those, shows each text whole and no
// control over another, with the desktop's default font (at the size this run's screen gives it: the test
// runs once at the normal scale and once doubled).
class WindowsTest : public test::RegistryWindowsTest {
protected:
    void SetUp() override {
        enEspanol();
        registrarTodo();
        RegistryWindowsTest::SetUp();
    }

    // files: the file a window (by its objectName) is given when it asks for one.
    void walk(const QStringList& codes, const QHash<QString, QString>& files = {}) {
        ASSERT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"))
            << "the desktop's default font (fonts-dejavu-core) is not installed";
        test::WindowWalk walker;
        for (auto file = files.cbegin(); file != files.cend(); ++file) {
            walker.answerFile(file.key(), file.value());
        }
        for (const QString& code : codes) {
            walker.launch(session, code);
        }
        const QStringList faults = sinPorDiseno(walker.faults());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(walker.met().isEmpty());
    }

    test::ScopedHome home;
};

TEST_F(WindowsTest, People) {
    walk(kPersonas);
}

// With two Excel templates of the customers' list, neither the default: its export asks which to fill, and
// the templates' window lists them.
TEST_F(WindowsTest, Files) {
    const QByteArray libro = test::workbookWith(test::alongRow(1, {QStringLiteral("[CÓDIGO]")}));
    const std::pair<const char*, const char*> plantillas[] = {
        {"Clientes con su persona de contacto y su teléfono", "Clientes con contacto.xlsx"},
        {"Cuentas bancarias de los clientes", "Cuentas.xlsx"}};
    qint32 numero = 0;
    for (const auto& [nombre, fichero] : plantillas) {
        test::storeExcelTemplate(session.cnnConexion,
                                 {.numero = ++numero,
                                  .punto = 9,
                                  .nombre = QString::fromUtf8(nombre),
                                  .fichero = QString::fromUtf8(fichero),
                                  .predeterminada = false},
                                 libro);
    }
    walk(kFicheros);
}

// The incidence import reads a workbook of the sample's incidences: its rows, and the row editor on each,
// are walked with their values.
TEST_F(WindowsTest, Quality) {
    const QString libro = QDir(home.path()).filePath(QStringLiteral("Incidencias.xlsx"));
    ASSERT_TRUE(test::escribirLibroIncidencias(libro, test::sampleIncidenceRows(session)));
    walk(kCalidad, {{QStringLiteral("ImportarIncidencias"), libro}});
}

// With a message the administrator has not read yet: the mailbox shows its row in bold, with a date of
// two-digit day and month.
TEST_F(WindowsTest, Messages) {
    run(QStringLiteral(
        "INSERT INTO MENMEN (MEN1COD, USU2COD, MENCDES, MENDENV, VOZ2COD, MENBBOR) VALUES "
        "(900, 'mgarcia', 'El laboratorio ha devuelto los pies de rey', '2024-11-28 18:48:58', 0, 'F')"));
    run(QStringLiteral(
        "INSERT INTO MENMYU (MEN3COD, USU3COD, MYUBBOR, MYUBINF) VALUES (900, 'admin', 'F', 'T')"));
    walk(kMensajes);
}

TEST_F(WindowsTest, Agenda) {
    walk(kAgenda);
}

TEST_F(WindowsTest, Program) {
    walk(kPrograma);
}

// The alert that slides in for a new message, from a sender whose name is long, and the windows its
// actions open.
TEST_F(WindowsTest, Alerts) {
    run(QStringLiteral(
        "INSERT INTO MENMEN (MEN1COD, USU2COD, MENCDES, MENDENV, VOZ2COD, MENBBOR) VALUES "
        "(900, 'admin', 'Revisar la no conformidad de la semana', '2025-01-10 10:00:00', 0, 'F')"));
    run(QStringLiteral("INSERT INTO MENMYU (MEN3COD, USU3COD, MYUBBOR) VALUES (900, 'admin', 'F')"));
    test::WindowWalk walker;
    Mensajeria::Avisos* aviso =
        Mensajeria::Avisos::Mostrar(session, {QStringLiteral("M"), QStringLiteral("900"), {}});
    ASSERT_NE(aviso, nullptr);
    // Checked once it has slid in whole.
    ASSERT_TRUE(QTest::qWaitFor([aviso] { return aviso->height() == aviso->alturaFinal(); },
                                dovra::test::kPatienceMs));
    EXPECT_EQ(aviso->labTitulo->text(), QStringLiteral("Mensaje de Administrador del sistema"));
    walker.walk(*aviso, QStringLiteral("alert"));
    EXPECT_TRUE(walker.faults().isEmpty()) << walker.faults().join(QLatin1Char('\n')).toStdString();
}

// The error window of a refused restore, with its details open: the refusal's description, however many
// lines it takes, reads whole above the failure's source.
TEST_F(WindowsTest, RestoreRefusals) {
    // A text file, and this program's database cut at half its length.
    const QDir carpeta(home.path());
    QFile texto(carpeta.filePath(QStringLiteral("notas.txt")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write(QByteArray("Lista de la compra: pan, leche y huevos.\n").repeated(40));
    texto.close();
    const QString cortada = carpeta.filePath(QStringLiteral("cortada.dat"));
    ASSERT_TRUE(QFile::copy(database.path(), cortada));
    QFile mitad(cortada);
    ASSERT_TRUE(mitad.resize(mitad.size() / 2));
    Parametros::strRutaBD = database.path();
    Parametros::strContrasenaBD = QString::fromLatin1(build::kDefaultDatabasePassword);
    auto* ventana = new CopiasSeguridad;
    ventana->show();
    for (const QString& entrada : {texto.fileName(), cortada}) {
        const QString copia = entrada + QStringLiteral(".zip");
        ASSERT_TRUE(zip::compressFile(entrada, copia, {}).ok());
        test::WindowWalk walker;
        ScriptedResponder usuario;
        usuario.answerFile(copia);
        usuario.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
        usuario.answer([&walker](QDialog& error) { walker.walk(error, QStringLiteral("restore")); });
        ventana->botRestaurar->click();
        EXPECT_EQ(usuario.pending(), 0) << entrada.toStdString();
        EXPECT_TRUE(walker.faults().isEmpty()) << walker.faults().join(QLatin1Char('\n')).toStdString();
    }
    ventana->close();
}

// The program as the user meets it: the login window, then the main window the administrator's login
// opens, walked with its pictures, lists, toolbars and menu bar. The codes that open no window of the
// program do nothing here.
class MainWindowTest : public test::PrincipalTest {
protected:
    void SetUp() override {
        enEspanol();
        PrincipalTest::SetUp();
        // Every code opens its own window again, where the fixture only records the codes it knows.
        registrarModulos();
        for (const QString& code : kSinVentana) {
            registrarFuncionalidad(code, [](Session&) {});
        }
    }

    // A view of the secondary list, as its toolbar button chooses it.
    static void vistaSecundaria(Principal& principal, const char* boton) {
        for (QAction* accion : principal.cbrBarra->barra(3)->actions()) {
            if (accion->objectName() == QLatin1String(boton)) {
                accion->trigger();
                QCoreApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no view button " << boton;
    }

    test::ScopedHome home;
};

TEST_F(MainWindowTest, LoginAndMain) {
    test::WindowWalk walker;
    mostrarLogin(false);
    Login* login = Login::cargado();
    ASSERT_NE(login, nullptr);
    walker.walk(*login, QStringLiteral("login"));
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(principal.isVisible());
    // An alert the polls bring while the walk goes on would be met as it slides in, not yet whole: the
    // alerts are walked once they have slid in (WindowsTest.Alerts).
    for (QTimer* sondeo : {principal.Timer3, principal.Timer4, principal.Timer5}) {
        sondeo->stop();
    }
    walker.walk(principal, QStringLiteral("main"));
    // A double click on a toolbar arranges it.
    for (int barra : {1, 2}) {
        walker.follow(QStringLiteral("main toolbar %1").arg(barra),
                      [&principal, barra] { emit principal.cbrBarra->dobleClic(barra); });
    }
    const QStringList faults = sinPorDiseno(walker.faults());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every caption of the secondary list reads whole, in each of its three views, for every group of both
// modules: under its picture, wrapped as an icon view wraps, in large icons; beside it in the others.
TEST_F(MainWindowTest, EverySecondaryCaptionReadsWhole) {
    mostrarLogin(false);
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(principal.isVisible());
    QStringList faults;
    for (int modulo : {0, 1}) {
        principal.intModuloActual = modulo;
        db::Connection conexion;
        database.open(conexion);
        db::Recordset grupos;
        ASSERT_TRUE(grupos
                        .open(conexion,
                              QStringLiteral("SELECT FUN1COD FROM ACCFUN WHERE FUNNNIV = 1 AND "
                                             "(FUNNMOD = ? OR FUNNMOD = -1) ORDER BY FUNNORD"),
                              {modulo})
                        .ok());
        while (!grupos.eof()) {
            const QString grupo = grupos.value(0).toString();
            EXPECT_TRUE(principal.CargarSubMenu(grupo).ok()) << grupo.toStdString();
            for (const char* vista : {"VIS_ICO", "VIS_MOS", "VIS_LIS"}) {
                vistaSecundaria(principal, vista);
                for (const QString& fault : test::cutCaptions(principal)) {
                    faults << QStringLiteral("%1 %2: %3").arg(grupo, QLatin1String(vista), fault);
                }
            }
            ASSERT_TRUE(grupos.moveNext().ok());
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Each code of the catalogue that opens a window is walked by one of the tests above.
TEST_F(WindowsTest, EveryCodeIsWalked) {
    db::Recordset filas;
    ASSERT_TRUE(filas.open(session.cnnConexion, QStringLiteral("SELECT FUN1COD FROM ACCFUN")).ok());
    const QSet<QString> walked = QSet<QString>(kPersonas.cbegin(), kPersonas.cend()) +
                                 QSet<QString>(kFicheros.cbegin(), kFicheros.cend()) +
                                 QSet<QString>(kCalidad.cbegin(), kCalidad.cend()) +
                                 QSet<QString>(kMensajes.cbegin(), kMensajes.cend()) +
                                 QSet<QString>(kAgenda.cbegin(), kAgenda.cend()) +
                                 QSet<QString>(kPrograma.cbegin(), kPrograma.cend()) +
                                 QSet<QString>(kSinVentana.cbegin(), kSinVentana.cend());
    while (!filas.eof()) {
        const QString code = filas.value(0).toString();
        if (funcionalidadRegistrada(code) != nullptr) {
            EXPECT_TRUE(walked.contains(code)) << code.toStdString();
        }
        ASSERT_TRUE(filas.moveNext().ok());
    }
}

} // namespace
