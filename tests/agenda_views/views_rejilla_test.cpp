#include "views_fixture.h"

#include <agenda_views/agenda_mensual.h>
#include <agenda_views/agenda_semanal.h>
#include <agenda_views/rejilla_agenda.h>

#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <functional>
#include <vector>

namespace dovra::test {
namespace {

using Agenda::AgendaMensual;
using Agenda::AgendaSemanal;
using Agenda::RejillaAgenda;

class GridViews : public ViewsTest {
protected:
    template <class Vista> Vista* abrir(const QDate& dia) {
        Vista* vista = Vista::Mostrar(session, dia);
        EXPECT_NE(vista, nullptr);
        QCoreApplication::processEvents();
        return vista;
    }

    // A head too long for its column shows the day's name over its number: read here on one line.
    static QStringList cabeceras(const RejillaAgenda& rejilla) {
        QStringList texto;
        for (int columna = 0; columna < rejilla.columnCount(); ++columna) {
            texto << rejilla.headerData(columna, Qt::Horizontal, Qt::DisplayRole)
                         .toString()
                         .replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        return texto;
    }

    // Each placed annotation as "code@column HH:MM".
    static QStringList celdas(const RejillaAgenda& rejilla) {
        QStringList texto;
        for (int fila = 0; fila < rejilla.rowCount(); ++fila) {
            for (int columna = 0; columna < rejilla.columnCount(); ++columna) {
                if (const qint32 codigo = rejilla.code(fila, columna); codigo > 0) {
                    texto << QStringLiteral("%1@%2 %3")
                                 .arg(codigo)
                                 .arg(columna + 1)
                                 .arg(rejilla.timeLabel(fila));
                }
            }
        }
        return texto;
    }

    static void cerrar(QWidget* vista) {
        vista->close();
        flushDeferredDeletes();
    }
};

// A week from Monday 28 September 2026 runs across the month's end; any day of it shows the same week.
TEST_F(GridViews, AWeekAcrossTheMonthsEnd) {
    anadir({1, "mgarcia", "2026-09-30 09:00:00", "Septiembre"});
    anadir({2, "mgarcia", "2026-10-04 18:00:00", "Octubre"});
    anadir({3, "mgarcia", "2026-10-05 09:00:00", "La semana siguiente"});
    AgendaSemanal* vista = abrir<AgendaSemanal>(QDate(2026, 10, 2));
    const QStringList esperadas{"Lunes 28",  "Martes 29", "Miércoles 30", "Jueves 1",
                                "Viernes 2", "Sábado 3",  "Domingo 4"};
    EXPECT_EQ(cabeceras(vista->rejilla()), esperadas);
    EXPECT_EQ(celdas(vista->rejilla()), (QStringList{"1@3 09:00", "2@7 18:00"}));
    vista->dtpFecha->setDate(QDate(2026, 9, 28));
    EXPECT_EQ(cabeceras(vista->rejilla()), esperadas);
    EXPECT_EQ(vista->fxgVista->currentIndex(), vista->rejilla().index(0, 0));
    cerrar(vista);
}

// February 2024 has 29 day headers and February 2023 28, the rest empty; a daily annotation begun before
// the month fills every day of it; the first day of the next month is left out.
TEST_F(GridViews, MonthsOfTheirOwnLength) {
    anadir({1, "mgarcia", "2023-01-10 08:30:00", "Diaria", 0, QStringLiteral("F"), 1, 0, 1});
    anadir({2, "mgarcia", "2024-03-01 10:00:00", "Marzo"});
    AgendaMensual* vista = abrir<AgendaMensual>(QDate(2024, 2, 10));
    struct Case {
        int mes;
        int ano;
        int dias;
    };
    for (const Case& mes : {Case{2, 2024, 29}, Case{2, 2023, 28}, Case{1, 2024, 31}, Case{4, 2024, 30}}) {
        vista->cmbMes->setCurrentIndex(mes.mes - 1);
        vista->txtAno->setText(QString::number(mes.ano));
        emit vista->cmbMes->activated(mes.mes - 1);
        const QStringList cabecera = cabeceras(vista->rejilla());
        ASSERT_EQ(cabecera.size(), 31);
        EXPECT_EQ(cabecera[mes.dias - 1], QString::number(mes.dias)) << mes.mes << "/" << mes.ano;
        EXPECT_TRUE(mes.dias == 31 || cabecera[mes.dias].isEmpty()) << mes.mes << "/" << mes.ano;
        const QStringList todas = celdas(vista->rejilla());
        EXPECT_EQ(todas.size(), mes.dias) << mes.mes << "/" << mes.ano;
        EXPECT_TRUE(todas.filter(QStringLiteral("2@")).isEmpty());
    }
    cerrar(vista);
}

// The year box: what is left in it stands for a year of four digits.
TEST_F(GridViews, YearBoxCompletesTheYear) {
    const QList<std::pair<QString, int>> cases = {
        {"5", 2005},   {"99", 2099}, {"850", 1850}, {"999", 1999},   {"1000", 1000},
        {"abc", 2000}, {"", 2000},   {"-15", 2015}, {"2031x", 2031}, {"799", 2799}};
    for (const auto& [texto, ano] : cases) {
        EXPECT_EQ(AgendaMensual::NormalizarAno(texto), ano) << texto.toStdString();
    }
    anadir({1, "mgarcia", "2005-06-10 10:00:00", "Junio de 2005"});
    AgendaMensual* vista = abrir<AgendaMensual>(QDate(2026, 6, 1));
    QFocusEvent entrada(QEvent::FocusIn);
    QCoreApplication::sendEvent(vista->txtAno, &entrada);
    vista->txtAno->setText(QStringLiteral("5"));
    QFocusEvent salida(QEvent::FocusOut);
    QCoreApplication::sendEvent(vista->txtAno, &salida);
    EXPECT_EQ(vista->txtAno->text(), QStringLiteral("2005"));
    EXPECT_EQ(vista->udnAno->value(), 2005);
    EXPECT_EQ(celdas(vista->rejilla()), QStringList{"1@10 10:00"});
    vista->udnAno->stepBy(1);
    EXPECT_EQ(vista->txtAno->text(), QStringLiteral("2006"));
    EXPECT_TRUE(celdas(vista->rejilla()).isEmpty());
    cerrar(vista);
}

// The editor moves a shown annotation to the next week: it leaves the grid, and nothing is counted for
// a day the grid has no column for. A deleted report is not drawn even while a stale row would hold it.
TEST_F(GridViews, ReportedAnnotationsMovedOutOrDeleted) {
    anadir({1, "mgarcia", "2026-06-02 09:00:00", "Martes"});
    anadir({2, "mgarcia", "2026-06-03 09:00:00", "Miércoles"});
    AgendaSemanal* vista = abrir<AgendaSemanal>(QDate(2026, 6, 1));
    EXPECT_EQ(celdas(vista->rejilla()), (QStringList{"1@2 09:00", "2@3 09:00"}));

    run(QStringLiteral("UPDATE AGENOT SET NOTTDAT = '2026-06-08 09:00:00' WHERE NOT1COD = 1"));
    vista->ActualizarLista(reportada(1, "mgarcia", "2026-06-08 09:00:00", "Martes"), false);
    EXPECT_EQ(celdas(vista->rejilla()), QStringList{"2@3 09:00"});
    EXPECT_EQ(responder.shown().size(), 0);

    vista->ActualizarLista(reportada(2, "mgarcia", "2026-06-03 09:00:00", "Miércoles"), true);
    EXPECT_TRUE(celdas(vista->rejilla()).isEmpty()) << "the report wins over the query";

    // Moved back by another report and stored: shown from the query, the report forgotten.
    run(QStringLiteral("UPDATE AGENOT SET NOTTDAT = '2026-06-05 07:00:00' WHERE NOT1COD = 1"));
    vista->ActualizarLista(reportada(1, "mgarcia", "2026-06-05 07:00:00", "Martes"), false);
    EXPECT_EQ(celdas(vista->rejilla()), (QStringList{"1@5 07:00", "2@3 09:00"}));
    cerrar(vista);
}

// Another user's private annotations stay hidden from the grid, also when the editor reports one; his
// other annotations show, and the owner sees his own private ones.
TEST_F(GridViews, PrivateAnnotationsOfOthersStayHidden) {
    anadir({1, "jlopez", "2026-06-02 09:00:00", "Pública"});
    anadir({2, "jlopez", "2026-06-02 10:00:00", "Privada", 0, QStringLiteral("T")});
    anadir({3, "jlopez", "2026-06-02 11:00:00", "Nula", 0, QVariant()});
    anadir({4, "MGARCIA", "2026-06-02 12:00:00", "Mía privada", 0, QStringLiteral("T")});
    AgendaSemanal* vista = abrir<AgendaSemanal>(QDate(2026, 6, 1));
    EXPECT_EQ(celdas(vista->rejilla()), QStringList{"4@2 12:00"});
    elegirUsuario(vista->cmbUsuario, QStringLiteral("jlopez"));
    EXPECT_EQ(celdas(vista->rejilla()), QStringList{"1@2 09:00"});
    Agenda::Anotacion privada = reportada(1, "jlopez", "2026-06-02 09:00:00", "Pública");
    privada.privada = true;
    vista->ActualizarLista(privada, false);
    EXPECT_TRUE(celdas(vista->rejilla()).isEmpty());
    cerrar(vista);
}

// Deleting a rectangle over cells of a recurring annotation and a single one: one question naming the
// series, each annotation deleted once with its voice note, the grid rebuilt without them; the other
// cells keep their annotations.
TEST_F(GridViews, DeletesTheAnnotationsOfSelectedCells) {
    run(QStringLiteral("INSERT INTO MENVOZ (VOZ1COD, VOZCDES, VOZNLON) VALUES (70, X'00', 1)"));
    // Monday and Thursday at 09:00, a single one on Tuesday at 09:00 with a voice note, one kept.
    anadir({1, "mgarcia", "2026-05-04 09:00:00", "Serie", 0, QStringLiteral("F"), 2, 0, 1, 0, 14});
    Fila conVoz{2, "mgarcia", "2026-06-02 09:00:00", "Con voz"};
    conVoz.voz = 70;
    anadir(conVoz);
    anadir({3, "mgarcia", "2026-06-05 09:00:00", "Viernes"});
    AgendaSemanal* vista = abrir<AgendaSemanal>(QDate(2026, 6, 1));
    EXPECT_EQ(celdas(vista->rejilla()), (QStringList{"1@1 09:00", "2@2 09:00", "1@4 09:00", "3@5 09:00"}));
    const QItemSelection rectangulo(vista->rejilla().index(0, 0), vista->rejilla().index(0, 3));
    vista->fxgVista->selectionModel()->select(rectangulo, QItemSelectionModel::ClearAndSelect);

    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    vista->BotBorrar->click();
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Las anotaciones seleccionadas serán borradas definitivamente de la base de datos. "
                       "Es una anotación periódica: se borrarán todas sus repeticiones. ¿Está seguro de que "
                       "desea continuar?"));
    EXPECT_EQ(celdas(vista->rejilla()), QStringList{"3@5 09:00"});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM AGENOT")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM MENVOZ WHERE VOZ1COD = 70")), 0);

    // A double click on an emptied cell does nothing.
    vista->fxgVista->setCurrentIndex(vista->rejilla().index(0, 0));
    emit vista->fxgVista->doubleClicked(vista->rejilla().index(0, 0));
    EXPECT_EQ(responder.shown().size(), 1);
    cerrar(vista);
}

// Without write access the new and delete buttons and items are gone, the exit button moves up under the
// detail button and the Delete key does nothing; without any grant the view keeps to the own agenda.
TEST_F(GridViews, ReadOnlyWithoutWriteAccess) {
    anadir({1, "mgarcia", "2026-06-02 09:00:00", "Martes"});
    concesion(QStringLiteral("AGE_MES"), std::nullopt);
    AgendaMensual* vista = abrir<AgendaMensual>(QDate(2026, 6, 1));
    EXPECT_FALSE(vista->accesoEscritura());
    EXPECT_FALSE(vista->cmbUsuario->isEnabled());
    EXPECT_FALSE(vista->BotBorrar->isVisibleTo(vista));
    EXPECT_FALSE(vista->botNuevo->isVisibleTo(vista));
    EXPECT_EQ(vista->BotCancelar->y(), vista->botNuevo->y());
    EXPECT_FALSE(vista->mnuEdicion->findChild<QAction*>(QStringLiteral("mnuBorrar"))->isVisible());
    vista->fxgVista->setCurrentIndex(vista->rejilla().index(0, 1));
    QTest::keyClick(vista->fxgVista, Qt::Key_Delete);
    EXPECT_EQ(responder.shown().size(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM AGENOT")), 1);
    cerrar(vista);
}

// A refill that fails tells the table's failure at the first fill and the refresh's failure when the user
// moves to another period or user.
TEST_F(GridViews, AFailedRefillIsToldAsTheRefreshOnAChangeOfPeriodOrUser) {
    const QString tabla = QStringLiteral(
        "Error de base de datos. Se ha producido un error al intentar acceder a la tabla. Compruebe que el "
        "formato de la tabla está correcto, o bien, que la conexión a la base de datos es posible.");
    const QString refresco =
        QStringLiteral("Error de base de datos. Se ha producido un error al refrescar el listado.");
    AgendaSemanal* semana = abrir<AgendaSemanal>(QDate(2026, 6, 1));
    AgendaMensual* mes = abrir<AgendaMensual>(QDate(2026, 6, 1));
    ASSERT_TRUE(responder.messages().isEmpty());
    run(QStringLiteral("ALTER TABLE AGENOT RENAME TO AGENOT_FUERA"));
    const std::vector<std::pair<const char*, std::function<void()>>> cambios{
        {"another week", [&] { semana->dtpFecha->setDate(QDate(2026, 6, 8)); }},
        {"another user", [&] { elegirUsuario(semana->cmbUsuario, QStringLiteral("admin")); }},
        {"another month",
         [&] {
             mes->cmbMes->setCurrentIndex(6);
             emit mes->cmbMes->activated(6);
         }},
    };
    for (const auto& [cambio, hacer] : cambios) {
        hacer();
        EXPECT_EQ(responder.messages().value(responder.messages().size() - 1), refresco) << cambio;
    }
    EXPECT_EQ(responder.messages().size(), 3);
    cerrar(semana);
    AgendaSemanal* otra = abrir<AgendaSemanal>(QDate(2026, 6, 1));
    EXPECT_EQ(responder.messages().value(3), tabla) << "the first fill";
    cerrar(otra);
    cerrar(mes);
}

} // namespace
} // namespace dovra::test
