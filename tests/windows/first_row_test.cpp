#include <customers/clientes_sel.h>
#include <customers/funcionalidades_customers.h>
#include <evaluation/funcionalidades_evaluation.h>
#include <foundation/picker_base.h>
#include <foundation/register_list.h>
#include <nonconformities/funcionalidades_nonconformities.h>
#include <suppliers/funcionalidades_suppliers.h>
#include <suppliers/proveedores_sel.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/registry_windows_fixture.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace dovra;

namespace {

// A list window a functionality opens, whose fill leaves one row selected.
struct ListaConPrimera {
    const char* codigo;
    const char* ventana;
    // Which row a search leaves selected in a list a header click has sorted: none where the window has no
    // search.
    enum class TrasBuscar { Ninguna, LaPrimeraAnadida, LaPrimeraMostrada } buscar;
    // The window Space on the list opens for the selected row; none where Space opens nothing.
    const char* espacio;
};

const ListaConPrimera kListas[] = {
    {"FIC_CLI", "Clientes", ListaConPrimera::TrasBuscar::Ninguna, "FichaCliente"},
    {"FIC_PRO", "Proveedores", ListaConPrimera::TrasBuscar::Ninguna, "FichaProveedor"},
    {"RCA_RPA", "ProveedoresAceptados", ListaConPrimera::TrasBuscar::LaPrimeraMostrada, nullptr},
    {"RCA_VAL", "ValorarIncidencias", ListaConPrimera::TrasBuscar::LaPrimeraAnadida, "ValorarIncidencia"},
    {"RCA_NAC", "NoConformidades", ListaConPrimera::TrasBuscar::LaPrimeraAnadida, "AccionCorrectiva"},
};

QWidget* ventanaAbierta(const char* nombre) {
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (ventana->isVisible() && ventana->objectName() == QLatin1String(nombre)) {
            return ventana;
        }
    }
    return nullptr;
}

class FirstRowTest : public test::RegistryWindowsTest {
protected:
    void SetUp() override {
        static const bool registrado = [] {
            customers::registrarCustomers();
            suppliers::registrarSuppliers();
            evaluation::registrarEvaluation();
            nonconformities::registrarNoConformidades();
            return true;
        }();
        (void)registrado;
        RegistryWindowsTest::SetUp();
    }

    static void cerrarTodo() {
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->isVisible()) {
                ventana->close();
            }
        }
        test::flushDeferredDeletes();
    }

    // Exactly the row of this code is selected, and the commands on one row act on it.
    static void soloSeleccionada(const RegisterList& lista, const QString& codigo) {
        EXPECT_EQ(lista.selectedCodes(), QStringList{codigo});
        ASSERT_GE(lista.current(), 0);
        EXPECT_EQ(lista.code(lista.current()), codigo);
    }
};

// Each list opens with its first row the only selected one, so that its commands on a row and Space act at
// once. A search fills the list again and selects its first row: the one it added first where the window
// keeps to the order rows are added in, else the one shown first, also after a header click has sorted.
TEST_F(FirstRowTest, EachListSelectsItsFirstRowAfterAFill) {
    for (const ListaConPrimera& caso : kListas) {
        SCOPED_TRACE(caso.ventana);
        lanzar(caso.codigo);
        QWidget* ventana = ventanaAbierta(caso.ventana);
        ASSERT_NE(ventana, nullptr);
        auto* lista = test::control<RegisterList>(ventana, QStringLiteral("lvwVista"));
        ASSERT_NE(lista, nullptr);
        ASSERT_GT(lista->count(), 1) << "the sample company's rows";
        const QString primera = lista->code(0);
        soloSeleccionada(*lista, primera);

        if (caso.buscar != ListaConPrimera::TrasBuscar::Ninguna) {
            lista->sortByColumn(0);
            if (lista->code(0) == primera) {
                lista->sortByColumn(0); // the other way round
            }
            ASSERT_NE(lista->code(0), primera);
            lista->select(1);
            test::control<QPushButton>(ventana, QStringLiteral("BotBuscar"))->click();
            soloSeleccionada(*lista, caso.buscar == ListaConPrimera::TrasBuscar::LaPrimeraAnadida
                                         ? primera
                                         : lista->code(0));
        }
        if (caso.espacio != nullptr) {
            QTest::keyClick(lista->activeView(), Qt::Key_Space);
            EXPECT_NE(ventanaAbierta(caso.espacio), nullptr);
        }
        cerrarTodo();
    }
}

// The pickers of customers and suppliers open with their first row selected: Enter accepts it at once.
TEST_F(FirstRowTest, PickersSelectTheirFirstRow) {
    const std::unique_ptr<PickerBase> pickers[] = {std::make_unique<ClientesSel>(session, nullptr, true),
                                                   std::make_unique<ProveedoresSel>(session, nullptr)};
    for (const std::unique_ptr<PickerBase>& picker : pickers) {
        SCOPED_TRACE(picker->objectName().toStdString());
        ASSERT_GT(picker->lista().count(), 0);
        soloSeleccionada(picker->lista(), picker->lista().code(0));
    }
}

} // namespace
