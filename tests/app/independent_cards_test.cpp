// A card opened from a list is a window of its own: the list's close, whichever way it comes, leaves the
// card on the screen with its unsaved change, which the card's own question keeps at the exit.
#include "program_run.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using dovra::apptest::FirstRun;
using dovra::apptest::kPatienceMs;
using dovra::apptest::shownWindows;

// A list that opens a modeless card, the card of one of its rows and one field changed in it.
struct ListWithCard {
    const char* name;
    bool secondModule;               // the list's functionality is in the main window's second module
    const char* functionality;       // opens the list
    const char* list;                // the list window
    std::vector<const char*> before; // what the list needs before it shows its rows
    int row;                         // the row whose card opens (the administrator's profile has none)
    const char* card;                // the card window its detail opens
    const char* field;               // the box changed in the card
    const char* saved;               // counts the rows that hold the change
};

// How the list is closed while its card holds the change.
struct Close {
    const char* name;
    const char* command; // followed by the list's name
};

void PrintTo(const ListWithCard& list, std::ostream* out) {
    *out << list.name;
}

void PrintTo(const Close& close, std::ostream* out) {
    *out << close.name;
}

const char* const kChange = "Cambio sin grabar";

const ListWithCard kLists[] = {
    {"customers",
     true,
     "FIC_CLI",
     "Clientes",
     {},
     0,
     "FichaCliente",
     "txtNombre",
     "SELECT COUNT(*) FROM KALCLI WHERE CLICNOM = 'Cambio sin grabar'"},
    {"suppliers",
     true,
     "FIC_PRO",
     "Proveedores",
     {},
     0,
     "FichaProveedor",
     "txtNombre",
     "SELECT COUNT(*) FROM KALPRO WHERE PROCNOM = 'Cambio sin grabar'"},
    {"incidenceClasses",
     true,
     "FIC_CIN",
     "ClasesIncidencias",
     {},
     0,
     "FichaClaseIncidencia",
     "txtDescripcion",
     "SELECT COUNT(*) FROM KALCIN WHERE CINCDES = 'Cambio sin grabar'"},
    {"users",
     false,
     "PER_USU",
     "Usuarios",
     {},
     0,
     "FichaEmpleado",
     "txtNombre",
     "SELECT COUNT(*) FROM ACCUSU WHERE USUCNOM = 'Cambio sin grabar'"},
    {"profiles",
     false,
     "PER_PER",
     "Perfiles",
     {},
     1,
     "FuncionalidadesSel",
     "txtPerfil",
     "SELECT COUNT(*) FROM ACCPER WHERE PERCDES = 'Cambio sin grabar'"},
    {"groups",
     true,
     "GRH_GRU",
     "Grupos",
     {},
     0,
     "UsuariosSelGrupo",
     "txtGrupo",
     "SELECT COUNT(*) FROM ACCGRU WHERE GRUCDES = 'Cambio sin grabar'"},
    {"employees",
     true,
     "GRH_EMP",
     "Empleados",
     {},
     0,
     "DetalleEmpleado",
     "txtNombre",
     "SELECT COUNT(*) FROM ACCUSU WHERE USUCNOM = 'Cambio sin grabar'"},
    {"jobPositions",
     true,
     "GRH_CAR",
     "CargosR",
     {},
     0,
     "DetalleCargo",
     "txtCargo",
     "SELECT COUNT(*) FROM ACCCAR WHERE CARCDES = 'Cambio sin grabar'"},
    {"courses",
     true,
     "GRH_PAF",
     "Cursos",
     {"click Cursos BotBuscar"},
     0,
     "DetalleCurso",
     "txtDescripcion",
     "SELECT COUNT(*) FROM ACCCUR WHERE CURCDES = 'Cambio sin grabar'"},
};

const Close kCloses[] = {
    {"byItsButton", "click %1 BotCancelar"},
    {"byItsCloseBox", "closebox %1"},
    {"fromOutside", "close %1"},
};

class CardOfAClosedList : public FirstRun,
                          public testing::WithParamInterface<std::tuple<ListWithCard, Close>> {};

TEST_P(CardOfAClosedList, StaysWithItsChangeAndKeepsItAtTheExit) {
    const auto& [row, close] = GetParam();
    const QString list = QString::fromLatin1(row.list);
    const QString card = QString::fromLatin1(row.card);
    ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("admin"), QStringLiteral("admin")));
    if (row.secondModule) {
        send(QStringLiteral("press Principal imgModulo(1)"));
    }
    send(QStringLiteral("trigger Principal ") + QString::fromLatin1(row.functionality));
    ASSERT_TRUE(waitFor(QStringLiteral("shown ") + list)) << seen();
    for (const char* command : row.before) {
        send(QString::fromLatin1(command));
    }
    send(QStringLiteral("row %1 lvwVistaInforme %2").arg(list).arg(row.row));
    send(QStringLiteral("click %1 botDetalle").arg(list));
    ASSERT_TRUE(waitFor(QStringLiteral("shown ") + card)) << seen();
    send(QStringLiteral("set %1 %2 %3")
             .arg(card, QString::fromLatin1(row.field), QString::fromLatin1(kChange)));

    const qsizetype from = seen_.size();
    send(QString::fromLatin1(close.command).arg(list));
    ASSERT_TRUE(waitFor(QStringLiteral("hidden ") + list)) << seen();
    ASSERT_TRUE(settled()) << seen();
    EXPECT_FALSE(seen_.mid(from).contains(QStringLiteral("hidden ") + card)) << seen();
    EXPECT_FALSE(seen_.mid(from).contains(QStringLiteral("shown Pregunta")))
        << "the list asks nothing: " << seen();
    EXPECT_TRUE(shownWindows(seen_).contains(card)) << seen();

    send(QStringLiteral("trigger Principal SAL_APL"));
    ASSERT_TRUE(waitFor(QStringLiteral("shown Pregunta"))) << "the card's question: " << seen();
    send(QStringLiteral("click Pregunta BotSi"));
    ASSERT_TRUE(process_.waitForFinished(kPatienceMs)) << seen();
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit) << seen();
    EXPECT_EQ(process_.exitCode(), 0) << seen();
    EXPECT_FALSE(sawLine(QStringLiteral("shown Error"))) << seen();
    EXPECT_EQ(dovra::apptest::firstValue(file(QStringLiteral("Calidad.dat")), QString::fromLatin1(row.saved))
                  .toInt(),
              1);
}

INSTANTIATE_TEST_SUITE_P(Lists, CardOfAClosedList,
                         testing::Combine(testing::ValuesIn(kLists), testing::ValuesIn(kCloses)),
                         [](const testing::TestParamInfo<std::tuple<ListWithCard, Close>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
