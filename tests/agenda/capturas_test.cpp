/*
 * Opens the agenda's windows one after another on sample data and saves a picture of each as a
 * PNG. It checks that a picture could be taken and written, not what it looks like. The notes and
 * alert windows take their content from the open editor, which is therefore closed last.
 */
#include "agenda_fixture.h"

#include <agenda/aviso_anotacion.h>
#include <agenda/calendario.h>
#include <agenda/notas.h>
#include <agenda/periodicidad_anotacion.h>

#include <QDir>

namespace dovra::test {
namespace {

// The agenda's windows as a user sees them on the sample company, drawn into build/capturas.
TEST_F(AgendaTest, DrawsTheWindows) {
    const QString carpeta = QStringLiteral(DOVRA_CAPTURES_DIR);
    QDir().mkpath(carpeta);
    const auto dibujar = [&carpeta](QWidget& ventana, const QString& nombre) {
        ventana.show();
        const QPixmap imagen = ventana.grab();
        EXPECT_FALSE(imagen.isNull());
        // A picture of the same name from an earlier run is overwritten.
        EXPECT_TRUE(imagen.save(QDir(carpeta).filePath(nombre + QStringLiteral(".png"))));
    };
    Agenda::DetalleAnotacion* editor = abrir(1);
    dibujar(*editor, QStringLiteral("DetalleAnotacion"));
    Agenda::Notas notas(editor->Datos().notas, true, nullptr);
    dibujar(notas, QStringLiteral("Notas"));
    Agenda::AvisoAnotacion aviso(QDate(2026, 12, 15), QStringLiteral("10:00"), editor->Datos().aviso, true,
                                 nullptr);
    dibujar(aviso, QStringLiteral("AvisoAnotacion"));
    // The rule is filled in by hand so that the window is drawn with a recurrence set.
    Agenda::ReglaRepeticion regla;
    regla.intFrecuencia = 3;
    regla.intOpcion = 1;
    regla.intRepetir = 1;
    regla.intDiaOrdinal = 4;
    regla.lonDiaSemana = 5;
    Agenda::PeriodicidadAnotacion periodicidad(regla, QDate(2026, 12, 15), true, nullptr);
    dibujar(periodicidad, QStringLiteral("PeriodicidadAnotacion"));
    Agenda::Calendario* calendario = Agenda::Calendario::Mostrar(session);
    calendario->ElegirDia(QDate(2026, 12, 15));
    dibujar(*calendario, QStringLiteral("Calendario"));
    calendario->close();
    cerrar(editor);
}

} // namespace
} // namespace dovra::test
