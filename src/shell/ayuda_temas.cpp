/*
 * Fills the help window's tree of topics from the ACCFUN table, shows the page of a topic, and
 * lists the topics whose pages hold the words searched for. Tree and result items alike carry the
 * topic code in their user data, and that code is the key by which CargarTema looks up a page
 * name. Page loading goes through CargarPagina, which swaps the document only after a successful
 * read, with Error.rtf as the fallback.
 */
#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/pointer.h>
#include <foundation/sonidos.h>
#include <shell/ayuda.h>
#include <shell/paginas_ayuda.h>

#include <QHash>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

namespace dovra {
namespace {

QIcon icono(const QString& key) {
    return QIcon(QStringLiteral(":/dovra/help/visor/%1.png").arg(key));
}

// The item is returned without an owner: the caller has to put it in a tree or under another item.
QTreeWidgetItem* nuevoTema(const QString& key, const QString& text, const QString& imagen) {
    auto* item = new QTreeWidgetItem({text});
    item->setData(0, Qt::UserRole, key);
    item->setIcon(0, icono(imagen));
    return item;
}

// The root of the contents tree that gathers the level-1 topics of a module.
QString raizDeModulo(int modulo) {
    switch (modulo) {
    case 0:
    case -3:
        return QStringLiteral("PRI");
    case 1:
        return QStringLiteral("CAL");
    case -1:
        return QStringLiteral("COM");
    default:
        // The empty key matches no entry of raices, so CargarArbolTemas gets a null parent and
        // skips the topic.
        return {};
    }
}

} // namespace

// Every level comes before the next, so a topic's parent is in the tree before the topic. A topic whose
// parent is not there (a level-1 row of no module, or a row below a code that has no help) is left out.
void Ayuda::CargarArbolTemas() {
    db::Recordset temas;
    if (!temas
             .open(cnnConexion_,
                   QStringLiteral(
                       "SELECT FUN1COD, FUNCDES, FUNNNIV, FUNNMOD, FUNBHOJ FROM ACCFUN WHERE FUNCAYU <> '' "
                       "AND FUNCAYU IS NOT NULL ORDER BY FUNNNIV, FUNNORD, FUNNMOD, FUN1COD"))
             .ok()) {
        // Leaving before clear() keeps the tree already shown when the query fails.
        return;
    }
    tvwVista->clear();
    QHash<QString, QTreeWidgetItem*> raices;
    const struct {
        const char* key;
        const char* text;
        std::initializer_list<int> modulos;
    } modulos[] = {{"PRI", "Principal", {0, -3}}, {"CAL", "Calidad", {1}}, {"COM", "Comunes", {-1}}};
    for (const auto& modulo : modulos) {
        bool conFuncionalidades = false;
        for (int numero : modulo.modulos) {
            conFuncionalidades =
                conFuncionalidades || General::ModuloConFuncionalidades(cnnConexion_, numero);
        }
        // A root appears if at least one of its modules has functionalities: "PRI" needs module 0
        // or -3. Topics of a module without a root are skipped further down.
        if (conFuncionalidades) {
            QTreeWidgetItem* raiz = nuevoTema(QString::fromLatin1(modulo.key),
                                              QString::fromLatin1(modulo.text), QStringLiteral("MOD"));
            tvwVista->addTopLevelItem(raiz);
            raiz->setExpanded(true);
            raices.insert(QString::fromLatin1(modulo.key), raiz);
        }
    }

    QHash<QString, QTreeWidgetItem*> nodos;
    // The default status lets the first row through before any move; a failed moveNext ends the
    // loop and the topics placed so far stay.
    for (db::Status moved; moved.ok() && !temas.eof(); moved = temas.moveNext()) {
        const QString code = temas.value(0).toString();
        const int nivel = temas.value(2).toInt();
        QTreeWidgetItem* padre = nullptr;
        if (nivel == 1) {
            padre = raices.value(raizDeModulo(temas.value(3).toInt()));
        } else if (nivel == 2 || nivel == 3) {
            // The parent's code is a prefix of the topic's own: a level-3 "ABC0102XY" hangs from
            // "ABC0102", and that level-2 topic from "ABC". Keys are upper-cased on both sides so
            // that case does not matter.
            padre = nodos.value(code.left(nivel == 2 ? 3 : 7).toUpper());
        }
        if (!padre) {
            continue;
        }
        const bool hoja = nivel == 3 || temas.value(4).toString() == QLatin1String("T");
        QTreeWidgetItem* nodo =
            nuevoTema(code, temas.value(1).toString(), hoja ? QStringLiteral("FUN") : QStringLiteral("PRI"));
        padre->addChild(nodo);
        nodos.insert(code.toUpper(), nodo);
    }
}

// A failed query or an unreadable page shows the error page, while a topic without a page changes
// nothing. Topics whose FUNCAYU is 'T' do appear in the tree, but this query filters them out.
void Ayuda::CargarTema(const QString& strFunc) {
    db::Recordset tema;
    const db::Status status = tema.open(
        cnnConexion_,
        QStringLiteral("SELECT FUNCAYU FROM ACCFUN WHERE FUNCAYU <> '' AND FUNCAYU <> 'T' AND FUNCAYU IS NOT "
                       "NULL AND FUN1COD = ?"),
        {strFunc});
    if (!status.ok()) {
        CargarPaginaError();
        return;
    }
    if (tema.eof() || tema.value(0).toString().isEmpty()) {
        return;
    }
    if (!CargarPagina(tema.value(0).toString())) {
        CargarPaginaError();
        return;
    }
    Sonidos::SonidoClic();
}

// A page that cannot be read leaves the page shown as it was.
bool Ayuda::CargarPagina(const QString& nombre) {
    // The browser is the parent so that the next setDocument deletes this document; Qt does that
    // only for a document the editor owns.
    auto* pagina = new QTextDocument(rtbAyuda);
    if (!PaginasAyuda::Leer(nombre, *pagina)) {
        delete pagina;
        return false;
    }
    rtbAyuda->setDocument(pagina);
    return true;
}

void Ayuda::CargarPaginaError() {
    if (CargarPagina(QStringLiteral("Error.rtf"))) {
        Sonidos::SonidoClic();
    }
}

// Every page is read afresh for each search; a page named by several topics is read once per search.
void Ayuda::BuscarTemas() {
    Sonidos::SonidoClic();
    setBusyPointer();
    // Cleared before the words are checked, so a search without usable words leaves an empty list.
    lvwVista->clear();
    const QStringList palabras = PaginasAyuda::PalabrasBusqueda(txtBusqueda->text());
    if (palabras.isEmpty()) {
        setDefaultPointer();
        return;
    }
    db::Recordset temas;
    // The status of open() also starts the loop, so a failed open and a failed move both end in
    // the one error message below.
    db::Status moved = temas.open(
        cnnConexion_,
        QStringLiteral("SELECT FUN1COD, FUNCDES, FUNCAYU FROM ACCFUN WHERE FUNCAYU <> '' AND "
                       "FUNCAYU <> 'T' AND FUNCAYU IS NOT NULL ORDER BY FUNNNIV, FUNNORD, FUN1COD"));
    QHash<QString, bool> leidas;
    for (; moved.ok() && !temas.eof(); moved = temas.moveNext()) {
        const QString nombre = temas.value(2).toString();
        auto leida = leidas.constFind(nombre);
        if (leida == leidas.cend()) {
            // Both answers are remembered, so a page without the words is not read again either.
            leida = leidas.insert(nombre, PaginasAyuda::PaginaContienePalabras(nombre, palabras));
        }
        if (leida.value()) {
            lvwVista->addTopLevelItem(
                nuevoTema(temas.value(0).toString(), temas.value(1).toString(), QStringLiteral("FUN")));
        }
    }
    setDefaultPointer();
    // An empty result would read as no page holding the words.
    if (!moved.ok()) {
        Ficheros::MostrarError(this, true, DatabaseTexts::tableAccessFailure(), moved);
    }
}

} // namespace dovra
