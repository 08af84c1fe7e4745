#pragma once

#include <excel_templates.h>
#include <sesion_informes.h>

#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/controls.h>

#include <QApplication>
#include <QDialog>

namespace dovra::test {

// A session on the sample company as mgarcia (the quality responsible, who may answer suggestions), for
// printing and exporting.
class SugerenciasTest : public SesionInformesTest {
protected:
    void TearDown() override {
        flushDeferredDeletes();
        // Every test closes the entry windows it opened; one still open was kept by a question.
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->objectName() == QLatin1String("Sugerencias") && ventana->isVisible()) {
                ADD_FAILURE() << "an entry window was left open";
                delete ventana;
            }
        }
        SesionInformesTest::TearDown();
    }

    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }
    QVariant columna(qint32 numero, const char* campo) {
        return valueOf(QStringLiteral("SELECT %1 FROM KALSUG WHERE SUG1COD = ?").arg(QLatin1String(campo)),
                       {numero});
    }

    // Gives the profile the grant of a functionality, with or without write access.
    void conceder(int perfil, const char* funcionalidad, bool escritura) {
        run(QStringLiteral(
                "INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (?, ?, ?, 0)"),
            {perfil, QLatin1String(funcionalidad), escritura ? QStringLiteral("T") : QStringLiteral("F")});
    }

    // Stores an Excel template of the export point, made of cells holding the given texts.
    void anadirPlantilla(qint32 numero, qint32 punto, const QList<std::pair<QString, QString>>& celdas,
                         bool predeterminada = true) {
        storeExcelTemplate(session.cnnConexion,
                           {numero, punto, QStringLiteral("Plantilla %1").arg(numero),
                            QStringLiteral("plantilla%1").arg(numero), predeterminada},
                           workbookWith(celdas));
    }
};

} // namespace dovra::test
