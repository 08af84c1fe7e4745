/*
 * Drives the template manager window: a tree of modules, groups and export points, tabs for Word
 * and Excel, and the list of templates at the chosen node. Most tests store templates first, open
 * the window, choose node, tab and template through the fixture's helpers, and compare window and
 * database afterwards. Answers to dialogs are queued before the action that raises them, because
 * the dialog runs inside that action. Editing follows one path: a copy goes to disk, the opener
 * receives it, a lock file shows it is in use, and a later check stores or drops it.
 */
#include "plantilla_fixture.h"
#include <db/busy_wait.h>
#include <foundation/register_list.h>
#include <reports/plantillas.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/held_write.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

using namespace dovra;
using namespace dovra::reports;
using dovra::ScriptedResponder;

namespace {

// Takes direct children alone, in the order the tree shows them, so comparing the result checks
// the order as well.
QStringList clavesHijas(const QTreeWidgetItem* nodo) {
    QStringList claves;
    for (int i = 0; i < nodo->childCount(); ++i) {
        claves << nodo->child(i)->data(0, Qt::UserRole).toString();
    }
    return claves;
}

// Searches depth first, starting with the node itself, and gives null when the key is nowhere
// below. Keys carry their whole path, so a point that stands under two groups has two different
// keys.
QTreeWidgetItem* buscarNodo(QTreeWidgetItem* nodo, const QString& clave) {
    if (nodo->data(0, Qt::UserRole).toString() == clave) {
        return nodo;
    }
    for (int i = 0; i < nodo->childCount(); ++i) {
        if (QTreeWidgetItem* encontrado = buscarNodo(nodo->child(i), clave)) {
            return encontrado;
        }
    }
    return nullptr;
}

// The lock file lies beside the document, as LibreOffice names it: for 501Resumen.xlsx it is
// .~lock.501Resumen.xlsx#.
QString lockDe(const QString& ruta) {
    const QFileInfo fichero(ruta);
    return fichero.absoluteDir().filePath(QStringLiteral(".~lock.") + fichero.fileName() + u'#');
}

// Replaces the whole file. The contents are flushed when the local QFile goes out of scope, so
// they can be read as soon as this returns.
void escribir(const QString& ruta, const QByteArray& contenido) {
    QFile fichero(ruta);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichero.write(contenido);
}

class Gestor : public test::PlantillasTest {
protected:
    // The window must go before the base class withdraws the document opener, and while the
    // responder can still answer its closing question.
    void TearDown() override {
        cerrar();
        test::PlantillasTest::TearDown();
    }

    // Mostrar returns no window, so it is fetched through cargado(), which gives the single one
    // that is loaded.
    Plantillas& abrir() {
        Plantillas::Mostrar(session);
        Plantillas* ventana = Plantillas::cargado();
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }

    // Closes the manager, leaving the copies that are still open as they are.
    void cerrar() {
        if (Plantillas* ventana = Plantillas::cargado()) {
            // With copies still in editing, close() asks whether to go on. The answer is queued
            // first, and just when the question will come, so that no unused answer is left for a
            // later dialog.
            if (!ventana->plantillasEditadas().vacia()) {
                responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
            }
            ventana->close();
            // The window is deleted later, by the event loop; until then cargado() could still
            // return it.
            test::flushDeferredDeletes();
        }
    }

    // Making the node current refills tabs and list as a user's click would, so tab and template
    // have to be chosen after it.
    void elegirNodo(Plantillas& ventana, const QString& clave) {
        QTreeWidgetItem* nodo = buscarNodo(ventana.tvwFunc->topLevelItem(0), clave);
        ASSERT_NE(nodo, nullptr) << clave.toStdString();
        ventana.tvwFunc->setCurrentItem(nodo);
    }

    // Identifies tabs by their stored letter, W or E, because the set of tabs changes with the
    // node.
    static QStringList pestanas(const Plantillas& ventana) {
        QStringList claves;
        for (int i = 0; i < ventana.tbsTipo->count(); ++i) {
            claves << ventana.tbsTipo->tabData(i).toString();
        }
        return claves;
    }

    void elegirPestana(Plantillas& ventana, const QString& tipo) {
        // The index is looked up on each call: E is 1 beside the Word tab but 0 when it stands
        // alone.
        const int indice = pestanas(ventana).indexOf(tipo);
        ASSERT_GE(indice, 0);
        ventana.tbsTipo->setCurrentIndex(indice);
    }

    // Codes in the order shown, each with a C in front, so 501 reads C501. The sorting tests rely
    // on that order.
    static QStringList elementos(const Plantillas& ventana) {
        QStringList claves;
        for (int i = 0; i < ventana.lvwVista->count(); ++i) {
            claves << QStringLiteral("C") + ventana.lvwVista->code(i);
        }
        return claves;
    }

    void elegirPlantilla(Plantillas& ventana, const QString& clave) {
        // Drops the leading C that elementos() puts on, since the list knows its rows by the bare
        // number.
        const int posicion = ventana.lvwVista->position(clave.mid(1));
        ASSERT_GE(posicion, 0) << clave.toStdString();
        ventana.lvwVista->select(posicion);
    }

    // A column name cannot be bound as a parameter, so it is written into the statement; the
    // number is bound.
    QVariant columna(qint32 numero, const char* nombre) {
        return valueOf(QStringLiteral("SELECT %1 FROM PLAPLA WHERE PLA1COD = ?").arg(QLatin1String(nombre)),
                       {numero});
    }

    // A switch belongs to a point within a group, not to the point alone: point 9 has one row for
    // FIC and another for FIP.
    QString interruptor(qint32 punto, const char* grupo) {
        return valueOf(QStringLiteral("SELECT FYFBHAB FROM PLAFYF WHERE FUP3COD = ? AND FUN3COD = ?"),
                       {punto, QString::fromLatin1(grupo)})
            .toString();
    }

    // The manager open at point 9 with template 501 opened for editing.
    Plantillas& editar() {
        Plantillas& ventana = abrir();
        elegirNodo(ventana, QStringLiteral("CALFIC9"));
        elegirPlantilla(ventana, QStringLiteral("C501"));
        // This writes the copy and passes it to the document opener, which notes its path in
        // abiertos. Whether the copy then counts as held depends on alAbrir.
        ventana.botAbrir->click();
        return ventana;
    }

    // The desktop's program for the copies: it opens a copy and holds it until released.
    void programaDeOficina() {
        // Leaves an empty lock file behind; closing the QFile does not remove it. A test plays the
        // program's exit by deleting that file.
        alAbrir = [](const QString& ruta) {
            QFile lock(lockDe(ruta));
            return lock.open(QIODevice::WriteOnly);
        };
    }
};

// A key is built from module, group and point: CALFIC9 is point 9 in group FIC of module CAL. The
// other tests reach their nodes through these keys, so a change to how they are formed breaks more
// than this test.
TEST_F(Gestor, TheTreeHoldsModulesGroupsAndPoints) {
    Plantillas& ventana = abrir();
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Plantillas de exportación"));
    QTreeWidgetItem* raiz = ventana.tvwFunc->topLevelItem(0);
    EXPECT_EQ(raiz->text(0), QStringLiteral("Todas"));
    EXPECT_EQ(clavesHijas(raiz), (QStringList{"PRI", "CAL"}));
    QTreeWidgetItem* calidad = buscarNodo(raiz, QStringLiteral("CAL"));
    // The human resources group belongs to module 1.
    EXPECT_EQ(clavesHijas(calidad), (QStringList{"CALINC", "CALRCA", "CALSUG", "CALFIC", "CALGRH"}));
    EXPECT_EQ(clavesHijas(buscarNodo(raiz, QStringLiteral("CALRCA"))),
              (QStringList{"CALRCA3", "CALRCA4", "CALRCA5", "CALRCA6"}));
    EXPECT_EQ(clavesHijas(buscarNodo(raiz, QStringLiteral("CALFIC"))),
              (QStringList{"CALFIC9", "CALFIC10", "CALFIC11"}));
    EXPECT_EQ(buscarNodo(raiz, QStringLiteral("CALFIC9"))->text(0), QStringLiteral("Clientes"));
    // Points 7 and 9 stand under both of their groups.
    EXPECT_EQ(clavesHijas(buscarNodo(raiz, QStringLiteral("PRI"))), (QStringList{"PRIFIP", "PRIPER"}));
    EXPECT_EQ(clavesHijas(buscarNodo(raiz, QStringLiteral("PRIFIP"))), (QStringList{"PRIFIP9"}));
    EXPECT_EQ(buscarNodo(raiz, QStringLiteral("PRIFIP"))->text(0), QStringLiteral("Ficheros"));
    EXPECT_EQ(clavesHijas(buscarNodo(raiz, QStringLiteral("PRIPER"))), (QStringList{"PRIPER7"}));
    EXPECT_EQ(clavesHijas(buscarNodo(raiz, QStringLiteral("CALGRH"))), (QStringList{"CALGRH7", "CALGRH8"}));
    EXPECT_EQ(ventana.tvwFunc->currentItem(), raiz);
}

// The picture is looked up among the resources by the code in FUPCICO, so a new export point needs
// an image of that name too.
TEST_F(Gestor, EveryExportPointHasItsPicture) {
    db::Recordset puntos;
    ASSERT_TRUE(puntos.open(session.cnnConexion, QStringLiteral("SELECT FUPCICO FROM PLAFUP")).ok());
    EXPECT_EQ(puntos.recordCount(), 11);
    // Advancing yields a status, and the loop ends on a failed step as well as at the end of the
    // rows.
    for (db::Status moved; moved.ok() && !puntos.eof(); moved = puntos.moveNext()) {
        const QString codigo = puntos.value(0).toString();
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/dovra/templates/puntos/%1.png").arg(codigo)))
            << codigo.toStdString();
    }
}

// Point 7 hangs under both PER and GRH, so its one template has to appear in either branch. The
// template at point 12 shows nowhere, not even at the root, because the tree has no such point.
TEST_F(Gestor, ATemplateIsListedUnderEveryNodeThatHoldsItsPoint) {
    anadirPlantilla(501, 7, QStringLiteral("Personal"), QStringLiteral("E"), QByteArrayLiteral("x"));
    anadirPlantilla(502, 12, QStringLiteral("Sin punto"), QStringLiteral("E"), QByteArrayLiteral("x"));
    Plantillas& ventana = abrir();
    // The list shows one kind at a time, and the window opens with the Word tab in front.
    elegirPestana(ventana, QStringLiteral("E"));
    EXPECT_EQ(elementos(ventana), (QStringList{"C501"}));
    for (const char* clave : {"PRI", "PRIPER", "PRIPER7", "CALGRH", "CALGRH7"}) {
        elegirNodo(ventana, QString::fromLatin1(clave));
        EXPECT_EQ(elementos(ventana), (QStringList{"C501"})) << clave;
    }
    for (const char* clave : {"CAL", "CALFIC9", "CALGRH8"}) {
        elegirNodo(ventana, QString::fromLatin1(clave));
        EXPECT_TRUE(elementos(ventana).isEmpty()) << clave;
    }
}

// Tabs follow the points below the node: those of FIC take Excel alone, so the Word tab disappears
// there and Excel becomes index 0. Coming back to a node with both selects the first tab, and
// choosing the other does not rebuild the row.
TEST_F(Gestor, TheWordTabIsOfferedWherePointsTakeWord) {
    Plantillas& ventana = abrir();
    EXPECT_EQ(pestanas(ventana), (QStringList{"W", "E"}));
    EXPECT_EQ(ventana.tbsTipo->tabText(0), QStringLiteral("Plantillas Word"));
    elegirNodo(ventana, QStringLiteral("CALFIC"));
    EXPECT_EQ(pestanas(ventana), (QStringList{"E"}));
    EXPECT_EQ(ventana.tbsTipo->tabText(0), QStringLiteral("Plantillas Excel"));
    elegirNodo(ventana, QStringLiteral("CALINC1"));
    EXPECT_EQ(pestanas(ventana), (QStringList{"W", "E"}));
    EXPECT_EQ(ventana.tbsTipo->currentIndex(), 0);
    elegirPestana(ventana, QStringLiteral("E"));
    EXPECT_EQ(pestanas(ventana), (QStringList{"W", "E"}));
    EXPECT_EQ(ventana.tbsTipo->currentIndex(), 1);
}

// At the root nothing is enabled. A point is enough for adding, while opening, deleting, renaming
// and marking as default also need a selected template.
TEST_F(Gestor, ButtonsNeedAPointAndATemplate) {
    Plantillas& ventana = abrir();
    EXPECT_FALSE(ventana.botNuevo->isEnabled());
    EXPECT_FALSE(ventana.botPredet->isEnabled());
    EXPECT_FALSE(ventana.botAbrir->isEnabled());
    elegirNodo(ventana, QStringLiteral("CALFIC9"));
    EXPECT_TRUE(ventana.botNuevo->isEnabled());
    EXPECT_FALSE(ventana.botPredet->isEnabled());
    EXPECT_FALSE(ventana.BotBorrar->isEnabled());
    EXPECT_FALSE(ventana.mnuNombre->isEnabled());
}

// The tab in front, the file picked, and the kind and name that should be stored for it.
struct CasoNueva {
    const char* pestana;
    const char* fichero;
    const char* tipo;
    const char* nombre;
};

void PrintTo(const CasoNueva& caso, std::ostream* salida) {
    *salida << caso.pestana << " " << caso.fichero;
}

class NuevaPlantilla : public Gestor, public testing::WithParamInterface<CasoNueva> {};

// The tab decides which formats the dialog offers first, but the file's extension decides the kind
// that is stored. The file's name without its last extension becomes the template's name.
TEST_P(NuevaPlantilla, StoresTheWholeFileUnderTheSelectedPoint) {
    const CasoNueva& caso = GetParam();
    const QString ruta = QDir(casa()).filePath(QString::fromUtf8(caso.fichero));
    // Three zero bytes at the end show whether the content is stored by length; treating it as
    // text would lose them. The same bytes serve all cases, Word ones included, as the kind comes
    // from the file name here.
    const QByteArray contenido =
        test::workbookWith({{QStringLiteral("A1"), QStringLiteral("[CÓDIGO]")}}) + QByteArray(3, '\0');
    escribir(ruta, contenido);
    Plantillas& ventana = abrir();
    elegirNodo(ventana, QStringLiteral("CALINC1"));
    elegirPestana(ventana, QString::fromLatin1(caso.pestana));
    responder.answerFile(ruta);
    ventana.botNuevo->click();

    ASSERT_EQ(responder.fileFilters().size(), 1);
    EXPECT_TRUE(responder.fileFilters().first().startsWith(
        caso.pestana[0] == 'W' ? QStringLiteral("Documento de Word (*.docx)")
                               : QStringLiteral("Documento de Excel (*.xlsx)")));
    // The table starts without templates, so the highest number is the one just added.
    const qint32 numero = valueOf(QStringLiteral("SELECT MAX(PLA1COD) FROM PLAPLA")).toInt();
    EXPECT_EQ(columna(numero, "PLACTIP").toString(), QString::fromLatin1(caso.tipo));
    EXPECT_EQ(columna(numero, "PLACNOM").toString(), QString::fromUtf8(caso.nombre));
    EXPECT_EQ(columna(numero, "PLACNFI").toString(), QString::fromUtf8(caso.nombre));
    EXPECT_EQ(columna(numero, "PLACFIC").toByteArray(), contenido);
    EXPECT_EQ(columna(numero, "PLANLON").toLongLong(), contenido.size());
    EXPECT_EQ(columna(numero, "FUP2COD").toInt(), 1);
    // A new template has no default mark at all, which is NULL and not F.
    EXPECT_TRUE(columna(numero, "PLABPRE").isNull());
    // Listed on the tab of its kind only.
    const QString clave = QStringLiteral("C%1").arg(numero);
    // Compared as a string_view, since two plain pointers would be compared by address.
    // INFORME.XLT added from the Word tab is stored as E and must not be listed until the Excel
    // tab is chosen.
    EXPECT_EQ(elementos(ventana).contains(clave), caso.tipo == std::string_view(caso.pestana));
    elegirPestana(ventana, QString::fromLatin1(caso.tipo));
    EXPECT_EQ(elementos(ventana), (QStringList{clave}));
}

INSTANTIATE_TEST_SUITE_P(Casos, NuevaPlantilla,
                         testing::Values(CasoNueva{"W", "Informe.docx", "W", "Informe"},
                                         CasoNueva{"E", "Pedido.final.XLSX", "E", "Pedido.final"},
                                         CasoNueva{"W", "INFORME.XLT", "E", "INFORME"},
                                         CasoNueva{"E", "Carta.dot", "W", "Carta"},
                                         CasoNueva{"E", "Años.xltx", "E", "Años"}));

// An empty path is what a cancelled file dialog gives, and it passes without a message. A file
// name with no extension offers no kind to store, so it ends in an error and no row is written.
TEST_F(Gestor, AddingNeedsAFileWithAnExtension) {
    Plantillas& ventana = abrir();
    elegirNodo(ventana, QStringLiteral("CALFIC9"));
    responder.answerFile(QString());
    ventana.botNuevo->click();
    EXPECT_TRUE(responder.shown().isEmpty());
    const QString sinPunto = QDir(casa()).filePath(QStringLiteral("Plantilla"));
    escribir(sinPunto, QByteArrayLiteral("x"));
    responder.answerFile(sinPunto);
    ventana.botNuevo->click();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Error inesperado. Se ha producido un error al guardar la nueva plantilla."));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM PLAPLA")).toInt(), 0);
}

// The content is examined as well as the name: Disfrazada.xlsx carries a current extension over
// old content and is refused like the other two. The refusal is for Excel alone, as the same bytes
// named Carta.doc are accepted.
TEST_F(Gestor, ALegacyExcelFileIsRefused) {
    const QByteArray compuesto = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(1024, '\0');
    Plantillas& ventana = abrir();
    elegirNodo(ventana, QStringLiteral("CALFIC9"));
    for (const char* nombre : {"Antigua.xls", "ANTIGUA.XLT", "Disfrazada.xlsx"}) {
        const QString ruta = QDir(casa()).filePath(QString::fromLatin1(nombre));
        escribir(ruta, compuesto);
        responder.answerFile(ruta);
        ventana.botNuevo->click();
        ASSERT_FALSE(responder.shown().isEmpty()) << nombre;
        EXPECT_EQ(
            responder.last().text(QStringLiteral("LabMensaje")),
            QStringLiteral("Formato de plantilla no admitido. Las plantillas de Excel 97-2003 (.xls, "
                           ".xlt) perderían al exportar sus formatos, anchos de columna, celdas "
                           "combinadas y fórmulas. Abra el fichero con su hoja de cálculo, guárdelo como "
                           "libro de Excel (.xlsx) o plantilla de Excel (.xltx) y añada ese fichero."))
            << nombre;
    }
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM PLAPLA")).toInt(), 0);
    // A 97-2003 Word document is still a Word template.
    const QString word = QDir(casa()).filePath(QStringLiteral("Carta.doc"));
    escribir(word, compuesto);
    responder.answerFile(word);
    // The move is needed because FIC's points do not take Word, whereas point 1 does.
    elegirNodo(ventana, QStringLiteral("CALINC1"));
    ventana.botNuevo->click();
    EXPECT_EQ(valueOf(QStringLiteral("SELECT PLACTIP FROM PLAPLA")).toString(), QStringLiteral("W"));
}

struct CasoNombre {
    const char* escrito;
    const char* guardado;
};

void PrintTo(const CasoNombre& caso, std::ostream* salida) {
    *salida << '"' << caso.escrito << '"';
}

// Each case gives the text typed into the label and the name that should remain.
class Renombrar : public Gestor, public testing::WithParamInterface<CasoNombre> {};

TEST_P(Renombrar, TheLabelEditedInPlace) {
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("x"));
    Plantillas& ventana = abrir();
    elegirNodo(ventana, QStringLiteral("CALFIC9"));
    elegirPlantilla(ventana, QStringLiteral("C501"));
    ventana.mnuNombre->trigger();
    // The editor exists while the label is being edited, as a child of the list; finding none
    // means the menu did not start an edit.
    auto* editor = ventana.lvwVista->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QString::fromUtf8(GetParam().escrito));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits the edit queued
    EXPECT_EQ(columna(501, "PLACNOM").toString(), QString::fromUtf8(GetParam().guardado));
    EXPECT_EQ(ventana.lvwVista->text(0, 0), QString::fromUtf8(GetParam().guardado));
    // Renaming changes the shown name but leaves the stored file name, PLACNFI, as it was.
    EXPECT_EQ(columna(501, "PLACNFI").toString(), QStringLiteral("Resumen"));
}

// Blanks around a name are kept, but a name of blanks alone is discarded and the old one comes
// back, in the list as in the database.
INSTANTIATE_TEST_SUITE_P(Casos, Renombrar,
                         testing::Values(CasoNombre{"Listado anual", "Listado anual"},
                                         CasoNombre{"  Con blancos ", "  Con blancos "},
                                         CasoNombre{"   ", "Resumen"}));

// The default is unique among templates of the same point and kind. Template 504 is the default of
// point 2 and must keep its mark through every step; 503 is of the other kind and must not disturb
// 501.
TEST_F(Gestor, OneDefaultPerPointAndKind) {
    anadirPlantilla(501, 1, QStringLiteral("A"), QStringLiteral("E"), QByteArrayLiteral("x"));
    anadirPlantilla(502, 1, QStringLiteral("B"), QStringLiteral("E"), QByteArrayLiteral("x"));
    anadirPlantilla(503, 1, QStringLiteral("Carta"), QStringLiteral("W"), QByteArrayLiteral("x"));
    anadirPlantilla(504, 2, QStringLiteral("Otra"), QStringLiteral("E"), QByteArrayLiteral("x"), true);
    Plantillas& ventana = abrir();
    elegirNodo(ventana, QStringLiteral("CALINC1"));
    elegirPestana(ventana, QStringLiteral("E"));
    const auto marcar = [&](const char* clave) {
        elegirPlantilla(ventana, QString::fromLatin1(clave));
        ventana.botPredet->click();
    };
    // The four marks in the order of their numbers, so one comparison shows both what changed and
    // what did not.
    const auto marcas = [&] {
        QStringList valores;
        for (qint32 numero : {501, 502, 503, 504}) {
            valores << columna(numero, "PLABPRE").toString();
        }
        return valores;
    };
    marcar("C501");
    EXPECT_EQ(marcas(), (QStringList{"T", "F", "F", "T"}));
    marcar("C502");
    EXPECT_EQ(marcas(), (QStringList{"F", "T", "F", "T"}));
    // Marking refreshes the list, and the marked template must still be the current one for the
    // next click to act on it.
    EXPECT_EQ(ventana.lvwVista->code(ventana.lvwVista->current()), QStringLiteral("502"));
    // Marking the template that already is the default takes the mark away and leaves the point
    // with none.
    marcar("C502");
    EXPECT_EQ(marcas(), (QStringList{"F", "F", "F", "T"}));
    marcar("C501");
    elegirPestana(ventana, QStringLiteral("W"));
    marcar("C503");
    EXPECT_EQ(marcas(), (QStringList{"T", "F", "T", "T"}));
}

// A group's switch writes to the rows of its points after a question. The box then shows the state
// of the rows: checked when all are on, unchecked when all are off, grey when they differ.
TEST_F(Gestor, TheSwitchOfABranch) {
    Plantillas& ventana = abrir();
    elegirNodo(ventana, QStringLiteral("CALFIC"));
    EXPECT_EQ(ventana.chkHabilitar->checkState(), Qt::Checked);

    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    ventana.chkHabilitar->click();
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Se va ha proceder a deshabilitar la exportación con plantillas en todas las "
                       "funcionalidades de la rama seleccionada. ¿Está seguro de que desea continuar?"));
    EXPECT_EQ(interruptor(9, "FIC"), QStringLiteral("F"));
    EXPECT_EQ(interruptor(11, "FIC"), QStringLiteral("F"));
    // Point 9 also stands in FIP, whose row is a different one and stays on.
    EXPECT_EQ(interruptor(9, "FIP"), QStringLiteral("T"));
    EXPECT_EQ(interruptor(8, "GRH"), QStringLiteral("T"));

    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    // The click has already flipped the box when the question comes; on No the window has to put
    // it back and write nothing.
    ventana.chkHabilitar->click();
    EXPECT_EQ(ventana.chkHabilitar->checkState(), Qt::Unchecked);
    EXPECT_EQ(interruptor(9, "FIC"), QStringLiteral("F"));

    // A point changes its one row without a question.
    elegirNodo(ventana, QStringLiteral("CALFIC9"));
    // Counted beforehand so that the absence of a new dialog can be checked after the click.
    const qsizetype preguntas = responder.shown().size();
    ventana.chkHabilitar->click();
    EXPECT_EQ(responder.shown().size(), preguntas);
    EXPECT_EQ(interruptor(9, "FIC"), QStringLiteral("T"));
    EXPECT_EQ(interruptor(10, "FIC"), QStringLiteral("F"));

    elegirNodo(ventana, QStringLiteral("CALFIC"));
    // Point 9 was switched on again while 10 and 11 are still off, hence grey.
    EXPECT_EQ(ventana.chkHabilitar->checkState(), Qt::PartiallyChecked);
    // Refusing sets the box against the user's click, also from grey.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    ventana.chkHabilitar->click();
    EXPECT_EQ(ventana.chkHabilitar->checkState(), Qt::Unchecked);
}

// A switch on a module reaches the rows of the groups under it and no others, even where the same
// point also hangs in another module. Afterwards the root sees mixed rows, and a confirmed click
// from grey turns everything on.
TEST_F(Gestor, TheRootSwitchesEveryRowAndAModuleItsGroups) {
    Plantillas& ventana = abrir();
    elegirNodo(ventana, QStringLiteral("PRI"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    ventana.chkHabilitar->click();
    EXPECT_EQ(interruptor(7, "PER"), QStringLiteral("F"));
    // The human resources group belongs to module 1, like the customers' FIC.
    EXPECT_EQ(interruptor(8, "GRH"), QStringLiteral("T"));
    EXPECT_EQ(interruptor(9, "FIC"), QStringLiteral("T"));
    // The customer list's placement of module 0 goes with its module.
    EXPECT_EQ(interruptor(9, "FIP"), QStringLiteral("F"));
    elegirNodo(ventana, QStringLiteral("TOD"));
    EXPECT_EQ(ventana.chkHabilitar->checkState(), Qt::PartiallyChecked);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    ventana.chkHabilitar->click();
    // Eleven points, two of which (7 and 9) stand under two groups each, make 13 rows.
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM PLAFYF WHERE FYFBHAB = 'T'")).toInt(), 13);
}

// Stored once the office program lets the copy go and no other workstation is writing, whichever kind of
// write the other's is: the store is a write, which both keep out.
class GestorUnderAWrite : public Gestor, public testing::WithParamInterface<test::WriteKind> {};

TEST_P(GestorUnderAWrite, EditingStoresTheCopyBackOnceTheProgramLetsGo) {
    const QByteArray original = test::workbookWith({{QStringLiteral("A1"), QStringLiteral("[CÓDIGO]")}});
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), original);
    programaDeOficina();
    Plantillas& ventana = editar();
    ASSERT_EQ(abiertos.size(), 1);
    const QString copia = abiertos.first();
    // The template's number followed by its name, with the extension worked out from its kind and
    // content.
    EXPECT_EQ(QFileInfo(copia).fileName(), QStringLiteral("501Resumen.xlsx"));
    EXPECT_FALSE(copia.startsWith(QCoreApplication::applicationDirPath()));
    EXPECT_TRUE(copia.startsWith(casa()));
    // The folder is closed to the group and to others, since the copies hold the content of
    // templates from the database.
    EXPECT_EQ(QFileInfo(QFileInfo(copia).absolutePath()).permissions() &
                  (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
    // The timer runs as long as there are copies to watch; it stops again at the end of this test,
    // once the last is stored.
    EXPECT_TRUE(ventana.Timer1->isActive());
    EXPECT_TRUE(ventana.plantillasEditadas().PlantillaEnEdicion(501));

    // Saved while the program holds it: nothing is stored yet.
    const QByteArray editada = test::workbookWith({{QStringLiteral("A1"), QStringLiteral("[CÓDIGO]")},
                                                   {QStringLiteral("B1"), QStringLiteral("[NOMBRE]")}});
    escribir(copia, editada);
    // The lock file still exists, so the check must not touch the template even though the copy on
    // disk has changed.
    ventana.ComprobarPlantillasEditadas();
    EXPECT_EQ(columna(501, "PLACFIC").toByteArray(), original);

    QFile::remove(lockDe(copia));
    // Another workstation writes when the timer finds the copy let go: the store gives up at once, silently,
    // and the next tick stores it once the write has ended.
    db::Connection otro;
    // A second connection to the same database stands in for the other workstation and holds its
    // write open over the next tick.
    ASSERT_TRUE(otro.open(database.options()).ok());
    ASSERT_TRUE(test::holdWrite(otro, GetParam()).ok());
    // Fires the timer's signal directly instead of waiting for it, and so goes through the timer's
    // own path. The checks that follow are about that path: it must not block the window or show a
    // message.
    QMetaObject::invokeMethod(ventana.Timer1, "timeout");
    // The window's connection: the pool's first.
    const db::BusyWait::Refusal refusal = session.pool.connection(0).lastBusyRefusal();
    EXPECT_TRUE(refusal.atOnce) << "the store waited " << refusal.refusedAfterMs << " ms";
    EXPECT_EQ(columna(501, "PLACFIC").toByteArray(), original);
    // The failed attempt keeps the copy under watch, which is what lets the next tick try again.
    EXPECT_TRUE(ventana.Timer1->isActive());
    EXPECT_EQ(responder.messages(), QStringList());
    test::releaseWrite(otro);

    // A successful store ends the edit completely: new content and length in the row, the copy
    // deleted, the entry dropped and the timer stopped.
    QMetaObject::invokeMethod(ventana.Timer1, "timeout");
    EXPECT_EQ(columna(501, "PLACFIC").toByteArray(), editada);
    EXPECT_EQ(columna(501, "PLANLON").toLongLong(), editada.size());
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_TRUE(ventana.plantillasEditadas().vacia());
    EXPECT_FALSE(ventana.Timer1->isActive());
}

INSTANTIATE_TEST_SUITE_P(Writes, GestorUnderAWrite, testing::ValuesIn(test::kWriteKinds),
                         [](const testing::TestParamInfo<test::WriteKind>& info) {
                             // Names each test after the kind of write held.
                             return std::string(test::nameOf(info.param));
                         });

// An unchanged copy must not be written back: another workstation alters the template while the
// copy is open, and storing the old bytes on closing would undo that change.
TEST_F(Gestor, ACopyClosedWithoutChangesIsDeletedAndNothingStored) {
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("original"));
    programaDeOficina();
    Plantillas& ventana = editar();
    const QString copia = abiertos.first();
    ventana.ComprobarPlantillasEditadas();
    run(QStringLiteral("UPDATE PLAPLA SET PLACFIC = 'cambiada en otro puesto' WHERE PLA1COD = 501"));
    QFile::remove(lockDe(copia));
    ventana.ComprobarPlantillasEditadas();
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_TRUE(ventana.plantillasEditadas().vacia());
    EXPECT_EQ(columna(501, "PLACFIC").toString(), QStringLiteral("cambiada en otro puesto"));
}

// No program creates a lock here. A missing lock may also mean that the program has not opened the
// file yet, so repeated checks must leave the unchanged copy and its entry in place.
TEST_F(Gestor, ACopyNotYetHeldIsNeitherStoredNorDeleted) {
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("original"));
    Plantillas& ventana = editar();
    ventana.ComprobarPlantillasEditadas();
    ventana.ComprobarPlantillasEditadas();
    EXPECT_TRUE(QFile::exists(abiertos.first()));
    EXPECT_TRUE(ventana.plantillasEditadas().PlantillaEnEdicion(501));
}

// While the lock file exists, opening the template again ends in a message. The opener is not
// called a second time and no second entry for the copy appears.
TEST_F(Gestor, ACopyHeldOpenCannotBeOpenedAgain) {
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("original"));
    programaDeOficina();
    Plantillas& ventana = editar();
    ventana.botAbrir->click();
    EXPECT_EQ(abiertos.size(), 1);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Error de acceso. El fichero ya está abierto o está bloqueado."));
    EXPECT_EQ(ventana.plantillasEditadas().copias().size(), 1);
}

// Edits survive the closing of the window: the copy stays on disk, and as the stored template has
// not changed in the meantime, opening it again continues with that copy instead of writing a
// fresh one.
TEST_F(Gestor, ACopyLeftWithEditsIsOpenedAgainAndStored) {
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("original"));
    programaDeOficina();
    Plantillas& ventana = editar();
    const QString copia = abiertos.first();
    escribir(copia, QByteArrayLiteral("editada"));
    // Closing with the copy open keeps it, edits and all.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    // Answered with No, the window stays loaded and visible. The call to cerrar() then answers
    // Yes, which makes two questions in all.
    ventana.close();
    ASSERT_EQ(Plantillas::cargado(), &ventana);
    EXPECT_TRUE(ventana.isVisible());
    cerrar();
    EXPECT_EQ(Plantillas::cargado(), nullptr);
    EXPECT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Cierre las plantillas abiertas antes de salir de la pantalla para grabar las "
                             "modificaciones en la base de datos. Si continúa el proceso no se grabarán las "
                             "modificaciones. ¿Desea continuar?"));
    // The program lets go after the window has closed, so nothing is watching and the row keeps
    // its original content.
    QFile::remove(lockDe(copia));
    EXPECT_TRUE(QFile::exists(copia));
    EXPECT_EQ(columna(501, "PLACFIC").toByteArray(), QByteArrayLiteral("original"));

    // The number and name are the same, so the copy has the same path as before, and its lock
    // comes back when the opener runs.
    Plantillas& otra = editar();
    QFile::remove(lockDe(copia));
    otra.ComprobarPlantillasEditadas();
    EXPECT_EQ(columna(501, "PLACFIC").toByteArray(), QByteArrayLiteral("editada"));
}

// The counterpart of the test above: here the stored template changes while the copy lies
// unattended. Opening again must replace the copy with the stored content, giving up the local
// edits, so that they cannot overwrite the newer version.
TEST_F(Gestor, ACopyLeftOnDiskNeverGoesBackOverANewerTemplate) {
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("original"));
    programaDeOficina();
    editar();
    const QString copia = abiertos.first();
    escribir(copia, QByteArrayLiteral("editada aquí"));
    cerrar();
    QFile::remove(lockDe(copia));
    ASSERT_TRUE(QFile::exists(copia));
    // Meanwhile another workstation stores its own edits of the template.
    run(QStringLiteral("UPDATE PLAPLA SET PLACFIC = 'cambiada en otro puesto' WHERE PLA1COD = 501"));

    Plantillas& otra = editar();
    ASSERT_EQ(abiertos.size(), 2);
    // Read from disk before the check runs, to see what the program was given to open.
    QFile reabierta(copia);
    ASSERT_TRUE(reabierta.open(QIODevice::ReadOnly));
    EXPECT_EQ(reabierta.readAll(), QByteArrayLiteral("cambiada en otro puesto"));
    QFile::remove(lockDe(copia));
    otra.ComprobarPlantillasEditadas();
    EXPECT_EQ(columna(501, "PLACFIC").toByteArray(), QByteArrayLiteral("cambiada en otro puesto"));
}

// Deletion goes on past a template that cannot be deleted: 502 and 503 are removed, while 501
// stays because its copy is held.
TEST_F(Gestor, ATemplateBeingEditedIsNotDeleted) {
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("x"));
    anadirPlantilla(502, 9, QStringLiteral("Clientes"), QStringLiteral("E"), QByteArrayLiteral("x"));
    anadirPlantilla(503, 9, QStringLiteral("Direcciones"), QStringLiteral("E"), QByteArrayLiteral("x"));
    programaDeOficina();
    Plantillas& ventana = editar();
    ventana.mnuTodo->trigger();
    // Two answers in the order the dialogs come: Yes to the deletion, then the acknowledgement of
    // the refusal for 501.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    ventana.BotBorrar->click();
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Error de escritura. No se permite el borrado de la plantilla Resumen por que está "
                       "siendo editada. Para poder borrar la plantilla debe cerrar el editor correspondiente "
                       "(Word o Excel)."));
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM PLAPLA")).toInt(), 1);
    EXPECT_EQ(elementos(ventana), (QStringList{"C501"}));
    // The surviving template is left as the current item.
    EXPECT_EQ(ventana.lvwVista->current(), 0);
}

// The confirmation applies to a default template as well. Once the list is empty no template is
// selected, so opening is disabled again.
TEST_F(Gestor, OnlyYesDeletes) {
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("x"), true);
    Plantillas& ventana = abrir();
    elegirNodo(ventana, QStringLiteral("CALFIC9"));
    elegirPlantilla(ventana, QStringLiteral("C501"));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    ventana.BotBorrar->click();
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM PLAPLA")).toInt(), 1);
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    ventana.BotBorrar->click();
    EXPECT_EQ(valueOf(QStringLiteral("SELECT COUNT(*) FROM PLAPLA")).toInt(), 0);
    EXPECT_TRUE(elementos(ventana).isEmpty());
    EXPECT_FALSE(ventana.botAbrir->isEnabled());
}

TEST_F(Gestor, WithoutWriteAccessOnlyClosing) {
    // The right is taken away before the window opens.
    run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'F' WHERE FUN3COD = 'FIC_PLA'"));
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("x"));
    Plantillas& ventana = abrir();
    // Hidden buttons leave no gap: the closing button moves up to the place of the first one.
    const QPoint arriba = ventana.botAbrir->pos();
    for (QPushButton* boton : {ventana.botAbrir, ventana.botNuevo, ventana.BotBorrar, ventana.botPredet}) {
        EXPECT_FALSE(boton->isVisible()) << boton->objectName().toStdString();
    }
    EXPECT_TRUE(ventana.BotCancelar->isVisible());
    EXPECT_EQ(ventana.BotCancelar->pos(), arriba);
    EXPECT_FALSE(ventana.chkHabilitar->isEnabled());
    EXPECT_FALSE(ventana.mnuNuevo->isVisible());
    EXPECT_FALSE(ventana.mnuModificar->isEnabled());
    elegirNodo(ventana, QStringLiteral("CALFIC9"));
    elegirPlantilla(ventana, QStringLiteral("C501"));
    QAbstractItemView* vista = ventana.lvwVista->activeView();
    const QPoint plantilla = vista->visualRect(vista->model()->index(0, 0)).center();
    // With write access a click followed by a double click would open the template and Delete
    // would ask to remove it; here neither may have any effect.
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, plantilla);
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, plantilla);
    QTest::keyClick(vista, Qt::Key_Delete);
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(responder.shown().isEmpty());
}

// The head sorts by name, ascending first; the list stays sorted, so a later fill comes in that order.
TEST_F(Gestor, TheListStaysSortedByItsHead) {
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("x"));
    anadirPlantilla(502, 9, QStringLiteral("ábaco"), QStringLiteral("E"), QByteArrayLiteral("x"));
    anadirPlantilla(503, 9, QStringLiteral("Clientes"), QStringLiteral("E"), QByteArrayLiteral("x"));
    Plantillas& ventana = abrir();
    EXPECT_EQ(ventana.lvwVista->view(), RegisterList::View::Icons) << "it opens in large icons";
    EXPECT_EQ(ventana.lvwVista->activeView()->iconSize(), QSize(48, 48));
    ventana.mnuEdicion->findChild<QAction*>(QStringLiteral("mnuInforme"))->trigger();
    // The header is reached below by casting the active view to a tree view, which is valid in the
    // report view, so the test must stop if the change failed.
    ASSERT_EQ(ventana.lvwVista->view(), RegisterList::View::Report);
    elegirNodo(ventana, QStringLiteral("CALFIC9"));

    auto* cabecera = static_cast<QTreeView*>(ventana.lvwVista->activeView())->header();
    // Ten pixels inside the first column, away from the edge where a click could be taken for
    // resizing.
    const QPoint nombre(cabecera->sectionViewportPosition(0) + 10, cabecera->height() / 2);
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, nombre);
    EXPECT_EQ(ventana.lvwVista->sortMark(0), QStringLiteral("A"));
    EXPECT_EQ(elementos(ventana), (QStringList{"C502", "C503", "C501"}));
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, nombre);
    EXPECT_EQ(ventana.lvwVista->sortMark(0), QStringLiteral("D"));
    EXPECT_EQ(elementos(ventana), (QStringList{"C501", "C503", "C502"}));

    anadirPlantilla(504, 9, QStringLiteral("Memoria"), QStringLiteral("E"), QByteArrayLiteral("x"));
    // Leaving the point and returning to it fills the list anew. Memoria then falls between
    // Resumen and Clientes in descending order, with no further click on the head.
    elegirNodo(ventana, QStringLiteral("CALFIC"));
    elegirNodo(ventana, QStringLiteral("CALFIC9"));
    EXPECT_EQ(elementos(ventana), (QStringList{"C501", "C504", "C503", "C502"}));
    EXPECT_EQ(ventana.lvwVista->sortMark(0), QStringLiteral("D"));
}

// With write access: Space and a double click after a click open the selected template, a double click
// without one does nothing, Ctrl+E selects every item, Delete asks first, Insert asks for a file only at
// an export point; the right button over an item makes it the only selection and opens the popup.
TEST_F(Gestor, TheListsKeysClicksAndPopup) {
    anadirPlantilla(501, 9, QStringLiteral("Resumen"), QStringLiteral("E"), QByteArrayLiteral("x"));
    anadirPlantilla(502, 9, QStringLiteral("Clientes"), QStringLiteral("E"), QByteArrayLiteral("y"));
    Plantillas& ventana = abrir();
    elegirNodo(ventana, QStringLiteral("CALFIC9"));
    RegisterList& lista = *ventana.lvwVista;
    QAbstractItemView* vista = lista.activeView();
    // Holds on to the view that is active now, so it serves while the list stays in this view.
    const auto centro = [vista](int posicion) {
        return vista->visualRect(vista->model()->index(posicion, 0)).center();
    };
    const int resumen = lista.position(QStringLiteral("501"));
    const int clientes = lista.position(QStringLiteral("502"));

    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, centro(resumen));
    EXPECT_TRUE(abiertos.isEmpty()) << "no item was clicked before";
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, centro(resumen));
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, centro(resumen));
    EXPECT_EQ(abiertos.size(), 1);
    lista.select(clientes);
    // Selecting by code does not move the keyboard focus, so it is given to the view before keys
    // are sent.
    vista->setFocus();
    QTest::keyClick(vista, Qt::Key_Space);
    EXPECT_EQ(abiertos.size(), 2);

    QTest::keyClick(vista, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(lista.isSelected(resumen) && lista.isSelected(clientes));
    QTest::mouseClick(vista->viewport(), Qt::RightButton, {}, centro(resumen));
    EXPECT_TRUE(ventana.mnuEdicion->isVisible());
    EXPECT_EQ(ventana.mnuEdicion->defaultAction(), ventana.mnuModificar);
    ventana.mnuEdicion->hide();
    EXPECT_TRUE(lista.isSelected(resumen) && lista.isSelected(clientes)) << "over a selected item it stays";
    // Leaves Clientes alone selected, so that the right click lands on an unselected item this
    // time.
    lista.select(clientes);
    QTest::mouseClick(vista->viewport(), Qt::RightButton, {}, centro(resumen));
    ventana.mnuEdicion->hide();
    EXPECT_TRUE(lista.isSelected(resumen));
    EXPECT_FALSE(lista.isSelected(clientes));

    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    QTest::keyClick(vista, Qt::Key_Delete);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(lista.count(), 2);
    // An empty answer cancels the file dialog, so Insert adds nothing.
    responder.answerFile({});
    QTest::keyClick(vista, Qt::Key_Insert);
    // One filter is noted for each file dialog shown. The count staying at one after the next
    // Insert proves that no dialog appeared at the group.
    EXPECT_EQ(responder.fileFilters().size(), 1);
    elegirNodo(ventana, QStringLiteral("CALFIC"));
    QTest::keyClick(lista.activeView(), Qt::Key_Insert);
    EXPECT_EQ(responder.fileFilters().size(), 1) << "no new template at a group";
}

// The window works on a connection taken from the pool. With all of them marked as in use before
// it opens, an error is shown and no window remains loaded.
TEST_F(Gestor, DoesNotOpenWithoutAFreeConnection) {
    for (auto& entrada : session.pool.PoolConexiones) {
        entrada.booEnUso = true;
    }
    Plantillas::Mostrar(session);
    EXPECT_EQ(Plantillas::cargado(), nullptr);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_TRUE(
        responder.last().text(QStringLiteral("LabMensaje")).startsWith(QStringLiteral("Error de conexión.")));
}

// A second Mostrar returns to the loaded window instead of creating another. Closing frees both:
// cargado() gives null and the pool's first connection is available again, once the deferred
// deletion has run.
TEST_F(Gestor, IsOneWindow) {
    Plantillas& ventana = abrir();
    Plantillas::Mostrar(session);
    EXPECT_EQ(Plantillas::cargado(), &ventana);
    ventana.close();
    test::flushDeferredDeletes();
    EXPECT_EQ(Plantillas::cargado(), nullptr);
    EXPECT_FALSE(session.pool.PoolConexiones[0].booEnUso);
}

} // namespace
