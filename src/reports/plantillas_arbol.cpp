// The manager's tree of modules, menu groups and export points, its tabs, its list and its buttons.
#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/register_list.h>
#include <reports/plantilla_vista.h>
#include <reports/plantillas.h>

#include <QAction>
#include <QCheckBox>
#include <QHash>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>

namespace dovra::reports {

namespace {

// The role in column 0 under which anadirNodo stores each node's key, and from which claveNodo
// reads it back.
constexpr int kRolClave = Qt::UserRole;

// The three fixed keys are three characters long because Rama cuts longer keys at positions 3 and
// 6. A key of another length here would shift the group code and the point number.
const QString kTodas = QStringLiteral("TOD");
const QString kPrincipal = QStringLiteral("PRI");
const QString kCalidad = QStringLiteral("CAL");

// What a node's key selects: the root, a module ("PRI" 0, "CAL" 1), a menu group (the module's key and
// the three-letter group code) or an export point (the group node's key and the point's number).
struct Rama {
    enum class Nivel { Todas, Modulo, Grupo, Punto };
    // A key that matches no case of the constructor, "TOD" among them, keeps this default and so
    // selects everything.
    Nivel nivel = Nivel::Todas;
    // Set only for a module key; a group or point key leaves it at -1. That is not the -1 of the
    // FUNNMOD column, which marks a group belonging to both modules.
    int modulo = -1;
    QString grupo;
    qint32 punto = 0;

    // Tells the levels apart by length alone, longest first. "PRIABC12" has 8 characters and gives
    // group "ABC" and point 12; "PRIABC" has 6 and gives the group only; "CAL" gives module 1. The
    // module prefix of the longer keys is dropped, so a shared group selects the same rows under
    // either module.
    explicit Rama(const QString& clave) {
        if (clave.size() > 6) {
            nivel = Nivel::Punto;
            grupo = clave.mid(3, 3);
            punto = clave.mid(6).toInt();
        } else if (clave.size() > 3) {
            nivel = Nivel::Grupo;
            grupo = clave.mid(3, 3);
        } else if (clave == kPrincipal || clave == kCalidad) {
            nivel = Nivel::Modulo;
            modulo = clave == kPrincipal ? 0 : 1;
        }
    }
};

// Takes the picture from the same template picture folder as the export point icons, which lie in
// its "puntos" subfolder.
QIcon imagenArbol(const QString& nombre) {
    return QIcon(picturePath(kTemplatePictures, nombre));
}

// The small menu picture of a functionality code; points whose code has none of its own share one.
QIcon imagenFuncionalidad(const QString& codigo) {
    const QString puntos = kTemplatePictures + QStringLiteral("/puntos");
    const QIcon propia = pictureIcon(puntos, codigo);
    return propia.isNull() ? QIcon(picturePath(puntos, QStringLiteral("punto"))) : propia;
}

// The new node belongs to its parent, so clearing the tree deletes it. The key has to be stored
// here because the queries, tabs and buttons all work from the key of the current node.
QTreeWidgetItem* anadirNodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto,
                            const QIcon& imagen) {
    auto* nodo = new QTreeWidgetItem(padre, {texto});
    nodo->setData(0, kRolClave, clave);
    nodo->setIcon(0, imagen);
    nodo->setExpanded(true);
    return nodo;
}

// A statement and its values, where the values stand in the same order as the question marks in
// the text.
struct Consulta {
    QString sql;
    QVariantList parametros;
};

// The switch rows of the selection.
Consulta interruptoresDe(const Rama& rama) {
    switch (rama.nivel) {
    case Rama::Nivel::Todas:
        return {QStringLiteral("SELECT FYFBHAB FROM PLAFYF"), {}};
    case Rama::Nivel::Modulo:
        // A row with FUNNMOD -1 counts for both modules, just as CargarArbol hangs its group under
        // both nodes.
        return {QStringLiteral("SELECT FYFBHAB FROM PLAFYF, ACCFUN WHERE FUN1COD = FUN3COD AND "
                               "(FUNNMOD = ? OR FUNNMOD = -1)"),
                {rama.modulo}};
    case Rama::Nivel::Grupo:
        return {QStringLiteral("SELECT FYFBHAB FROM PLAFYF WHERE FUN3COD = ?"), {rama.grupo}};
    case Rama::Nivel::Punto:
        // The group is matched as well as the point, since one point can be placed in several
        // groups and each placement has its own PLAFYF row.
        return {
            QStringLiteral("SELECT FYFBHAB FROM PLAFUP, PLAFYF WHERE FUP1COD = FUP3COD AND FUP1COD = ? AND "
                           "FUN3COD = ?"),
            {rama.punto, rama.grupo}};
    }
    return {};
}

// How many export points of the selection take Word templates.
Consulta puntosWordDe(const Rama& rama) {
    // Points of type 'A' count along with those of type 'W'. EstablecerPestanas only needs to know
    // whether the total is zero.
    const QString word = QStringLiteral("(FUPCTIP = 'W' OR FUPCTIP = 'A')");
    switch (rama.nivel) {
    case Rama::Nivel::Todas:
        return {QStringLiteral("SELECT COUNT(FUP1COD) FROM PLAFUP WHERE ") + word, {}};
    case Rama::Nivel::Modulo:
        // The joins give one row per placement, so a point in two groups counts twice; that does
        // no harm to a test against zero.
        return {
            QStringLiteral("SELECT COUNT(FUP1COD) FROM PLAFUP, PLAFYF, ACCFUN WHERE FUP1COD = FUP3COD AND "
                           "FUN1COD = FUN3COD AND (FUNNMOD = ? OR FUNNMOD = -1) AND ") +
                word,
            {rama.modulo}};
    case Rama::Nivel::Grupo:
        return {QStringLiteral("SELECT COUNT(FUP1COD) FROM PLAFUP, PLAFYF WHERE FUP1COD = FUP3COD AND "
                               "FUN3COD = ? AND ") +
                    word,
                {rama.grupo}};
    case Rama::Nivel::Punto:
        return {QStringLiteral("SELECT COUNT(FUP1COD) FROM PLAFUP WHERE FUP1COD = ? AND ") + word,
                {rama.punto}};
    }
    return {};
}

// The templates of the selection and kind, with one row per placement of their export point.
Consulta plantillasDe(const Rama& rama, const QString& tipo) {
    // Each level below appends its condition and its values together, so the kind stays the first
    // parameter and the rest follow in placeholder order.
    Consulta consulta{
        QStringLiteral("SELECT PLA1COD, PLACNOM, PLACTIP, PLABPRE FROM PLAPLA, PLAFUP, PLAFYF, "
                       "ACCFUN WHERE FUP2COD = FUP1COD AND FUP1COD = FUP3COD AND FUN1COD = FUN3COD "
                       "AND PLACTIP = ?"),
        {tipo}};
    switch (rama.nivel) {
    case Rama::Nivel::Todas:
        break;
    case Rama::Nivel::Modulo:
        consulta.sql += QStringLiteral(" AND (FUNNMOD = ? OR FUNNMOD = -1)");
        consulta.parametros << rama.modulo;
        break;
    case Rama::Nivel::Grupo:
        consulta.sql += QStringLiteral(" AND FUN3COD = ?");
        consulta.parametros << rama.grupo;
        break;
    case Rama::Nivel::Punto:
        consulta.sql += QStringLiteral(" AND FUN3COD = ? AND FUP2COD = ?");
        consulta.parametros << rama.grupo << rama.punto;
        break;
    }
    // Appended last because the level conditions still belong to the WHERE clause. The number
    // settles the order of templates with equal names.
    consulta.sql += QStringLiteral(" ORDER BY PLACNOM, PLA1COD");
    return consulta;
}

// Builds the picture name from the kind and the default mark: "W" with "T" gives "WP", "E" without
// it gives "E". Any kind other than "W" is drawn as "E".
QString imagenDePlantilla(const QString& tipo, const QString& predeterminada) {
    const QString clase = tipo == QLatin1String("W") ? QStringLiteral("W") : QStringLiteral("E");
    return predeterminada == QLatin1String("T") ? clase + u'P' : clase;
}

} // namespace

// With no current node the answer is the root's key, so callers can pass the result to Rama
// without a check.
QString Plantillas::claveNodo() const {
    const QTreeWidgetItem* nodo = tvwFunc->currentItem();
    return nodo ? nodo->data(0, kRolClave).toString() : kTodas;
}

// Reads the kind from the tab's data and not from its position, because the Excel tab moves from
// index 1 to index 0 when the Word tab is removed.
QString Plantillas::tipoPestana() const {
    return tbsTipo->tabData(tbsTipo->currentIndex()).toString();
}

// The tabs come first, since the list is queried by the kind of the tab that is current once they
// are rebuilt. The empty argument makes Word the preferred tab again for each node.
void Plantillas::PulsarNodo() {
    EstablecerPestanas({});
    CargarListaPlantillas();
}

// The kind is read from the pressed tab before EstablecerPestanas removes all tabs; after that the
// index may point to another tab or to none.
void Plantillas::PulsarPestana(int indice) {
    EstablecerPestanas(tbsTipo->tabData(indice).toString());
    CargarListaPlantillas();
    lvwVista->focusList();
}

void Plantillas::CargarArbol() {
    // Clearing the tree and setting the current item would emit selection signals while the tree
    // is half built. With them blocked, filling the tabs and the list for the root is left to the
    // caller.
    const QSignalBlocker bloqueo(tvwFunc);
    tvwFunc->clear();
    auto* raiz = new QTreeWidgetItem(tvwFunc, {QStringLiteral("Todas")});
    raiz->setData(0, kRolClave, kTodas);
    raiz->setIcon(0, imagenArbol(QStringLiteral("arbol_todas")));
    raiz->setExpanded(true);
    tvwFunc->setCurrentItem(raiz);

    db::Connection& cnn = conexion();
    // Holds only the modules that got a node; the rows below consult it to find where their group
    // can hang.
    QHash<QString, QTreeWidgetItem*> modulos;
    if (General::ModuloConFuncionalidades(cnn, 0)) {
        modulos.insert(kPrincipal, anadirNodo(raiz, kPrincipal, QStringLiteral("Principal"),
                                              imagenArbol(QStringLiteral("arbol_modulo"))));
    }
    if (General::ModuloConFuncionalidades(cnn, 1)) {
        modulos.insert(kCalidad, anadirNodo(raiz, kCalidad, QStringLiteral("Calidad"),
                                            imagenArbol(QStringLiteral("arbol_modulo"))));
    }

    db::Recordset filas;
    // The order fixes the tree's layout: groups appear by FUNNORD and then by code, and the points
    // within each group by number.
    const db::Status estado = filas.open(
        cnn, QStringLiteral(
                 "SELECT FUP1COD, FUPCDES, FUN3COD, FUNCDES, FUNNMOD, FUPCICO FROM PLAFUP, PLAFYF, "
                 "ACCFUN WHERE FUP1COD = FUP3COD AND FUN1COD = FUN3COD ORDER BY FUNNORD, FUN3COD, FUP1COD"));
    if (!estado.ok()) {
        Ficheros::MostrarError(this, true,
                               QStringLiteral("Error inesperado. Se ha producido un error en la construcción "
                                              "del árbol de funcionalidades."),
                               estado);
        return;
    }
    QHash<QString, QTreeWidgetItem*> grupos;
    for (db::Status moved; moved.ok() && !filas.eof(); moved = filas.moveNext()) {
        const int modulo = filas.value(QStringLiteral("FUNNMOD")).toInt();
        const QString grupo = filas.value(QStringLiteral("FUN3COD")).toString();
        // The module nodes this row goes under: none, one or both. With both nodes present, a row
        // with FUNNMOD -1, group "ABC" and point 12 yields the nodes "PRIABC12" and "CALABC12".
        QStringList destinos;
        if ((modulo == 0 || modulo == -1) && modulos.contains(kPrincipal)) {
            destinos << kPrincipal;
        }
        if ((modulo == 1 || modulo == -1) && modulos.contains(kCalidad)) {
            destinos << kCalidad;
        }
        // A group of both modules while neither module has a node of its own hangs from the root.
        const bool enLaRaiz = modulo == -1 && modulos.isEmpty();
        // The node hangs from the root but still needs a three-character prefix, or Rama would
        // read the group code from the wrong position.
        if (enLaRaiz) {
            destinos << kPrincipal;
        }
        for (const QString& destino : std::as_const(destinos)) {
            const QString claveGrupo = destino + grupo;
            // The lookup inserts a null pointer for a new key, and the reference lets the node be
            // stored straight into the hash. A group is thus created by its first row and reused
            // by the later ones.
            QTreeWidgetItem*& nodoGrupo = grupos[claveGrupo];
            if (!nodoGrupo) {
                // The module lookup cannot give null here: outside the root case, a destination is
                // added only after its key was found in modulos.
                nodoGrupo = anadirNodo(enLaRaiz ? raiz : modulos.value(destino), claveGrupo,
                                       filas.value(QStringLiteral("FUNCDES")).toString(),
                                       imagenArbol(QStringLiteral("arbol_grupo")));
            }
            anadirNodo(nodoGrupo, claveGrupo + filas.value(QStringLiteral("FUP1COD")).toString(),
                       filas.value(QStringLiteral("FUPCDES")).toString(),
                       imagenFuncionalidad(filas.value(QStringLiteral("FUPCICO")).toString()));
        }
    }
}

// Rebuilds the tab bar and the enabling check box for the current node. The argument is the kind
// of the tab to keep; anything but "E" prefers Word.
void Plantillas::EstablecerPestanas(const QString& pestanaPulsada) {
    // Lowered while the controls are changed by code, since setting the check state emits the same
    // signals as a click, and raised again once they show the selection's state.
    booAsentado = false;
    chkHabilitar->setCheckState(Qt::Unchecked);
    // Removing and adding tabs makes the bar change its current tab by itself; the flag marks
    // those changes as not coming from the user, and both ways out below have to clear it.
    reconstruyendoPestanas_ = true;
    while (tbsTipo->count() > 0) {
        tbsTipo->removeTab(0);
    }
    tbsTipo->setTabData(tbsTipo->addTab(QIcon(QStringLiteral(":/dovra/templates/pestana_W.png")),
                                        QStringLiteral("Plantillas Word")),
                        QStringLiteral("W"));
    tbsTipo->setTabData(tbsTipo->addTab(QIcon(QStringLiteral(":/dovra/templates/pestana_E.png")),
                                        QStringLiteral("Plantillas Excel")),
                        QStringLiteral("E"));
    tbsTipo->setCurrentIndex(pestanaPulsada == QLatin1String("E") ? 1 : 0);

    const Rama rama(claveNodo());
    db::Recordset puntosWord;
    const Consulta cuenta = puntosWordDe(rama);
    db::Status estado = puntosWord.open(conexion(), cuenta.sql, cuenta.parametros);
    db::Recordset interruptores;
    // The second query runs only if the first succeeded, so one status covers both and the message
    // shows the first failure.
    if (estado.ok()) {
        const Consulta filas = interruptoresDe(rama);
        estado = interruptores.open(conexion(), filas.sql, filas.parametros);
    }
    if (!estado.ok()) {
        reconstruyendoPestanas_ = false;
        Ficheros::MostrarError(
            this, true,
            QStringLiteral(
                "Error inesperado. Se ha producido un error al intentar establecer el número de pestañas."),
            estado);
        return;
    }
    // Without Word points only the Excel tab stays. If Word was the current tab, the bar moves on
    // to Excel, which tipoPestana then reports.
    if (puntosWord.value(0).toLongLong() == 0) {
        tbsTipo->removeTab(0);
    }
    reconstruyendoPestanas_ = false;

    int encendidos = 0;
    int apagados = 0;
    for (db::Status moved; moved.ok() && !interruptores.eof(); moved = interruptores.moveNext()) {
        ++(interruptores.value(0).toString() == QLatin1String("T") ? encendidos : apagados);
    }
    // Three "T" rows and no others give checked, none and two give unchecked, one and two give the
    // partial state. The test for switched-off rows comes first, so a selection without rows shows
    // as checked.
    chkHabilitar->setCheckState(apagados == 0     ? Qt::Checked
                                : encendidos == 0 ? Qt::Unchecked
                                                  : Qt::PartiallyChecked);
    booAsentado = true;
}

void Plantillas::CargarListaPlantillas() {
    booAsentado = false;
    // Emptied before the query, so that a failure does not leave the previous node's templates on
    // show.
    lvwVista->load({});
    db::Recordset plantillas;
    const Consulta consulta = plantillasDe(Rama(claveNodo()), tipoPestana());
    const db::Status estado = plantillas.open(conexion(), consulta.sql, consulta.parametros);
    if (!estado.ok()) {
        Ficheros::MostrarErrorRegistro(
            this, plantillas, true,
            QStringLiteral(
                "Error de base de datos. Se ha producido un error al intentar acceder a la tabla de "
                "plantillas. Compruebe que el formato de la tabla está correcto, o bien, que la conexión "
                "a la base de datos es posible."),
            estado);
        return;
    }
    QSet<qint64> listadas;
    std::vector<ListRow> filas;
    for (db::Status moved; moved.ok() && !plantillas.eof(); moved = plantillas.moveNext()) {
        const qint64 numero = plantillas.value(QStringLiteral("PLA1COD")).toLongLong();
        // A template whose point sits in three groups comes back as three rows under the root;
        // only the first is listed, which also keeps the order by name.
        if (listadas.contains(numero)) {
            continue; // another placement of its export point
        }
        listadas.insert(numero);
        filas.push_back(
            templateRow(numero, plantillas.value(QStringLiteral("PLACNOM")).toString(),
                        imagenDePlantilla(plantillas.value(QStringLiteral("PLACTIP")).toString(),
                                          plantillas.value(QStringLiteral("PLABPRE")).toString())));
    }
    lvwVista->load(std::move(filas));
    // Has to follow the load, because the buttons depend on the number of rows in the list.
    EstablecerEstadoBotones();
    lvwVista->arrange(RegisterList::Arrangement::Left);
    lvwVista->arrange(RegisterList::Arrangement::Top);
    booAsentado = true;
}

// Creating and setting the default need a point node, that is a key longer than 6 characters, and
// write permission: "PRIABC" is a group and disables them, "PRIABC12" does not.
void Plantillas::EstablecerEstadoBotones() {
    const bool punto = claveNodo().size() > 6 && booEscritura;
    for (QPushButton* boton : {botNuevo, botPredet}) {
        boton->setEnabled(punto);
    }
    mnuNuevo->setEnabled(punto);
    mnuPredet->setEnabled(punto);
    const bool vacia = lvwVista->count() == 0;
    // Runs after the point rule and overrides it: an empty list has no template to set as default,
    // while creating one stays possible.
    if (vacia) {
        for (QPushButton* boton : {botAbrir, BotBorrar, botPredet}) {
            boton->setEnabled(false);
        }
        for (QAction* elemento : {mnuModificar, mnuBorrar, mnuPredet, mnuNombre}) {
            elemento->setEnabled(false);
        }
    } else if (booEscritura) {
        botAbrir->setEnabled(true);
        BotBorrar->setEnabled(true);
        for (QAction* elemento : {mnuModificar, mnuBorrar, mnuNombre}) {
            elemento->setEnabled(true);
        }
    }
}

} // namespace dovra::reports
