/*
 * Prepares known teachers and attendees for the training plan tests and cleans up their windows.
 * After the base fixture is set up, the sample's teacher and attendee rows are replaced by fixed
 * ones, so tests can rely on exact figures. A test may then add courses of its own and count rows
 * with a query. Tear-down closes course windows left open before it hands over to the base
 * fixture.
 */
#pragma once

#include <sesion_informes.h>

#include <db/recordset.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/controls.h>

#include <QApplication>

namespace dovra::test {

// A session on the sample company as mgarcia (who may change the training plan), for printing and
// exporting.
class FormacionTest : public SesionInformesTest {
protected:
    void SetUp() override {
        SesionInformesTest::SetUp();
        // The plan's people of these tests, in place of the sample's: teachers, evaluated, pending and absent
        // attendees.
        run(QStringLiteral("DELETE FROM ACCPRO"));
        run(QStringLiteral("DELETE FROM ACCALU"));
        run(QStringLiteral(
            "INSERT INTO ACCPRO (CUR3COD, USU3COD) VALUES (1, 'mgarcia'), (3, 'mgarcia'), (4, 'mgarcia')"));
        // USU2COD is filled just where ALUNEVA is above 0. Course 1 has one evaluated attendee,
        // course 2 one evaluated and one pending, course 3 one pending, and course 6 one absent
        // (ALUBNAS 'T') and one evaluated. Course 4 has a teacher but nobody attending.
        run(QStringLiteral(
            "INSERT INTO ACCALU (CUR3COD, USU3COD, USU2COD, ALUNEVA, ALUDEVA, ALUBADE, ALUCCOM, ALUBNAS) "
            "VALUES "
            "(1, 'admin', 'mgarcia', 4, '2026-02-20', 'T', 'Aplica las medidas en su puesto.', 'F'), "
            "(2, 'admin', 'mgarcia', 3, '2026-04-30', 'F', '', 'F'), (2, 'mgarcia', '', 0, NULL, 'F', '', "
            "'F'), "
            "(3, 'admin', '', 0, NULL, 'F', '', 'F'), "
            "(6, 'rmartin', '', 0, '2024-05-27', 'T', 'No asistió.', 'T'), "
            "(6, 'mgarcia', 'admin', 5, '2024-05-27', 'T', 'Certificado entregado.', 'F')"));
    }
    void TearDown() override {
        // Done before the base tear-down, while what the base fixture set up is still there.
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->objectName() == QLatin1String("DetalleCurso") ||
                ventana->objectName() == QLatin1String("Cursos")) {
                ventana->close();
            }
        }
        SesionInformesTest::TearDown();
    }

    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }

    // A course of the plan, with no teachers or attendees.
    void anadirCurso(qint32 codigo, const char* estado, const QVariant& prevista, const QVariant& inicio = {},
                     const QVariant& fin = {}, double horas = 0, double dias = 0, bool interna = true,
                     bool externa = false) {
        // Code 7 gives the description "Curso 7". The flags are stored as 'T' or 'F', and dates
        // left out are passed as invalid QVariants.
        run(QStringLiteral(
                "INSERT INTO ACCCUR (CUR1COD, CURCDES, CURCEST, CURDPRE, CURDINI, CURDFIN, CURNHOR, "
                "CURNDIA, CURBINT, CURBEXT, CURCEXT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
            {codigo, QStringLiteral("Curso %1").arg(codigo), QLatin1String(estado), prevista, inicio, fin,
             horas, dias, interna ? QStringLiteral("T") : QStringLiteral("F"),
             externa ? QStringLiteral("T") : QStringLiteral("F")});
    }
};

} // namespace dovra::test
