#include "excel_templates.h"

#include <agenda_views/funcionalidades_catalogos_agenda.h>
#include <foundation/register_list.h>
#include <personnel/detalle_cargo.h>
#include <reports/plantillas_registro.h>
#include <suppliers/funcionalidades_suppliers.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/registry_windows_fixture.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

using namespace dovra;

namespace {

// A window whose list takes names edited in place and hands each to the window, which writes it or marks
// itself changed.
struct ListaConNombres {
    const char* ventana;
    // The functionality that opens it; none for the job position sheet, opened on position 4.
    const char* codigo;
    // What brings rows to the list once open, where opening it shows none.
    void (*mostrarFilas)(QWidget& ventana) = nullptr;
};

// The templates of export point 9, one stored by the test.
void plantillasDelPunto9(QWidget& ventana) {
    auto* arbol = test::control<QTreeWidget>(&ventana, QStringLiteral("tvwFunc"));
    const QModelIndexList punto =
        arbol->model()->match(arbol->model()->index(0, 0), Qt::UserRole, QStringLiteral("CALFIC9"), 1,
                              Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(punto.size(), 1);
    arbol->setCurrentIndex(punto.first());
}

const ListaConNombres kListas[] = {
    {"TiposEvaluacion", "FIC_TIE"}, {"Plantillas", "FIC_PLA", plantillasDelPunto9},
    {"Categorias", "AGE_CAT"},      {"TiposEstado", "AGE_EST"},
    {"DetalleCargo", nullptr},
};

enum class Final { Cerrada, Borrada };

class RenamingTest : public test::RegistryWindowsTest {
protected:
    void SetUp() override {
        static const bool registrado = [] {
            suppliers::registrarSuppliers();
            reports::registrarPlantillas();
            Agenda::registrarCatalogosAgenda();
            return true;
        }();
        (void)registrado;
        RegistryWindowsTest::SetUp();
        test::storeTemplate(session.cnnConexion,
                            {501, 9, QStringLiteral("Resumen"), QStringLiteral("Resumen")},
                            QStringLiteral("E"), QByteArrayLiteral("x"));
    }

    QWidget* abrir(const ListaConNombres& caso) {
        QWidget* ventana = abrirVentana(caso);
        if (ventana != nullptr && caso.mostrarFilas != nullptr) {
            caso.mostrarFilas(*ventana);
        }
        return ventana;
    }

    QWidget* abrirVentana(const ListaConNombres& caso) {
        if (caso.codigo == nullptr) {
            QWidget* hoja = DetalleCargo::Abrir(session, 4, QString());
            if (hoja != nullptr) {
                hoja->show();
                // It reads its position once its show has been handled.
                QCoreApplication::processEvents();
            }
            return hoja;
        }
        lanzar(caso.codigo);
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->isVisible() && ventana->objectName() == QLatin1String(caso.ventana)) {
                return ventana;
            }
        }
        return nullptr;
    }

    // Starts an edit of the first row's name, types into it, and ends the window so; then the row, read
    // again by a new window, still has its old name.
    void nombreAMedias(const ListaConNombres& caso, Final final) {
        QPointer<QWidget> ventana = abrir(caso);
        ASSERT_NE(ventana, nullptr);
        auto* lista = test::control<RegisterList>(ventana, QStringLiteral("lvwVista"));
        ASSERT_NE(lista, nullptr);
        ASSERT_GT(lista->count(), 0) << "the sample company's rows";
        lista->select(0);
        const QString codigo = lista->code(0);
        const std::string nombre = lista->text(0, 0).toStdString();
        lista->focusList();
        lista->renameCurrent();
        auto* editor = lista->activeView()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("Nombre a medio escribir"));
        // As the user leaves it: the window in front and the edit holding the keyboard.
        ventana->activateWindow();
        QCoreApplication::processEvents();
        editor->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), editor);

        if (final == Final::Cerrada) {
            ASSERT_TRUE(ventana->close());
            QCoreApplication::processEvents();
            test::flushDeferredDeletes();
            EXPECT_TRUE(ventana.isNull());
        } else {
            delete ventana.data();
        }

        ventana = abrir(caso);
        ASSERT_NE(ventana, nullptr);
        lista = test::control<RegisterList>(ventana, QStringLiteral("lvwVista"));
        ASSERT_NE(lista, nullptr);
        const int fila = lista->position(codigo);
        ASSERT_GE(fila, 0);
        EXPECT_EQ(lista->text(fila, 0).toStdString(), nombre);
        delete ventana.data();
    }
};

// A name still being edited when its window is closed or deleted is given to nobody: the window, closed
// or half destroyed, is never asked to take it, and the row keeps its old name.
TEST_F(RenamingTest, ANameStillBeingEditedDiesWithItsWindow) {
    for (const ListaConNombres& caso : kListas) {
        for (const Final final : {Final::Cerrada, Final::Borrada}) {
            SCOPED_TRACE(std::string(caso.ventana) + (final == Final::Cerrada ? " closed" : " deleted"));
            nombreAMedias(caso, final);
        }
    }
}

} // namespace
