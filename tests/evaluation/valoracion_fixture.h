#pragma once

#include <sesion_informes.h>

#include <support/controls.h>

#include <QApplication>

namespace dovra::test {

// A session for printing and exporting on the sample company, as mgarcia (the quality responsible,
// evaluation role 2). The sample's evaluation people and incidences are what the tests read: a manager
// (lruiz) and two deciders (dnavarro heads Mantenimiento, whose members are lruiz and mgarcia; eortiz heads
// Almacén, whose job position dnavarro holds); incidences 1 (customer claim, V.R. 4, non-conformity 1), 2
// (supplier), 3 (process, not rated), 4 (process, V.R. 5, non-conformity 2), 5 (no kind), and for jlopez,
// the decider of Producción, 6 (process, not rated) and 7 (customer claim, V.R. 3) of the leaver rmartin;
// the audit non-conformity 3 holds the last number of the shared sequence.
class ValoracionTest : public SesionInformesTest {
protected:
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
};

} // namespace dovra::test
