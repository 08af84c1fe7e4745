/*
 * Draws the day, week and month views to PNG files, checking that each one opens and its picture
 * is saved, not what it shows.
 */
#include <agenda_views/agenda_diaria.h>
#include <agenda_views/agenda_mensual.h>
#include <agenda_views/agenda_semanal.h>

#include <support/deferred_deletes.h>
#include <support/session_fixture.h>
#include <support/spanish_locale.h>

#include <QDir>

namespace dovra::test {
namespace {

class ViewCaptures : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        session.pool.IniciarPoolConexiones(database.options());
    }

private:
    // As a member it is built before SetUp and lasts until the fixture is destroyed.
    SpanishLocale espanol_;
};

// The three views on the sample company's December 2026, as a user sees them, drawn into build/capturas.
TEST_F(ViewCaptures, DrawsTheViews) {
    const QString carpeta = QStringLiteral(DOVRA_CAPTURES_DIR);
    // Saving a pixmap does not create missing folders.
    QDir().mkpath(carpeta);
    const auto dibujar = [&carpeta](QWidget* ventana, const QString& nombre) {
        // Leaves only the lambda, so the other views are still drawn.
        ASSERT_NE(ventana, nullptr);
        const QPixmap imagen = ventana->grab();
        EXPECT_TRUE(imagen.save(QDir(carpeta).filePath(nombre + QStringLiteral(".png"))));
        ventana->close();
        // Destroys the closed view before the next one opens.
        flushDeferredDeletes();
    };
    dibujar(Agenda::AgendaDiaria::Mostrar(session, QDate(2026, 12, 17)), QStringLiteral("AgendaDiaria"));
    dibujar(Agenda::AgendaSemanal::Mostrar(session, QDate(2026, 12, 17)), QStringLiteral("AgendaSemanal"));
    dibujar(Agenda::AgendaMensual::Mostrar(session, QDate(2026, 12, 17)), QStringLiteral("AgendaMensual"));
}

} // namespace
} // namespace dovra::test
