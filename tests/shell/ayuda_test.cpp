/*
 * Tests the help viewer from the catalogue in ACCFUN to the text on screen: the contents tree, the
 * search, the RTF pages and F1 on the windows of the program. The HelpViewer tests fill the
 * catalogue and a temporary help folder with a few known rows and pages, so that trees and search
 * results can be written out in full. The ContextHelp tests use copies of the installed pages and
 * the registered openers instead. Column FUNCAYU decides what a row offers: a file name is its
 * page, 'T' gives it a place in the tree without a page, and an empty or null value gives it
 * neither.
 */
#include "principal_fixture.h"
#include <foundation/ayudas.h>
#include <foundation/database_texts.h>
#include <foundation/program.h>
#include <shell/ayuda.h>
#include <shell/config_barras.h>
#include <shell/configurar_aplicacion.h>
#include <shell/funcionalidades_ayuda.h>
#include <shell/paginas_ayuda.h>
#include <shell/principal.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

using namespace dovra;

namespace {

// The text of a page as the program's reader gives it.
QString pageText(const QString& name) {
    // The expected text goes through the same reader as the viewer, so comparisons do not depend
    // on how the RTF is converted to plain text.
    QTextDocument page;
    EXPECT_TRUE(PaginasAyuda::Leer(name, page)) << name.toStdString();
    return page.toPlainText();
}

// Only top level rows are read, which is enough for the flat list of search results. The key of a
// topic is kept in the user data of column 0, apart from the text shown.
QStringList keys(const QTreeWidget* list) {
    QStringList found;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        found << list->topLevelItem(row)->data(0, Qt::UserRole).toString();
    }
    return found;
}

// The tree as lines "key text", children indented by two blanks under their parent.
void describe(const QTreeWidgetItem* item, int depth, QStringList& lines) {
    // At depth 2 the line starts with four blanks, as in "    INC_REC Reclamación de cliente".
    lines << QString(depth * 2, QLatin1Char(' ')) + item->data(0, Qt::UserRole).toString() +
                 QLatin1Char(' ') + item->text(0);
    for (int child = 0; child < item->childCount(); ++child) {
        describe(item->child(child), depth + 1, lines);
    }
}

QStringList tree(const QTreeWidget* view) {
    QStringList lines;
    for (int row = 0; row < view->topLevelItemCount(); ++row) {
        describe(view->topLevelItem(row), 0, lines);
    }
    return lines;
}

// The body goes into the page as raw RTF, so letters outside ASCII must come as escapes of code
// page 1252, such as \'e1 for á. The blank after \fs20 ends that control word and keeps the body
// from being read as part of it.
QByteArray rtfPage(const char* body) {
    return QByteArray(R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Liberation Sans;}}\f0\fs20 )") +
           body + "\\par}";
}

// Viewers of a catalogue and help folder of the test's own, on the sample database.
class HelpViewer : public test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Ayuda")));
        writePage("Ayuda.rtf", rtfPage("P\\'e1gina de inicio de la ayuda"));
        writePage("Error.rtf", rtfPage("No se ha podido mostrar el tema de ayuda"));
        writePage("Uno.rtf", rtfPage("La \\b gesti\\'f3n\\b0  de la CALIDAD del cliente"));
        writePage("Dos.rtf", rtfPage("Control de calidad de proveedores"));
        writePage("Tres.rtf", rtfPage("El a\\'f1o pr\\'f3ximo, gestion de clientes"));
        // Rows whose code starts with SEP stay. The others make way for the rows below, so the
        // tests know the content of the catalogue.
        run(QStringLiteral("DELETE FROM ACCFUN WHERE FUN1COD NOT LIKE 'SEP%'"));
        // The rows cover the cases of the tree. Modules 0 and -3 go under PRI, 1 under CAL and -1
        // under COM, while module 5 of OTR has no place. A code hangs from the code without its
        // last part, as RCA_VAL_DEC from RCA_VAL, so XYZ_HUE has no parent. INC_INT and PER_USU
        // have a null and an empty page, and CON_COP names a file that is not written here.
        run(QStringLiteral(
            "INSERT INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBHOJ, FUNCAYU) VALUES "
            "('INC', 'Incidencias', 1, 1, 1, 'F', 'T'), ('RCA', 'Calidad', 1, 2, 1, 'F', 'T'), "
            "('PER', 'Usuarios', 1, 5, 0, 'F', 'T'), ('CON', 'Configuración', 1, 9, -1, 'F', 'T'), "
            "('MPR', 'Ventana principal', 1, 22, -3, 'T', 'Uno.rtf'), ('OTR', 'Otro módulo', 1, 30, 5, 'T', "
            "'Ayuda.rtf'), "
            "('INC_REC', 'Reclamación de cliente', 2, 1, 1, 'T', 'Uno.rtf'), "
            "('INC_PRO', 'Incidencia de proveedor', 2, 2, 1, 'T', 'Dos.rtf'), "
            "('INC_INT', 'Incidencia interna', 2, 3, 1, 'T', NULL), ('RCA_VAL', 'Valoración', 2, 4, 1, 'F', "
            "'Tres.rtf'), ('PER_USU', 'Usuarios', 2, 5, 0, 'T', ''), "
            "('CON_COP', 'Copias de seguridad', 2, 6, -1, 'T', 'Roto.rtf'), "
            "('XYZ_HUE', 'Sin padre', 2, 7, 1, 'T', 'Ayuda.rtf'), "
            "('RCA_VAL_DEC', 'Decisores', 3, 1, 1, 'T', 'Dos.rtf')"));
    }

    // The viewers work on the connection of the session, so they are deleted before the base class
    // ends it. A viewer that has already deleted itself leaves a null pointer, and deleting null
    // does nothing.
    void TearDown() override {
        for (const QPointer<Ayuda>& visor : visores) {
            delete visor.data();
        }
        SessionTest::TearDown();
    }

    void writePage(const char* name, const QByteArray& content) {
        // The file is closed when this object goes out of scope, so the whole content is on disk
        // by the time a viewer reads it.
        QFile page(QDir(folder.path()).filePath(QStringLiteral("Ayuda/") + QString::fromLatin1(name)));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(content);
    }

    // A viewer as the openers make it: loaded, then given its tab or its page, then shown.
    Ayuda& open(int estado, const QString& key = {}) {
        // State 0 hides the side panel, 1 shows the contents tab and 2 the search tab. The viewer
        // has no parent, so visores keeps track of it for TearDown.
        auto* visor = new Ayuda(session.cnnConexion);
        visores << visor;
        visor->setEstado(estado);
        if (!key.isEmpty()) {
            visor->CargarTema(key);
        }
        visor->show();
        return *visor;
    }

    static QString shown(const Ayuda& visor) { return visor.rtbAyuda->document()->toPlainText(); }

    // Searches as a user does, with Intro in the search box, and returns the keys of the results
    // in the order listed.
    QStringList search(Ayuda& visor, const QString& words) {
        visor.txtBusqueda->setText(words);
        QTest::keyClick(visor.txtBusqueda, Qt::Key_Return);
        return keys(visor.lvwVista);
    }

    QTemporaryDir folder;
    // Declared after folder because it uses its path, and therefore destroyed before the folder is
    // removed.
    program::ScopedLocation location{folder.path(), QStringLiteral("Dovra")};
    QList<QPointer<Ayuda>> visores;
};

TEST_F(HelpViewer, TheContentsTreeFollowsTheCatalogueByModuleAndLevel) {
    Ayuda& visor = open(1);
    EXPECT_EQ(tree(visor.tvwVista),
              (QStringList{
                  QStringLiteral("PRI Principal"), QStringLiteral("  PER Usuarios"),
                  QStringLiteral("  MPR Ventana principal"), QStringLiteral("CAL Calidad"),
                  QStringLiteral("  INC Incidencias"), QStringLiteral("    INC_REC Reclamación de cliente"),
                  QStringLiteral("    INC_PRO Incidencia de proveedor"), QStringLiteral("  RCA Calidad"),
                  QStringLiteral("    RCA_VAL Valoración"), QStringLiteral("      RCA_VAL_DEC Decisores"),
                  QStringLiteral("COM Comunes"), QStringLiteral("  CON Configuración"),
                  QStringLiteral("    CON_COP Copias de seguridad")}))
        << "rows without a page and rows without a place in the tree are left out";
    // Index 1 is the CAL heading. The headings open expanded and the topics below them collapsed.
    const QTreeWidgetItem* calidad = visor.tvwVista->topLevelItem(1);
    EXPECT_TRUE(calidad->isExpanded());
    EXPECT_FALSE(calidad->child(0)->isExpanded());
    EXPECT_TRUE(visor.fmeTemas->isVisible());
    EXPECT_FALSE(visor.fmeBusqueda->isVisible());
    EXPECT_EQ(shown(visor), pageText(QStringLiteral("Ayuda.rtf"))) << "the contents open on the start page";
}

TEST_F(HelpViewer, ClickingATopicShowsItsPageAndATopicWithoutOneChangesNothing) {
    Ayuda& visor = open(1);
    const auto click = [&visor](const QString& key) {
        // The wildcard brings the items of all levels, which are then told apart by key, since
        // texts repeat: both CAL and RCA read "Calidad".
        const QList<QTreeWidgetItem*> found =
            visor.tvwVista->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem* item : found) {
            if (item->data(0, Qt::UserRole).toString() == key) {
                // The signal is emitted directly because INC_PRO sits in a collapsed branch, where
                // there is no visible row to click.
                emit visor.tvwVista->itemClicked(item, 0);
            }
        }
    };
    click(QStringLiteral("INC_PRO"));
    EXPECT_EQ(shown(visor), pageText(QStringLiteral("Dos.rtf")));
    // INC is a row marked 'T', while CAL and PRI are headings. None of them has a page, so the one
    // shown before must remain.
    for (const char* key : {"INC", "CAL", "PRI"}) {
        click(QString::fromLatin1(key));
        EXPECT_EQ(shown(visor), pageText(QStringLiteral("Dos.rtf"))) << key;
    }
}

TEST_F(HelpViewer, ContextHelpHidesThePanelUntilTheBandShowsItOnTheContentsTab) {
    Ayuda& visor = open(0, QStringLiteral("INC_REC"));
    EXPECT_EQ(shown(visor), pageText(QStringLiteral("Uno.rtf")));
    EXPECT_FALSE(visor.fmePestanas->isVisible());
    EXPECT_EQ(visor.imgOcultar->toolTip(), QStringLiteral("Mostrar Alt + O"));
    // With the panel hidden the text begins 20 pixels to the right of the band.
    EXPECT_EQ(visor.rtbAyuda->x(), visor.fmeBanda->width() + visor.fmeBanda->x() + 20);

    QTest::mouseClick(visor.imgOcultar, Qt::LeftButton);
    EXPECT_EQ(visor.intEstado, 1);
    EXPECT_TRUE(visor.fmeTemas->isVisible());
    EXPECT_EQ(visor.imgOcultar->toolTip(), QStringLiteral("Ocultar Alt + O"));

    QTest::keyClick(visor.tvwVista, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(visor.intEstado, 2);
    EXPECT_TRUE(visor.fmeBusqueda->isVisible());
    // The panel is hidden from the search tab, state 2, but the next Alt+O brings it back in state
    // 1, so the tab in use before hiding does not count.
    QTest::keyClick(visor.txtBusqueda, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(visor.intEstado, 0);
    EXPECT_FALSE(visor.fmePestanas->isVisible());
    QTest::keyClick(visor.rtbAyuda, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(visor.intEstado, 1) << "shown again, on the contents tab";
}

TEST_F(HelpViewer, KeysWithoutTheirTabDoNothingAndEscClosesOnlyItsViewer) {
    Ayuda& otro = open(1);
    Ayuda& visor = open(0, QStringLiteral("INC_REC"));
    // Alt+T and Alt+B switch between tabs only while the panel is visible. In state 0 they must
    // not bring it back.
    QTest::keyClick(visor.rtbAyuda, Qt::Key_T, Qt::AltModifier);
    QTest::keyClick(visor.rtbAyuda, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(visor.intEstado, 0);

    visor.setEstado(1);
    visor.txtBusqueda->setText(QStringLiteral("calidad"));
    QTest::keyClick(visor.tvwVista, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(visor.lvwVista->topLevelItemCount(), 0) << "Alt+F searches only on the search tab";

    visor.setEstado(2);
    // The key does both things: it switches the tab and still reaches the box, which ends up with
    // "calidadT".
    QTest::keyClick(visor.txtBusqueda, 'T', Qt::ShiftModifier);
    EXPECT_EQ(visor.intEstado, 1) << "an upper-case T typed in the search box also shows the contents";
    EXPECT_EQ(visor.txtBusqueda->text(), QStringLiteral("calidadT"));

    // Once the deferred deletes are flushed the reference visor is no longer valid, so the end of
    // the viewer is checked through this pointer.
    QPointer<Ayuda> cerrado = &visor;
    QTest::keyClick(visor.tvwVista, Qt::Key_Escape);
    test::flushDeferredDeletes();
    EXPECT_TRUE(cerrado.isNull());
    EXPECT_TRUE(otro.isVisible());
}

struct Search {
    const char* words;
    QStringList topics;
};

void PrintTo(const Search& search, std::ostream* out) {
    *out << '"' << search.words << '"';
}

class HelpSearch : public HelpViewer, public testing::WithParamInterface<Search> {};

TEST_P(HelpSearch, ListsInCatalogueOrderTheTopicsWhosePageHoldsEveryWord) {
    Ayuda& visor = open(2);
    EXPECT_EQ(search(visor, QString::fromUtf8(GetParam().words)), GetParam().topics);
}

// Uno.rtf holds both "gestión" and "CALIDAD" and belongs to MPR and INC_REC, so the first search
// lists both topics. A word also matches inside a longer one: "CLIENTE" finds the "clientes" of
// Tres.rtf, the page of RCA_VAL. With two words, a page that lacks one of them is left out, and a
// search made only of blanks and commas has no words and finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Words, HelpSearch,
    testing::Values(Search{"calidad, gestión", {QStringLiteral("MPR"), QStringLiteral("INC_REC")}},
                    Search{"CLIENTE,GESTION",
                           {QStringLiteral("MPR"), QStringLiteral("INC_REC"), QStringLiteral("RCA_VAL")}},
                    Search{"Calidad",
                           {QStringLiteral("MPR"), QStringLiteral("INC_REC"), QStringLiteral("INC_PRO"),
                            QStringLiteral("RCA_VAL_DEC")}},
                    Search{"AÑO", {QStringLiteral("RCA_VAL")}}, Search{"ano", {}},
                    Search{"calidad, pedido", {}}, Search{"  ", {}}, Search{" , ", {}}));

TEST_F(HelpViewer, TheSearchPictureAndAltFSearchOnTheSearchTab) {
    Ayuda& visor = open(2);
    visor.txtBusqueda->setText(QStringLiteral("proveedores"));
    QTest::mouseClick(visor.imgBuscar, Qt::LeftButton);
    EXPECT_EQ(keys(visor.lvwVista), (QStringList{QStringLiteral("INC_PRO"), QStringLiteral("RCA_VAL_DEC")}));
    visor.txtBusqueda->setText(QStringLiteral("gestion"));
    QTest::keyClick(visor.txtBusqueda, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(keys(visor.lvwVista).size(), 3);

    // "gestion" finds MPR, INC_REC and RCA_VAL in that order, so row 2 is RCA_VAL and its page is
    // Tres.rtf.
    emit visor.lvwVista->itemClicked(visor.lvwVista->topLevelItem(2), 0);
    EXPECT_EQ(shown(visor), pageText(QStringLiteral("Tres.rtf")));
}

// A catalogue that cannot be read is told, not shown as no page holding the words.
TEST_F(HelpViewer, ASearchThatCannotReadTheCatalogueIsReported) {
    Ayuda& visor = open(2);
    // The table is renamed after the viewer has opened, so only the search meets the failure.
    // Renaming keeps the rows, and the table is put back right after the search.
    run(QStringLiteral("ALTER TABLE ACCFUN RENAME TO ACCFUN_FUERA"));
    EXPECT_TRUE(search(visor, QStringLiteral("calidad")).isEmpty());
    run(QStringLiteral("ALTER TABLE ACCFUN_FUERA RENAME TO ACCFUN"));
    EXPECT_EQ(responder.messages(), QStringList{DatabaseTexts::tableAccessFailure()});
}

// A null content stands for a file that does not exist, an empty one for a file of zero bytes.
struct BadPage {
    const char* name;
    QByteArray content;
};

void PrintTo(const BadPage& page, std::ostream* out) {
    *out << page.name;
}

class UnreadablePage : public HelpViewer, public testing::WithParamInterface<BadPage> {};

TEST_P(UnreadablePage, ShowsTheErrorPageAndIsNeverFound) {
    // isNull() and not isEmpty(): QByteArray("") is empty but not null, so the empty file does get
    // written.
    if (!GetParam().content.isNull()) {
        writePage("Roto.rtf", GetParam().content);
    }
    Ayuda& visor = open(0, QStringLiteral("CON_COP"));
    EXPECT_EQ(shown(visor), pageText(QStringLiteral("Error.rtf")));
    visor.setEstado(2);
    // The cases with content all hold the letters "rtf", so the search would find CON_COP if the
    // raw text of a rejected page were searched.
    EXPECT_TRUE(search(visor, QStringLiteral("rtf")).isEmpty());
}

// The binary cases give their length because they hold zero bytes, which would otherwise end the
// array early. The last case opens 100000 groups without closing them, and must end on the error
// page like the rest, without exhausting the reader.
INSTANTIATE_TEST_SUITE_P(
    Pages, UnreadablePage,
    testing::Values(BadPage{"Missing", QByteArray()}, BadPage{"Empty", QByteArray("")},
                    BadPage{"PlainText", QByteArray("Gestión de la calidad, rtf")},
                    BadPage{"Truncated", QByteArray(R"({\rtf1\ansi {\b rtf sin cerrar)")},
                    BadPage{"Binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10rtf", 24)},
                    BadPage{"BinaryAfterTheHeader", QByteArray("{\\rtf1 rtf\0\x01\x02}", 15)},
                    BadPage{"DeepGroups", QByteArray(R"({\rtf1 )") + QByteArray(100000, '{') + "rtf"}));

TEST_F(HelpViewer, APageNameThatLeavesTheHelpFolderIsNoPage) {
    QFile outside(QDir(folder.path()).filePath(QStringLiteral("Fuera.rtf")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(rtfPage("Fuera de la carpeta"));
    // Closing writes the page out. It is then a readable page in a real file, so only its place
    // outside the help folder can be the reason to reject it.
    outside.close();
    // From the Ayuda folder this name leads to Fuera.rtf, one level up.
    run(QStringLiteral("UPDATE ACCFUN SET FUNCAYU = '../Fuera.rtf' WHERE FUN1COD = 'CON_COP'"));

    Ayuda& visor = open(0, QStringLiteral("CON_COP"));
    EXPECT_EQ(shown(visor), pageText(QStringLiteral("Error.rtf")));
}

TEST_F(HelpViewer, WithoutTheErrorPageTheShownPageStays) {
    QFile::remove(QDir(folder.path()).filePath(QStringLiteral("Ayuda/Error.rtf")));
    Ayuda& visor = open(0, QStringLiteral("INC_REC"));
    // CON_COP names a file that does not exist and the error page has been removed, so there is
    // nothing to load and Uno.rtf stays in view.
    visor.CargarTema(QStringLiteral("CON_COP"));
    EXPECT_EQ(shown(visor), pageText(QStringLiteral("Uno.rtf")));
}

TEST_F(HelpViewer, AKeyWithoutAPageOpensOnTheStartPage) {
    // The four ways of having no page: a row marked 'T', a null value, an empty value and a key
    // without a row. They lead to the start page, while a page that is named but cannot be read
    // leads to the error page.
    for (const char* key : {"INC", "INC_INT", "PER_USU", "NADA"}) {
        Ayuda& visor = open(0, QString::fromLatin1(key));
        EXPECT_EQ(shown(visor), pageText(QStringLiteral("Ayuda.rtf"))) << key;
    }
}

TEST(HelpWords, AreThePiecesBetweenCommasAndMatchWithoutCaseOrAccents) {
    // Pieces are trimmed and empty ones dropped, so doubled or trailing commas add no words.
    EXPECT_EQ(PaginasAyuda::PalabrasBusqueda(QStringLiteral(" calidad , cliente,,  ")),
              (QStringList{QStringLiteral("calidad"), QStringLiteral("cliente")}));
    // Blanks inside a piece are kept, so "no conformidad" is searched as a phrase and not as two
    // words.
    EXPECT_EQ(PaginasAyuda::PalabrasBusqueda(QStringLiteral("no conformidad")),
              QStringList{QStringLiteral("no conformidad")});
    const QString text = QStringLiteral("Acción CORRECTIVA de la no conformidad; el Año de Pingüino");
    EXPECT_TRUE(PaginasAyuda::ContienePalabras(text, {QStringLiteral("accion correctiva")}));
    EXPECT_TRUE(PaginasAyuda::ContienePalabras(text, {QStringLiteral("ACCIÓN"), QStringLiteral("pinguino")}));
    EXPECT_TRUE(PaginasAyuda::ContienePalabras(text, {QStringLiteral("año")}));
    EXPECT_FALSE(PaginasAyuda::ContienePalabras(text, {QStringLiteral("ano")})) << "ñ is a letter of its own";
    EXPECT_FALSE(PaginasAyuda::ContienePalabras(text, {QStringLiteral("accion"), QStringLiteral("cliente")}));
    // An empty list matches no text. If it matched, a blank search would list every page.
    EXPECT_FALSE(PaginasAyuda::ContienePalabras(text, {}));
}

// F1 on the program's own windows, through the real openers and viewer, on the installed pages.
class ContextHelp : public test::PrincipalTest {
protected:
    void SetUp() override {
        PrincipalTest::SetUp();
        registrarAyuda();
        const QDir installed(test::runtimeFile(QStringLiteral("Ayuda")));
        QDir(database.folder()).mkpath(QStringLiteral("Ayuda"));
        // The pages are copied to the folder of the test database, where the viewer looks for them
        // in these tests.
        for (const QString& page : installed.entryList(QDir::Files)) {
            QFile::copy(installed.filePath(page),
                        QDir(database.folder()).filePath(QStringLiteral("Ayuda/") + page));
        }
    }
    void TearDown() override {
        // topLevelWidgets() returns a list of its own, so deleting windows does not disturb the
        // loop.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<Ayuda*>(window)) {
                delete window;
            }
        }
        // The viewer factory is set outside the fixture and outlives the test, so it is emptied to
        // keep later tests from opening viewers through it.
        Ayudas::setFabricaVisor({});
        PrincipalTest::TearDown();
    }

    // Only visible viewers count, since a closed one may remain among the windows until its
    // deferred deletion.
    static QList<Ayuda*> viewers() {
        QList<Ayuda*> found;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* visor = qobject_cast<Ayuda*>(window); visor && visor->isVisible()) {
                found << visor;
            }
        }
        return found;
    }
};

TEST_F(ContextHelp, F1OnAWindowOpensThePageOfItsKey) {
    Principal& principal = logIn(QStringLiteral("admin"), QStringLiteral("admin"));
    QTest::keyClick(&principal, Qt::Key_F1);
    ASSERT_EQ(viewers().size(), 1);
    EXPECT_EQ(viewers().first()->rtbAyuda->document()->toPlainText(), pageText(QStringLiteral("MPR.rtf")));
    EXPECT_EQ(viewers().first()->intEstado, 0);

    // Over the modal windows the viewer is modal too.
    QStringList pages;
    // Runs inside the modal call of each viewer. It must close the viewer, or the key press that
    // opened it would never return.
    const auto readViewer = [&pages](QDialog& dialog) {
        pages << static_cast<Ayuda&>(dialog).rtbAyuda->document()->toPlainText();
        dialog.close();
    };
    // One answer for each of the two F1 presses below, queued beforehand because each press blocks
    // until its viewer closes.
    responder.answer(readViewer);
    responder.answer(readViewer);
    ConfigBarras barras(*principal.session(), 1);
    barras.show();
    QTest::keyClick(&barras, Qt::Key_F1);
    barras.reject();
    ConfigurarAplicacion configuracion;
    configuracion.show();
    QTest::keyClick(&configuracion, Qt::Key_F1);
    // The toolbar window shows the same page as the main window, MPR.rtf, while the configuration
    // window has its own.
    EXPECT_EQ(pages,
              (QStringList{pageText(QStringLiteral("MPR.rtf")), pageText(QStringLiteral("CON_APL.rtf"))}));
}

TEST_F(ContextHelp, EveryHelpPageOfTheCatalogueIsInstalledAndReadable) {
    db::Connection connection;
    database.open(connection);
    db::Recordset pages;
    // Rows with 'T', an empty value or null name no file, so there is nothing to read for them.
    ASSERT_TRUE(
        pages
            .open(connection, QStringLiteral("SELECT FUN1COD, FUNCAYU FROM ACCFUN WHERE FUNCAYU <> '' AND "
                                             "FUNCAYU <> 'T' AND FUNCAYU IS NOT NULL"))
            .ok());
    int checked = 0;
    // The Status starts out as ok, so the first row is checked before any move. The loop stops at
    // the end of the rows or when a move fails.
    for (db::Status moved; moved.ok() && !pages.eof(); moved = pages.moveNext(), ++checked) {
        QTextDocument page;
        EXPECT_TRUE(PaginasAyuda::Leer(pages.value(1).toString(), page))
            << pages.value(0).toString().toStdString();
    }
    // Without this check a query that returned no rows would pass the test without reading a
    // single page.
    EXPECT_GT(checked, 0);
    // These keys must name a page file. A row marked 'T' would pass the loop above unseen, but
    // fails here.
    for (const char* key : {"ACC", "IMP", "MPR", "SEL", "AYU_TEM", "AYU_ACE", "CON_APL"}) {
        EXPECT_TRUE(
            column(QStringLiteral("SELECT FUNCAYU FROM ACCFUN WHERE FUN1COD = ?"), {QString::fromLatin1(key)})
                .toString()
                .endsWith(QLatin1String(".rtf")))
            << key;
    }
}

} // namespace
