/*
 * Checks the rules that turn ticks in a profile's grants into row changes, without a database.
 * Each case builds a Concesiones from its starting rows, runs one action on it and compares two
 * things: the changes returned, which are what has to be written, and the rows it then holds. Both
 * must agree, as a difference would leave the grants in memory and those stored apart. The small
 * functions at the top build the rows and changes that the table is written with, and two plain
 * tests follow for the parent of a code and for granting and revoking everything.
 */
#include <access/reglas_permisos.h>

#include <gtest/gtest.h>

#include <functional>

using namespace dovra;
using namespace dovra::ReglasPermisos;

namespace {

// The write flag is either this text or null; a null flag on a granted leaf means read-only. Nulo
// serves for an unset option as well.
const QVariant T = QStringLiteral("T");
const QVariant Nulo;

// Defaults to a write grant with option 0. It fixes only the values and not the level, so the
// table also uses it for groups that hold a flag, as in hoja("PER", T, Nulo).
Permiso hoja(const char* codigo, QVariant escritura = T, QVariant especial = 0) {
    return {QString::fromLatin1(codigo), std::move(escritura), std::move(especial)};
}
// A group row that exists only because something beneath it is granted: flag and option are both
// null, which is not the same as an option of 0.
Permiso antepasado(const char* codigo) {
    return {QString::fromLatin1(codigo), Nulo, Nulo};
}
Cambio anadir(Permiso permiso) {
    return {Cambio::Tipo::Anadir, std::move(permiso)};
}
// A removal carries the row as it was held, including the case of its code: ticking "PER_USU" when
// "per_usu" is held expects the removal of "per_usu".
Cambio borrar(Permiso permiso) {
    return {Cambio::Tipo::Borrar, std::move(permiso)};
}
// Carries the row as it is after the change: moving the option of PER_USU from 1 to 3 expects the
// row with 3.
Cambio modificar(Permiso permiso) {
    return {Cambio::Tipo::Modificar, std::move(permiso)};
}

// A catalogue of functionalities that are not fixed, groups and leaves, as the grant-everything rules
// receive it.
const QStringList kCatalogo = {QStringLiteral("PER"),     QStringLiteral("PER_USU"),
                               QStringLiteral("PER_PER"), QStringLiteral("GRH"),
                               QStringLiteral("GRH_GRU"), QStringLiteral("GRH_FOR_PLA")};

struct Caso {
    const char* nombre;
    // The starting rows need not be sorted; several cases give PER_USU before PER_PER.
    std::vector<Permiso> antes;
    // Takes the object by reference because the action alters it, and the rows it leaves are
    // checked afterwards.
    std::function<Cambios(Concesiones&)> accion;
    Cambios cambios;
    std::vector<Permiso> despues; // in code order
};

// Makes a failure show the case's sentence; a structure that holds a function has no readable form
// of its own.
void PrintTo(const Caso& caso, std::ostream* out) {
    *out << caso.nombre;
}

class ReglasDePermisos : public testing::TestWithParam<Caso> {};

TEST_P(ReglasDePermisos, EscribenLasFilasYQuedanComoDebe) {
    Concesiones concesiones(GetParam().antes);
    // The action runs inside this comparison, so it has to come before the one on filas(), which
    // looks at what the action left.
    EXPECT_EQ(GetParam().accion(concesiones), GetParam().cambios);
    EXPECT_EQ(concesiones.filas(), GetParam().despues);
}

// Builds the action for one tick. Marcar works as a switch: from no rows, ticking PER_USU adds it
// and PER, and from those two rows the same call removes both. The captures are by value because
// the function is run long after this one has returned.
auto marcar(const char* codigo, Modo modo = Modo::Escritura, qint32 especial = 0) {
    return [=](Concesiones& c) { return c.Marcar(QString::fromLatin1(codigo), modo, especial); };
}

// In the case that grants everything, PER gets the flag but keeps its null option, PER_USU goes
// from null and 2 to T and 2, and the four missing codes are added with option 1 in catalogue
// order. FIJ is not in the catalogue and stays as it is. No GRH_FOR row appears for GRH_FOR_PLA,
// because this action follows the catalogue alone, whereas a single tick also adds the missing
// ancestors.
INSTANTIATE_TEST_SUITE_P(
    Casos, ReglasDePermisos,
    testing::Values(
        Caso{"a leaf of level 2 granted adds itself and its group",
             {},
             marcar("PER_USU"),
             {anadir(hoja("PER_USU")), anadir(antepasado("PER"))},
             {antepasado("PER"), hoja("PER_USU")}},
        Caso{"a level-3 leaf whose parent is granted adds only itself and its grandparent",
             {hoja("GRH_FOR")},
             marcar("GRH_FOR_PLA", Modo::Escritura, 2),
             {anadir(hoja("GRH_FOR_PLA", T, 2)), anadir(antepasado("GRH"))},
             {antepasado("GRH"), hoja("GRH_FOR"), hoja("GRH_FOR_PLA", T, 2)}},
        Caso{"a read-only grant leaves the write flag unset",
             {},
             marcar("PER_USU", Modo::Lectura, 3),
             {anadir(hoja("PER_USU", Nulo, 3)), anadir(antepasado("PER"))},
             {antepasado("PER"), hoja("PER_USU", Nulo, 3)}},
        Caso{"revoking one of two leaves keeps the group",
             {antepasado("PER"), hoja("PER_USU"), hoja("PER_PER")},
             marcar("PER_USU"),
             {borrar(hoja("PER_USU"))},
             {antepasado("PER"), hoja("PER_PER")}},
        Caso{"revoking the last leaf under a group removes the group",
             {antepasado("PER"), hoja("PER_USU")},
             marcar("PER_USU"),
             {borrar(hoja("PER_USU")), borrar(antepasado("PER"))},
             {}},
        Caso{"revoking the last level-3 leaf removes parent and grandparent",
             {antepasado("GRH"), antepasado("GRH_FOR"), hoja("GRH_FOR_PLA")},
             marcar("GRH_FOR_PLA"),
             {borrar(hoja("GRH_FOR_PLA")), borrar(antepasado("GRH_FOR")), borrar(antepasado("GRH"))},
             {}},
        Caso{"a grandparent with another granted branch stays",
             {antepasado("GRH"), antepasado("GRH_FOR"), hoja("GRH_FOR_PLA"), hoja("GRH_GRU")},
             marcar("GRH_FOR_PLA"),
             {borrar(hoja("GRH_FOR_PLA")), borrar(antepasado("GRH_FOR"))},
             {antepasado("GRH"), hoja("GRH_GRU")}},
        Caso{"the row decides: a granted leaf is revoked whatever the mode",
             {hoja("ABC", Nulo, 1)},
             marcar("ABC", Modo::Lectura),
             {borrar(hoja("ABC", Nulo, 1))},
             {}},
        Caso{"a code of 3 characters has no parent",
             {},
             marcar("ABC", Modo::Escritura, 1),
             {anadir(hoja("ABC", T, 1))},
             {hoja("ABC", T, 1)}},
        Caso{"codes compare without regard to case",
             {antepasado("per"), hoja("per_usu")},
             marcar("PER_USU"),
             {borrar(hoja("per_usu")), borrar(antepasado("per"))},
             {}},
        Caso{"the special privilege of a granted leaf changes",
             {antepasado("PER"), hoja("PER_USU", T, 1)},
             [](Concesiones& c) { return c.CambiarEspecial(QStringLiteral("PER_USU"), 3); },
             {modificar(hoja("PER_USU", T, 3))},
             {antepasado("PER"), hoja("PER_USU", T, 3)}},
        Caso{"the special privilege of a functionality not granted writes nothing",
             {},
             [](Concesiones& c) { return c.CambiarEspecial(QStringLiteral("PER_USU"), 3); },
             {},
             {}},
        Caso{"granting everything adds the missing rows with privilege 1 and sets the flag of the others",
             {antepasado("PER"), hoja("PER_USU", Nulo, 2), hoja("FIJ", T, 0)},
             [](Concesiones& c) { return c.ConcederTodo(kCatalogo, Modo::Escritura); },
             {modificar(hoja("PER", T, Nulo)), modificar(hoja("PER_USU", T, 2)),
              anadir(hoja("PER_PER", T, 1)), anadir(hoja("GRH", T, 1)), anadir(hoja("GRH_GRU", T, 1)),
              anadir(hoja("GRH_FOR_PLA", T, 1))},
             {hoja("FIJ", T, 0), hoja("GRH", T, 1), hoja("GRH_FOR_PLA", T, 1), hoja("GRH_GRU", T, 1),
              hoja("PER", T, Nulo), hoja("PER_PER", T, 1), hoja("PER_USU", T, 2)}},
        Caso{"granting everything read-only turns write grants into read-only ones",
             {hoja("PER", T, 1), hoja("PER_USU", T, 2), hoja("PER_PER", T, 1), hoja("GRH", T, 1),
              hoja("GRH_GRU", T, 1), hoja("GRH_FOR_PLA", T, 1), hoja("FIJ", T, 0)},
             [](Concesiones& c) { return c.ConcederTodo(kCatalogo, Modo::Lectura); },
             {modificar(hoja("PER", Nulo, 1)), modificar(hoja("PER_USU", Nulo, 2)),
              modificar(hoja("PER_PER", Nulo, 1)), modificar(hoja("GRH", Nulo, 1)),
              modificar(hoja("GRH_GRU", Nulo, 1)), modificar(hoja("GRH_FOR_PLA", Nulo, 1))},
             {hoja("FIJ", T, 0), hoja("GRH", Nulo, 1), hoja("GRH_FOR_PLA", Nulo, 1), hoja("GRH_GRU", Nulo, 1),
              hoja("PER", Nulo, 1), hoja("PER_PER", Nulo, 1), hoja("PER_USU", Nulo, 2)}},
        Caso{"revoking everything keeps fixed rows and codes out of the catalogue",
             {antepasado("PER"), hoja("PER_USU"), hoja("FIJ"), hoja("XYZ_OLD")},
             [](Concesiones& c) { return c.RevocarTodo(kCatalogo); },
             {borrar(antepasado("PER")), borrar(hoja("PER_USU"))},
             {hoja("FIJ"), hoja("XYZ_OLD")}}));

TEST(ReglasPermisos, ElPadreEsElCodigoSinSuUltimoNivel) {
    EXPECT_EQ(Padre(QStringLiteral("GRH_FOR_PLA")), QStringLiteral("GRH_FOR"));
    EXPECT_EQ(Padre(QStringLiteral("PER_USU")), QStringLiteral("PER"));
    // A code with a single level has an empty parent, which is where the climb through the
    // ancestors ends.
    EXPECT_EQ(Padre(QStringLiteral("PER")), QString());
}

TEST(ReglasPermisos, ConcederYRevocarTodoEnAmbosModosDejaElPerfilComoEstaba) {
    // The profile starts with no grant from the catalogue, which is why revoking everything can
    // bring it back to this state: RevocarTodo removes by code and does not know which rows were
    // there before.
    Concesiones concesiones({hoja("FIJ")});
    static_cast<void>(concesiones.ConcederTodo(kCatalogo, Modo::Escritura));
    // The second pass finds every catalogue row already present, so it has to clear the flags that
    // the first one set.
    static_cast<void>(concesiones.ConcederTodo(kCatalogo, Modo::Lectura));
    for (const QString& codigo : kCatalogo) {
        // The pointer is null when the code is not granted and is dereferenced on the next line,
        // so this check must end the test.
        ASSERT_NE(concesiones.BuscarPermiso(codigo), nullptr);
        EXPECT_FALSE(EsEscritura(*concesiones.BuscarPermiso(codigo))) << codigo.toStdString();
    }
    static_cast<void>(concesiones.RevocarTodo(kCatalogo));
    EXPECT_EQ(concesiones.filas(), std::vector<Permiso>{hoja("FIJ")});
}

} // namespace
