/*
 * Checks the progress windows of exports and imports: how they pause the main window's timers and
 * how their bar and label follow the steps. The fixture registers three real timers through
 * mainWindowTimers(), where the windows find them, and the tests compare which timers run before,
 * during and after a window's life. The bar is followed by its left edge, which starts at minus
 * its own width. An export's bar ends at 0, while an import, whose total is not given, starts over
 * after a fixed number of records.
 */
#include <foundation/funcionalidades.h>
#include <foundation/twips.h>
#include <reports/estado_exportar.h>
#include <reports/estado_importar.h>

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace dovra;
using namespace dovra::reports;

namespace {

// Whether Timer1, Timer2 and Timer3 run.
using Activos = std::array<bool, 3>;

// The main window's three timers as a test sets them, registered for the progress windows to find.
class TemporizadoresPrincipal : public testing::Test {
protected:
    TemporizadoresPrincipal() {
        Timer1.setInterval(50);
        Timer2.setInterval(7000);
        Timer3.setInterval(5000);
        // Registered by address, so the destructor has to clear the registration before these
        // members are destroyed; a window opened later would otherwise reach dead timers.
        mainWindowTimers() = {&Timer1, &Timer2, &Timer3};
    }
    ~TemporizadoresPrincipal() override { mainWindowTimers() = {}; }

    Activos Estados() const { return {Timer1.isActive(), Timer2.isActive(), Timer3.isActive()}; }

    QTimer Timer1;
    QTimer Timer2;
    QTimer Timer3;
};

class PausaTest : public TemporizadoresPrincipal, public testing::WithParamInterface<Activos> {};

TEST_P(PausaTest, CadaVentanaApagaLosTresYDevuelveCadaUnoComoEstaba) {
    // The state to start from is also the state expected at the end; a timer that was stopped must
    // not be started by a closing window.
    const Activos antes = GetParam();
    const std::array<QTimer*, 3> temporizadores{&Timer1, &Timer2, &Timer3};
    for (std::size_t i = 0; i < temporizadores.size(); ++i) {
        if (antes[i]) {
            temporizadores[i]->start();
        }
    }
    {
        EstadoExportar exportar;
        exportar.show();
        EXPECT_EQ(Estados(), (Activos{false, false, false}));
        {
            // A second window opens while the timers are already paused. When it closes it must
            // not start them, because the export window around it is still open; only the end of
            // the outer block brings them back.
            EstadoImportar importar;
            EXPECT_EQ(Estados(), (Activos{false, false, false}));
        }
        EXPECT_EQ(Estados(), (Activos{false, false, false})) << "the export window is still open";
    }
    EXPECT_EQ(Estados(), antes);
    // Pausing must leave the interval alone: stopping and starting a timer keeps the 7000 set by
    // the fixture.
    EXPECT_EQ(Timer2.interval(), 7000);
}

// The mixed cases matter most: with Timer2 stopped and the others running, a window that simply
// started all three on closing would pass the first case and fail the third.
INSTANTIATE_TEST_SUITE_P(Estados, PausaTest,
                         testing::Values(Activos{true, true, true}, Activos{false, false, false},
                                         Activos{true, false, true}, Activos{false, true, false}));

// An exporter that fails half-way still unloads its window on the way out.
void ExportarConFallo(int filas, int filaQueFalla) {
    // Owned by a local pointer, so the exception thrown below destroys the window while the stack
    // unwinds, and its destructor is what restores the timers.
    const auto estado = std::make_unique<EstadoExportar>();
    estado->show();
    estado->Inicializa(filas);
    for (int fila = 1; fila <= filas; ++fila) {
        if (fila == filaQueFalla) {
            throw std::runtime_error("la hoja no se puede escribir");
        }
        estado->Incrementa();
    }
}

TEST_F(TemporizadoresPrincipal, UnaExportacionQueFallaAMitadDevuelveLosTemporizadores) {
    Timer1.start();
    Timer3.start();
    // Fails at row 4 of 10, after three steps, with the window shown and the timers paused.
    EXPECT_THROW(ExportarConFallo(10, 4), std::runtime_error);
    EXPECT_EQ(Estados(), (Activos{true, false, true}));
}

TEST_F(TemporizadoresPrincipal, SinVentanaPrincipalNoHayNadaQuePausar) {
    // Undoes the fixture's registration, so the window finds no timers at all; it must still open,
    // count and close.
    mainWindowTimers() = {};
    EstadoImportar importar;
    importar.Incrementa();
    EXPECT_EQ(importar.labPor->text(), QStringLiteral("1 registros"));
}

struct PasoExportacion {
    int izquierda;
    const char* texto;
};

struct Exportacion {
    int maximo;
    std::vector<PasoExportacion> pasos;
};

// GoogleTest finds this overload by argument type and uses it to describe the parameter in its
// output.
void PrintTo(const Exportacion& caso, std::ostream* salida) {
    *salida << "maximo " << caso.maximo;
}

class ExportacionTest : public testing::TestWithParam<Exportacion> {};

TEST_P(ExportacionTest, LaBarraYElPorcentajeSiguenALosPasos) {
    EstadoExportar estado;
    EXPECT_EQ(estado.windowTitle(), QStringLiteral("Exportando a Excel ..."));
    EXPECT_EQ(estado.labMensajes->text(), QStringLiteral("Exportando a Excel ..."));
    EXPECT_EQ(estado.labPor->text(), QStringLiteral("0 %"));
    EXPECT_TRUE(estado.labTitulo->text().isEmpty());
    estado.show();
    estado.Inicializa(GetParam().maximo);
    EXPECT_EQ(estado.IzquierdaBarra(), -EstadoProgreso::kAnchoBarra) << "the box starts empty";
    EXPECT_EQ(estado.labPor->text(), QStringLiteral("0 %")) << "the label keeps its text";
    for (const PasoExportacion& paso : GetParam().pasos) {
        estado.Incrementa();
        // Adds the window's own step count to a failure message, since the checks below run once
        // for each step.
        SCOPED_TRACE(estado.Contador());
        EXPECT_EQ(estado.IzquierdaBarra(), paso.izquierda);
        EXPECT_EQ(estado.labPor->text(), QString::fromUtf8(paso.texto));
    }
}

// The left edge is -6000 plus the share done, and the percentage drops its decimals. With maximum
// 3, one step gives -6000 + 2000 = -4000 and "33 %", two steps give -2000 and "66 %", not 67. A
// maximum of zero or less leaves nothing to divide by: the first step puts the bar at 0 and
// empties the label.
INSTANTIATE_TEST_SUITE_P(
    Maximos, ExportacionTest,
    testing::Values(Exportacion{0, {{0, ""}}}, Exportacion{-5, {{0, ""}, {0, ""}}},
                    Exportacion{4, {{-4500, "25 %"}, {-3000, "50 %"}, {-1500, "75 %"}, {0, "100 %"}}},
                    Exportacion{3, {{-4000, "33 %"}, {-2000, "66 %"}, {0, "100 %"}}},
                    Exportacion{100, {{-5940, "1 %"}}},
                    // Counts far beyond what 32 bits hold once multiplied by the bar's width.
                    Exportacion{2000000000, {{-6000, "0 %"}}}));

TEST(Exportacion, LaBarraSeVeDondeDiceSuPosicion) {
    EstadoExportar estado;
    estado.show();
    estado.Inicializa(4);
    // Checks the widget itself and not the computed position: twips() turns the bar's logical
    // units into the coordinates the widget uses.
    EXPECT_EQ(estado.imgBarra->x(), -twips(EstadoProgreso::kAnchoBarra));
    estado.Incrementa();
    EXPECT_EQ(estado.imgBarra->x(), -twips(4500));
    // One step is already done, so these three reach the maximum of 4 and the bar's left edge
    // meets that of its box.
    for (int paso = 0; paso < 3; ++paso) {
        estado.Incrementa();
    }
    EXPECT_EQ(estado.imgBarra->x(), 0);
    EXPECT_EQ(estado.imgBarra->width(), twips(EstadoProgreso::kAnchoBarra));
    EXPECT_GT(estado.imgBarra->width(), estado.picBarra->width()) << "the bar is wider than its box";
}

// Each record moves the bar 200 to the right: -5800 after the first, and -6000 + 60 × 200 = 6000
// after the sixtieth. The 61st puts it back at -6000 and the 62nd gives -5800 again, while the
// label goes on counting.
TEST(Importacion, CuentaLosRegistrosYLaBarraVuelveAEmpezarCada61) {
    EstadoImportar estado;
    EXPECT_EQ(estado.windowTitle(), QStringLiteral("Importando desde Excel ..."));
    EXPECT_EQ(estado.labMensajes->text(), QStringLiteral("Importando desde Excel ..."));
    EXPECT_EQ(estado.labPor->text(), QStringLiteral("0 registros"));
    EXPECT_EQ(estado.IzquierdaBarra(), -EstadoProgreso::kAnchoBarra);
    estado.show();
    estado.Incrementa();
    EXPECT_EQ(estado.labPor->text(), QStringLiteral("1 registros"));
    EXPECT_EQ(estado.IzquierdaBarra(), -5800);
    for (int registro = 2; registro <= 60; ++registro) {
        estado.Incrementa();
    }
    EXPECT_EQ(estado.IzquierdaBarra(), 6000);
    estado.Incrementa();
    EXPECT_EQ(estado.IzquierdaBarra(), -EstadoProgreso::kAnchoBarra);
    EXPECT_EQ(estado.labPor->text(), QStringLiteral("61 registros"));
    estado.Incrementa();
    EXPECT_EQ(estado.IzquierdaBarra(), -5800);
}

TEST(Progreso, ElUsuarioNoPuedeCerrarLaVentana) {
    EstadoImportar estado;
    estado.show();
    // reject() is what Qt calls when the user presses Escape in a dialog, so the window has to
    // ignore it as well as lack a close button.
    estado.reject();
    EXPECT_TRUE(estado.isVisible());
    EXPECT_FALSE(estado.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

} // namespace
