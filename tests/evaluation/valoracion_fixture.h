#pragma once

#include <impresoras_pdf.h>
#include <texto_pdf.h>

#include <reports/exportar_progreso.h>
#include <reports/motor.h>
#include <spreadsheet/document_opener.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/scoped_home.h>
#include <support/session_fixture.h>

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace dovra::test {

// A session on the sample company, as mgarcia (the quality responsible, evaluation role 2). The sample's
// evaluation people and incidences are what the tests read: a manager (lruiz) and two deciders (dnavarro
// heads Mantenimiento, whose members are lruiz and mgarcia; eortiz heads Almacén, whose job position
// dnavarro holds); incidences 1 (customer claim, V.R. 4, non-conformity 1), 2 (supplier), 3 (process, not
// rated), 4 (process, V.R. 5, non-conformity 2), 5 (no kind); the audit non-conformity 3 holds the last
// number of the shared sequence. With the connection pool started, a home folder of its own, the desktop
// replaced by a list of the files handed to it, the report engine on PDF printers and no progress window.
class ValoracionTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        session.pool.IniciarPoolConexiones(database.options());
        spreadsheet::setDocumentOpener([this](const QString& ruta) {
            abiertos << ruta;
            return true;
        });
        reports::setCreadorProgresoExportacion([](const reports::DatosProgreso&) {
            struct SinProgreso final : reports::ProgresoExportacion {
                void Inicializa(qint32) override {}
                void Incrementa() override {}
            };
            return std::make_unique<SinProgreso>();
        });
    }
    void TearDown() override {
        flushDeferredDeletes();
        spreadsheet::setDocumentOpener({});
        reports::setCreadorProgresoExportacion({});
        QLocale::setDefault(localeAnterior_);
    }

    // The evaluation role of the user's profile: 0 to 4, or no grant at all (-1).
    void rol(const char* usuario, int especial, bool escritura = true) {
        const QVariant perfil =
            valueOf(QStringLiteral("SELECT PER2COD FROM ACCUSU WHERE USU1COD = ?"), {QLatin1String(usuario)});
        run(QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = ? AND FUN3COD = 'RCA_VAL'"), {perfil});
        if (especial >= 0) {
            run(QStringLiteral(
                    "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (?, 'RCA_VAL', ?, ?)"),
                {perfil, escritura ? QStringLiteral("T") : QStringLiteral("F"), especial});
        }
    }
    void comoUsuario(const char* usuario, int especial, bool escritura = true) {
        rol(usuario, especial, escritura);
        session.strUsuario = QLatin1String(usuario);
    }

    QVariant columna(qint32 numero, const char* campo) {
        return valueOf(QStringLiteral("SELECT %1 FROM KALINC WHERE INC1COD = ?").arg(QLatin1String(campo)),
                       {numero});
    }
    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }

    // Prints through the printer choice ("Imprimir" on the first PDF printer) and reads the document back.
    QList<PaginaPdf> imprimir(QPushButton* boton) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotImprimir")));
        const qsizetype antes = impresoras.documentos().size();
        boton->click();
        EXPECT_EQ(impresoras.documentos().size(), antes + 1);
        return impresoras.documentos().size() > antes ? LeerPdf(impresoras.documentos().last())
                                                      : QList<PaginaPdf>();
    }

    QLocale localeAnterior_;
    ScopedHome casa;
    QStringList abiertos;
    QTemporaryDir carpetaPdf;
    ImpresorasPdf impresoras{carpetaPdf.path(), {QStringLiteral("Oficina")}, QStringLiteral("Oficina")};
    reports::MotorSustituto motor{impresoras};
};

} // namespace dovra::test
