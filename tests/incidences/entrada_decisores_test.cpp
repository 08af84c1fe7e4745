/*
 * Checks how the stored deciders of an incidence are rewritten when another workstation may have
 * changed them since they were read. Each case stores a first list, opens a transaction,
 * optionally stores the other workstation's list, and then asks for the rewrite with both the list
 * read and the new one. The status and the rows left in KALDEC must both match the case. Incidence
 * 7 is used throughout, so each case starts by replacing what the previous one left.
 */
#include "incidencias_fixture.h"

#include <db/connection.h>
#include <incidences/datos_decisores.h>

namespace dovra::test {
namespace {

// One window's rewrite of an incidence's deciders while another workstation may change them between the
// window's read and its save.
struct Caso {
    const char* nombre;
    QStringList leidos; // stored when the window read them
    QStringList otra;   // what the other workstation leaves stored before the save (empty: no change)
    // The loop goes by this flag and not by whether the other list is empty.
    bool otraCambia;
    QStringList nuevos; // the window's list at its save
    qint32 esperado;
    QStringList guardados; // stored afterwards
};

class EntradaDecisoresTest : public IncidenciasTest {
protected:
    void guardar(const QStringList& codigos) {
        // Deleting first makes the stored deciders exactly the given list; an empty list leaves no
        // rows.
        run(QStringLiteral("DELETE FROM KALDEC WHERE INC3COD = 7"));
        for (const QString& codigo : codigos) {
            run(QStringLiteral("INSERT INTO KALDEC (INC3COD, USU3COD) VALUES (7, ?)"), {codigo});
        }
    }
    QStringList guardados() {
        DatosDecisores::Decisores decisores;
        EXPECT_TRUE(DatosDecisores::LeerDecisores(session.cnnConexion, 7, decisores).ok());
        return decisores.codigos;
    }
};

TEST_F(EntradaDecisoresTest, RewritesOnlyWhatTheWindowChangedAndOnlyOverWhatItRead) {
    const QStringList ab{QStringLiteral("admin"), QStringLiteral("mgarcia")};
    // A conflict needs two things: the window changed its list, and the stored one is neither what
    // it read nor what it wants. So a mere reordering succeeds over a foreign list and leaves it
    // alone, and a change the other workstation already made also succeeds.
    const Caso casos[] = {
        {"a change over the list read",
         ab,
         {},
         false,
         {QStringLiteral("admin"), QStringLiteral("jlopez")},
         db::errors::kNone,
         {QStringLiteral("admin"), QStringLiteral("jlopez")}},
        {"a new incidence", {}, {}, false, ab, db::errors::kNone, ab},
        {"all taken away", ab, {}, false, {}, db::errors::kNone, {}},
        {"the same deciders in another order write nothing",
         ab,
         {QStringLiteral("jlopez")},
         true,
         {QStringLiteral("mgarcia"), QStringLiteral("admin")},
         db::errors::kNone,
         {QStringLiteral("jlopez")}},
        {"another added one",
         ab,
         {QStringLiteral("admin"), QStringLiteral("jlopez"), QStringLiteral("mgarcia")},
         true,
         {QStringLiteral("admin")},
         db::errors::kRowChanged,
         {QStringLiteral("admin"), QStringLiteral("jlopez"), QStringLiteral("mgarcia")}},
        {"another took away one this window keeps",
         ab,
         {QStringLiteral("admin")},
         true,
         {QStringLiteral("admin"), QStringLiteral("mgarcia"), QStringLiteral("jlopez")},
         db::errors::kRowChanged,
         {QStringLiteral("admin")}},
        {"another made the same change",
         ab,
         {QStringLiteral("admin"), QStringLiteral("jlopez")},
         true,
         {QStringLiteral("admin"), QStringLiteral("jlopez")},
         db::errors::kNone,
         {QStringLiteral("admin"), QStringLiteral("jlopez")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        guardar(caso.leidos);
        db::Connection ventana;
        database.open(ventana);
        // The transaction is already open when the other list is stored, so the rewrite has to
        // notice a change made after its start.
        ventana.beginTrans();
        if (caso.otraCambia) {
            guardar(caso.otra);
        }
        db::Status status = DatosDecisores::ReescribirDecisores(ventana, 7, caso.leidos, caso.nuevos);
        if (status.ok()) {
            // The commit's status replaces the rewrite's, so a refusal at either step reaches the
            // comparison below.
            status = ventana.commitTrans();
        }
        EXPECT_EQ(status.number(), caso.esperado) << status.description().toStdString();
        if (!status.ok()) {
            EXPECT_TRUE(ventana.rollbackTrans().ok());
        }
        QStringList esperados = caso.guardados;
        // The deciders are read back in code order, so the expected list is put in that order too.
        esperados.sort();
        EXPECT_EQ(guardados(), esperados);
    }
}

} // namespace
} // namespace dovra::test
