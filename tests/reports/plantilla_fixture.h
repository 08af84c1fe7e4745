#pragma once

#include <excel_templates.h>

#include <spreadsheet/document_opener.h>
#include <support/scoped_home.h>
#include <support/session_fixture.h>

#include <QDir>
#include <QStringList>
#include <functional>
#include <utility>

namespace dovra::test {

// A session on a fresh sample database, as a user whose profile may change templates, with a home
// folder of its own: the user's documents and the copies of templates being edited lie in it, and the
// desktop is a list of the files handed to it (alAbrir, when set, plays the program that opens them).
class PlantillasTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        spreadsheet::setDocumentOpener([this](const QString& ruta) {
            abiertos << ruta;
            return alAbrir ? alAbrir(ruta) : true;
        });
        session.pool.IniciarPoolConexiones(database.options());
        run(QStringLiteral("INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (2, "
                           "'FIC_PLA', 'T', 0)"));
        // The menu groups the export points hang under come with the subsystems that own them; the
        // manager is tested with all of them present.
        run(QStringLiteral(
            "INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD, FUNBSEP, FUNBDEP, "
            "FUNBFIJ, "
            "FUNBHOJ, FUNCAYU) VALUES ('INC', 'Incidencias', 1, 1, 1, 'F', 'F', 'F', 'F', 'T'), "
            "('RCA', 'Calidad', 1, 2, 1, 'F', 'F', 'F', 'F', 'T'), ('SUG', 'Sugerencias', 1, 3, 1, 'F', 'F', "
            "'F', "
            "'F', 'T'), ('PER', 'Usuarios', 1, 5, 0, 'F', 'F', 'F', 'F', 'T'), ('GRH', 'Recursos humanos', "
            "1, 6, "
            "0, 'F', 'F', 'F', 'F', 'T')"));
    }

    void TearDown() override { spreadsheet::setDocumentOpener({}); }

    QString casa() const { return casa_.path(); }

    // Stores a template directly, as another workstation would have.
    void anadirPlantilla(qint32 numero, qint32 punto, const QString& nombre, const QString& tipo,
                         const QByteArray& contenido, bool predeterminada = false) {
        storeTemplate(session.cnnConexion, {numero, punto, nombre, nombre, predeterminada}, tipo, contenido);
    }

    QStringList abiertos;
    std::function<bool(const QString&)> alAbrir;

private:
    ScopedHome casa_;
};

} // namespace dovra::test
